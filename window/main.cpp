// Norvika: the dictionary program. The program folder is the current folder
// at start-up; there is no command line and no single-instance test.
#include <QApplication>
#include <memory>

#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/EndOnSignals.h"
#include "platform/qt/FontConfigWarmup.h"
#include "window/CopyrightFormU.h"
#include "window/DummyfrmU.h"
#include "window/FigFormU.h"
#include "window/InsertEntryfrmU.h"
#include "window/MainLexU.h"
#include "window/MessageFormU.h"
#include "window/SearchFormU.h"
#include "platform/qt/WindowRegistry.h"
#include "setup/PelmarkLib.h"
#include "setup/SelectCustomDirFormU.h"

int main(int argc, char** argv) {
  // The font configuration and the index files are read on threads of their
  // own while the application and the forms are made; the main window's
  // first show takes that load.
  BeginFontConfigWarmup();
  BeginStartupIndexLoad();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Norvika"));
  SetApplicationTitle(QStringLiteral("Norvika"));
  // The forms belong to the application and go when it ends, the main
  // window last since it was made first.
  auto mainLex = std::make_unique<TMainLex>();
  auto insertEntryFrm = std::make_unique<TInsertEntryFrm>(StartupInstance{});
  InsertEntryFrm = insertEntryFrm.get();
  auto dummyFrm = std::make_unique<TDummyFrm>();
  DummyFrm = dummyFrm.get();
  auto messageForm = std::make_unique<TMessageForm>(StartupInstance{});
  MessageForm = messageForm.get();
  auto searchForm = std::make_unique<TSearchForm>(StartupInstance{});
  SearchForm = searchForm.get();
  auto selectCustomDirForm = std::make_unique<TSelectCustomDirForm>(StartupInstance{});
  SelectCustomDirForm = selectCustomDirForm.get();
  auto copyrightForm = std::make_unique<TCopyrightForm>(StartupInstance{});
  CopyrightForm = copyrightForm.get();
  auto figForm = std::make_unique<TFigForm>();
  FigForm = figForm.get();
  // The uninstallation finds the window by its caption and its program
  // folder, and asks it to quit. A program ended by a signal takes its
  // window's record with it, as one that quits does.
  app::EndOnSignals();
  winreg::RegisterWindow(mainLex.get(), AppDir);
  mainLex->show();
  EndFontConfigWarmup();
  const int rc = app.exec();
  InsertEntryFrm = nullptr;
  DummyFrm = nullptr;
  MessageForm = nullptr;
  SearchForm = nullptr;
  SelectCustomDirForm = nullptr;
  CopyrightForm = nullptr;
  FigForm = nullptr;
  return rc;
}
