// Quorbel: the publisher's presentation program. Its one parameter is the
// folder of the dictionary copy it presents; the current folder, inherited
// from the dictionary, holds its content files.
#include <QApplication>
#include <memory>

#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/FontConfigWarmup.h"
#include "launcher/ConfirmUninstallFormU.h"
#include "launcher/EntryFormU.h"
#include "setup/SelectCustomDirFormU.h"

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
  // The font configuration is read beside the making of the application.
  BeginFontConfigWarmup();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorbel"));
  SetApplicationTitle(QStringLiteral("Εκδόσεις Velmora"));
  auto entryForm = std::make_unique<TEntryForm>();
  EntryForm = entryForm.get();
  // Neither dialog made here is ever shown: this program shows no folder
  // dialog, and the uninstallation asks with a dialog of its own.
  auto selectCustomDirForm = std::make_unique<TSelectCustomDirForm>();
  SelectCustomDirForm = selectCustomDirForm.get();
  auto confirmUninstallForm = std::make_unique<TConfirmUninstallForm>();
  ConfirmUninstallForm = confirmUninstallForm.get();
  entryForm->show();
  EndFontConfigWarmup();
  const int rc = app.exec();
  SelectCustomDirForm = nullptr;
  ConfirmUninstallForm = nullptr;
  EntryForm = nullptr;
  return rc;
}
