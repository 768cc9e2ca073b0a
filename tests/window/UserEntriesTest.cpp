// The user-entry commands and the entry editor on the real widgets, over a
// program folder with shipped index and description files of its own and a
// user-entries folder beside them.
#include <sys/stat.h>

#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/FileNames.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "tests/data/IndexFixtures.h"
#include "tests/richtext/RtfFixtures.h"
#include "tests/window/UserEntryCommands.h"
#include "tests/window/UserFolderDictionary.h"
#include "tests/window/WindowFixture.h"
#include "window/InsertEntryfrmU.h"
#include "window/UserEntryHandover.h"

using wf::Q;
using wf::Search;
using wf::Show;
using wf::Shown;
using wf::TypeInto;
using wf::W;
using wf::WhenEditorOpens;

namespace {

// Said in message boxes while a test runs, answered with `Answer`.
std::vector<std::string> said;
// What every message box returns while a test runs; init resets it to mrYes, and a test sets mrNo
// to decline a question.
int answer = mrYes;

struct Entry {
  const char* English;
  const char* Greek;  // the Greek headword that translates it
  const char* Text;
};
// In English order; the Greek headwords are put in their own order below.
const Entry Shipped[] = {{"anchor", "άγκυρα", "Holds the ship."},
                         {"bay", "κόλπος", "Water and land."},
                         {"cable", "καλώδιο", "A thick rope."},
                         {"deck", "κατάστρωμα", "The floor of a ship."},
                         {"engine", "μηχανή", "Makes it move."},
                         {"funnel", "φουγάρο", "Smoke goes up."}};
// Must equal the number of rows in Shipped: the tests expect the first user entry to get number
// ShippedCount + 1 = 7, the third 9.
constexpr int ShippedCount = 6;

// The shipped entries with their Greek lines in the Greek index's own order.
class Folder : public wf::UserFolderDictionary {
 public:
  Folder() : UserFolderDictionary(English(), Greek()) {}

 private:
  static std::vector<wf::ShippedEntry> English() {
    std::vector<wf::ShippedEntry> out;
    for (const Entry& e : Shipped) out.push_back({e.English, e.Text});
    return out;
  }
  static std::vector<std::pair<long, std::string>> Greek() {
    std::vector<std::pair<long, std::string>> out;
    // Entry numbers in Greek alphabetical order of their headwords: άγκυρα 1, καλώδιο 3,
    // κατάστρωμα 4, κόλπος 2, μηχανή 5, φουγάρο 6. Shipped[n - 1] works because entry n is the
    // n-th row of Shipped.
    for (int n : {1, 3, 4, 2, 5, 6}) out.emplace_back(n, Shipped[n - 1].Greek);
    return out;
  }
};

}  // namespace

