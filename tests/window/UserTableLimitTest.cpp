// The table's limit on the real window, over a dictionary of the bundled
// one's size (322 entries, "zinc-rich primer" the last): user entries that
// do not fit are left out with one message per start, every shipped entry
// shows, and a new entry that would not fit is refused with a message while
// the files stay as they were and the editor holds what was typed. The
// entry the user changes or inserts is never the one left out, and the
// rows are counted as the files are, after another running copy (a second
// process) saved.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/FileNames.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/data/IndexFixtures.h"
#include "tests/window/MessageBoxWatch.h"
#include "tests/window/TwoCopiesFolder.h"
#include "tests/window/UserEntryCommands.h"
#include "tests/window/UserFolderDictionary.h"
#include "window/UserEntryMessages.h"

using namespace wf;
using fixtures::Num;

namespace {

using wf::InAnotherProcess;

constexpr int ShippedEntries = 322;
constexpr int Room = MaxTableEntries - ShippedEntries;

std::string ShippedHeadword(int n) { return n == ShippedEntries ? "zinc-rich primer" : "term " + Num(n, 3); }

class Folder : public UserFolderDictionary {
 public:
  Folder() : UserFolderDictionary(English(), Greek()) {}

  UserFilePaths Paths() const { return UserFilePathsIn(Root() + "user"); }

  // `count` user entries without texts after the last shipped entry,
  // "zzz u00000" on, numbered from 323.
  void WriteLastUserEntries(int count) const {
    std::vector<std::string> english;
    for (int i = 0; i < count; ++i)
      english.push_back(fixtures::UserEntry(ShippedEntries, ShippedEntries + 1 + i, "zzz u" + Num(i, 5), 1, 0));
    std::ofstream(Root() + "user/" + CustomIndexFileName, std::ios::binary) << fixtures::UserFile(english);
    std::ofstream(Root() + "user/" + CustomDescrFileName, std::ios::binary).close();
  }
  // Deletes user entry `number` as another running copy's save would.
  bool Delete(long number, const std::string& headword) const {
    return RewriteUserFiles(SystemUserFiles(), Paths(), [&](const UserFiles& f) {
             return DeleteUserEntry(f, static_cast<uint16_t>(number), headword);
           }) == UserWriteStatus::Saved;
  }

  // `count` user entries without texts, as a writer keeps them, numbered
  // from 323; a second running copy may write them while the window runs.
  void WriteUserEntries(int count) const {
    std::vector<std::string> english;
    for (int i = 0; i < count; ++i) {
      const long after = 1 + static_cast<long>(i) * (ShippedEntries - 1) / count;
      english.push_back(fixtures::UserEntry(after, ShippedEntries + 1 + i,
                                            ShippedHeadword(static_cast<int>(after)) + " u" + Num(i, 5), 1, 0));
    }
    std::ofstream(Root() + "user/" + CustomIndexFileName, std::ios::binary) << fixtures::UserFile(english);
    std::ofstream(Root() + "user/" + CustomDescrFileName, std::ios::binary).close();
  }

