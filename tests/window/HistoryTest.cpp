// Stepping back and forward through the entries looked at, and choosing one
// from either list.
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "data/FileNames.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/data/IndexFixtures.h"
#include "tests/window/UserFolderDictionary.h"
#include "tests/window/WindowFixture.h"
#include "window/InsertEntryfrmU.h"

using wf::U;
using wf::W;

namespace {
QString Q(std::string_view cp) { return QString::fromStdString(U(cp)); }

QStringList Captions(const QMenu* menu) {
  QStringList out;
  for (MenuItem* m : MenuItemsOf(menu)) out << Q(m->Caption());
  return out;
}

// Deferred releases happen here, as they would in the event loop.
void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// English headwords in order; each entry's description is its headword
// followed by " text".
std::unique_ptr<wf::UserFolderDictionary> LoadedFolder(const std::vector<const char*>& english) {
  std::vector<wf::ShippedEntry> entries;
  for (const char* h : english) entries.push_back({h, std::string(h) + " text"});
  return std::make_unique<wf::UserFolderDictionary>(entries, std::vector<std::pair<long, std::string>>{{1, "άγκυρα"}});
}

// Message boxes answered while a test runs: every one says yes.
int confirmations = 0;

// A user entry inserted through the menu command and the entry editor.
void InsertThroughTheEditor(TMainLex& w, const QString& english, const QString& description) {
  QTimer::singleShot(0, [english, description] {
    auto* f = qobject_cast<TInsertEntryFrm*>(QApplication::activeModalWidget());
    QVERIFY(f);
    QApplication::setActiveWindow(f);
    f->InsertEntry_Text->setFocus();
    QCoreApplication::processEvents();
    wf::Type(f->InsertEntry_Text, english);
    f->InsertEntry_Descr->setPlainText(description);
    f->InsertOk_Button->click();
    if (f->isVisible()) f->InsertCancel_Button->click();  // never leave a test hanging
  });
  w.InsertEntryItem->trigger();
}
}  // namespace

class HistoryTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;

  std::unique_ptr<TMainLex> Open(int extra = 0) {
    dict = std::make_unique<wf::Dictionary>();
    for (const char* h : {"alpha", "bravo", "charlie", "delta"}) dict->AddEntry(h, "", h);
    const int pump = dict->AddEntry("pump", "", "Moves liquids.");
    dict->AddGreek(pump, "αντλία");
    dict->AddEntry("word", "", "My own word.", 'C');
    for (int i = 1; i <= extra; ++i) dict->AddEntry(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')).toStdString(), "", "w");
    dict->UseUserFiles();
    return dict->Open();
  }

  // Shows an entry the ordinary way: its exact headword typed in the box.
  static void Look(TMainLex& w, const QString& headword) {
    w.Entry_Text->setText(headword);
    QCOMPARE(Q(w.Entry_Label->Caption()), headword);
  }
  static QString OnScreen(TMainLex& w) { return Q(w.LastCaption()); }

  // Checks the entry on screen and both lists, newest first.
  static bool State(TMainLex& w, const QString& shown, const QStringList& back, const QStringList& ahead) {
    const bool ok = OnScreen(w) == shown && Captions(w.PrevMenu) == back && Captions(w.NextMenu) == ahead;
    if (!ok)
      qWarning() << "shown" << OnScreen(w) << "back" << Captions(w.PrevMenu) << "ahead" << Captions(w.NextMenu);
    return ok;
  }

 private slots:
  void backBackForward() {
    auto w = Open();
    // Nothing behind or ahead: both steps do nothing.
    w->Prev_ButtonClick();
    w->Next_ButtonClick();
    QCOMPARE(w->Entries_List->Count(), 0);
    QVERIFY(w->Tolvadra_Image->isVisible());
    Look(*w, "alpha");
    Look(*w, "bravo");
    Look(*w, "charlie");
    QVERIFY(State(*w, "charlie", {"bravo", "alpha"}, {}));
    w->Prev_Button->click();
    QVERIFY(State(*w, "bravo", {"alpha"}, {"charlie"}));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("bravo"));
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("bravo"));
    w->Prev_Button->click();
    QVERIFY(State(*w, "alpha", {}, {"bravo", "charlie"}));
    w->Prev_ButtonClick();  // nothing behind any more
    QVERIFY(State(*w, "alpha", {}, {"bravo", "charlie"}));
    w->Next_Button->click();
    QVERIFY(State(*w, "bravo", {"alpha"}, {"charlie"}));
    QVERIFY(!w->SuppressingTextChange());
    w->Next_ButtonClick();
    w->Next_ButtonClick();  // nothing ahead any more
    QVERIFY(State(*w, "charlie", {"bravo", "alpha"}, {}));
    Settle();
  }

  void newSearchesEmptyTheForwardList() {
    auto w = Open();
    Look(*w, "alpha");
    Look(*w, "bravo");
    w->Prev_ButtonClick();
    QVERIFY(State(*w, "alpha", {}, {"bravo"}));
    wf::Type(w->Entry_Text, "x");  // typing searches
    QVERIFY(Captions(w->NextMenu).isEmpty());
    Look(*w, "charlie");
    w->Prev_ButtonClick();
    QVERIFY(!Captions(w->NextMenu).isEmpty());
    w->Fill_List_Button->click();  // Enter
    QVERIFY(Captions(w->NextMenu).isEmpty());
    Settle();
  }

  void choosingFromTheBackList() {
    auto w = Open();
    Look(*w, "alpha");
    Look(*w, "bravo");
    Look(*w, "charlie");
    w->Prev_ButtonClick();
    w->Next_ButtonClick();
    Look(*w, "delta");
    w->Prev_ButtonClick();  // something ahead, which a choice drops
    QVERIFY(State(*w, "charlie", {"bravo", "alpha"}, {"delta"}));
    // Chosen through the real menu: the item is released inside its own click.
    w->PrevMenu_ButtonClick();
    QTRY_VERIFY(w->PrevMenu->isVisible());
    QTest::keyClick(w->PrevMenu, Qt::Key_Down);
    QTest::keyClick(w->PrevMenu, Qt::Key_Down);
    QTest::keyClick(w->PrevMenu, Qt::Key_Return);
    QVERIFY(State(*w, "alpha", {"charlie", "bravo"}, {}));
    Settle();
    QCOMPARE(Captions(w->PrevMenu), QStringList({"charlie", "bravo"}));
  }

  void choosingFromTheForwardList() {
    auto w = Open();
    Look(*w, "alpha");
    Look(*w, "bravo");
    Look(*w, "charlie");
    w->Prev_ButtonClick();
    w->Prev_ButtonClick();
    QVERIFY(State(*w, "alpha", {}, {"bravo", "charlie"}));
    w->NextMenu_ButtonClick();
    QTRY_VERIFY(w->NextMenu->isVisible());
    QTest::keyClick(w->NextMenu, Qt::Key_Up);  // the last item: charlie
    QTest::keyClick(w->NextMenu, Qt::Key_Return);
    QVERIFY(State(*w, "charlie", {"alpha"}, {}));  // bravo is dropped
    Settle();
    QVERIFY(Captions(w->NextMenu).isEmpty());
  }

  void choosingTheEntryOnScreen() {
    auto w = Open();
    Look(*w, "alpha");
    Look(*w, "bravo");
    w->Entries_ListClick();  // shown twice: the back list's head names the entry on screen
    QVERIFY(State(*w, "bravo", {"bravo", "alpha"}, {}));
    MenuItemsOf(w->PrevMenu).first()->trigger();  // the recording already took it out
    QVERIFY(State(*w, "bravo", {"bravo", "alpha"}, {}));
    Settle();
    // Back from there shows the same entry again; the entry behind it stays.
    w->Prev_ButtonClick();
    QVERIFY(State(*w, "bravo", {"alpha"}, {"bravo"}));
    w->Prev_ButtonClick();
    QVERIFY(State(*w, "alpha", {}, {"bravo", "bravo"}));
  }

  void backOverTheSameEntry() {
    auto w = Open();
    Look(*w, "alpha");
    w->Entries_ListClick();
    QVERIFY(State(*w, "alpha", {"alpha"}, {}));
    w->Prev_ButtonClick();
    QVERIFY(State(*w, "alpha", {}, {"alpha"}));
  }

  void itemsSwitchTheLanguage() {
    auto w = Open();
    w->Lang_ButtonClick();
    wf::Type(w->Entry_Text, QStringLiteral("αντλία"));
    QCOMPARE(OnScreen(*w), QStringLiteral("αντλία"));
    w->Lang_ButtonClick();
    Look(*w, "alpha");
    QVERIFY(!w->IsGreekMode());
    w->Prev_ButtonClick();
    QVERIFY(w->IsGreekMode());
    QCOMPARE(keyboard::ActiveLayout(), GreekKeyboardLayout);
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("αντλία"));
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("pump"));
    w->Next_ButtonClick();
    QVERIFY(!w->IsGreekMode());
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("alpha"));
  }

  void userEntryWithoutAnIncrementalSearch() {
    auto w = Open();
    Look(*w, "word");
    QCOMPARE(OnScreen(*w), QStringLiteral("word *"));
    Look(*w, "alpha");
    Look(*w, "bravo");
    w->Prev_ButtonClick();  // something ahead, which a search would empty
    QSignalSpy box(w->Entry_Text, &QLineEdit::textChanged);
    MenuItemsOf(w->PrevMenu).last()->trigger();  // word
    QCOMPARE(box.size(), 2);
    QCOMPARE(box.at(0).at(0).toString(), QStringLiteral("word *"));
    QCOMPARE(box.at(1).at(0).toString(), QStringLiteral("word"));
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("word *"));
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("word"));
    QVERIFY(w->DeleteEntryItem->isEnabled());
    QVERIFY(!w->SuppressingTextChange());
  }

  void fifteenBehindAtMost() {
    auto w = Open(17);
    QStringList shown;
    for (int i = 1; i <= 16; ++i) {
      const QString h = QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
      Look(*w, h);
      shown.prepend(h);
    }
    QCOMPARE(Captions(w->PrevMenu), shown.mid(1, 15));  // w15 .. w01
    Look(*w, "w17");
    QCOMPARE(Captions(w->PrevMenu), shown.mid(0, 15));  // w16 .. w02: w01 is gone
    // The oldest item chosen: the recording drops it as the sixteenth, and it
    // is not released a second time.
    MenuItemsOf(w->PrevMenu).last()->trigger();
    QCOMPARE(OnScreen(*w), QStringLiteral("w02"));
    QStringList expected = shown.mid(0, 14);
    expected.prepend("w17");
    QCOMPARE(Captions(w->PrevMenu), expected);
    Settle();
    QCOMPARE(MenuItemsOf(w->PrevMenu).size(), 15);
  }

  // The entry on screen, as a person reads it: the headword label and the
  // first line of the description.
  static QString Showing(TMainLex& w) {
    return Q(w.Entry_Label->Caption()) + " / " + Q(w.Description_Text->Text()).section(QLatin1Char('\r'), 0, 0).trimmed();
  }

  void itemsFollowTheirEntriesAcrossAnInsertionAndADeletion() {
    const auto folder = LoadedFolder({"anchor", "berth", "bilge", "cable", "deck"});
    confirmations = 0;
    SetMessageResponder([](std::string_view, unsigned) {
      ++confirmations;
      return int(mrYes);
    });
    auto w = folder->Open();
    Look(*w, "bilge");
    Look(*w, "cable");
    Look(*w, "deck");
    // "bay" sorts before "berth": every row from berth on moves one down.
    InsertThroughTheEditor(*w, QStringLiteral("bay"), QStringLiteral("bay text"));
    QCOMPARE(w->Tables.EntryTable[2].Headword, std::string("bay"));
    QVERIFY(State(*w, "deck", {"cable", "bilge"}, {}));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("cable / cable text"));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("bilge / bilge text"));
    QVERIFY(State(*w, "bilge", {}, {"cable", "deck"}));
    w->Next_ButtonClick();
    w->Next_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("deck / deck text"));
    QVERIFY(State(*w, "deck", {"cable", "bilge"}, {}));

    // The user entry in the back list and on screen, then deleted: its item
    // goes, the others move up with their entries, and the deleted entry is
    // not recorded when the next one is shown.
    Look(*w, "bay");
    Look(*w, "berth");
    Look(*w, "bay");
    QVERIFY(State(*w, "bay *", {"berth", "bay *", "deck", "cable", "bilge"}, {}));
    w->DeleteEntryItem->trigger();
    QCOMPARE(confirmations, 1);
    QCOMPARE(w->Tables.EntryTable[2].Headword, std::string("berth"));
    QCOMPARE(Captions(w->PrevMenu), QStringList({"berth", "deck", "cable", "bilge"}));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("berth / berth text"));
    QVERIFY(State(*w, "berth", {"deck", "cable", "bilge"}, {}));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("deck / deck text"));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("cable / cable text"));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("bilge / bilge text"));
    QVERIFY(State(*w, "bilge", {}, {"cable", "deck", "berth"}));
    w->Next_ButtonClick();
    w->Next_ButtonClick();
    w->Next_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("berth / berth text"));
    SetMessageResponder(nullptr);
    Settle();
  }

  // A second running copy deletes a user entry and saves a new one, which is
  // given the number that came free: an item of the old entry does not
  // follow the number to the new one.
  void anItemDoesNotFollowItsNumberToAnotherCopysNewEntry() {
    const auto folder = LoadedFolder({"anchor", "berth", "bilge"});
    SetMessageResponder([](std::string_view, unsigned) { return int(mrYes); });
    auto w = folder->Open();
    InsertThroughTheEditor(*w, QStringLiteral("mine"), QStringLiteral("mine text"));
    Look(*w, "mine");
    Look(*w, "anchor");
    QVERIFY(State(*w, "anchor", {"mine *"}, {}));
    std::string english, greek;
    QVERIFY(ReadFileBytes(MainIndexFileName, english) && ReadFileBytes(MainGreekIndexFileName, greek));
    const UserFilePaths paths = CustomUserFilePaths();
    QCOMPARE(RewriteUserFiles(SystemUserFiles(), paths, [](const UserFiles& f) { return DeleteUserEntry(f, 4, "mine"); }),
             UserWriteStatus::Saved);
    QCOMPARE(RewriteUserFiles(SystemUserFiles(), paths,
                              [&](const UserFiles& f) {
                                return InsertUserEntryOver(f, {english, greek}, "theirs", "", "theirs text");
                              }),
             UserWriteStatus::Saved);
    w->LoadEntryIndexes();
    QCOMPARE(w->Tables.EntryTable[4].Headword, std::string("theirs"));
    QCOMPARE(w->Tables.EntryTable[4].Number, uint16_t(4));
    QVERIFY(State(*w, "anchor", {}, {}));
    w->Prev_ButtonClick();
    QCOMPARE(Showing(*w), QStringLiteral("anchor / anchor text"));
    SetMessageResponder(nullptr);
    Settle();
  }

  void listsPopUpUnderTheStepButtons() {
    auto w = Open();
    w->PrevMenu_ButtonClick();  // empty: nothing pops up
    w->NextMenu_ButtonClick();
    QVERIFY(!w->PrevMenu->isVisible());
    QVERIFY(!w->NextMenu->isVisible());
    Look(*w, "alpha");
    Look(*w, "bravo");
    Look(*w, "charlie");
    w->Prev_ButtonClick();
    w->HighlightToolButton(2);  // the hover effect moves the step button
    const QPoint underPrev = w->mapToGlobal(w->Prev_Button->geometry().bottomLeft() + QPoint(0, 1));
    QCOMPARE(w->ToolbarPopupPoint(w->Prev_Button), underPrev);
    w->PrevMenu_Button->click();
    QTRY_VERIFY(w->PrevMenu->isVisible());
    QCOMPARE(w->PrevMenu->pos(), underPrev);
    w->PrevMenu->close();
    w->HighlightToolButton(0);
    const QPoint underNext = w->mapToGlobal(w->Next_Button->geometry().bottomLeft() + QPoint(0, 1));
    w->NextMenu_Button->click();
    QTRY_VERIFY(w->NextMenu->isVisible());
    QCOMPARE(w->NextMenu->pos(), underNext);
    w->NextMenu->close();
  }
};

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
