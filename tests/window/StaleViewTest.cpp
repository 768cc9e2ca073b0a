// Two running copies on one user-entries folder: the window under test (A)
// has read the user files; a second process (B) then inserts, deletes or
// changes an entry; A then shows, edits, prints, searches or types. Whatever B did,
// A never reads a text at an offset of its old tables: every entry keeps
// its own text, on the screen and in the files, with texts of equal length
// (where old offsets would open another entry's text) and of unequal length.
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>
#include <optional>

#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "tests/LockHolder.h"
#include "tests/window/TwoCopiesFolder.h"
#include "tests/window/UserEntryCommands.h"
#include "tests/window/UserFolderDictionary.h"
#include "tests/window/WindowFixture.h"
#include "window/DummyfrmU.h"
#include "window/InsertEntryfrmU.h"
#include "window/MessageFormU.h"
#include "window/SearchFormU.h"
#include "window/UserEntryMessages.h"

using wf::W;

namespace {

using Folder = wf::TwoCopiesFolder;
using wf::Entries;
using wf::InAnotherProcess;

QString Q(const std::string& cp1253) { return ToQ(cp1253); }

std::vector<std::string>& said = wf::Said();

constexpr int DeckNumber = 4;
constexpr int EngineNumber = 5;

// The user's texts: each holds "zebra" and a word of its own.
struct Texts {
  const char *Alpha, *Bravo, *Charlie, *Aaron, *NewAlpha, *NewCharlie;
};
const Texts EqualLength{"zebra apple", "zebra berry", "zebra grape", "zebra melon", "zebra lemon", "zebra mango"};
const Texts UnequalLength{"zebra apple",
                          "a berry beside a zebra",
                          "grape zebra in the longest text of them all",
                          "zebra melon is new",
                          "lemon",  // no zebra any more
                          "mango, zebra"};

// What B does.
enum class Other { Inserts, DeletesFirst, ChangesFirst, ChangesLast, DeletesShown };
// What B saves while A's editor is open on an entry.
enum class Theirs { ChangesAnother, InsertsAnother, ChangesIt, ChangesItsGreek, DeletesIt, DeletesItAndInserts };
// What A does then.
enum class Act { Show, EditUnchanged, EditHeadword, AddAddition, Print, Copy, Search };

// Whether a stored text holds `word`.
bool Holds(const std::string& rtf, const std::string& word) {
  const std::string escaped = UserTextRtf(word, false);
  return rtf.find(escaped.substr(1, escaped.size() - 2)) != std::string::npos;
}

using wf::Show;
using wf::Shown;
using wf::WithEditor;

QStringList FullTextRows(TMainLex* w, const QString& word) {
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
    if (!form) return;
    form->DescrSearch_Edit->setText(word);
    QTest::keyClick(form->DescrSearch_Edit, Qt::Key_Return);
    if (form->isVisible()) form->reject();
  });
  timer.start(0);
  w->DescrSearch_Button->click();
  QStringList rows;
  for (const std::string& r : w->Entries_List->Items()) rows << Q(r);
  return rows;
}

}  // namespace

class StaleViewTest : public QObject {
  Q_OBJECT
  std::unique_ptr<TDummyFrm> dummy;
  QTemporaryDir out;

 private slots:
  void initTestCase() {
    dummy = std::make_unique<TDummyFrm>();
    DummyFrm = dummy.get();
  }
  void cleanupTestCase() { DummyFrm = nullptr; }
  void init() { wf::ListenToMessages(); }
  void cleanup() { SetMessageResponder(nullptr); }

  void everyEntryKeepsItsOwnText_data() {
    QTest::addColumn<int>("other");
    QTest::addColumn<int>("act");
    QTest::addColumn<bool>("equal");
    const char* others[] = {"inserts", "deletes the first", "changes the first", "changes the last",
                            "deletes the one shown"};
    const char* acts[] = {"shows", "edits unchanged", "edits the headwords", "adds an addition", "prints",
                          "copies", "searches the full text"};
    for (int o = 0; o < 5; ++o)
      for (int a = 0; a < 7; ++a)
        for (const bool equal : {true, false})
          QTest::addRow("B %s, A %s, %s", others[o], acts[a], equal ? "equal lengths" : "unequal lengths")
              << o << a << equal;
  }

