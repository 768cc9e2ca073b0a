// A save the files refuse never throws away what the user typed. The window
// under test (A) has its entry editor open, headwords and a long
// description typed; then another running copy, a second process (B),
// changes, renumbers or removes the entry, holds the lock of the user
// files, or damages them, or the disk refuses the write. A's OK is refused
// with a message that says why, and the editor is still there holding
// exactly what was typed: Cancel leaves the files as they were, and OK once
// the cause is gone writes what was typed. A deletion from a view that
// another copy changed (its text only, under its number) is refused too.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtTest>
#include <fstream>
#include <functional>
#include <map>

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
#include "window/InsertEntryfrmU.h"
#include "window/UserEntryMessages.h"

using wf::Q;
using wf::Show;
using wf::Shown;
using wf::W;
using wf::WithEditor;

namespace {

using Folder = wf::TwoCopiesFolder;
using wf::Entries;
using wf::InAnotherProcess;

std::vector<std::string>& said = wf::Said();

constexpr int DeckNumber = 4;

// While it lives, no file of this process grows: every write fails as on
// a full disk.
class DiskRefusesWrites {
 public:
  DiskRefusesWrites() {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskRefusesWrites() { ::setrlimit(RLIMIT_FSIZE, &before_); }
  DiskRefusesWrites(const DiskRefusesWrites&) = delete;
  DiskRefusesWrites& operator=(const DiskRefusesWrites&) = delete;

 private:
  rlimit before_{};
};

// What the user types: headwords and a long description of several lines.
const std::string TypedEnglish = "kilo typed";
const QString TypedGreek = QStringLiteral("κάππα γραμμένο");
QString TypedDescription() {
  QString d;
  for (int line = 0; d.size() < 600; ++line)
    d += QStringLiteral("Line %1 of what was typed, with Greek too: ελληνικά %1.\n").arg(line);
  return d + QStringLiteral("The end.");
}

// A typed description as it is stored: Windows-1253, lines joined by CR LF.
std::string StoredText(const QString& description, bool addition) {
  return UserTextRtf(cp1253::FromUtf8(QString(description).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString()),
                     addition);
}

// The user's own "alpha" and "charlie" (the higher number), the window
// showing charlie.
std::unique_ptr<TMainLex> ShowingCharlie(Folder& folder) {
  if (!folder.Insert("alpha", W("άλφα"), "zebra apple") || !folder.Insert("charlie", W("γάμμα"), "zebra grape"))
    return nullptr;
  auto w = folder.Open();
  w->Entry_Text->SetText("charlie");
  return Show(w.get(), "charlie *") >= 0 ? std::move(w) : nullptr;
}

// What the editor holds, as the user would read it.
struct Held {
  QString English, Greek, Description;
  bool operator==(const Held&) const = default;
};
Held HeldBy(TInsertEntryFrm* f) {
  return {Q(f->InsertEntry_Text->Text()), Q(f->InsertEntry_Trans->Text()), f->InsertEntry_Descr->toPlainText()};
}

enum class Refusal { ChangedThere, RenumberedThere, RemovedThere, AdditionChangedThere, InUse, Damaged, NotWritten };
enum class Edit { ChangeUserEntry, ChangeAddition, Insert };

}  // namespace

class RefusedSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { wf::ListenToMessages(); }
  void cleanup() { SetMessageResponder(nullptr); }

  void aRefusedSaveKeepsWhatWasTyped_data() {
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("okAgain");
    const auto row = [](const char* name, Refusal r, Edit e) {
      QTest::addRow("%s, then cancelled", name) << static_cast<int>(r) << static_cast<int>(e) << false;
      if (r != Refusal::Damaged)
        QTest::addRow("%s, then saved again", name) << static_cast<int>(r) << static_cast<int>(e) << true;
    };
    row("a user entry changed there under its number", Refusal::ChangedThere, Edit::ChangeUserEntry);
    row("a user entry changed there under a new number", Refusal::RenumberedThere, Edit::ChangeUserEntry);
    row("a user entry removed there", Refusal::RemovedThere, Edit::ChangeUserEntry);
    row("an addition replaced there", Refusal::AdditionChangedThere, Edit::ChangeAddition);
    row("a change, the files in use elsewhere", Refusal::InUse, Edit::ChangeUserEntry);
    row("an insertion, the files in use elsewhere", Refusal::InUse, Edit::Insert);
    row("a change, the files damaged there", Refusal::Damaged, Edit::ChangeUserEntry);
    row("an insertion, the files damaged there", Refusal::Damaged, Edit::Insert);
    row("a change, the files not written", Refusal::NotWritten, Edit::ChangeUserEntry);
    row("an insertion, the files not written", Refusal::NotWritten, Edit::Insert);
    row("an addition, the files not written", Refusal::NotWritten, Edit::ChangeAddition);
  }

