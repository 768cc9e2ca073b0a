// Copy and paste, and quick translation: while it is on, the window watches
// the clipboard, looks up every text another program copies, comes back from
// the taskbar with the matches, and goes back there when the user returns to
// the other program.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/qt/ApplicationTitle.h"
#include "platform/Cp1253.h"
#include "platform/qt/EnterEvents.h"
#include "platform/qt/MessageBoxes.h"
#include "window/MainLexU.h"

clipboard::WindowHandle NextClipboardViewer = 0;

namespace {

// What a handler without handling of its own lets through is said in a box,
// as for every such handler.
void SayUncaught(const std::exception& e) { ShowMessage(cp1253::FromUtf8(e.what())); }

// Plain text on the Linux clipboard has LF line ends.
std::string WithLinuxLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

const char* QuickTranslationUnavailableUtf8 =
    "Η Γρήγορη Μετάφραση δεν μπορεί να λειτουργήσει σε αυτή την επιφάνεια εργασίας (Wayland): "
    "ένα πρόγραμμα που δεν είναι στο προσκήνιο δεν ειδοποιείται για ό,τι αντιγράφεται σε άλλα "
    "προγράμματα. Λειτουργεί σε επιφάνειες εργασίας X11.";

}  // namespace

void TMainLex::ConnectClipboard() {
  ClipboardWindow_ = std::make_unique<clipboard::ViewerWindow>([this](clipboard::Message& m) {
    if (m.Msg == clipboard::WM_DRAWCLIPBOARD)
      WMDrawClipboard(m);
    else if (m.Msg == clipboard::WM_CHANGECBCHAIN)
      WMChangeCBChain(m);
  });
  // It carries whole descriptions.
  ClipBoard_Edit->setMaxLength(32767 * 64);
  Enter_ = new EnterEvents(this);
  Enter_->Watch(Entries_List, [this] { Entries_ListEnter(); });
  Enter_->Watch(Description_Text, [this] { Description_TextEnter(); });
  Enter_->Watch(Entry_Text, [this] { Entry_TextEnter(); });
  connect(Copy_Button, &BitmapButton::Click, this, &TMainLex::Copy_ButtonClick);
  connect(Paste_Button, &BitmapButton::Click, this, &TMainLex::Paste_ButtonClick);
  connect(AutoTranslate_Button, &BitmapButton::Click, this, &TMainLex::AutoTranslate_ButtonClick);
}

clipboard::WindowHandle TMainLex::Handle() const { return ClipboardWindow_ ? ClipboardWindow_->Handle() : 0; }

// ---------------------------------------------------------------- focus

void TMainLex::Entries_ListEnter() { FocusedControlName = "ENTRIES_LIST"; }

void TMainLex::Description_TextEnter() { FocusedControlName = "DESCRIPTION_TEXT"; }

void TMainLex::Entry_TextEnter() {
  try {
    FocusedControlName = "ENTRY_TEXT";
    Entry_Text->selectAll();
  } catch (const std::exception& e) {
    SayUncaught(e);
  }
}

// ---------------------------------------------------------------- copy and paste

void TMainLex::Copy_ButtonClick() {
  try {
    // The text goes to the clipboard with the Greek layout active; in Greek
    // mode it already is.
    if (!GreekMode) keyboard::Activate(GreekKeyboardLayout);
    // The clipboard change this copy makes is not a copy made elsewhere.
    OwnCopy = true;
    auto copyThroughEdit = [this](const std::string& text) {
      ClipBoard_Edit->SetText(text);
      ClipBoard_Edit->selectAll();
      ClipBoard_Edit->copy();
    };
    if (FocusedControlName == "DESCRIPTION_TEXT") {
      if (Description_Text->SelLength() > 0) {
        copyThroughEdit(WithLinuxLineEnds(Description_Text->SelText()));
      } else if (FollowShownEntry()) {
        // The whole description, as rich text and as plain text. Selecting
        // it moves the caret, which must not scroll away what the user reads;
        // nor is it the user's selection, so a figure reference in the text
        // opens no figure.
        const QSignalBlocker quiet(Description_Text);
        QScrollBar* const bar = Description_Text->verticalScrollBar();
        const int shown = bar->value();
        Description_Text->SelectAll();
        Description_Text->CopyToClipboard();
        Description_Text->SetSelLength(0);
        bar->setValue(shown);
      }
    } else if (const int row = Entries_List->ItemIndex(); row >= 0) {
      copyThroughEdit(Entries_List->Item(row));
    } else if (!Entry_Text->text().isEmpty()) {
      if (Entry_Text->hasSelectedText()) {
        Entry_Text->copy();
      } else {
        Entry_Text->selectAll();
        Entry_Text->copy();
        Entry_Text->setCursorPosition(0);
      }
    }
  } catch (...) {
  }
  try {
    if (!GreekMode) keyboard::Activate(EnglishKeyboardLayout);
  } catch (...) {
  }
  OwnCopy = false;
}