// Each test runs over a fresh Folder from init, with every message box answered by the recording
// responder instead of shown, so tests read what was said from `said`.
class UserEntriesTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Folder> folder;

  // Inserts through the menu command and the editor.
  void Insert(TMainLex* w, const QString& en, const QString& gr, const QString& d) {
    // The handler is registered before the trigger, since triggering the menu command is what
    // opens the editor; the handler then fills the three fields and presses OK.
    WhenEditorOpens([en, gr, d](TInsertEntryFrm* f) {
      TypeInto(f->InsertEntry_Text, en);
      TypeInto(f->InsertEntry_Trans, gr);
      f->InsertEntry_Descr->setPlainText(d);
      f->InsertOk_Button->click();
    });
    w->InsertEntryItem->trigger();
  }

 private slots:
  void init() {
    folder = std::make_unique<Folder>();
    said.clear();
    answer = mrYes;
    // The responder records each message's text in order and answers with the current `answer`, so
    // a test can both check the wording and choose Yes or No.
    SetMessageResponder([](std::string_view text, unsigned) {
      said.emplace_back(text);
      return answer;
    });
  }
  void cleanup() {
    // The responder is removed before the folder goes, undoing init in reverse order.
    SetMessageResponder(nullptr);
    folder.reset();
  }

  void menuHoldsTheFourCommands() {
    auto w = folder->Open();
    const QList<QAction*> a = w->CustomEntriesMenu->actions();
    QCOMPARE(a.size(), 4);
    QCOMPARE(a[0]->text(), QStringLiteral("Εμφάνιση Επεξεργασμένων Λημμάτων"));
    QCOMPARE(a[3]->text(), QStringLiteral("Διαγραφή Λήμματος"));
    // With no entry shown there is nothing to modify, so the command starts disabled.
    QVERIFY(!w->ModifyEntryItem->isEnabled());
    w->CustomEntries_ButtonClick();
    QVERIFY(w->CustomEntriesMenu->isVisible());
    w->CustomEntriesMenu->hide();
  }

  void editorLayoutAndGreekScreenshot() {
    auto w = folder->Open();
    // EditMode is read by the editor when it is built, so it is set first; "INSERT" gives the
    // new-entry title checked below.
    EditMode = "INSERT";
    TInsertEntryFrm f;
    f.show();
    QCOMPARE(f.size(), QSize(367, 233));
    QCOMPARE(f.windowTitle(), QStringLiteral("Εισαγωγή Νέου Λήμματος"));
    QCOMPARE(f.InsertEntry_Text->geometry(), QRect(112, 8, 242, 21));
    QCOMPARE(f.InsertEntry_Descr->geometry(), QRect(112, 56, 242, 129));
    QCOMPARE(f.InsertOk_Button->geometry(), QRect(112, 192, 113, 25));
    QCOMPARE(f.InsertEntry_Trans->geometry(), QRect(112, 32, 242, 21));
    QCOMPARE(f.InsertCancel_Button->geometry(), QRect(244, 192, 113, 25));
    QCOMPARE(f.Label3->pos(), QPoint(8, 36));
    // Tab order: the two headwords, the description, Cancel, then OK.
    QWidget* order[] = {f.InsertEntry_Text, f.InsertEntry_Trans, f.InsertEntry_Descr, f.InsertCancel_Button,
                        f.InsertOk_Button};
    const auto nextTabStop = [](QWidget* w) {
      // Steps along the focus chain past widgets that take no tab focus, such as labels, so each
      // comparison checks the real next tab stop.
      do w = w->nextInFocusChain();
      while (!(w->focusPolicy() & Qt::TabFocus));
      return w;
    };
    // i + 1 < size compares each adjacent pair, four checks for five widgets.
    for (size_t i = 0; i + 1 < std::size(order); ++i) QCOMPARE(nextTabStop(order[i]), order[i + 1]);
    QCOMPARE(f.InsertEntry_Text->maxLength(), 80);
    QVERIFY(f.InsertOk_Button->isDefault());
    QCOMPARE(f.InsertEntry_Descr->palette().color(QPalette::Base), QColor(250, 255, 255));
    QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
    TypeInto(f.InsertEntry_Text, QStringLiteral("stern tube"));
    TypeInto(f.InsertEntry_Trans, QStringLiteral("χοάνη πρυμναίου άξονα"));
    TypeInto(f.InsertEntry_Descr, QStringLiteral("Ο σωλήνας από τον οποίο περνά ο άξονας της έλικας."));
    QCOMPARE(f.InsertEntry_Trans->Text(), W("χοάνη πρυμναίου άξονα"));
    f.grab().save(QStringLiteral(NORVIKA_BINARY_DIR "/tests/window/insert-entry-editor.png"));
  }

  // The editor the entry point makes has its controls only once shown, and
  // shown it is the editor the user-entry commands make.
  void theStartUpEditorMakesItsControlsWhenShown() {
    auto w = folder->Open();
    EditMode = "INSERT";
    // Built with StartupInstance, the editor has its name but no child controls until it is shown.
    TInsertEntryFrm late{StartupInstance{}};
    QCOMPARE(late.objectName(), QStringLiteral("InsertEntryFrm"));
    QVERIFY(late.InsertEntry_Text == nullptr);
    late.show();
    QVERIFY(late.InsertEntry_Text != nullptr);
    TInsertEntryFrm f;
    f.show();
    QCOMPARE(late.size(), f.size());
    QCOMPARE(late.windowTitle(), f.windowTitle());
    QCOMPARE(late.windowFlags(), f.windowFlags());
    // Once shown, every child must sit where the ordinary editor puts it, so both ways of making
    // the editor give the same form.
    QCOMPARE(wf::ChildGeometries(&late), wf::ChildGeometries(&f));
  }

  void editorRefusesMissingFieldsAndLimits() {
    auto w = folder->Open();
    bool stayedOpen = false;
    WhenEditorOpens([&stayedOpen](TInsertEntryFrm* f) {
      f->InsertOk_Button->click();  // nothing typed
      // Blanks alone count as a filled English headword, so the next refusal is about the Greek
      // headword or description.
      TypeInto(f->InsertEntry_Text, QStringLiteral("   "));  // blanks count as filled
      f->InsertOk_Button->click();  // English alone
      f->InsertEntry_Descr->setPlainText(QString(7750, QLatin1Char('x')));
      f->InsertOk_Button->click();  // too long for the display
      stayedOpen = f->isVisible();
      f->InsertCancel_Button->click();
    });
    w->InsertEntryItem->trigger();
    QVERIFY(stayedOpen);
    // One message per refused OK; the Cancel press adds none.
    QCOMPARE(said.size(), size_t(3));
    QCOMPARE(Q(said[0]), QStringLiteral("Πρέπει να συμπληρωθεί το Αγγλικό Λήμμα"));
    QCOMPARE(Q(said[1]), QStringLiteral("Πρέπει να συμπληρωθεί το Ελληνικό Λήμμα ή η Περιγραφή"));
    QVERIFY(Q(said[2]).startsWith(QStringLiteral("Η Περιγραφή είναι πολύ μεγάλη")));
    QVERIFY(Q(said[2]).contains(QStringLiteral(" 1 ")));
    // Cancelled: nothing written.
    QVERIFY(!std::filesystem::exists(CustomIndexFile));
  }

  void editorRefusesWhatTheFilesCannotNumberOrHold() {
    auto w = folder->Open();
    const uint16_t first = w->Tables.EntryTable[1].Number;
    // Row 1 made to hold 65535 leaves no number for a new entry; it is restored afterwards so the
    // second refusal comes from the description file alone.
    w->Tables.EntryTable[1].Number = 65535;  // no entry number left
    bool stayedOpen = false;
    auto tryOk = [&stayedOpen](TInsertEntryFrm* f) {
      TypeInto(f->InsertEntry_Text, QStringLiteral("hull"));
      f->InsertEntry_Descr->setPlainText(QStringLiteral("text"));
      f->InsertOk_Button->click();
      stayedOpen = f->isVisible();
    };
    WhenEditorOpens(tryOk);
    w->InsertEntryItem->trigger();
    QVERIFY(stayedOpen);
    w->Tables.EntryTable[1].Number = first;
    // A description file whose next offset would need nine digits.
    std::ofstream(CustomDescrFile, std::ios::binary).close();
    std::filesystem::resize_file(CustomDescrFile, 99999990);
    WhenEditorOpens(tryOk);
    w->InsertEntryItem->trigger();
    QVERIFY(stayedOpen);
    // Both refusals keep the editor open, and neither writes the user index.
    QCOMPARE(said.size(), size_t(2));
    QVERIFY(Q(said[0]).contains(QStringLiteral("οι αριθμοί των Λημμάτων εξαντλήθηκαν")));
    QVERIFY(Q(said[1]).contains(QStringLiteral("έφτασε το μέγιστο μέγεθός του")));
    QVERIFY(!std::filesystem::exists(CustomIndexFile));
  }

  void insertFindShowAndList() {
    auto w = folder->Open();
    w->Entry_Text->SetText("cab");
    Insert(w.get(), QStringLiteral("cable tie"), QStringLiteral("δεματικό"), QStringLiteral("Plastic strip.\nHolds cables."));
    QVERIFY(said.empty());
    // Saving clears the list but leaves the search box as typed.
    QCOMPARE(w->Entries_List->Count(), 0);  // cleared; the box keeps its text
    QCOMPARE(w->Entry_Text->Text(), std::string("cab"));
    Search(w.get(), "cable t");
    // User entries appear in the list with " *" after the headword.
    QCOMPARE(w->Entries_List->Items().front(), std::string("cable tie *"));
    QVERIFY(Show(w.get(), "cable tie *") >= 0);
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("δεματικό"));
    QVERIFY(Shown(w.get()).contains(QStringLiteral("Plastic strip.")));
    QVERIFY(Shown(w.get()).contains(QStringLiteral("Holds cables.")));
    QVERIFY(w->DeleteEntryItem->isEnabled());
    // In Greek.
    w->SetSearchLanguage(true);
    Search(w.get(), W("δεμ"));
    QCOMPARE(Q(w->Entries_List->Items().front()), QStringLiteral("δεματικό *"));
    // Listing the user's entries.
    w->CustomEntriesItem->trigger();
    // The listing command shows only user entries, here in Greek because the search language was
    // switched.
    QCOMPARE(w->Entries_List->Items(), std::vector<std::string>{W("δεματικό *")});
  }

  void changeAUserEntry() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("nuts & bolts"), QStringLiteral("περικόχλια"), QStringLiteral("First text."));
    Search(w.get(), "nuts");
    QVERIFY(Show(w.get(), "nuts & bolts *") >= 0);
    QString english, greek, descr;
    bool enabled = false;
    WhenEditorOpens([&](TInsertEntryFrm* f) {
      english = Q(f->InsertEntry_Text->Text());
      greek = Q(f->InsertEntry_Trans->Text());
      descr = f->InsertEntry_Descr->toPlainText();
      enabled = f->InsertEntry_Text->isEnabled() && f->InsertEntry_Trans->isEnabled();
      QCOMPARE(f->windowTitle(), QStringLiteral("Τροποποίηση Λήμματος"));
      QCOMPARE(f->InsertOk_Button->text(), QStringLiteral("Ok"));
      f->InsertEntry_Descr->setPlainText(QStringLiteral("Second text."));
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QCOMPARE(english, QStringLiteral("nuts & bolts"));  // one ampersand, no mark
    QCOMPARE(greek, QStringLiteral("περικόχλια"));
    QVERIFY(descr.startsWith(QStringLiteral("First text.")));
    QVERIFY(enabled);
    // The save clears the list, so the entry is searched for again before showing it.
    QCOMPARE(w->Entries_List->Count(), 0);
    Search(w.get(), "nuts");
    QCOMPARE(w->Entries_List->Count(), 1);
    Show(w.get(), "nuts & bolts *");
    QCOMPARE(Shown(w.get()), QStringLiteral("Second text."));
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("περικόχλια"));
    // With a single user entry the changed one holds number ShippedCount + 1 = 7; the row is the
    // one the shown entry came from.
    QCOMPARE(w->Tables.EntryTable[std::stoul(w->EntryIndexRows()[0])].Number, uint16_t(ShippedCount + 1));
  }

  // Saving what the editor shows, untouched, keeps the text as typed: the
  // display's blank before each stored line break and its closing line
  // breaks do not creep into the text with every change.
  void changesSavedUntouchedKeepTheTextAsTyped() {
    auto w = folder->Open();
    const QString typed = QStringLiteral("Line one\nLine  two \n\nLine four");
    Insert(w.get(), QStringLiteral("gasket"), QString(), typed);
    Search(w.get(), "deck");
    Show(w.get(), "deck");
    WhenEditorOpens([&](TInsertEntryFrm* f) {
      f->InsertEntry_Descr->setPlainText(typed);
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    // Alternates a user entry with the dictionary entry that now carries an addition, opening and
    // saving each twice; any drift in the text would grow with each save and fail the comparison.
    for (const char* row : {"gasket *", "deck", "gasket *", "deck"}) {
      Search(w.get(), row[0] == 'g' ? "gasket" : "deck");
      QVERIFY(Show(w.get(), row) >= 0);
      QString shown;
      WhenEditorOpens([&](TInsertEntryFrm* f) {
        shown = f->InsertEntry_Descr->toPlainText();
        f->InsertOk_Button->click();
      });
      w->ModifyEntryItem->trigger();
      QCOMPARE(shown, typed);
    }
    QVERIFY(said.empty());
  }

  // For a dictionary entry in an English list the headword fields are
  // disabled, so only the memo's own switch reaches the Greek layout.
  void theDescriptionSwitchesLayoutsWithAltShift() {
    auto w = folder->Open();
    Search(w.get(), "deck");
    Show(w.get(), "deck");
    QString typed;
    WhenEditorOpens([&](TInsertEntryFrm* f) {
      QWidget* memo = f->InsertEntry_Descr;
      TypeInto(memo, QStringLiteral("ab "));
      // Both key orders are tried, Shift pressed with Alt held and Alt pressed with Shift held;
      // each switches the layout, so "ab" is typed as "ab", "αβ", then "ab".
      QTest::keyClick(memo, Qt::Key_Shift, Qt::AltModifier);
      wf::Type(memo, QStringLiteral("ab "));
      QTest::keyClick(memo, Qt::Key_Alt, Qt::ShiftModifier);
      wf::Type(memo, QStringLiteral("ab"));
      typed = f->InsertEntry_Descr->toPlainText();
      f->InsertCancel_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QCOMPARE(typed, QStringLiteral("ab αβ ab"));
  }

  void additionToADictionaryEntryAndItsRemoval() {
    auto w = folder->Open();
    Search(w.get(), "deck");
    QVERIFY(Show(w.get(), "deck") >= 0);
    // A shipped entry cannot be deleted, only given an addition.
    QVERIFY(!w->DeleteEntryItem->isEnabled());
    bool disabled = false, focused = false, empty = false;
    WhenEditorOpens([&](TInsertEntryFrm* f) {
      // For a dictionary entry both headword fields are disabled and the editor opens on an empty
      // description, which takes focus.
      disabled = !f->InsertEntry_Text->isEnabled() && !f->InsertEntry_Trans->isEnabled();
      focused = f->focusWidget() == f->InsertEntry_Descr;
      empty = f->InsertEntry_Descr->toPlainText().isEmpty();
      QCOMPARE(f->InsertEntry_Trans->Text(), W("κατάστρωμα"));
      keyboard::Activate(GreekKeyboardLayout);
      TypeInto(f->InsertEntry_Descr, QStringLiteral("Το δικό μου σχόλιο."));
      f->grab().save(QStringLiteral(NORVIKA_BINARY_DIR "/tests/window/modify-entry-editor.png"));
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QVERIFY(disabled);
    QVERIFY(focused);
    QVERIFY(empty);
    Search(w.get(), "deck");
    Show(w.get(), "deck");
    // Row 4 is "deck", the fourth English entry; its kind turns to 'A' once it has an addition.
    QCOMPARE(w->Tables.EntryTable[4].Kind, 'A');
    QVERIFY(Shown(w.get()).startsWith(QStringLiteral("The floor of a ship.")));
    // The shown text is the shipped description, then a heading line, then the user's addition.
    QVERIFY(Shown(w.get()).contains(QStringLiteral("ship. \nΣυμπλήρωση δική σας: \nΤο δικό μου σχόλιο.")));
    // The editor holds the addition alone; emptied, it goes.
    QString descr;
    WhenEditorOpens([&](TInsertEntryFrm* f) {
      descr = f->InsertEntry_Descr->toPlainText();
      f->InsertEntry_Descr->clear();
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QVERIFY(descr.startsWith(QStringLiteral("Το δικό μου σχόλιο.")));
    // Saving an empty addition removes it and the row's kind goes back to 'L'.
    QCOMPARE(w->Tables.EntryTable[4].Kind, 'L');
    QVERIFY(said.empty());
  }

  void deleteInAGreekListKeepsTheOtherRows() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("aaa"), QStringLiteral("ωμέγα"), QString());    // row 2
    Insert(w.get(), QStringLiteral("zzz"), QStringLiteral("άλφα"), QString());     // last row
    Insert(w.get(), QStringLiteral("ccc"), QStringLiteral("λάμδα"), QString());    // after "cable"
    w->SetSearchLanguage(true);
    w->CustomEntriesItem->trigger();
    const std::vector<std::string> rows{W("άλφα *"), W("λάμδα *"), W("ωμέγα *")};
    // The Greek list sorts by Greek headword: άλφα (zzz), λάμδα (ccc), ωμέγα (aaa), the reverse of
    // their English order, so list rows and table rows do not line up.
    QCOMPARE(w->Entries_List->Items(), rows);
    // Declined: nothing changes.
    answer = mrNo;
    Show(w.get(), rows[0]);
    // Answered No, the question is asked and all three rows stay.
    w->DeleteEntryItem->trigger();
    QCOMPARE(w->Entries_List->Count(), 3);
    answer = mrYes;
    // Cleared so that only the question from the accepted deletion is counted.
    said.clear();
    Show(w.get(), rows[0]);
    w->DeleteEntryItem->trigger();
    QCOMPARE(said.size(), size_t(1));
    QCOMPARE(Q(said[0]), QStringLiteral("Να διαγραφεί το Λήμμα;"));
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{rows[1], rows[2]}));
    QCOMPARE(w->Entries_List->ItemIndex(), -1);
    // Each remaining row still shows its own entry.
    Show(w.get(), rows[1]);
    // In a Greek list the translation label shows the English headword, proving the row still
    // leads to its own entry.
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("ccc"));
    Show(w.get(), rows[2]);
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("aaa"));
  }

  void deleteKeepsTheHeadwordLabelAsItWas() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("aaa"), QString(), QStringLiteral("one"));
    Insert(w.get(), QStringLiteral("bbb"), QString(), QStringLiteral("two"));
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{"aaa *", "bbb *"}));
    Show(w.get(), "aaa *");
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("aaa"));
    QVERIFY(w->DeleteEntryItem->isEnabled());
    w->DeleteEntryItem->trigger();
    // No row is selected, and nothing shows the row that moved up.
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{"bbb *"}));
    QCOMPARE(w->Entries_List->ItemIndex(), -1);
    // The headword label keeps the deleted entry's caption while nothing else is shown and no row
    // is selected.
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("aaa"));
    QVERIFY(w->Trans_Label->Caption().empty());
    QVERIFY(Shown(w.get()).isEmpty());
    QVERIFY(w->DeleteEntryItem->isEnabled());
    Show(w.get(), "bbb *");
    QCOMPARE(Shown(w.get()), QStringLiteral("two"));
  }

  void aDeletionOverAStaleViewChangesNothingAndReadsTheTablesAgain() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("mine"), QString(), QStringLiteral("shown here"));
    w->CustomEntriesItem->trigger();
    QVERIFY(Show(w.get(), "mine *") >= 0);
    // Meanwhile a second running copy deletes it and saves a new entry,
    // which gets the same number.
    std::string english, greek;
    QVERIFY(ReadFileBytes(MainIndexFileName, english) && ReadFileBytes(MainGreekIndexFileName, greek));
    const UserFilePaths paths = CustomUserFilePaths();
    QCOMPARE(RewriteUserFiles(SystemUserFiles(), paths,
                              [](const UserFiles& f) { return DeleteUserEntry(f, ShippedCount + 1, "mine"); }),
             UserWriteStatus::Saved);
    QCOMPARE(RewriteUserFiles(SystemUserFiles(), paths,
                              [&](const UserFiles& f) {
                                return InsertUserEntryOver(f, {english, greek}, "theirs", "", "saved there");
                              }),
             UserWriteStatus::Saved);
    std::string index, descr;
    // Both files are taken as bytes after the other copy's saves, so equality afterwards proves
    // the window wrote nothing.
    QVERIFY(ReadFileBytes(CustomIndexFile, index) && ReadFileBytes(CustomDescrFile, descr));
    said.clear();
    w->DeleteEntryItem->trigger();
    QCOMPARE(said.size(), size_t(2));  // the question, then what happened
    QVERIFY(Q(said[1]).startsWith(QStringLiteral("Το Λήμμα δεν διαγράφηκε. Στο μεταξύ άλλαξε")));
    std::string indexAfter, descrAfter;
    QVERIFY(ReadFileBytes(CustomIndexFile, indexAfter) && ReadFileBytes(CustomDescrFile, descrAfter));
    QCOMPARE(indexAfter, index);
    QCOMPARE(descrAfter, descr);
    // The list of the old tables is gone, and the other copy's entry is found.
    QCOMPARE(w->Entries_List->Count(), 0);
    Search(w.get(), "theirs");
    QVERIFY(Show(w.get(), "theirs *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("saved there"));
  }

  void afterADeletionEachRowFollowsItsEntryWhateverAnotherCopyDid() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("aaa"), QString(), QStringLiteral("one"));
    Insert(w.get(), QStringLiteral("bbb"), QString(), QStringLiteral("two"));
    Insert(w.get(), QStringLiteral("ccc"), QString(), QStringLiteral("three"));
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{"aaa *", "bbb *", "ccc *"}));
    // Meanwhile a second running copy deletes "ccc" and saves "abc", which
    // takes a table row before "bbb".
    std::string english, greek;
    QVERIFY(ReadFileBytes(MainIndexFileName, english) && ReadFileBytes(MainGreekIndexFileName, greek));
    const UserFilePaths paths = CustomUserFilePaths();
    QCOMPARE(RewriteUserFiles(SystemUserFiles(), paths,
                              [](const UserFiles& f) { return DeleteUserEntry(f, ShippedCount + 3, "ccc"); }),
             UserWriteStatus::Saved);
    QCOMPARE(RewriteUserFiles(SystemUserFiles(), paths,
                              [&](const UserFiles& f) { return InsertUserEntryOver(f, {english, greek}, "abc", "", "new"); }),
             UserWriteStatus::Saved);
    Show(w.get(), "aaa *");
    w->DeleteEntryItem->trigger();
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{"bbb *"}));
    Show(w.get(), "bbb *");
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("bbb"));
    // "bbb *" must still show its own text, "two", not that of the entry that took its old row.
    QCOMPARE(Shown(w.get()), QStringLiteral("two"));
  }

  void aChangeOverAStaleViewChangesNothing() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("mine"), QString(), QStringLiteral("as shown"));
    Search(w.get(), "mine");
    QVERIFY(Show(w.get(), "mine *") >= 0);
    std::string english, greek;
    QVERIFY(ReadFileBytes(MainIndexFileName, english) && ReadFileBytes(MainGreekIndexFileName, greek));
    std::string index;
    said.clear();
    WhenEditorOpens([&](TInsertEntryFrm* f) {
      // While the editor is open a second running copy changes its headword.
      QCOMPARE(RewriteUserFiles(SystemUserFiles(), CustomUserFilePaths(),
                                [&](const UserFiles& uf) {
                                  return ChangeUserEntry(uf, ShippedCount + 1, "mine", {english, greek}, "ours", "",
                                                         "changed there");
                                }),
               UserWriteStatus::Saved);
      // Taken after the other copy's save, so this is what must still be there after the window's
      // refused save.
      QVERIFY(ReadFileBytes(CustomIndexFile, index));
      f->InsertEntry_Descr->setPlainText(QStringLiteral("changed here"));
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QCOMPARE(said.size(), size_t(1));
    QVERIFY(Q(said[0]).startsWith(QStringLiteral("Το Λήμμα δεν αποθηκεύτηκε. Στο μεταξύ άλλαξε")));
    std::string after;
    QVERIFY(ReadFileBytes(CustomIndexFile, after));
    QCOMPARE(after, index);
    QCOMPARE(w->Entries_List->Count(), 0);
    Search(w.get(), "ours");
    QVERIFY(Show(w.get(), "ours *") >= 0);
    // After the reload the entry is found under the other copy's headword, with its text.
    QCOMPARE(Shown(w.get()), QStringLiteral("changed there"));
  }

  // A change gives a user entry the number a new entry would get (and its
  // headword may change too): the history follows it there, under its new
  // caption, and shows its new text.
  void aChangedEntryStaysInTheHistoryUnderItsNewNumber() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("first"), QStringLiteral("πρώτο"), QStringLiteral("one"));
    Insert(w.get(), QStringLiteral("second"), QString(), QStringLiteral("two"));
    const auto captions = [](QMenu* m) {
      QStringList out;
      for (MenuItem* i : MenuItemsOf(m)) out << Q(i->Caption());
      return out;
    };
    // Typed in part, the search box shows no entry of its own.
    Search(w.get(), "firs");
    QVERIFY(Show(w.get(), "first *") >= 0);
    Search(w.get(), "dec");
    QVERIFY(Show(w.get(), "deck") >= 0);
    Search(w.get(), "firs");
    QVERIFY(Show(w.get(), "first *") >= 0);
    QCOMPARE(captions(w->PrevMenu), QStringList({"deck", "first *"}));
    // Number of the shown "first" entry, read through the row the window lists first.
    const uint16_t before = w->Tables.EntryTable[std::stoul(w->EntryIndexRows()[0])].Number;
    WhenEditorOpens([](TInsertEntryFrm* f) {
      f->InsertEntry_Text->SetText("firstly");
      f->InsertEntry_Descr->setPlainText(QStringLiteral("one, changed"));
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QVERIFY(said.empty());
    QCOMPARE(captions(w->PrevMenu), QStringList({"deck", "firstly *"}));
    const MenuItem* item = MenuItemsOf(w->PrevMenu).at(1);
    // The history item's Tag is a table row; after the change it leads to the row of "firstly",
    // whose number differs from before.
    QCOMPARE(w->Tables.EntryTable[static_cast<size_t>(item->Tag)].Headword, std::string("firstly"));
    QVERIFY(w->Tables.EntryTable[static_cast<size_t>(item->Tag)].Number != before);
    // The entry left (the changed one) goes ahead under its new caption.
    w->Prev_ButtonClick();
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("deck"));
    QCOMPARE(captions(w->NextMenu), QStringList({"firstly *"}));
    w->Next_ButtonClick();
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("firstly"));
    QCOMPARE(Shown(w.get()), QStringLiteral("one, changed"));

    // In a Greek list the caption is the Greek headword, which follows too.
    w->SetSearchLanguage(true);
    Search(w.get(), W("πρώτ"));
    QVERIFY(Show(w.get(), W("πρώτο *")) >= 0);
    Search(w.get(), W("κατ"));
    QVERIFY(Show(w.get(), W("κατάστρωμα")) >= 0);
    QCOMPARE(captions(w->PrevMenu).first(), QStringLiteral("πρώτο *"));
    Search(w.get(), W("πρώτ"));
    QVERIFY(Show(w.get(), W("πρώτο *")) >= 0);
    WhenEditorOpens([](TInsertEntryFrm* f) {
      f->InsertEntry_Trans->SetText(W("πρώτιστο"));
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QVERIFY(said.empty());
    QCOMPARE(captions(w->PrevMenu).first(), QStringLiteral("κατάστρωμα"));
    QVERIFY(captions(w->PrevMenu).contains(QStringLiteral("πρώτιστο *")));
    QVERIFY(!captions(w->PrevMenu).contains(QStringLiteral("πρώτο *")));
  }

  void aUserIndexThatCannotBeReadIsToldOncePerStart() {
    // A FIFO in place of the user index: the start goes on, says so once.
    const std::string index = folder->Root() + "user/" + CustomIndexFileName;
    // A FIFO in place of the regular user index file.
    QCOMPARE(::mkfifo(index.c_str(), 0600), 0);
    auto w = folder->Open();
    QCOMPARE(said.size(), size_t(1));
    QCOMPARE(Q(said[0]), QStringLiteral("Τα αρχεία των Λημμάτων σας δεν μπόρεσαν να διαβαστούν και έμειναν όπως ήταν."));
    // Loading again within the same start says nothing more: the message is given once per start.
    w->LoadEntryIndexes();
    QCOMPARE(said.size(), size_t(1));
    // The dictionary itself is all there.
    Search(w.get(), "funnel");
    QVERIFY(Show(w.get(), "funnel") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("Smoke goes up."));
  }

  void aWriterThatFailsSaysSoAndKeepsTheFiles() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("kept"), QStringLiteral("κρατημένο"), QString());
    const std::string index = CustomIndexFile;
    std::string before;
    ReadFileBytes(index, before);
    // A commit record that cannot be removed (a folder that holds
    // something) stops every rewrite before it starts, and the message
    // names it.
    const std::string record = folder->Root() + "user/tempok.tbo";
    // A non-empty directory under the commit record's name cannot be removed, which stops the
    // rewrite; the user's file inside it is left.
    std::filesystem::create_directory(record);
    std::ofstream(record + "/kept.txt", std::ios::binary) << "the user's";
    Search(w.get(), "kept");
    Insert(w.get(), QStringLiteral("lost"), QStringLiteral("χαμένο"), QString());
    // The reload after it shows the files in place, which nothing can change.
    QCOMPARE(said.size(), size_t(1));
    QVERIFY(Q(said[0]).startsWith(QStringLiteral("Το Λήμμα δεν αποθηκεύτηκε.")));
    QVERIFY(Q(said[0]).contains(QStringLiteral("διαγράψτε το αρχείο «") + QString::fromStdString(record) + "»"));
    std::string after;
    ReadFileBytes(index, after);
    QCOMPARE(after, before);
    // Search "kept" filled the list before the failed insert; the failure leaves the list filled.
    QVERIFY(w->Entries_List->Count() > 0);  // the display was not cleared
    Insert(w.get(), QStringLiteral("lost"), QStringLiteral("χαμένο"), QString());
    QCOMPARE(said.size(), size_t(2));
    // A second failed save gives the same message word for word.
    QCOMPARE(said[1], said[0]);
    Search(w.get(), "kept");
    QVERIFY(Show(w.get(), "kept *") >= 0);
  }

  void anEmptyFolderAsTheCommitRecordGoesAndSavesWork() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("kept"), QString(), QStringLiteral("one"));
    const std::string record = folder->Root() + "user/tempok.tbo";
    // An empty directory under the record's name is removed by the save, which then goes ahead
    // with no message.
    QVERIFY(std::filesystem::create_directory(record));
    Insert(w.get(), QStringLiteral("next"), QString(), QStringLiteral("two"));
    QVERIFY(said.empty());
    QVERIFY(!std::filesystem::exists(record));
    Search(w.get(), "next");
    QVERIFY(Show(w.get(), "next *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("two"));
  }

  void aStoppedRewriteIsFinishedAtTheNextLoad() {
    auto w = folder->Open();
    Insert(w.get(), QStringLiteral("first"), QString(), QStringLiteral("one"));
    std::string oldIndex, oldDescr;
    QVERIFY(ReadFileBytes(CustomIndexFile, oldIndex) && ReadFileBytes(CustomDescrFile, oldDescr));
    Insert(w.get(), QStringLiteral("second"), QString(), QStringLiteral("two"));
    // What a stop right after the commit record leaves: the new files under
    // their temporary names, the old ones still in place.
    std::filesystem::copy_file(CustomIndexFile, TempIndexFile);
    // Copies of the newer files take the temporary names, and the older files are written back in
    // place, as a stop after the commit record would leave them.
    std::filesystem::copy_file(CustomDescrFile, TempDescrFile);
    std::ofstream(CustomIndexFile, std::ios::binary) << oldIndex;
    std::ofstream(CustomDescrFile, std::ios::binary) << oldDescr;
    // The record names both files and ends with an "end" line; with it present the next load moves
    // the temporary files into place.
    std::ofstream(folder->Root() + "user/tempok.tbo", std::ios::binary) << "NorvikaIC.tbo\r\nNorvikaC.tbo\r\nend\r\n";
    w->LoadEntryIndexes();
    Search(w.get(), "second");
    QVERIFY(Show(w.get(), "second *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("two"));
    Search(w.get(), "first");
    QVERIFY(Show(w.get(), "first *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("one"));
    // The finished rewrite removes both the record and the temporary files.
    QVERIFY(!std::filesystem::exists(folder->Root() + "user/tempok.tbo"));
    QVERIFY(!std::filesystem::exists(TempIndexFile));
  }
};

QTEST_MAIN(UserEntriesTest)
#include "UserEntriesTest.moc"