  void aRefusedSaveKeepsWhatWasTyped() {
    QFETCH(int, refusal);
    QFETCH(int, edit);
    QFETCH(bool, okAgain);
    const Refusal r = static_cast<Refusal>(refusal);
    const Edit e = static_cast<Edit>(edit);

    Folder folder;
    QVERIFY(folder.Insert("alpha", W("άλφα"), "zebra apple"));
    QVERIFY(folder.Insert("charlie", W("γάμμα"), "zebra grape"));
    QVERIFY(folder.FirstAddition(DeckNumber, "my deck note"));
    auto w = folder.Open();
    QCOMPARE(said, std::vector<std::string>{});
    // alpha holds the lower number, which a change there gives up; charlie
    // the highest, which a change there keeps.
    const std::string edited = e == Edit::ChangeAddition ? "deck"
                               : r == Refusal::RenumberedThere ? "alpha"
                                                               : "charlie";
    if (e != Edit::Insert) {
      w->Entry_Text->SetText(edited);
      QVERIFY(Show(w.get(), e == Edit::ChangeAddition ? edited : edited + " *") >= 0);
    }
    const bool addition = e == Edit::ChangeAddition;
    const Held typed{addition ? QStringLiteral("deck") : Q(TypedEnglish), addition ? QStringLiteral("κατάστρωμα") : TypedGreek,
                     TypedDescription()};
    const std::string typedText = StoredText(typed.Description, addition);

    std::unique_ptr<hostile::LockHolder> lock;
    std::unique_ptr<DiskRefusesWrites> disk;
    Entries theirs;                // what the files hold once B is done
    bool refusedKept = false;      // the editor stayed, holding what was typed
    bool closedOnSecondOk = false;
    QString caption;
    Held heldAfter;
    std::vector<std::string> saidAtRefusal;
    const std::function<void()> command = [&] {
      if (e == Edit::Insert)
        w->InsertEntryItem->trigger();
      else
        w->ModifyEntryItem->trigger();
    };
    const bool opened = WithEditor(command, [&](TInsertEntryFrm* f) {
      // What B does while A's editor is open.
      switch (r) {
        case Refusal::ChangedThere:
          QVERIFY(InAnotherProcess([&] { return folder.Change("charlie", W("γάμμα"), "their grape"); }));
          break;
        case Refusal::RenumberedThere:
          QVERIFY(InAnotherProcess([&] {
            const long before = folder.NumberOf("alpha");
            return folder.Change("alpha", W("άλφα"), "their apple") && folder.NumberOf("alpha") != before;
          }));
          break;
        case Refusal::RemovedThere:
          QVERIFY(InAnotherProcess([&] { return folder.Delete("charlie"); }));
          break;
        case Refusal::AdditionChangedThere:
          QVERIFY(InAnotherProcess([&] { return folder.Addition(DeckNumber, "their deck note"); }));
          break;
        case Refusal::InUse:
          lock = std::make_unique<hostile::LockHolder>(folder.paths.LockFile());
          QVERIFY(lock->Held());
          break;
        case Refusal::Damaged:
          QVERIFY(InAnotherProcess([&] {
            folder.Damage();
            return true;
          }));
          break;
        case Refusal::NotWritten:
          break;
      }
      theirs = folder.Read();
      const UserFiles bytes = folder.Files();
      // A types.
      if (!addition) {
        f->InsertEntry_Text->SetText(TypedEnglish);
        f->InsertEntry_Trans->SetText(cp1253::FromUtf8(typed.Greek.toStdString()));
      }
      f->InsertEntry_Descr->setPlainText(typed.Description);
      if (r == Refusal::NotWritten) disk = std::make_unique<DiskRefusesWrites>();
      f->InsertOk_Button->click();
      disk.reset();
      saidAtRefusal = said;
      refusedKept = f->isVisible() && HeldBy(f) == typed;
      heldAfter = HeldBy(f);
      caption = f->windowTitle();
      if (r == Refusal::RemovedThere && !okAgain) wf::Save(f, "editor-after-a-refused-save.png");
      // Nothing was written.
      const UserFiles now = folder.Files();
      QCOMPARE(now.Index, bytes.Index);
      QCOMPARE(now.GreekIndex, bytes.GreekIndex);
      QCOMPARE(now.Descr, bytes.Descr);
      if (okAgain) {
        lock.reset();  // let go: the files are free again
        said.clear();
        f->InsertOk_Button->click();
        closedOnSecondOk = !f->isVisible();
      }
    });
    QVERIFY(opened);
    QVERIFY2(refusedKept, qPrintable(heldAfter.English + QLatin1Char('|') + heldAfter.Greek + QLatin1Char('|') +
                                     heldAfter.Description.left(40)));
    // The message says why.
    UserWriteStatus why = UserWriteStatus::Stale;
    if (r == Refusal::InUse) why = UserWriteStatus::InUse;
    if (r == Refusal::Damaged) why = UserWriteStatus::BadFiles;
    if (r == Refusal::NotWritten) why = UserWriteStatus::NotSaved;
    QCOMPARE(saidAtRefusal, std::vector<std::string>{UserWriteMessage(why, false)});
    // An entry gone there is saved anew if the user goes on: the editor says
    // it inserts.
    const bool gone = r == Refusal::RemovedThere;
    QCOMPARE(caption, gone || e == Edit::Insert ? QStringLiteral("Εισαγωγή Νέου Λήμματος")
                                                : QStringLiteral("Τροποποίηση Λήμματος"));
    if (!okAgain) {
      // Cancelled: the files are as B left them.
      COMPARE_ENTRIES(folder.Read(), theirs);
      return;
    }
    QVERIFY(closedOnSecondOk);
    QCOMPARE(said, std::vector<std::string>{});
    // What was typed is written, over what B left.
    Entries expected = theirs;
    if (addition) {
      expected.Additions[DeckNumber] = typedText;
    } else {
      if (e != Edit::Insert) expected.Own.erase(edited);
      expected.Own[TypedEnglish] = {cp1253::FromUtf8(typed.Greek.toStdString()), typedText};
    }
    COMPARE_ENTRIES(folder.Read(), expected);
    // And shown as saved.
    w->Entry_Text->SetText("");
    w->Entry_Text->SetText(addition ? "deck" : TypedEnglish);
    QVERIFY(Show(w.get(), addition ? "deck" : TypedEnglish + " *") >= 0);
    QVERIFY2(Shown(w.get()).contains(QStringLiteral("The end.")), qPrintable(Shown(w.get())));
  }

