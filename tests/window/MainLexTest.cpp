// The main window on a small dictionary of our own: first show, showing an
// entry, the list search, the incremental search and the search language.
#include <sys/stat.h>

#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <set>

#include "platform/qt/MessageBoxes.h"

#include "tests/window/WindowFixture.h"

using wf::U;
using wf::W;

namespace {
// Turns a code page 1253 string, the encoding the window's captions, list rows and description
// use, into a QString by way of UTF-8, so tests can compare them with literal Greek text.
QString Q(std::string_view cp) { return QString::fromStdString(cp1253::ToUtf8(cp)); }

// The entry label and the translation label read together, so one action can be checked against
// both.
struct Shown {
  QString entry, trans;
};
// Reads the labels' Qt text() rather than Caption(). The two differ for ampersands: after "R&D"
// Caption() gives "R&&D" while text() gives "R&D".
Shown Labels(TMainLex& w) { return {w.Entry_Label->text(), w.Trans_Label->text()}; }
}  // namespace

// Each test builds its own dictionary through Open, so no test sees entries, history or search
// language left over from another.
class MainLexTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;
  // Entry numbers returned by AddEntry. They are kept so a test can hand an entry straight to the
  // window, as the SPECIFIC fill does with engineRoom.
  int engine = 0, engineRoom = 0, acMotor = 0, rnd = 0, pump = 0, userWord = 0, hull = 0;

  // Replaces any earlier dictionary and window state. It adds seven entries: two have no
  // translation, engine gets two Greek words, word is made with kind 'C', and hull gets an
  // addition. dict stays a member so tests can add entries after Open or read its Root.
  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    acMotor = dict->AddEntry("A.C. motor", "κινητήρας εναλλασσόμενου ρεύματος", "An alternating current motor.");
    engine = dict->AddEntry("engine", "", "A machine that turns fuel into work.");
    engineRoom = dict->AddEntry("engine room", "μηχανοστάσιο", "The space of the main engines.");
    rnd = dict->AddEntry("R&D", "έρευνα & ανάπτυξη", "Research.");
    pump = dict->AddEntry("pump", "", "Moves liquids.");
    hull = dict->AddEntry("hull", "", "The body of a ship.");
    // Kind 'C' is the one listed with " *" after it, as "λέξη *" in Greek, and the only kind whose
    // delete item is enabled.
    userWord = dict->AddEntry("word", "", "My own word.", 'C');
    dict->AddGreek(engine, "μηχανή");
    dict->AddGreek(engine, "κινητήρια μηχανή");
    dict->AddGreek(pump, "αντλία");
    dict->AddGreek(userWord, "λέξη");
    // The addition is shown under the header "Συμπλήρωση δική σας:", after hull's own description.
    dict->AddAddition(hull, "My note on hulls.");
    dict->UseUserFiles();
    return dict->Open();
  }

  // Sets the selection and then calls the click handler. The tests use this pair wherever the user
  // would click a row.
  void ClickRow(TMainLex& w, int row) {
    w.Entries_List->SetItemIndex(row);
    w.Entries_ListClick();
  }

 private slots:
  // At start the window is 604 wide, and the list and both labels are empty. The banner is centred
  // over the description at x = desc.x + (desc.width − 347) / 2. For a description 400 wide at x
  // 10 that is 10 + 53/2 = 36, with integer division.
  void firstShowLaysOutTheWindow() {
    auto w = Open();
    QCOMPARE(w->OuterWidth(), 604);
    QCOMPARE(w->Entries_List->Count(), 0);
    QCOMPARE(w->Entry_Label->Caption(), std::string());
    QCOMPARE(w->Trans_Label->Caption(), std::string());
    QVERIFY(w->Tolvadra_Image->isVisible());
    const int centred = w->Description_Text->x() + (w->Description_Text->width() - 347) / 2;
    QCOMPARE(w->Tolvadra_Image->x(), centred);
    QCOMPARE(w->Tolvadra_Image->size(), QSize(347, 60));
    QCOMPARE(w->Copy_Button->geometry(), QRect(164, 2, 36, 39));
    QCOMPARE(w->Pin_Button->geometry(), QRect(520, 11, 25, 22));
    QCOMPARE(w->Exit_Button->geometry(), QRect(547, 2, 45, 39));
    QCOMPARE(w->windowTitle(), QStringLiteral("Norvika"));
    QCOMPARE(FillMode, std::string("START"));
    QVERIFY(!DescriptionHeader.empty());
    QCOMPARE(DescriptionHeader[0], '{');
    // The description's bottom follows the list's, which holds whole rows.
    QCOMPARE(w->Description_Text->y() + w->Description_Text->height(), w->Entries_List->y() + w->Entries_List->height());
    // The frame is counted twice, top and bottom. With a frame of 1 and a height of 322, 320 is
    // left, which is exactly 20 rows of 16.
    QCOMPARE((w->Entries_List->height() - 2 * w->Entries_List->frameWidth()) % 16, 0);
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0x88, 0, 0));
    QCOMPARE(w->Trans_Label->palette().color(QPalette::WindowText), QColor(0xDB, 0xB3, 0x59));
    QCOMPARE(QString::fromStdString(AppDir), QString::fromStdString(dict->Root()));
  }

  // Resets process state and runs from an empty temporary directory, so the window has no data
  // files at all. It must still lay out at 604 and find nothing when "engine" is typed.
  void opensWithoutAnyDataFiles() {
    QTemporaryDir empty;
    wf::ResetProcessState();
    QDir::setCurrent(empty.path());
    TMainLex w;
    w.show();
    QVERIFY(DescriptionHeader.empty());
    QVERIFY(w.Tolvadra_Image->isVisible());
    QCOMPARE(w.OuterWidth(), 604);
    wf::Type(w.Entry_Text, QStringLiteral("engine"));
    QCOMPARE(w.Entries_List->Count(), 0);
    // Widened to 700 before pinning. Both pin clicks keep 700, which shows that showing the window
    // again after the flag change does not redo the start-up width.
    w.resize(700, w.height());
    w.Pin_ButtonClick();  // the switch shows the window again, but that is no start-up
    QCOMPARE(w.width(), 700);
    w.Pin_ButtonClick();
    QCOMPARE(w.width(), 700);
    w.hide();
    w.show();  // the header is still empty: the start-up work runs again, harmlessly
    // Back to 604, because the empty header makes the start-up layout run again on this show.
    QCOMPARE(w.OuterWidth(), 604);
    QCOMPARE(w.Entries_List->Count(), 0);
  }

  // Modes are octal permissions. 0555 is read-only and 0755 writable; -1 means no program file is
  // written at all.
  void installLinkFollowsTheProgramFile_data() {
    QTest::addColumn<int>("mode");  // -1 no file
    QTest::addColumn<bool>("linkShown");
    QTest::newRow("missing") << -1 << true;
    QTest::newRow("read-only") << 0555 << true;
    QTest::newRow("writable") << 0755 << false;
  }
  void installLinkFollowsTheProgramFile() {
    QFETCH(int, mode);
    QFETCH(bool, linkShown);
    wf::Dictionary d;
    if (mode >= 0) {
      const std::string p = d.Root() + "Norvika";
      std::ofstream(p) << "x";
      ::chmod(p.c_str(), static_cast<mode_t>(mode));
    }
    auto w = d.Open();
    QCOMPARE(w->InstallLabel->isVisible(), linkShown);
    QCOMPARE(w->CopyrightLabel->x(), linkShown ? 260 : 5);
    if (linkShown) QCOMPARE(w->InstallLabel->x(), 5);
  }

  // Only "Engine" shows an entry, because case is ignored. The others still list rows but show
  // nothing: a prefix, a punctuation difference, a trailing blank (which puts "engine room" first)
  // and the misspelling "enginx" (which falls back to "engine").
  void typingShowsAnExactMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row0");
    QTest::addColumn<bool>("shown");
    QTest::newRow("case ignored") << "Engine" << "engine" << true;
    QTest::newRow("prefix only") << "engi" << "engine" << false;
    QTest::newRow("punctuation kept") << "a.c. motor" << "A.C. motor" << false;
    QTest::newRow("trailing blank") << "engine " << "engine room" << false;
    QTest::newRow("falls back") << "enginx" << "engine" << false;
  }
  // In every row the list is non-empty, row 0 is selected and EntryIndexRows has one item per list
  // row. The labels are filled only on an exact match, and the banner is visible exactly when they
  // are empty.
  void typingShowsAnExactMatch() {
    QFETCH(QString, typed);
    QFETCH(QString, row0);
    QFETCH(bool, shown);
    auto w = Open();
    wf::Type(w->Entry_Text, typed);
    QVERIFY(w->Entries_List->Count() > 0);
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    QCOMPARE(Q(w->Entries_List->Item(0)), row0);
    QCOMPARE(!w->Entry_Label->Caption().empty(), shown);
    QCOMPARE(w->Tolvadra_Image->isVisible(), !shown);
    QCOMPARE(w->EntryIndexRows().size(), size_t(w->Entries_List->Count()));
  }

  // Capitals without tonos, "ΜΗΧΑΝΗ", still find "μηχανή". The translation label then holds the
  // English headword.
  void greekTypingKeysLikeTheHeadwords() {
    auto w = Open();
    w->SetSearchLanguage(true);  // Greek letters from a Greek system layout pass as they are
    wf::Type(w->Entry_Text, QStringLiteral("ΜΗΧΑΝΗ"));
    QCOMPARE(Labels(*w).entry, QStringLiteral("μηχανή"));
    QCOMPARE(Labels(*w).trans, QStringLiteral("engine"));
  }

  // The language button turns on Greek mode and activates GreekKeyboardLayout. The Latin keys
  // "antl;ia" arrive as "αντλία", with ';' putting the tonos on the following ι.
  void greekLayoutTypesIntoTheSearchBox() {
    auto w = Open();
    w->Lang_ButtonClick();  // Greek, and the Greek layout
    QVERIFY(w->IsGreekMode());
    QCOMPARE(keyboard::ActiveLayout(), GreekKeyboardLayout);
    wf::Type(w->Entry_Text, QStringLiteral("antl;ia"));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("αντλία"));
    QCOMPARE(Labels(*w).entry, QStringLiteral("αντλία"));
    QCOMPARE(Labels(*w).trans, QStringLiteral("pump"));
  }

  // The whole lexicon lists the seven fixture headwords with "A.C. motor" first and nothing
  // selected. Each key is tried at its limits: below row 0, past the last row, and a page larger
  // than the list.
  void arrowAndPageKeys() {
    auto w = Open();
    w->WholeLex_ButtonClick();  // every English headword, nothing selected
    const int n = w->Entries_List->Count();
    QCOMPARE(n, 7);
    w->Entry_TextKeyDown(Qt::Key_Down);  // no row: row 0
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    QCOMPARE(Labels(*w).entry, QStringLiteral("A.C. motor"));
    w->Entry_TextKeyDown(Qt::Key_Up);  // on row 0: nothing
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    w->Entry_TextKeyDown(Qt::Key_PageDown);  // fewer rows than a page: the last
    QCOMPARE(w->Entries_List->ItemIndex(), n - 1);
    w->Entry_TextKeyDown(Qt::Key_Down);  // on the last row: nothing
    QCOMPARE(w->Entries_List->ItemIndex(), n - 1);
    w->Entry_TextKeyDown(Qt::Key_PageUp);  // within the first page: row 0
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    // Three whole rows of 16 plus both frame edges, so a page is three rows and PageDown goes from
    // 0 to 3.
    w->Entries_List->resize(w->Entries_List->width(), 3 * 16 + 2 * w->Entries_List->frameWidth());
    w->Entry_TextKeyDown(Qt::Key_PageDown);  // a page of three rows
    QCOMPARE(w->Entries_List->ItemIndex(), 3);
    // LastIndex is the entry number stored as text in EntryIndexRows for the row shown.
    QCOMPARE(w->LastIndex(), ParseInt(w->EntryIndexRows()[3]));
    // Typed through the real search box: the key reaches the handler.
    w->Entries_List->SetItemIndex(1);
    QTest::keyClick(w->Entry_Text, Qt::Key_Down);
    QCOMPARE(w->Entries_List->ItemIndex(), 2);
    // After Clear no row exists, so Down leaves the index at -1 instead of moving to row 0.
    w->Entries_List->Clear();
    w->Entry_TextKeyDown(Qt::Key_Down);  // empty list: nothing
    QCOMPARE(w->Entries_List->ItemIndex(), -1);
  }
  // Wraps std::stoi, which throws on text that does not start with a number.
  static int ParseInt(const std::string& s) { return std::stoi(s); }

  // Switching to Greek while the box holds "pu" clears both the box and the list, and the button
  // glyph becomes GrImage. Switching back with an empty box keeps the one user-entry row listed.
  void languageButtonEmptiesTheBoxOrKeepsTheList() {
    auto w = Open();
    const QPixmap british = w->Lang_Button->Glyph();
    wf::Type(w->Entry_Text, QStringLiteral("pu"));
    QCOMPARE(w->Entries_List->Count(), 1);
    w->Lang_ButtonClick();
    QVERIFY(w->IsGreekMode());
    QCOMPARE(w->Lang_Button->Glyph().toImage(), w->GrImage->pixmap().toImage());
    QCOMPARE(w->Entry_Text->text(), QString());
    QCOMPARE(w->Entries_List->Count(), 0);
    w->FillEntryList("", 0, true);  // the user entries, in Greek
    QCOMPARE(w->Entries_List->Count(), 1);
    w->Lang_ButtonClick();  // empty box: the list stays
    QVERIFY(!w->IsGreekMode());
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(w->Lang_Button->Glyph().toImage(), w->EnImage->pixmap().toImage());
    // The glyph set on switching is 42×32, while the one the window starts with is 43×33, so the
    // start glyph is not the EnImage pixmap itself.
    QCOMPARE(w->Lang_Button->Glyph().size(), QSize(42, 32));
    QCOMPARE(british.size(), QSize(43, 33));
  }

  // Caption() keeps the doubled "&&" in both the headword and the Greek translation. The label's
  // visible text keeps a single '&'.
  void ampersandsAreDoubledInTheLabels() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("R&D"));
    QCOMPARE(w->Entry_Label->Caption(), std::string("R&&D"));
    QCOMPARE(Labels(*w).entry, QStringLiteral("R&D"));
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("έρευνα && ανάπτυξη"));
  }

  // In Greek mode the user entry's row is its Greek word with " *". Showing it puts the Greek in
  // the entry label and the English headword in the translation label.
  void greekRowOfAUserEntry() {
    auto w = Open();
    w->SetSearchLanguage(true);
    w->FillEntryList("", 0, true);
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("λέξη *"));
    ClickRow(*w, 0);
    QCOMPARE(Labels(*w).entry, QStringLiteral("λέξη"));
    QCOMPARE(Labels(*w).trans, QStringLiteral("word"));
    QVERIFY(w->DeleteEntryItem->isEnabled());
    QVERIFY(w->Description_Text->Text().find("My own word.") != std::string::npos);
  }

  // One row per kind: a dictionary entry, a user entry (listed with " *") and a dictionary entry
  // with an addition. Only the user entry can be deleted.
  void kindsSetTheMenuItemsAndTheDescription_data() {
    QTest::addColumn<QString>("headword");
    QTest::addColumn<bool>("deletable");
    QTest::addColumn<QString>("text");
    QTest::newRow("dictionary") << "pump" << false << "Moves liquids.";
    QTest::newRow("user") << "word *" << true << "My own word.";
    QTest::newRow("addition") << "hull" << false << "The body of a ship.";
  }
  // The user entries are listed, then the first three letters are typed. For "word *" that is
  // "wor". The row is then found by its exact text. Modify is enabled for every kind, and the
  // addition header appears only for hull.
  void kindsSetTheMenuItemsAndTheDescription() {
    QFETCH(QString, headword);
    QFETCH(bool, deletable);
    QFETCH(QString, text);
    auto w = Open();
    w->WholeLex_ButtonClick();
    w->FillEntryList("", 0, true);
    wf::Type(w->Entry_Text, headword.left(3));
    int row = -1;
    for (int i = 0; i < w->Entries_List->Count(); ++i)
      if (Q(w->Entries_List->Item(i)) == headword) row = i;
    QVERIFY(row >= 0);
    ClickRow(*w, row);
    QVERIFY(w->ModifyEntryItem->isEnabled());
    QCOMPARE(w->DeleteEntryItem->isEnabled(), deletable);
    const QString shown = Q(w->Description_Text->Text());
    QVERIFY2(shown.contains(text), qPrintable(shown));
    QCOMPARE(shown.contains(QStringLiteral("Συμπλήρωση δική σας:")), headword == "hull");
    if (headword == "hull") QVERIFY(shown.contains(QStringLiteral("My note on hulls.")));
    QVERIFY(!w->Tolvadra_Image->isVisible());
  }

  // A real mouse click at the centre of row 4 shows it. A key pressed in the list itself then
  // shows row 5.
  void mouseClickOnARowShowsIt() {
    auto w = Open();
    w->WholeLex_ButtonClick();
    const QRect r = w->Entries_List->visualRect(w->Entries_List->model()->index(4, 0));
    QTest::mouseClick(w->Entries_List->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QCOMPARE(Labels(*w).entry, Q(w->Entries_List->Item(4)));
    QTest::keyClick(w->Entries_List, Qt::Key_Down);  // the list's own keys show too
    QCOMPARE(Labels(*w).entry, Q(w->Entries_List->Item(5)));
  }

  // Overwrites hull's addition with text that cannot be read. The description still shows without
  // the addition header. Moving on to "pump" still records hull, leaving one history item.
  void unreadableAdditionItemDropsOnlyTheAddition() {
    auto w = Open();
    MainLexTestAccess::Additions(*w)[0] = "garbage";
    wf::Type(w->Entry_Text, QStringLiteral("hull"));
    const QString shown = Q(w->Description_Text->Text());
    QVERIFY2(shown.contains(QStringLiteral("The body of a ship.")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("Συμπλήρωση")));
    w->Entry_Text->setText(QStringLiteral("pump"));  // the history goes on as usual
    QCOMPARE(MenuItemsOf(w->PrevMenu).size(), 1);
  }

  // CustomDescrFile is pointed at a file that does not exist. The test then shows "hull", which
  // still shows its own description, before showing "word". The check is that "word" ends up with
  // an empty description and does not keep the one shown before it.
  void unreadableDescriptionShowsNoneRatherThanThePreviousOne() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("pump"));
    QVERIFY(Q(w->Description_Text->Text()).contains(QStringLiteral("Moves liquids.")));
    CustomDescrFile = dict->Root() + "Data/gone.tbo";  // the user's file has gone
    // The box is emptied with the search suppressed, so emptying it fills nothing. The user-entry
    // list below then comes only from FillEntryList.
    w->SetSuppressTextChange(true);
    w->Entry_Text->setText(QString());
    w->SetSuppressTextChange(false);
    w->FillEntryList("", 0, true);
    w->Entries_List->SetItemIndex(1);  // "word *", after "hull"
    w->Entries_ListClick();
    w->Entries_List->SetItemIndex(0);
    w->Entries_ListClick();            // "hull": shown, its addition dropped
    QVERIFY(Q(w->Description_Text->Text()).contains(QStringLiteral("The body of a ship.")));
    w->Entries_List->SetItemIndex(1);
    w->Entries_ListClick();
    QCOMPARE(Q(w->Entries_List->Item(1)), QStringLiteral("word *"));
    QCOMPARE(Labels(*w).entry, QStringLiteral("word"));
    QCOMPARE(w->Description_Text->Text(), std::string());
  }

  // hull has no translation, so the second label's caption stays empty.
  void noTranslationLeavesTheSecondLabelEmpty() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("hull"));
    QCOMPARE(Labels(*w).entry, QStringLiteral("hull"));
    QCOMPARE(w->Trans_Label->Caption(), std::string());
  }

  // A click with no row selected hides the banner but shows nothing: LastCaption stays empty and
  // nothing goes into the history.
  void clickWithNoRowOnlyHidesTheBanner() {
    auto w = Open();
    QVERIFY(w->Tolvadra_Image->isVisible());
    w->Entries_ListClick();
    QVERIFY(!w->Tolvadra_Image->isVisible());
    QCOMPARE(w->LastCaption(), std::string());
    QCOMPARE(MenuItemsOf(w->PrevMenu).size(), 0);
  }

  // The 27 rows traced here are the 7 fixture entries plus z100…z119. Tags hold entry numbers.
  void historyHoldsFifteenWithoutDuplicates() {
    auto w = Open();
    // Enough entries to overflow the history.
    std::vector<int> rows;
    for (int i = 0; i < 20; ++i) rows.push_back(dict->AddEntry(("z" + std::to_string(100 + i)).c_str(), "", "z"));
    w->WholeLex_ButtonClick();
    const int n = w->Entries_List->Count();
    ClickRow(*w, 0);
    QCOMPARE(MenuItemsOf(w->PrevMenu).size(), 0);  // the first entry records nothing
    ClickRow(*w, 1);
    QCOMPARE(MenuItemsOf(w->PrevMenu).size(), 1);
    QCOMPARE(MenuItemsOf(w->PrevMenu).first()->Tag, std::stoi(w->EntryIndexRows()[0]));
    // Trace from the clicks 0, 1, 0, 1. After 1 the history is [0]. After 0 it is [1, 0]. After 1
    // it is [0, 1], because the older 0 is removed before the new one goes on top.
    ClickRow(*w, 0);  // back to an entry already recorded: its older item goes
    ClickRow(*w, 1);
    auto items = MenuItemsOf(w->PrevMenu);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->Tag, std::stoi(w->EntryIndexRows()[0]));
    QCOMPARE(items[1]->Tag, std::stoi(w->EntryIndexRows()[1]));
    // Clicking row 1 while it is on screen records 1 again and removes its older item, giving [1,
    // 0].
    ClickRow(*w, 1);  // the entry on screen again: recorded all the same
    QCOMPARE(MenuItemsOf(w->PrevMenu).first()->Tag, std::stoi(w->EntryIndexRows()[1]));
    // After rows 2…26 the history is capped at 15 distinct items, with row 25 newest. Row 26 is on
    // screen as LastIndex and is not in the history.
    for (int i = 2; i < n; ++i) ClickRow(*w, i);
    items = MenuItemsOf(w->PrevMenu);
    QCOMPARE(items.size(), 15);
    QCOMPARE(items[0]->Tag, std::stoi(w->EntryIndexRows()[n - 2]));  // newest first
    QCOMPARE(Q(items[0]->Caption()), Q(w->Entries_List->Item(n - 2)));
    std::set<int> tags;
    for (MenuItem* m : items) tags.insert(m->Tag);
    QCOMPARE(tags.size(), size_t(15));
    QCOMPARE(w->LastIndex(), std::stoi(w->EntryIndexRows()[n - 1]));
  }

  // A description collapsed to width 0 sends the shown entry into the list's hint as "headword
  // [translation]\r\ndescription". The hint lasts 10000 ms, and moving the mouse does not clear it
  // while the description is collapsed.
  void collapsedDescriptionPutsTheEntryInTheListHint() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("engine r"));
    w->Description_Text->resize(0, w->Description_Text->height());
    ClickRow(*w, 0);
    QCOMPARE(Q(w->EntriesListHint()),
             QStringLiteral("engine room [μηχανοστάσιο]\r\nThe space of the main engines."));
    QCOMPARE(w->Entries_List->toolTipDuration(), 10000);
    w->Entries_ListMouseMove(5, 5);  // collapsed: the hint stays
    QVERIFY(!w->EntriesListHint().empty());
    wf::Type(w->Entry_Text, QStringLiteral("x"));  // "engine rx": falls back
    // The list is refilled in START mode before "hull" is set. hull has no translation, so its
    // hint begins "hull\r\n" with no brackets.
    w->FillEntryList("START", 0, false);
    w->Entry_Text->setText(QStringLiteral("hull"));
    ClickRow(*w, 0);
    QCOMPARE(Q(w->EntriesListHint()).left(6), QStringLiteral("hull\r\n"));  // no empty brackets
  }

  // The headword is added after Open and taken to be the last row. Hovering over it puts its full
  // text in the hint. Hovering over a short row at (5, 5) empties the hint.
  void listHintForRowsWiderThanTheList() {
    auto w = Open();
    const int row = dict->AddEntry("a very long headword that does not fit into the narrow entry list at all", "", "x");
    (void)row;
    w->WholeLex_ButtonClick();
    const int last = w->Entries_List->Count() - 1;
    const QRect r = w->Entries_List->visualRect(w->Entries_List->model()->index(last, 0));
    w->Entries_ListMouseMove(r.center().x(), r.center().y());
    QCOMPARE(Q(w->EntriesListHint()).left(11), QStringLiteral("a very long"));
    w->Entries_ListMouseMove(5, 5);  // a short row
    QCOMPARE(w->EntriesListHint(), std::string());
  }

  // A box holding only blanks is written back empty. The list stays empty, both entry menu items
  // are disabled, and the screen cursor is put back to the saved one.
  void blanksOnlyAreWrittenBackEmpty() {
    auto w = Open();
    w->Entry_Text->setText(QStringLiteral("   "));
    QCOMPARE(w->Entry_Text->text(), QString());
    QCOMPARE(w->Entries_List->Count(), 0);
    QVERIFY(!w->ModifyEntryItem->isEnabled());
    QVERIFY(!w->DeleteEntryItem->isEnabled());
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
  }

  // The write-back of the trimmed text runs the change handler again inside
  // the first run; the outer run's fill is what stays.
  void leadingBlanksAreWrittenBackInsideTheSearch() {
    auto w = Open();
    // Two leading blanks are trimmed to "pump". There is still only one row in the list and one in
    // EntryIndexRows, so the inner run's fill adds no duplicate.
    w->Entry_Text->setText(QStringLiteral("  pump"));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("pump"));
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(w->EntryIndexRows().size(), size_t(1));
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    QCOMPARE(Labels(*w).entry, QStringLiteral("pump"));
    QVERIFY(!w->Tolvadra_Image->isVisible());
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
  }

  // Return lists the two rows that start with "engine". No row is selected and the entry label is
  // cleared.
  void enterFillsTheListAgain() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("engine"));
    QVERIFY(!w->Entry_Label->Caption().empty());
    QTest::keyClick(w->Entry_Text, Qt::Key_Return);
    QCOMPARE(w->Entries_List->Count(), 2);
    QCOMPARE(w->Entries_List->ItemIndex(), -1);  // Enter lists, it does not show
    QCOMPARE(w->Entry_Label->Caption(), std::string());
  }

  // The box is set while suppressed, then the SPECIFIC fill for engineRoom replaces it. That fill
  // alone produces the single row, the box text "engine room" and the shown entry.
  void specificModeShowsOneEntry() {
    auto w = Open();
    w->SetSuppressTextChange(true);
    w->Entry_Text->setText(QStringLiteral("pump"));
    w->FillEntryList("SPECIFIC", engineRoom, false);
    w->SetSuppressTextChange(false);
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("engine room"));
    QCOMPARE(Labels(*w).entry, QStringLiteral("engine room"));
  }

  // The MULTI fill takes its language from SearchStart. The Greek "Μηχανή" switches to Greek mode
  // and lists the one headword "μηχανή".
  void multiSwitchesToTheCriterionsLanguage() {
    auto w = Open();
    SearchStart = W("Μηχανή");
    w->FillEntryList("MULTI", 0, false);
    QVERIFY(w->IsGreekMode());
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("μηχανή"));
  }

  // With the change suppressed, setting "engine" leaves the list from "pu", so "pump" is still row
  // 0.
  void suppressedChangesSearchNothing() {
    auto w = Open();
    wf::Type(w->Entry_Text, QStringLiteral("pu"));
    w->SetSuppressTextChange(true);
    w->Entry_Text->setText(QStringLiteral("engine"));
    w->SetSuppressTextChange(false);
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("pump"));
  }

  // 1 means Greek, 0 English and -1 unchanged. A tonos and a capital omega give Greek. Iota with
  // dialytika and tonos, a leading digit, and Latin give English. Empty text leaves the mode as it
  // was.
  void detectSearchLanguage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("greek");  // -1 unchanged
    QTest::newRow("tonos") << "άλφα" << 1;
    QTest::newRow("capital omega") << "Ωμ" << 1;
    QTest::newRow("iota dialytika tonos") << "ΐ" << 0;
    QTest::newRow("digit") << "1a" << 0;
    QTest::newRow("latin") << "pump" << 0;
    QTest::newRow("empty") << "" << -1;
  }
  // Every row is tried from both starting languages. The search is suppressed so only
  // DetectSearchLanguage decides the mode.
  void detectSearchLanguage() {
    QFETCH(QString, text);
    QFETCH(int, greek);
    for (bool start : {false, true}) {
      auto w = Open();
      w->SetSearchLanguage(start);
      w->SetSuppressTextChange(true);
      w->Entry_Text->setText(text);
      w->DetectSearchLanguage();
      QCOMPARE(w->IsGreekMode(), greek == -1 ? start : greek == 1);
    }
  }

  // With only a Latin US layout installed, GreekKeyboardLayout stays handle 0. Greek mode still
  // works, and Greek typed on the system layout finds the hand-made entry. The block destroys this
  // window before the process state is reset.
  void layoutsWithoutGreekOrWithTwoEnglish() {
    {
      dict = std::make_unique<wf::Dictionary>();
      const int p = dict->AddEntry("pump");
      dict->AddGreek(p, "αντλία");
      wf::ResetProcessState();
      keyboard::InstallLayouts({{0x04090409u, "00000409", keyboard::Typing::Latin}});
      QDir::setCurrent(QString::fromStdString(dict->Root()));
      TMainLex w;
      w.show();
      w.Letters = &wf::WholeTableLetters();
      w.Tables.EntryTable[1] = {1, "pump", 513, 0, 'L', 1, 0, 1, 0};
      w.Tables.GreekTable[1] = {1, W("αντλία"), 1};
      QCOMPARE(GreekKeyboardLayout, keyboard::LayoutHandle(0));
      w.Lang_ButtonClick();
      QVERIFY(w.IsGreekMode());
      w.Entry_Text->setText(QStringLiteral("αν"));  // typed on the system's own layout
      QCOMPARE(w.Entries_List->Count(), 1);
    }
    wf::ResetProcessState();
    // With three layouts, the first Latin one listed becomes English and the Greek one becomes
    // Greek. English is active as soon as the window is made, without any show.
    GreekKeyboardLayout = EnglishKeyboardLayout = 0;
    keyboard::InstallLayouts({{0x04090409u, "00000409", keyboard::Typing::Latin},
                              {0x08090809u, "00000809", keyboard::Typing::Latin},
                              {0x04080408u, "00000408", keyboard::Typing::Greek}});
    TMainLex w;
    QCOMPARE(EnglishKeyboardLayout, keyboard::LayoutHandle(0x04090409u));
    QCOMPARE(GreekKeyboardLayout, keyboard::LayoutHandle(0x04080408u));
    QCOMPARE(keyboard::ActiveLayout(), EnglishKeyboardLayout);
  }

  // At 800×400 the description ends 15 px inside the outer width, the label is as wide as the
  // description, and with no entry shown the banner is recentred.
  void resizingFollowsTheRules() {
    auto w = Open();
    w->resize(800, 400);
    // 15 pixels inside the outer width, frame included.
    QCOMPARE(w->Description_Text->x() + w->Description_Text->width(), w->OuterWidth() - 15);
    const int centred = w->Description_Text->x() + (w->Description_Text->width() - 347) / 2;
    QCOMPARE(w->Tolvadra_Image->x(), centred);  // no entry: recentred
    QCOMPARE(w->Entry_Label->width(), w->Description_Text->width());
    wf::Type(w->Entry_Text, QStringLiteral("pump"));
    w->resize(700, 400);
    QVERIFY(!w->Tolvadra_Image->isVisible());  // an entry shown: stays hidden
    // A width of 300 is well within the window, so FormResize leaves it unchanged.
    w->Description_Text->resize(300, w->Description_Text->height());  // well inside: left alone
    w->FormResize();
    QCOMPARE(w->Description_Text->width(), 300);
    // The narrowest window leaves no room for the description: it collapses,
    // and the entry goes into the list's hint instead.
    w->resize(w->minimumSize());
    // At the minimum size the description collapses to 0. Showing pump then puts its full text in
    // the hint.
    QCOMPARE(w->Description_Text->width(), 0);
    w->Entries_List->SetItemIndex(0);
    w->Entries_ListClick();
    QCOMPARE(Q(w->EntriesListHint()), QStringLiteral("pump [αντλία]\r\nMoves liquids."));
  }

  // Qt hides a widget whose window flags change. The last check is that the pin still leaves the
  // window visible.
  void pinTogglesStayOnTop() {
    auto w = Open();
    w->Pin_ButtonClick();
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    w->Pin_ButtonClick();
    QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(w->isVisible());
  }

  // The responder answers every message with OK and records its text. said is static so the
  // capture-free responder can reach it. Exactly two reports are expected: the exact text from the
  // first Button3 click, and a non-empty one after the file is removed.
  void developerButtonsReportInMessageBoxes() {
    static std::vector<std::string> said;
    said.clear();
    SetMessageResponder([](std::string_view text, unsigned) {
      said.emplace_back(text);
      return int(mrOk);
    });
    auto w = Open();
    std::ofstream(dict->Root() + "Data/igr_.tbo", std::ios::binary) << "CBA\r\n\r\nab\r\n";
    w->Button3->click();
    w->Button2->click();  // every fixture description reads as rich text: nothing said
    std::filesystem::remove(dict->Root() + "Data/igr_.tbo");
    w->Button3->click();  // the file has gone: said, not a crash
    SetMessageResponder(nullptr);
    QCOMPARE(said.size(), size_t(2));
    QCOMPARE(QString::fromStdString(said[0]), QStringLiteral("65  -  98"));
    QVERIFY(!said[1].empty());
  }

  // Lang_Button comes after Prev_Button among the children, so it is drawn in front. Highlighting
  // button n grows it by 1 px on every side, for example Copy goes from (164, 2, 36, 39) to (163,
  // 1, 38, 41). It puts the previous button back, and 0 puts all of them back.
  void toolbarHover() {
    auto w = Open();
    QVERIFY(w->children().indexOf(w->Lang_Button) > w->children().indexOf(w->Prev_Button));  // in front
    w->HighlightToolButton(4);
    QCOMPARE(w->Copy_Button->geometry(), QRect(163, 1, 38, 41));
    w->HighlightToolButton(5);
    QCOMPARE(w->Copy_Button->geometry(), QRect(164, 2, 36, 39));
    QCOMPARE(w->Paste_Button->geometry(), QRect(199, 1, 38, 41));
    w->HighlightToolButton(2);
    // Highlighting Prev also grows its menu arrow beside it.
    QCOMPARE(w->PrevMenu_Button->geometry(), QRect(97, 1, 15, 41));
    QCOMPARE(w->Prev_Button->geometry(), QRect(59, 1, 38, 41));
    w->HighlightToolButton(13);
    QCOMPARE(w->Pin_Button->geometry(), QRect(519, 10, 27, 24));
    w->HighlightToolButton(0);
    QCOMPARE(w->Pin_Button->geometry(), QRect(520, 11, 25, 22));
    QCOMPARE(w->Prev_Button->geometry(), QRect(60, 2, 36, 39));
  }
};

// QTEST_MAIN makes the application and runs each private slot as a test, with the _data slots
// supplying rows. The moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(MainLexTest)
#include "MainLexTest.moc"
