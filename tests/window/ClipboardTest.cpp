// Copy, paste and quick translation on the clipboard; the test sets the
// clipboard as another program would.
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/ClipboardViewer.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/window/WindowFixture.h"

using wf::U;
using wf::W;
using namespace clipboard;

namespace {
// Converts a code-page 1253 string to a QString by way of UTF-8, so words from the dictionary
// compare with literal Greek text.
QString Q(std::string_view cp) { return QString::fromStdString(U(cp)); }
QClipboard* Board() { return QGuiApplication::clipboard(); }

// Another viewer of the chain, which passes the news on as a viewer must.
struct FakeViewer {
  // The viewer after this one in the chain; 0 when it is the last.
  WindowHandle next = 0;
  std::vector<Message> got;
  // Records every message it gets, then acts as a chain member. A draw notice is forwarded to the
  // next viewer. A chain change naming its own next viewer as the one leaving makes it adopt that
  // viewer's follower from LParam; any other chain change is forwarded unchanged.
  ViewerWindow window{[this](Message& m) {
    got.push_back(m);
    if (m.Msg == WM_DRAWCLIPBOARD && next) SendMessage(next, m.Msg, 0, 0);
    if (m.Msg == WM_CHANGECBCHAIN) {
      if (m.WParam == next)
        next = m.LParam;
      else if (next)
        SendMessage(next, m.Msg, m.WParam, m.LParam);
    }
  }};
  WindowHandle Handle() const { return window.Handle(); }
  // The handle returned is the viewer that was first before this one joined, so the newest joiner
  // is the head and points to it.
  void Join() { next = SetClipboardViewer(Handle()); }
  void Leave() { ChangeClipboardChain(Handle(), next); }
  // Counts draw notices, each one a clipboard change that reached this viewer.
  int Draws() const {
    return static_cast<int>(std::count_if(got.begin(), got.end(), [](const Message& m) { return m.Msg == WM_DRAWCLIPBOARD; }));
  }
};

// Texts handed to the message responder; Answer replies OK at once, so no message box waits for a
// person.
std::vector<std::string> Shown;
int Answer(std::string_view text, unsigned) {
  Shown.emplace_back(text);
  return mrOk;
}
}  // namespace

class ClipboardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;

  // "engine" and "engine room" share a prefix, so typing "engine" lists two rows. "pump" gets its
  // Greek headword separately. "word" is marked 'C' and is copied with " *" after it (see the data
  // rows below). Losing activation only warns, but the focus tests need the window active.
  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    dict->AddEntry("engine", "μηχανή", "A machine that turns fuel into work.");
    dict->AddEntry("engine room", "", "The space of the main engines.");
    const int pump = dict->AddEntry("pump", "", "Moves liquids.");
    dict->AddGreek(pump, "αντλία");
    dict->AddEntry("word", "", "My own word.", 'C');
    dict->UseUserFiles();
    auto w = dict->Open();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("window not active");
    return w;
  }

  // Mouse focus counts as entering the control. processEvents delivers the focus-in before the
  // caller checks the result.
  static void Focus(QWidget* control) {
    control->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }

 private slots:
  // Each test must start with an empty chain and no stored next viewer. "before" is put on the
  // clipboard so that a copy which does nothing can be seen.
  void init() {
    QVERIFY(ClipboardViewer() == 0);  // nobody left in the chain by the test before
    NextClipboardViewer = 0;
    Board()->setText("before");
  }

  void focusHandlersNameTheControl() {
    auto w = Open();
    QCOMPARE(w->FocusedControl(), std::string("ENTRY_TEXT"));  // focused as the window opened
    Focus(w->Entries_List);
    QCOMPARE(w->FocusedControl(), std::string("ENTRIES_LIST"));
    Focus(w->Description_Text);
    QCOMPARE(w->FocusedControl(), std::string("DESCRIPTION_TEXT"));
    Focus(w->Copy_Button);  // a toolbar button leaves the name as it was
    QCOMPARE(w->FocusedControl(), std::string("DESCRIPTION_TEXT"));
    w->Entry_Text->setText("engine");
    w->Entry_Text->deselect();
    Focus(w->Entry_Text);
    QCOMPARE(w->FocusedControl(), std::string("ENTRY_TEXT"));
    QCOMPARE(w->Entry_Text->selectedText(), QStringLiteral("engine"));  // entering selects the whole text
    // The window losing and regaining the focus, or a popup closing, is no
    // enter: the box keeps its caret.
    w->Entry_Text->deselect();
    // Both reasons are tried: neither may select the text.
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
      QFocusEvent out(QEvent::FocusOut, r), in(QEvent::FocusIn, r);
      QApplication::sendEvent(w->Entry_Text, &out);
      QApplication::sendEvent(w->Entry_Text, &in);
      QVERIFY(!w->Entry_Text->hasSelectedText());
    }
    // A mouse-reason focus change is an enter, so the whole text is selected again.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason), in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w->Entry_Text, &out);
    QApplication::sendEvent(w->Entry_Text, &in);
    QCOMPARE(w->Entry_Text->selectedText(), QStringLiteral("engine"));
  }

  // With the description focused and nothing selected, the whole text goes out as RTF and as plain
  // text, and the temporary selection is removed afterwards.
  void copyOfTheWholeDescription() {
    auto w = Open();
    w->Entry_Text->setText("engine");
    Focus(w->Description_Text);
    w->Copy_ButtonClick();
    const QMimeData* m = Board()->mimeData();
    QVERIFY(m->hasFormat("text/rtf"));
    QVERIFY(QString::fromLatin1(m->data("text/rtf")).startsWith("{\\rtf1"));
    QCOMPARE(m->text().trimmed(), QStringLiteral("A machine that turns fuel into work."));
    QCOMPARE(w->Description_Text->SelLength(), 0);  // nothing stays selected
  }

  // Eighty lines make the description scroll; it is scrolled halfway down. The copy must still
  // reach the last line and leave the view where it was.
  void copyOfTheWholeDescriptionKeepsItsPlace() {
    dict = std::make_unique<wf::Dictionary>();
    std::string longText;
    for (int i = 1; i <= 80; ++i) longText += "Line " + std::to_string(i) + " of a long description.\r\n";
    dict->AddEntry("hull", "", longText);
    auto w = dict->Open();
    w->Entry_Text->setText("hull");
    QScrollBar* bar = w->Description_Text->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() / 2);
    const int shown = bar->value();
    Focus(w->Description_Text);
    w->Copy_ButtonClick();
    QVERIFY(Board()->text().contains("Line 80 of"));
    QCOMPARE(bar->value(), shown);
  }

  // In "A machine that…", start 2 and length 7 cover characters 2 to 8, "machine". The selection
  // survives the copy.
  void copyOfADescriptionSelection() {
    auto w = Open();
    w->Entry_Text->setText("engine");
    Focus(w->Description_Text);
    w->Description_Text->SetSelStart(2);
    w->Description_Text->SetSelLength(7);
    w->Copy_ButtonClick();
    const QMimeData* m = Board()->mimeData();
    QCOMPARE(m->text(), QStringLiteral("machine"));
    QVERIFY(!m->hasFormat("text/rtf"));  // the selection's plain text only
    QCOMPARE(w->Description_Text->SelLength(), 7);
  }

  // A selected row wins over the box, and a user entry row gains " *". A selection in the box is
  // copied as it is; with none, the whole box text is copied. An empty box copies nothing, so the
  // clipboard keeps "before".
  void copyFromTheListOrTheSearchBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");      // selected before the copy; -1 none
    QTest::addColumn<int>("selFrom");  // the box's selection; -1 none
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("copied");
    QTest::newRow("row, not the box") << "engine" << 1 << -1 << 0 << "engine room";
    QTest::newRow("user entry row") << "word" << 0 << -1 << 0 << "word *";
    QTest::newRow("box selection") << "enginx" << -1 << 1 << 3 << "ngi";
    QTest::newRow("whole box") << "enginx" << -1 << -1 << 0 << "enginx";
    QTest::newRow("empty box") << "" << -1 << -1 << 0 << "before";
  }
  // Afterwards, a whole-box copy leaves nothing selected, a box selection keeps its length, and
  // the typed text never changes.
  void copyFromTheListOrTheSearchBox() {
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(int, selFrom);
    QFETCH(int, selLength);
    QFETCH(QString, copied);
    auto w = Open();
    Focus(w->Entry_Text);
    w->Entry_Text->setText(typed);
    w->Entries_List->SetItemIndex(row);
    if (selFrom >= 0)
      w->Entry_Text->setSelection(selFrom, selLength);
    else
      w->Entry_Text->deselect();
    w->Copy_ButtonClick();
    QCOMPARE(Board()->text(), copied);
    if (row < 0 && selFrom < 0) QVERIFY(!w->Entry_Text->hasSelectedText());  // the whole text was selected only to copy it
    if (selFrom >= 0) QCOMPARE(w->Entry_Text->selectionLength(), selLength);
    QCOMPARE(w->Entry_Text->text(), typed);
  }

  // A real click moves the focus to the button before its handler runs, yet the box's selection is
  // still what gets copied.
  void aClickOnTheButtonCopiesTheBoxSelection() {
    auto w = Open();
    Focus(w->Entry_Text);
    w->Entry_Text->setText("enginx");
    w->Entries_List->SetItemIndex(-1);
    w->Entry_Text->setSelection(1, 3);
    QTest::mouseClick(w->Copy_Button, Qt::LeftButton);
    QCOMPARE(w->focusWidget(), w->Copy_Button);  // the button took the focus
    QCOMPARE(Board()->text(), QStringLiteral("ngi"));
  }

  void copyRunsUnderTheGreekLayoutAndSetsItBack_data() {
    QTest::addColumn<bool>("greekMode");
    QTest::newRow("english mode") << false;
    QTest::newRow("greek mode") << true;
  }
  // The dataChanged slot reads the active layout at the moment the clipboard changes. In both
  // modes it must be the Greek layout, and afterwards the layout matching the mode must be back.
  void copyRunsUnderTheGreekLayoutAndSetsItBack() {
    QFETCH(bool, greekMode);
    auto w = Open();
    w->SetSearchLanguage(greekMode);
    w->Entry_Text->setText(greekMode ? "αντλία" : "pump");
    keyboard::LayoutHandle during = 0;
    bool ownDuring = false;
    connect(Board(), &QClipboard::dataChanged, w.get(), [&] {
      during = keyboard::ActiveLayout();
      ownDuring = true;
    });
    w->Copy_ButtonClick();
    QVERIFY(ownDuring);
    QCOMPARE(during, GreekKeyboardLayout);
    QCOMPARE(keyboard::ActiveLayout(), greekMode ? GreekKeyboardLayout : EnglishKeyboardLayout);
    QCOMPARE(Board()->text(), greekMode ? QStringLiteral("αντλία") : QStringLiteral("pump"));
  }

  // Pasting replaces the box text and searches as typing would: the exact match is shown, and the
  // focus and a whole-text selection land in the search box.
  void pasteSearchesAsTyping() {
    auto w = Open();
    w->Entry_Text->setText("pump");
    Focus(w->Entries_List);
    Board()->setText("engine");
    w->Paste_Button->click();
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("engine"));
    QCOMPARE(w->Entries_List->Count(), 2);
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("engine"));  // an exact match is shown
    QCOMPARE(w->focusWidget(), w->Entry_Text);
    QCOMPARE(w->Entry_Text->selectedText(), QStringLiteral("engine"));
    QCOMPARE(w->FocusedControl(), std::string("ENTRY_TEXT"));
    // A copied paragraph: the one-line box takes its first line.
    Board()->setText("pump\r\nMoves liquids.\n");
    w->Paste_ButtonClick();
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("pump"));
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("pump"));
  }

  // Switching on empties the clipboard, retitles the application and the window, swaps the glyph
  // and tooltip, and puts the window at the head of the chain with the other viewer as its next.
  // Switching off undoes the titles and picture and leaves the chain, but keeps the stored next
  // viewer.
  void theSwitchChangesTitlesPictureAndChain() {
    auto w = Open();
    FakeViewer other;
    other.Join();
    const QPixmap off = w->AutoTrImage->pixmap(), on = w->CancelAutoTrImage->pixmap();
    w->AutoTranslate_Button->click();
    QVERIFY(w->IsQuickTranslation());
    QCOMPARE(Board()->text(), QString());  // emptied before joining
    QCOMPARE(ApplicationTitle(), QStringLiteral("Γρήγορη Μετάφραση - Norvika"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Norvika - Γρήγορη Μετάφραση"));
    QCOMPARE(w->AutoTranslate_Button->Glyph().toImage(), on.toImage());
    QCOMPARE(w->AutoTranslate_Button->toolTip(), QStringLiteral("Τερματισμός Γρήγορης Μετάφρασης"));
    QCOMPARE(ClipboardViewer(), w->Handle());
    QCOMPARE(NextClipboardViewer, other.Handle());
    QCOMPARE(other.Draws(), 2);  // its own joining, then the window's news of joining passed on
    QCOMPARE(w->Entry_Text->text(), QString());
    w->AutoTranslate_ButtonClick();
    QVERIFY(!w->IsQuickTranslation());
    QCOMPARE(ApplicationTitle(), QStringLiteral("Norvika"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Norvika"));
    QCOMPARE(w->AutoTranslate_Button->Glyph().toImage(), off.toImage());
    QCOMPARE(w->AutoTranslate_Button->toolTip(), QStringLiteral("Γρήγορη Μετάφραση"));
    QCOMPARE(ClipboardViewer(), other.Handle());  // out of the chain
    QCOMPARE(NextClipboardViewer, other.Handle());  // kept
    Board()->setText("engine");  // no longer watched
    QCOMPARE(w->Entry_Text->text(), QString());
    other.Leave();
  }

  // In quick translation, a change made by another program is looked up and brings the minimised
  // window back. Leading spaces are dropped, and only the first line of a multi-line text is
  // taken. Greek text is searched without switching the window into Greek mode.
  void copiesElsewhereAreLookedUp() {
    auto w = Open();
    w->AutoTranslate_ButtonClick();
    w->AppDeactivate();  // the user went to another program
    QVERIFY(w->isMinimized());
    Board()->setText("engine");
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("engine"));
    QCOMPARE(w->Entries_List->Count(), 2);
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("engine"));
    QVERIFY(!w->isMinimized());  // back from the taskbar
    Board()->setText(QStringLiteral("  αντλία"));  // searched in the language listed
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("αντλία"));
    QVERIFY(!w->IsGreekMode());
    Board()->setText("engine room\nThe space of the main engines.");
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("engine room"));
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("engine room"));
    // The dictionary's own copy is not taken for one made elsewhere.
    w->Entry_Text->setText("engine");
    w->Entries_List->SetItemIndex(1);
    w->Copy_ButtonClick();
    QCOMPARE(Board()->text(), QStringLiteral("engine room"));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("engine"));
    // A picture is no text: nothing is looked up.
    Board()->setImage(QImage(4, 4, QImage::Format_RGB32));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("engine"));
    w->AutoTranslate_ButtonClick();
  }

  // Deactivation minimises only when quick translation is on. Each test switches it off again so
  // the chain is empty for the next test.
  void deactivationMinimisesOnlyInQuickTranslation() {
    auto w = Open();
    w->AppDeactivate();
    QVERIFY(!w->isMinimized());
    w->AutoTranslate_ButtonClick();
    w->AppDeactivate();
    QVERIFY(w->isMinimized());
    w->AutoTranslate_ButtonClick();
  }

  // The chain starts as window → middle → last. An image change is no text to look up, but it
  // still travels down both viewers.
  void theNewsGoesDownTheChain() {
    FakeViewer last, middle;
    last.Join();
    middle.Join();
    auto w = Open();
    w->AutoTranslate_ButtonClick();
    QCOMPARE(NextClipboardViewer, middle.Handle());
    const int middleDraws = middle.Draws(), lastDraws = last.Draws();
    Board()->setImage(QImage(2, 2, QImage::Format_RGB32));  // no text: still passed on
    QCOMPARE(middle.Draws(), middleDraws + 1);
    QCOMPARE(last.Draws(), lastDraws + 1);
    // A viewer further down leaves: the news is passed on to the one before it.
    last.Leave();
    QCOMPARE(NextClipboardViewer, middle.Handle());
    QCOMPARE(middle.got.back().Msg, WM_CHANGECBCHAIN);
    QCOMPARE(middle.got.back().WParam, last.Handle());
    // last was the end of the chain, so middle is left with no next viewer.
    QCOMPARE(middle.next, WindowHandle(0));
    // The viewer right after the window leaves: the window takes its follower.
    FakeViewer after;
    after.Join();  // now first: after -> window -> middle
    // Switching off while after is ahead of the window hands after the window's follower, middle.
    w->AutoTranslate_ButtonClick();
    QCOMPARE(after.next, middle.Handle());  // the window left from the middle of the chain
    QCOMPARE(ClipboardViewer(), after.Handle());
    after.Leave();
    QCOMPARE(ClipboardViewer(), middle.Handle());
    w->AutoTranslate_ButtonClick();  // window -> middle
    // Direct calls. When WParam is the window's next viewer, the window adopts LParam. Any other
    // change is forwarded unchanged to the next viewer. With no next viewer, nothing is sent and
    // it stays 0.
    Message m{WM_CHANGECBCHAIN, middle.Handle(), last.Handle()};
    w->WMChangeCBChain(m);
    QCOMPARE(NextClipboardViewer, last.Handle());
    Message other{WM_CHANGECBCHAIN, 0x7777, 0x8888};
    const size_t before = last.got.size();
    w->WMChangeCBChain(other);
    QCOMPARE(NextClipboardViewer, last.Handle());
    QCOMPARE(last.got.size(), before + 1);
    QCOMPARE(last.got.back().WParam, WindowHandle(0x7777));
    QCOMPARE(last.got.back().LParam, WindowHandle(0x8888));
    NextClipboardViewer = 0;
    w->WMChangeCBChain(other);  // nobody to pass it to
    QCOMPARE(NextClipboardViewer, WindowHandle(0));
    // Switching off and letting middle leave empties the chain, as init expects.
    w->AutoTranslate_ButtonClick();
    middle.Leave();
    QCOMPARE(ClipboardViewer(), WindowHandle(0));
  }

  // Destroying a window that is switched on takes it out of the chain. Destroying one never
  // switched on leaves the chain as it was, which is empty here.
  void closingTheWindowLeavesTheChain() {
    FakeViewer other;
    other.Join();
    {
      auto w = Open();
      w->AutoTranslate_ButtonClick();
      QCOMPARE(ClipboardViewer(), w->Handle());
    }
    QCOMPARE(ClipboardViewer(), other.Handle());
    other.Leave();
    {
      auto w = Open();  // never switched on: the leaving step is harmless
    }
    QCOMPARE(ClipboardViewer(), WindowHandle(0));
  }

  // Only the wayland platform names refuse. PretendPlatform makes the window behave as it would
  // there. The platform and responder are reset before the checks, so a failing check cannot leave
  // them set for later tests. The switch stays off, the chain is not joined and the clipboard is
  // not emptied.
  void waylandSaysItCannotWork() {
    QVERIFY(ChangesOfOtherProgramsArriveOn("xcb"));
    QVERIFY(ChangesOfOtherProgramsArriveOn("offscreen"));
    QVERIFY(!ChangesOfOtherProgramsArriveOn("wayland"));
    QVERIFY(!ChangesOfOtherProgramsArriveOn("wayland-egl"));
    auto w = Open();
    PretendPlatform("wayland");
    Shown.clear();
    SetMessageResponder(&Answer);
    w->AutoTranslate_ButtonClick();
    SetMessageResponder(nullptr);
    PretendPlatform("");
    QCOMPARE(Shown.size(), size_t(1));
    QVERIFY(Q(Shown[0]).contains("X11"));
    QVERIFY(!w->IsQuickTranslation());
    QCOMPARE(w->windowTitle(), QStringLiteral("Norvika"));
    QCOMPARE(ClipboardViewer(), WindowHandle(0));
    QCOMPARE(Board()->text(), QStringLiteral("before"));  // not emptied either
  }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