 private:
  static std::vector<ShippedEntry> English() {
    std::vector<ShippedEntry> out;
    for (int n = 1; n <= ShippedEntries; ++n) out.push_back({ShippedHeadword(n), "Text of " + ShippedHeadword(n) + "."});
    return out;
  }
  static std::vector<std::pair<long, std::string>> Greek() {
    std::vector<std::pair<long, std::string>> out;
    for (int n = 1; n <= ShippedEntries; ++n) out.emplace_back(n, "όρος " + Num(n, 3));
    return out;
  }
};

std::string Bytes(const std::string& path) {
  std::string b;
  ReadFileBytes(path, b);
  return b;
}

// Inserts through the menu and the editor; whether the editor stayed open,
// holding what was typed. `meanwhile` runs once the editor is up.
bool Insert(TMainLex* w, const QString& english, const std::function<void()>& meanwhile = {}) {
  bool stayedOpen = false;
  WhenEditorOpens([english, &stayedOpen, meanwhile](TInsertEntryFrm* f) {
    if (meanwhile) meanwhile();
    TypeInto(f->InsertEntry_Text, english);
    f->InsertEntry_Descr->setPlainText(QStringLiteral("a text"));
    f->InsertOk_Button->click();
    stayedOpen = f->isVisible() && Q(f->InsertEntry_Text->Text()) == english &&
                 f->InsertEntry_Descr->toPlainText() == QStringLiteral("a text");
  });
  w->InsertEntryItem->trigger();
  return stayedOpen;
}

// Changes the row `row` of the list into `english` through the editor;
// whether the editor stayed open, holding what was typed.
bool ChangeInto(TMainLex* w, const std::string& row, const std::string& english) {
  if (Show(w, row) < 0) return false;
  bool stayedOpen = false;
  WhenEditorOpens([&](TInsertEntryFrm* f) {
    f->InsertEntry_Text->SetText(english);
    f->InsertEntry_Descr->setPlainText(QStringLiteral("a changed text"));
    f->InsertOk_Button->click();
    stayedOpen = f->isVisible() && f->InsertEntry_Text->Text() == english &&
                 f->InsertEntry_Descr->toPlainText() == QStringLiteral("a changed text");
  });
  w->ModifyEntryItem->trigger();
  return stayedOpen;
}

// Another running copy in the middle of its save: a second process that
// holds the folder's lock when it is made, and a moment later runs `work`
// and lets go. A save begun meanwhile waits for it and then meets what it
// wrote; the editor's check before the save cannot know of it.
class SavingMeanwhile {
 public:
  SavingMeanwhile(const std::string& lockFile, const std::function<void()>& work) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
      if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
      ::usleep(1500 * 1000);  // well within the wait of UserFolderLockWait
      work();
      ::_exit(0);
    }
    ::close(ready[1]);
    char ok = '0';
    held_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
    ::close(ready[0]);
  }
  ~SavingMeanwhile() {
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  SavingMeanwhile(const SavingMeanwhile&) = delete;
  SavingMeanwhile& operator=(const SavingMeanwhile&) = delete;
  bool Held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace

// Each case makes its own program folder and answers the program's
// messages while it runs.
class UserTableLimitTest : public QObject {
  Q_OBJECT

 private slots:
  void userEntriesOverTheLimitAreLeftOutWithOneMessagePerStart() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUserEntries(30000);
    // The real message box, as the user sees it at the start.
    SetMessageResponder(nullptr);
    std::unique_ptr<TMainLex> w;
    const QStringList boxes = BoxesShownWhile([&] { w = folder.Open(); }, "user-table-full-at-start.png");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], Q(UserRowsLeftOutMessage(30000 - Room)));
    QVERIFY(boxes[0].contains(QStringLiteral("322 από αυτά δεν εμφανίζονται")));
    // Every shipped entry is there, the last of them too.
    QCOMPARE(w->Tables.FilledEntryRows, MaxTableEntries);
    Search(w.get(), "zinc");
    QVERIFY(Show(w.get(), "zinc-rich primer") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("Text of zinc-rich primer."));
    Save(w.get(), "user-table-full-last-shipped-entry.png");
    // Said once per start, however often the tables are read again.
    ListenToMessages();
    w->LoadEntryIndexes();
    QVERIFY(Said().empty());
    // A new entry is refused in the editor, which stays open.
    const std::string index = Bytes(CustomIndexFile);
    QVERIFY(Insert(w.get(), QStringLiteral("abaft")));
    QCOMPARE(Said().size(), size_t(1));
    QCOMPARE(Q(Said()[0]), Q(UserTableFullMessage()));
    QCOMPARE(Bytes(CustomIndexFile), index);
  }

  void anInsertionTheTableCannotTakeIsRefusedAndNothingChanges() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUserEntries(Room - 1);
    auto w = folder.Open();
    QVERIFY(Said().empty());
    // Another running copy fills the table while it holds the lock, as the
    // editor's OK is clicked: the editor's check cannot know, the save
    // finds out and changes nothing, and the editor holds what was typed.
    std::unique_ptr<SavingMeanwhile> other;
    std::string index, descr;
    QVERIFY(Insert(w.get(), QStringLiteral("abaft"), [&] {
      other = std::make_unique<SavingMeanwhile>(folder.Paths().LockFile(), [&] {
        folder.WriteUserEntries(Room);
      });
      QVERIFY(other->Held());
    }));
    other.reset();
    index = Bytes(CustomIndexFile);
    descr = Bytes(CustomDescrFile);
    QCOMPARE(Said().size(), size_t(1));
    QCOMPARE(Said()[0], UserWriteMessage(UserWriteStatus::TableFull, false));
    QVERIFY(Q(Said()[0]).startsWith(QStringLiteral("Το Λήμμα δεν αποθηκεύτηκε. Δεν χωρούν άλλα νέα Λήμματα")));
    // Cancelled: nothing was written.
    w->LoadEntryIndexes();
    QCOMPARE(Bytes(CustomIndexFile), index);
    QCOMPARE(Bytes(CustomDescrFile), descr);
    // The table the save found: full, and nothing left out.
    w->LoadEntryIndexes();
    QCOMPARE(Said().size(), size_t(1));
    Search(w.get(), "zinc");
    QVERIFY(Show(w.get(), "zinc-rich primer") >= 0);
    Search(w.get(), "abaft");
    QCOMPARE(Show(w.get(), "abaft *"), -1);
  }

  // 29,679 user entries after the last shipped entry: the last of them,
  // "zzz u29678", is left out. A change that would move the entry changed
  // last in the table's order would leave it out, and give the entry left
  // out its row: it is refused with the table-full message, the editor
  // holds what was typed, and nothing changes. A change that keeps it
  // within the table is saved, and the same entry as before stays out.
  void theEntryChangedAtTheLimitIsNeverTheOneLeftOut() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteLastUserEntries(Room + 1);
    auto w = folder.Open();
    QCOMPARE(Said(), std::vector<std::string>{UserRowsLeftOutMessage(1)});
    Said().clear();
    const std::string index = Bytes(CustomIndexFile), descr = Bytes(CustomDescrFile);
    Search(w.get(), "zzz u00000");
    QVERIFY(ChangeInto(w.get(), "zzz u00000 *", "zzzz moved"));
    QCOMPARE(Said(), std::vector<std::string>{UserWriteMessage(UserWriteStatus::TableFull, false)});
    QCOMPARE(Bytes(CustomIndexFile), index);
    QCOMPARE(Bytes(CustomDescrFile), descr);
    Search(w.get(), "zzz u00000");
    QCOMPARE(w->Entries_List->Items().front(), std::string("zzz u00000 *"));
    Search(w.get(), "zzzz");
    QVERIFY(w->Entries_List->Count() == 0 || w->Entries_List->Items().front() != "zzzz moved *");

    // Within the table: saved and shown; "zzz u29678" stays out.
    Said().clear();
    Search(w.get(), "zzz u00000");
    QVERIFY(!ChangeInto(w.get(), "zzz u00000 *", "zzz u00000 moved"));
    QVERIFY(Said().empty());
    Search(w.get(), "zzz u00000 m");
    QCOMPARE(w->Entries_List->Items().front(), std::string("zzz u00000 moved *"));
    QVERIFY(Show(w.get(), "zzz u00000 moved *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("a changed text"));
    Search(w.get(), "zzz u29678");
    QVERIFY(Show(w.get(), "zzz u29678 *") < 0);
    Search(w.get(), "zzz u29677");
    QVERIFY(Show(w.get(), "zzz u29677 *") >= 0);
    QCOMPARE(w->Tables.FilledEntryRows, MaxTableEntries);
  }

  // The table is full when the window reads it; another running copy then
  // deletes entries. The editor counts the rows as the files now are: an
  // insertion that fits is saved (and shows), one that does not is refused
  // in the editor.
  void anInsertionCountsTheRowsAsTheFilesAreAfterAnotherCopyDeleted() {
    const ListeningToMessages listening;
    {
      Folder folder;
      folder.WriteLastUserEntries(Room);
      auto w = folder.Open();
      QVERIFY(Said().empty());
      QCOMPARE(w->Tables.FilledEntryRows, MaxTableEntries);
      QVERIFY(InAnotherProcess([&] { return folder.Delete(ShippedEntries + 1, "zzz u00000"); }));
      QVERIFY(!Insert(w.get(), QStringLiteral("abaft")));
      QVERIFY(Said().empty());
      Search(w.get(), "abaft");
      QVERIFY(Show(w.get(), "abaft *") >= 0);
      QCOMPARE(Shown(w.get()), QStringLiteral("a text"));
      // Full again.
      QVERIFY(Insert(w.get(), QStringLiteral("abeam")));
      QCOMPARE(Said(), std::vector<std::string>{UserTableFullMessage()});
    }
    Said().clear();
    {
      // One left out: after one deletion there the table is still full.
      Folder folder;
      folder.WriteLastUserEntries(Room + 1);
      auto w = folder.Open();
      Said().clear();
      QVERIFY(InAnotherProcess([&] { return folder.Delete(ShippedEntries + 1, "zzz u00000"); }));
      const std::string index = Bytes(CustomIndexFile);
      QVERIFY(Insert(w.get(), QStringLiteral("abaft")));
      QCOMPARE(Said(), std::vector<std::string>{UserTableFullMessage()});
      QCOMPARE(Bytes(CustomIndexFile), index);
      // After two, it fits.
      Said().clear();
      QVERIFY(InAnotherProcess([&] { return folder.Delete(ShippedEntries + 2, "zzz u00001"); }));
      QVERIFY(!Insert(w.get(), QStringLiteral("abaft")));
      QVERIFY(Said().empty());
      Search(w.get(), "abaft");
      QVERIFY(Show(w.get(), "abaft *") >= 0);
    }
  }
};

QTEST_MAIN(UserTableLimitTest)
#include "UserTableLimitTest.moc"