void TMainLex::Paste_ButtonClick() {
  try {
    // The box searches what is pasted as if it had been typed.
    Entry_Text->SetText("");
    Entry_Text->Paste();
    Entry_Text->setFocus();
  } catch (...) {
  }
}

// ---------------------------------------------------------------- quick translation

void TMainLex::AutoTranslate_ButtonClick() {
  try {
    if (!QuickTranslation && !clipboard::ChangesOfOtherProgramsArrive()) {
      // Switched on there it would look nothing up: say so instead.
      MessageDlg(cp1253::FromUtf8(QuickTranslationUnavailableUtf8), MsgKind::Information, mbOk);
      return;
    }
    QuickTranslation = !QuickTranslation;
    if (QuickTranslation) {
      // Emptied before joining, so the news a joining viewer gets at once
      // finds no text to look up.
      QGuiApplication::clipboard()->clear();
      SetApplicationTitle(QStringLiteral("Γρήγορη Μετάφραση - Norvika"));
      setWindowTitle(QStringLiteral("Norvika - Γρήγορη Μετάφραση"));
      AutoTranslate_Button->SetGlyph(CancelAutoTrImage->pixmap());
      AutoTranslate_Button->setToolTip(QStringLiteral("Τερματισμός Γρήγορης Μετάφρασης"));
      NextClipboardViewer = clipboard::SetClipboardViewer(Handle());
    } else {
      SetApplicationTitle(QStringLiteral("Norvika"));
      setWindowTitle(QStringLiteral("Norvika"));
      AutoTranslate_Button->SetGlyph(AutoTrImage->pixmap());
      AutoTranslate_Button->setToolTip(QStringLiteral("Γρήγορη Μετάφραση"));
      clipboard::ChangeClipboardChain(Handle(), NextClipboardViewer);
    }
  } catch (const std::exception& e) {
    SayUncaught(e);
  }
}

void TMainLex::WMDrawClipboard(clipboard::Message& Message) {
  (void)Message;
  try {
    // Not while the tables are being read (a message of the load is open):
    // the list is not to be filled under it.
    if (ClipboardHasText() && !OwnCopy && !loadingTables_) {
      // The box's change handler looks the text up.
      Entry_Text->SetText("");
      Entry_Text->Paste();
      if (isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
        raise();
        activateWindow();
      }
    }
    if (NextClipboardViewer != 0) clipboard::SendMessage(NextClipboardViewer, clipboard::WM_DRAWCLIPBOARD, 0, 0);
  } catch (const std::exception& e) {
    SayUncaught(e);
  }
}

void TMainLex::WMChangeCBChain(clipboard::Message& Message) {
  if (Message.WParam == NextClipboardViewer)
    NextClipboardViewer = Message.LParam;
  else if (NextClipboardViewer != 0)
    clipboard::SendMessage(NextClipboardViewer, clipboard::WM_CHANGECBCHAIN, Message.WParam, Message.LParam);
}

void TMainLex::AppDeactivate() {
  try {
    if (QuickTranslation) showMinimized();
  } catch (const std::exception& e) {
    SayUncaught(e);
  }
}
