// The full-text search command: the word from the search dialog, the search
// over every description (data/search/DescriptionSearch.h), the hits in the
// entry list.
#include <QApplication>
#include <memory>

#include "data/FileNames.h"
#include "data/SearchKeys.h"
#include "data/search/DescriptionSearch.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ScreenCursor.h"
#include "setup/PelmarkLib.h"
#include "setup/CustomPaths.h"
#include "window/MainLexU.h"
#include "window/MessageFormU.h"

// Said once a search that went past texts it could not read has listed its hits.
const char* const SomeDescriptionsUnreadUtf8 =
    "Ορισμένες Περιγραφές δεν μπόρεσαν να διαβαστούν και η αναζήτηση έγινε χωρίς αυτές.";

void TMainLex::DescrSearch_ButtonClick() {
  std::unique_ptr<TMessageForm> form;
  bool someUnread = false;
  try {
    // A child of the main window only so that it opens over it and the
    // window system keeps it there.
    form = std::make_unique<TMessageForm>(this);
    const int result = form->ShowModal();
    activateWindow();
    if (result == mrOk) {
      screen::SetCursor(screen::HourGlass);
      SuppressTextChange = true;
      Entry_Text->SetText(TrimLeft(form->DescrSearch_Edit->Text()));
      ClearEntryDisplay();

      // The texts of the tables' offsets: the tables are read again first
      // when another running copy changed the user files since.
      FollowUserFiles(-1);
      const std::optional<HeldRegularFile> held = HeldUserDescr();
      const FullTextFiles files(FullTextSources{DescriptionHeader, AppDir + MainDescrFileName, CustomDescrFile,
                                                held ? &*held : nullptr});
      if (files.MainOpen()) {
        DetectSearchLanguage();
        const std::string needle = FullTextNeedle(Entry_Text->Text(), GreekMode);
        // The dialog stays up while the search runs. Between blocks of rows
        // the window system's own events are handled (painting, and a close
        // of the window, which ends the search); the user's input waits
        // until the search is over, so nothing changes the tables under it.
        form->BitBtn1->setEnabled(false);
        form->BitBtn2->setEnabled(false);
        form->DescrSearch_Edit->setEnabled(false);
        // Not modal now: a window under a modal one would refuse the close.
        form->setWindowModality(Qt::NonModal);
        form->show();
        const bool wasVisible = isVisible();
        FullTextResult found = SearchDescriptions(Tables, AdditionsList, files, needle, GreekMode, [&] {
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
          return !wasVisible || isVisible();
        });
        FillList(std::move(found.Rows));
        someUnread = found.Unreadable > 0 && !found.Stopped;
      }
    }
  } catch (...) {
  }
  form.reset();
  screen::SetCursor(SavedCursor);
  if (someUnread) {
    try {
      MessageDlg(cp1253::FromUtf8(SomeDescriptionsUnreadUtf8), MsgKind::Warning, mbOk);
    } catch (...) {
    }
  }
  Entry_Text->setFocus();
  SuppressTextChange = false;
}
