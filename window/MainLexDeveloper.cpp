// The developer functions behind the hidden buttons: the data build, the check
// of every description and the byte-range check of a scrambled file, each
// reporting in plain message boxes.
#include <string>

#include "data/FileNames.h"
#include "data/builder/BuilderState.h"
#include "data/builder/Button1Build.h"
#include "data/builder/DeveloperChecks.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "setup/PelmarkLib.h"
#include "window/MainLexU.h"

namespace {

// Shows every report of a developer function in a plain message box.
struct MessageBoxReporter : Reporter {
  void Message(const std::string& text) override { ShowMessage(text); }
};

}  // namespace

void TMainLex::Button1Click() {
  try {
    if (!builderState_) builderState_ = std::make_unique<BuilderState>();
    MessageBoxReporter reporter;
    RunButton1Build(reporter, *Letters, *builderState_, AppDir);
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
}

void TMainLex::Button2Click() { util_Check_All_Descriptions(); }

void TMainLex::util_Check_All_Descriptions() {
  try {
    MessageBoxReporter reporter;
    CheckAllDescriptions(Tables, DescriptionHeader, *Letters, reporter, MainDescrFileName);
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
}

void TMainLex::Button3Click() {
  try {
    MessageBoxReporter reporter;
    CheckByteRange(std::string(DataFolderName) + "/igr_.tbo", reporter);
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
}