  // B changes the entry A edits, and the files are then taken by another
  // holder before A's tables are read again, so that reload shows none of
  // the user's entries. The editor still edits that entry: once the files
  // are free, OK is checked under the lock again, and what was typed lands
  // on the entry, never beside it as a second one.
  void aChangeRefusedStaysAChangeWhenTheReloadShowsNoUserEntries() {
    Folder folder;
    const auto w = ShowingCharlie(folder);
    QVERIFY(w);
    // The holder takes the lock the moment the refusal is told, which is
    // before the tables are read again.
    static std::string lockFile;
    static std::unique_ptr<hostile::LockHolder> holder;
    static bool taken;
    lockFile = folder.paths.LockFile();
    taken = false;
    said.clear();
    SetMessageResponder([](std::string_view text, unsigned) {
      said.emplace_back(text);
      if (!taken && text == UserWriteMessage(UserWriteStatus::Stale, false)) {
        taken = true;
        holder = std::make_unique<hostile::LockHolder>(lockFile);
      }
      return static_cast<int>(mrOk);
    });
    Entries theirs;
    std::vector<std::string> saidFirst, saidSecond;
    QString captionFirst, captionSecond;
    bool keptFirst = false, keptSecond = false, closed = false;
    const Held typed{Q(TypedEnglish), TypedGreek, TypedDescription()};
    const bool opened = WithEditor([&] { w->ModifyEntryItem->trigger(); }, [&](TInsertEntryFrm* f) {
      QVERIFY(InAnotherProcess([&] { return folder.Change("charlie", W("γάμμα"), "their grape"); }));
      theirs = folder.Read();
      f->InsertEntry_Text->SetText(TypedEnglish);
      f->InsertEntry_Trans->SetText(cp1253::FromUtf8(typed.Greek.toStdString()));
      f->InsertEntry_Descr->setPlainText(typed.Description);
      f->InsertOk_Button->click();
      saidFirst = said;
      keptFirst = f->isVisible() && HeldBy(f) == typed;
      captionFirst = f->windowTitle();
      QVERIFY(holder && holder->Held());
      holder.reset();  // the files are free again
      said.clear();
      // Checked again under the lock: still B's change, refused, and the
      // tables now read show the entry, which the editor goes on with.
      f->InsertOk_Button->click();
      saidSecond = said;
      keptSecond = f->isVisible() && HeldBy(f) == typed;
      captionSecond = f->windowTitle();
      said.clear();
      f->InsertOk_Button->click();
      closed = !f->isVisible();
    });
    SetMessageResponder(nullptr);
    wf::ListenToMessages();
    QVERIFY(opened);
    QVERIFY(keptFirst);
    QCOMPARE(saidFirst, (std::vector<std::string>{UserWriteMessage(UserWriteStatus::Stale, false), UserFilesInUseMessage()}));
    QCOMPARE(captionFirst, QStringLiteral("Τροποποίηση Λήμματος"));
    QVERIFY(keptSecond);
    QCOMPARE(saidSecond, std::vector<std::string>{UserWriteMessage(UserWriteStatus::Stale, false)});
    QCOMPARE(captionSecond, QStringLiteral("Τροποποίηση Λήμματος"));
    QVERIFY(closed);
    QCOMPARE(said, std::vector<std::string>{});
    Entries expected = theirs;
    expected.Own.erase("charlie");
    expected.Own[TypedEnglish] = {cp1253::FromUtf8(typed.Greek.toStdString()), StoredText(typed.Description, false)};
    COMPARE_ENTRIES(folder.Read(), expected);
  }

