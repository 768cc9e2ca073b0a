// The main window's operations that establish the user-entries folder and
// answer the install link. The folder dialog changes the current folder, so
// each of them makes the program folder current again when it is done.
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "setup/CustomPaths.h"
#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"
#include "setup/SelectCustomDirFormU.h"
#include "setup/SettingsFile.h"
#include "setup/UserEntriesFolder.h"
#include "window/MainLexU.h"

namespace {

void RestoreProgramFolder() {
  std::error_code ec;
  std::filesystem::current_path(AppDir, ec);
}

const char* const InstallFailedText = "Η διαδικασία εγκατάστασης παρουσίασε προβλήματα";

}  // namespace

bool TMainLex::AskCustomEntriesFolder(const std::string& ShowMode) {
  bool result = false;
  try {
    auto dialog = std::make_unique<TSelectCustomDirForm>();
    dialog->ShowMode = ShowMode;
    const int modal = dialog->ShowModal();
    activateWindow();
    setFocus();
    const std::string folder = dialog->ChosenFolder();
    if (modal == mrOk && !folder.empty()) {
      CustomFolder = folder;
      WriteSettingsLine(CustomFolder);
      result = true;
    }
  } catch (...) {
    result = false;
  }
  RestoreProgramFolder();
  return result;
}

bool TMainLex::EnsureCustomEntriesFolder() {
  return EnsureUserEntriesFolder(AppDir, [this](const std::string& mode) { return AskCustomEntriesFolder(mode); });
}

void TMainLex::InstallLabelClick() {
  try {
    auto dialog = std::make_unique<TSelectCustomDirForm>();
    dialog->ShowMode = "INSTALL";
    const int modal = dialog->ShowModal();
    activateWindow();
    setFocus();
    const std::string d = dialog->ChosenFolder();
    if (modal == mrOk && !d.empty()) {
      // Only a program that can be run there is installed; a folder of its
      // name is none.
      if (!IsProgramFile(d + "/" + ProgramFileName)) ShowMessage(cp1253::FromUtf8(InstallFailedText));
      CustomFolder = d;
    }
    dialog.reset();
    RestoreProgramFolder();
  } catch (...) {
    RestoreProgramFolder();
    ShowMessage(cp1253::FromUtf8(InstallFailedText));
  }
}