  void everyEntryKeepsItsOwnText() {
    QFETCH(int, other);
    QFETCH(int, act);
    QFETCH(bool, equal);
    const Other o = static_cast<Other>(other);
    const Act a = static_cast<Act>(act);
    const Texts& t = equal ? EqualLength : UnequalLength;

    Folder folder;
    QVERIFY(folder.Insert("alpha", W("άλφα"), t.Alpha));
    QVERIFY(folder.Insert("bravo", W("βήτα"), t.Bravo));
    QVERIFY(folder.Insert("charlie", W("γάμμα"), t.Charlie));
    auto w = folder.Open();
    QCOMPARE(said.size(), size_t(0));
    w->ExecutePrintDialog = [this](QPrintDialog* d) {
      d->printer()->setOutputFormat(QPrinter::PdfFormat);
      d->printer()->setOutputFileName(out.path() + QStringLiteral("/entry.pdf"));
      return true;
    };

    // What A shows before B's change.
    const std::string shown = o == Other::ChangesLast ? "charlie" : "bravo";
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{"alpha *", "bravo *", "charlie *"}));
    if (a == Act::AddAddition) {
      w->Entry_Text->SetText("deck");
      QVERIFY(Show(w.get(), "deck") >= 0);
    } else if (a != Act::Show && a != Act::Search) {
      QVERIFY(Show(w.get(), shown + " *") >= 0);
    }

    // B's change, and what the files then hold.
    Entries expected = folder.Read();
    const bool done = InAnotherProcess([&] {
      switch (o) {
        case Other::Inserts:
          return folder.Insert("aaron", W("ααρών"), t.Aaron);
        case Other::DeletesFirst:
          return folder.Delete("alpha");
        case Other::ChangesFirst:
          return folder.Change("alpha", W("άλφα"), t.NewAlpha);
        case Other::ChangesLast:
          return folder.Change("charlie", W("γάμμα"), t.NewCharlie);
        case Other::DeletesShown:
          return folder.Delete("bravo");
      }
      return false;
    });
    QVERIFY(done);
    switch (o) {
      case Other::Inserts:
        expected.Own["aaron"] = {W("ααρών"), UserTextRtf(t.Aaron, false)};
        break;
      case Other::DeletesFirst:
        expected.Own.erase("alpha");
        break;
      case Other::ChangesFirst:
        expected.Own["alpha"].second = UserTextRtf(t.NewAlpha, false);
        break;
      case Other::ChangesLast:
        expected.Own["charlie"].second = UserTextRtf(t.NewCharlie, false);
        break;
      case Other::DeletesShown:
        expected.Own.erase("bravo");
        break;
    }
    COMPARE_ENTRIES(folder.Read(), expected);
    const bool gone = o == Other::DeletesShown;
    // The text of the entry A goes on with, as the user typed it.
    const QString current =
        QString::fromUtf8(o == Other::ChangesLast ? t.NewCharlie : shown == "bravo" ? t.Bravo : t.Charlie);
    const std::vector<std::string> goneSaid{UserEntryGoneMessage()};

    switch (a) {
      case Act::Show: {
        Show(w.get(), shown + " *");
        if (gone) {
          QCOMPARE(said, goneSaid);
          QVERIFY(Shown(w.get()).isEmpty());
          QVERIFY(w->Entry_Label->Caption().empty());
          QVERIFY(!w->ModifyEntryItem->isEnabled());
        } else {
          QCOMPARE(Shown(w.get()), current);
          QCOMPARE(Q(w->Entry_Label->Caption()), QString::fromStdString(shown));
        }
        // Each other row still shows its own entry.
        for (const std::string& row : std::vector<std::string>(w->Entries_List->Items())) {
          const std::string headword = row.substr(0, row.size() - 2);
          Show(w.get(), row);
          QCOMPARE(Q(w->Entry_Label->Caption()), Q(headword));
          QCOMPARE(UserTextRtf(cp1253::FromUtf8(Shown(w.get()).toStdString()), false),
                   expected.Own.at(headword).second);
        }
        break;
      }
      case Act::EditUnchanged:
      case Act::EditHeadword: {
        QString inEditor;
        const bool opened = WithEditor([&] { w->ModifyEntryItem->trigger(); }, [&](TInsertEntryFrm* f) {
          inEditor = f->InsertEntry_Descr->toPlainText();
          if (a == Act::EditHeadword) {
            f->InsertEntry_Text->SetText(shown + "issimo");
            f->InsertEntry_Trans->SetText(W("ωμέγα"));
          }
          f->InsertOk_Button->click();
        });
        if (gone) {
          QVERIFY(!opened);
          QCOMPARE(said, goneSaid);
          break;
        }
        QVERIFY(opened);
        QCOMPARE(said, std::vector<std::string>{});
        QCOMPARE(inEditor, current);
        if (a == Act::EditHeadword) {
          const std::string text = expected.Own.at(shown).second;
          expected.Own.erase(shown);
          expected.Own[shown + "issimo"] = {W("ωμέγα"), text};
        }
        break;
      }
      case Act::AddAddition: {
        const bool opened = WithEditor([&] { w->ModifyEntryItem->trigger(); }, [&](TInsertEntryFrm* f) {
          f->InsertEntry_Descr->setPlainText(QStringLiteral("my deck note"));
          f->InsertOk_Button->click();
        });
        QVERIFY(opened);
        QCOMPARE(said, std::vector<std::string>{});
        expected.Additions[DeckNumber] = UserTextRtf("my deck note", true);
        break;
      }
      case Act::Print: {
        DummyFrm->PrintText->Clear();
        w->Print_ButtonClick();
        const QString printed = Q(DummyFrm->PrintText->Text());
        if (gone) {
          QCOMPARE(said, goneSaid);
          QVERIFY(printed.isEmpty());
        } else {
          QCOMPARE(said, std::vector<std::string>{});
          QVERIFY2(printed.contains(current), qPrintable(printed));
          QVERIFY2(printed.contains(QString::fromStdString(shown)), qPrintable(printed));
        }
        break;
      }
      case Act::Copy: {
        // The whole description, from the description control.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        w->Description_TextEnter();
        w->Copy_ButtonClick();
        const QString copied = QGuiApplication::clipboard()->text().trimmed();
        if (gone) {
          QCOMPARE(said, goneSaid);
          QCOMPARE(copied, QStringLiteral("before"));
        } else {
          QCOMPARE(said, std::vector<std::string>{});
          QCOMPARE(copied, current);
        }
        break;
      }
      case Act::Search: {
        // Every user entry whose text holds the word, each by its own text.
        QStringList withZebra;
        for (const char* h : {"aaron", "alpha", "bravo", "charlie"})
          if (expected.Own.count(h) && Holds(expected.Own[h].second, "zebra"))
            withZebra << QString::fromLatin1(h) + QStringLiteral(" *");
        // The table order of the user entries: anchored after "anchor", "bay" and "cable".
        QCOMPARE(FullTextRows(w.get(), QStringLiteral("zebra")), withZebra);
        const QString word = o == Other::ChangesLast ? QStringLiteral("mango") : QStringLiteral("berry");
        QCOMPARE(FullTextRows(w.get(), word),
                 gone ? QStringList() : QStringList{QString::fromStdString(shown) + QStringLiteral(" *")});
        QCOMPARE(said, std::vector<std::string>{});
        break;
      }
    }
    // Nothing but what A meant changed in the files.
    COMPARE_ENTRIES(folder.Read(), expected);
  }

  // The editor was opened on the files as they were; another copy saved
  // while it was open. When that save left the edited entry as it was (it
  // changed another one, moving every text after it), the change made in
  // the editor is written and every entry keeps its own text. When it
  // changed or removed the very entry, what the editor holds came from a
  // view that went stale: it is not written, the user is told, and the
  // tables are read again, so the entry then shows what the other copy left.
  void aChangeFromAnEditorOpenedBeforeAnotherCopySaved_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("theirs");
    QTest::addColumn<bool>("written");
    const auto row = [](const char* name, const char* edited, Theirs t, bool written) {
      QTest::newRow(name) << QString::fromLatin1(edited) << static_cast<int>(t) << written;
    };
    row("a user entry, another entry changed there, moving its text", "charlie", Theirs::ChangesAnother, true);
    row("a user entry, another entry inserted there", "charlie", Theirs::InsertsAnother, true);
    row("a user entry, another entry changed there under its own number", "alpha", Theirs::ChangesAnother, true);
    row("a user entry, changed there under the same number", "charlie", Theirs::ChangesIt, false);
    row("a user entry, changed there under a new number", "alpha", Theirs::ChangesIt, false);
    row("a user entry, its Greek headword changed there", "charlie", Theirs::ChangesItsGreek, false);
    row("a user entry, deleted there", "charlie", Theirs::DeletesIt, false);
    row("a user entry, deleted there and its number given to a new one", "charlie", Theirs::DeletesItAndInserts,
        false);
    row("an addition, another entry changed there", "deck", Theirs::ChangesAnother, true);
    row("an addition, another entry inserted there", "deck", Theirs::InsertsAnother, true);
    row("an addition, replaced there", "deck", Theirs::ChangesIt, false);
    row("an addition, removed there", "deck", Theirs::DeletesIt, false);
    row("a first addition, another entry changed there", "engine", Theirs::ChangesAnother, true);
    row("a first addition, another entry inserted there", "engine", Theirs::InsertsAnother, true);
    row("a first addition, one saved there", "engine", Theirs::ChangesIt, false);
    row("a first addition, one saved there and removed again", "engine", Theirs::DeletesIt, true);
  }
  void aChangeFromAnEditorOpenedBeforeAnotherCopySaved() {
    QFETCH(QString, edited);
    QFETCH(int, theirs);
    QFETCH(bool, written);
    const Theirs t = static_cast<Theirs>(theirs);
    const std::string name = edited.toStdString();
    const bool user = name == "alpha" || name == "charlie";
    const long number = name == "deck" ? DeckNumber : EngineNumber;
    Folder folder;
    QVERIFY(folder.Insert("alpha", W("άλφα"), "zebra apple"));
    QVERIFY(folder.Insert("charlie", W("γάμμα"), "zebra grape"));
    QVERIFY(RewriteUserFiles(SystemUserFiles(), folder.paths, [](const UserFiles& f) {
              return AddUserAddition(f, DeckNumber, "my deck note");
            }) == UserWriteStatus::Saved);
    auto w = folder.Open();
    const std::string row = user ? name + " *" : name;
    w->Entry_Text->SetText(name);
    QVERIFY(Show(w.get(), row) >= 0);
    Entries expected;
    const bool opened = WithEditor([&] { w->ModifyEntryItem->trigger(); }, [&](TInsertEntryFrm* f) {
      const bool done = InAnotherProcess([&] {
        // An empty text removes the addition.
        const auto addition = [&](long n, const char* text) {
          return RewriteUserFiles(SystemUserFiles(), folder.paths, [&](const UserFiles& uf) {
                   return ReplaceUserAddition(uf, static_cast<uint16_t>(n), text);
                 }) == UserWriteStatus::Saved;
        };
        switch (t) {
          case Theirs::ChangesAnother:
            // A longer text: every text after it moves.
            return folder.Change(name == "alpha" ? "charlie" : "alpha", name == "alpha" ? W("γάμμα") : W("άλφα"),
                                 "zebra kiwi, and a text longer than the one it had");
          case Theirs::InsertsAnother:
            return folder.Insert("aaron", W("ααρών"), "zebra melon is new");
          case Theirs::ChangesIt:
            if (user) return folder.Change(name, name == "alpha" ? W("άλφα") : W("γάμμα"), "zebra kiwi");
            if (name == "deck") return addition(DeckNumber, "their deck note");
            return RewriteUserFiles(SystemUserFiles(), folder.paths, [](const UserFiles& uf) {
                     return AddUserAddition(uf, EngineNumber, "their engine note");
                   }) == UserWriteStatus::Saved;
          case Theirs::ChangesItsGreek:
            return folder.Change(name, W("ωμέγα"), "zebra grape");
          case Theirs::DeletesIt:
            if (user) return folder.Delete(name);
            if (name == "deck") return addition(DeckNumber, "");
            return RewriteUserFiles(SystemUserFiles(), folder.paths, [](const UserFiles& uf) {
                     return AddUserAddition(uf, EngineNumber, "their engine note");
                   }) == UserWriteStatus::Saved &&
                   addition(EngineNumber, "");
          case Theirs::DeletesItAndInserts: {
            const long before = folder.NumberOf(name);
            return folder.Delete(name) && folder.Insert("delta", W("γάμμα"), "zebra grape") &&
                   folder.NumberOf("delta") == before;
          }
        }
        return false;
      });
      QVERIFY(done);
      expected = folder.Read();
      f->InsertEntry_Descr->setPlainText(QStringLiteral("typed here"));
      f->InsertOk_Button->click();
    });
    QVERIFY(opened);
    if (written) {
      QCOMPARE(said, std::vector<std::string>{});
      if (user)
        expected.Own.at(name).second = UserTextRtf("typed here", false);
      else
        expected.Additions[number] = UserTextRtf("typed here", true);
    } else {
      QCOMPARE(said.size(), size_t(1));
      QVERIFY(Q(said[0]).startsWith(QStringLiteral("Το Λήμμα δεν αποθηκεύτηκε. Στο μεταξύ άλλαξε")));
    }
    COMPARE_ENTRIES(folder.Read(), expected);
    // Read again: the entry shows what the files hold now.
    said.clear();
    w->Entry_Text->SetText("");
    w->Entry_Text->SetText(name);
    const bool gone = user && !written && t != Theirs::ChangesIt && t != Theirs::ChangesItsGreek;
    QCOMPARE(Show(w.get(), row) >= 0, !gone);
    QVERIFY(said.empty());
    if (gone) return;
    const QString shownNow = Shown(w.get());
    if (written)
      QVERIFY2(shownNow.contains(QStringLiteral("typed here")), qPrintable(shownNow));
    else
      QVERIFY2(!shownNow.contains(QStringLiteral("typed here")), qPrintable(shownNow));
    if (!written && t == Theirs::ChangesIt)
      QVERIFY2(shownNow.contains(user ? QStringLiteral("zebra kiwi") : QStringLiteral("their ")), qPrintable(shownNow));
  }

  // A list filled from the tables makes the same check as a display: an
  // entry another copy saved meanwhile is listed when the user types it, presses
  // Enter, searches by criteria or has quick translation look it up, and is
  // shown when the text is exactly its headword; so are the user's entries
  // once a lock held elsewhere when the window read them is let go.
  void theListFollowsTheFiles_data() {
    QTest::addColumn<bool>("lockHeld");
    QTest::addColumn<int>("how");
    const char* hows[] = {"types", "presses Enter", "searches by criteria", "looks up by quick translation"};
    for (int h = 0; h < 4; ++h)
      QTest::addRow("another copy inserted, A %s", hows[h]) << false << h;
    QTest::addRow("the lock held elsewhere let go, A types") << true << 0;
  }
  void theListFollowsTheFiles() {
    QFETCH(bool, lockHeld);
    QFETCH(int, how);
    Folder folder;
    // Not a beginning of what is typed: no display on the way reads the
    // files again.
    QVERIFY(folder.Insert("zed", W("ζήτα"), "zebra apple"));
    std::optional<hostile::LockHolder> other;
    if (lockHeld) {
      QVERIFY(folder.Insert("zeta new by B", W("ζήτα νέο"), "zebra berry by B"));
      other.emplace(folder.paths.LockFile());
      QVERIFY(other->Held());
    }
    auto w = folder.Open();
    wf::Search(w.get(), "zed");
    if (lockHeld) {
      QCOMPARE(said, std::vector<std::string>{UserFilesInUseMessage()});
      QCOMPARE(w->Entries_List->Items(), std::vector<std::string>{});
      other->LetGo();
      said.clear();
    } else {
      QCOMPARE(w->Entries_List->Items(), std::vector<std::string>{"zed *"});
      QVERIFY(InAnotherProcess([&] { return folder.Insert("zeta new by B", W("ζήτα νέο"), "zebra berry by B"); }));
    }
    w->Entry_Text->SetText("");
    const std::vector<std::string> listed{"zeta new by B *"};
    switch (how) {
      case 0:
        wf::TypeInto(w->Entry_Text, QStringLiteral("zeta new"));
        QCOMPARE(w->Entries_List->Items(), listed);
        wf::TypeInto(w->Entry_Text, QStringLiteral(" by b"));
        break;
      case 1:
        w->SetSuppressTextChange(true);
        w->Entry_Text->SetText("zeta new by B");
        w->SetSuppressTextChange(false);
        QCOMPARE(w->Entries_List->Count(), 0);
        w->Fill_List_ButtonClick();
        QCOMPARE(w->Entries_List->Items(), listed);
        QVERIFY(Show(w.get(), listed.front()) >= 0);
        break;
      case 2: {
        bool answered = false;
        QTimer::singleShot(0, [&] {
          auto* f = qobject_cast<TSearchForm*>(QApplication::activeModalWidget());
          if (!f) return;
          answered = true;
          f->Contain_edit->setText(QStringLiteral("new by"));
          f->BitBtn1->click();
        });
        w->Search_ButtonClick();
        QVERIFY(answered);
        QCOMPARE(w->Entries_List->Items(), listed);
        QVERIFY(Show(w.get(), listed.front()) >= 0);
        break;
      }
      case 3:
        w->AutoTranslate_ButtonClick();
        QGuiApplication::clipboard()->setText(QStringLiteral("zeta new by B"));
        QCOMPARE(w->Entries_List->Items(), listed);
        w->AutoTranslate_ButtonClick();
        break;
    }
    QCOMPARE(said, std::vector<std::string>{});
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("zeta new by B"));
    QCOMPARE(Shown(w.get()), QStringLiteral("zebra berry by B"));
  }

  // Another copy's change gives a user entry a new number. A list row or a
  // history item of it still leads to it, as the one user entry with its
  // headword, and shows what the other copy saved; when its headword now
  // belongs to two user entries, or to none, the entry is said to be gone.
  void aRowOrHistoryItemFollowsAnEntryAnotherCopyRenumbered_data() {
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("greek");
    QTest::addColumn<int>("theirs");  // 0 changes it; 1 changes it and adds one of the same headword; 2 changes its headword
    for (const bool history : {false, true})
      for (const bool greek : {false, true}) {
        const char* where = history ? "a history item" : "a list row";
        const char* list = greek ? "Greek" : "English";
        QTest::addRow("%s, %s, changed there", where, list) << history << greek << 0;
        QTest::addRow("%s, %s, changed there beside a new one of its headword", where, list) << history << greek << 1;
        QTest::addRow("%s, %s, its headword changed there", where, list) << history << greek << 2;
      }
  }
  void aRowOrHistoryItemFollowsAnEntryAnotherCopyRenumbered() {
    QFETCH(bool, history);
    QFETCH(bool, greek);
    QFETCH(int, theirs);
    Folder folder;
    QVERIFY(folder.Insert("alpha", W("άλφα"), "zebra apple"));
    QVERIFY(folder.Insert("bravo", W("βήτα"), "zebra berry"));
    const long before = folder.NumberOf("alpha");
    auto w = folder.Open();
    if (greek) w->Lang_ButtonClick();
    w->CustomEntriesItem->trigger();
    const std::string alphaRow = greek ? W("άλφα *") : "alpha *";
    const std::string bravoRow = greek ? W("βήτα *") : "bravo *";
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{alphaRow, bravoRow}));
    if (history) {
      QVERIFY(Show(w.get(), alphaRow) >= 0);
      QVERIFY(Show(w.get(), bravoRow) >= 0);
    }
    // Its Greek headword changes too: a Greek row is known by its English one.
    QVERIFY(InAnotherProcess([&] {
      const std::string english = theirs == 2 ? "alpha two" : "alpha";
      const long n = folder.NumberOf("alpha");
      return RewriteUserFiles(SystemUserFiles(), folder.paths, [&](const UserFiles& f) {
               return ChangeUserEntry(f, static_cast<uint16_t>(n), "alpha", {folder.english, folder.greek}, english,
                                      W("άλφα νέα"), "zebra kiwi");
             }) == UserWriteStatus::Saved &&
             (theirs != 1 || folder.Insert("alpha", W("άλφα άλλη"), "zebra other"));
    }));
    QVERIFY(folder.NumberOf(theirs == 2 ? "alpha two" : "alpha") != before);
    if (history) {
      QCOMPARE(Q(MenuItemsOf(w->PrevMenu).front()->Caption()), Q(alphaRow));
      w->Prev_ButtonClick();
    } else {
      QVERIFY(Show(w.get(), alphaRow) >= 0);
    }
    if (theirs != 0) {
      QCOMPARE(said, std::vector<std::string>{UserEntryGoneMessage()});
      QVERIFY(Shown(w.get()).isEmpty());
      return;
    }
    QCOMPARE(said, std::vector<std::string>{});
    QCOMPARE(Shown(w.get()), QStringLiteral("zebra kiwi"));
    QCOMPARE(Q(w->Entry_Label->Caption()), greek ? QStringLiteral("άλφα νέα") : QStringLiteral("alpha"));
    if (history) {
      // It stepped back: the entry left is ahead, the one shown is recorded
      // under its caption now.
      QCOMPARE(Q(MenuItemsOf(w->NextMenu).front()->Caption()), Q(bravoRow));
      QVERIFY(Show(w.get(), w->Entries_List->Item(0)) >= 0);
      QCOMPARE(Q(MenuItemsOf(w->PrevMenu).front()->Caption()), greek ? QStringLiteral("άλφα νέα *") : QStringLiteral("alpha *"));
    } else {
      if (greek) wf::Save(w.get(), "renumbered-elsewhere-greek-row.png");
      // The other row still shows its own entry.
      QVERIFY(Show(w.get(), bravoRow) >= 0);
      QCOMPARE(Shown(w.get()), QStringLiteral("zebra berry"));
    }
  }

  // A step back to an entry another copy deleted meanwhile says it is gone;
  // the rest of the history stays and goes on working.
  // A copy made elsewhere while a load's message is open (the files taken
  // by another holder) is not looked up under it: the list the load is
  // following stays the one it names, and the lookup that began the load
  // ends as asked.
  void aCopyElsewhereDuringALoadsMessageIsNotLookedUpUnderIt() {
    Folder folder;
    QVERIFY(folder.Insert("alpha", W("άλφα"), "zebra apple"));
    auto w = folder.Open();
    w->AutoTranslate_ButtonClick();
    QVERIFY(w->IsQuickTranslation());
    QVERIFY(InAnotherProcess([&] { return folder.Insert("bravo", W("βήτα"), "zebra berry"); }));
    const hostile::LockHolder lock(folder.paths.LockFile());
    QVERIFY(lock.Held());
    static bool copied;
    copied = false;
    said.clear();
    SetMessageResponder([](std::string_view text, unsigned) {
      said.emplace_back(text);
      if (!copied) {
        copied = true;
        QGuiApplication::clipboard()->setText(QStringLiteral("engine"));
      }
      return static_cast<int>(mrOk);
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("bay"));
    const std::vector<std::string> told = said;
    wf::ListenToMessages();
    w->AutoTranslate_ButtonClick();
    QVERIFY(copied);
    QCOMPARE(told, std::vector<std::string>{UserFilesInUseMessage()});
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("bay"));
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("bay"));
    QCOMPARE(Q(w->Entries_List->Item(0)), QStringLiteral("bay"));
  }

  void aHistoryStepToAnEntryAnotherCopyDeletedSaysItIsGone() {
    Folder folder;
    QVERIFY(folder.Insert("alpha", "", "zebra apple"));
    QVERIFY(folder.Insert("bravo", "", "zebra berry"));
    auto w = folder.Open();
    const auto captions = [](QMenu* m) {
      QStringList out;
      for (MenuItem* i : MenuItemsOf(m)) out << Q(i->Caption());
      return out;
    };
    w->CustomEntriesItem->trigger();
    QVERIFY(Show(w.get(), "alpha *") >= 0);
    QVERIFY(Show(w.get(), "bravo *") >= 0);
    w->Entry_Text->SetText("dec");
    QVERIFY(Show(w.get(), "deck") >= 0);
    QCOMPARE(captions(w->PrevMenu), QStringList({"bravo *", "alpha *"}));
    QVERIFY(InAnotherProcess([&] { return folder.Delete("bravo"); }));
    w->Prev_ButtonClick();
    QCOMPARE(said, std::vector<std::string>{UserEntryGoneMessage()});
    QVERIFY(Shown(w.get()).isEmpty());
    QCOMPARE(captions(w->PrevMenu), QStringList({"alpha *"}));
    QCOMPARE(captions(w->NextMenu), QStringList());
    said.clear();
    w->Prev_ButtonClick();
    QVERIFY(said.empty());
    QCOMPARE(Shown(w.get()), QStringLiteral("zebra apple"));
    QCOMPARE(captions(w->PrevMenu), QStringList());
    QCOMPARE(captions(w->NextMenu), QStringList({"deck"}));
    w->Next_ButtonClick();
    QCOMPARE(Shown(w.get()), QStringLiteral("The floor of a ship."));
  }
};

QTEST_MAIN(StaleViewTest)
#include "StaleViewTest.moc"