  // B changes only the text of the entry A shows, which keeps its number
  // (the highest); A then deletes it: B's text is not deleted unseen. A
  // change there of another entry leaves the deletion to be done.
  void aDeletionFromAViewAnotherCopyChangedIsRefused_data() {
    QTest::addColumn<bool>("itself");
    QTest::newRow("only the text of the entry shown changed there") << true;
    QTest::newRow("another entry changed there") << false;
  }
  void aDeletionFromAViewAnotherCopyChangedIsRefused() {
    QFETCH(bool, itself);
    wf::ListenToMessages(mrYes);
    Folder folder;
    const auto w = ShowingCharlie(folder);
    QVERIFY(w);
    const long number = folder.NumberOf("charlie");
    QVERIFY(InAnotherProcess([&] {
      return itself ? folder.Change("charlie", W("γάμμα"), "their grape, longer than it was")
                    : folder.Change("alpha", W("άλφα"), "their apple");
    }));
    QCOMPARE(folder.NumberOf("charlie"), number);
    const Entries theirs = folder.Read();
    said.clear();
    w->DeleteEntryItem->trigger();
    QCOMPARE(said.size(), size_t(itself ? 2 : 1));
    QCOMPARE(Q(said[0]), QStringLiteral("Να διαγραφεί το Λήμμα;"));
    if (!itself) {
      Entries expected = theirs;
      expected.Own.erase("charlie");
      COMPARE_ENTRIES(folder.Read(), expected);
      return;
    }
    QCOMPARE(said[1], UserWriteMessage(UserWriteStatus::Stale, true));
    QVERIFY(Q(said[1]).startsWith(QStringLiteral("Το Λήμμα δεν διαγράφηκε. Στο μεταξύ άλλαξε")));
    COMPARE_ENTRIES(folder.Read(), theirs);
    // The tables were read again: the entry shows what B left.
    said.clear();
    w->Entry_Text->SetText("");
    w->Entry_Text->SetText("charlie");
    QVERIFY(Show(w.get(), "charlie *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("their grape, longer than it was"));
    QVERIFY(said.empty());
  }
};

QTEST_MAIN(RefusedSaveTest)
#include "RefusedSaveTest.moc"
