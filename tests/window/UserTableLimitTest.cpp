// The table's limit on the real window, over a dictionary of the bundled
// one's size (322 entries, "zinc-rich primer" the last): user entries that
// do not fit are left out with one message per start, every shipped entry
// shows, and a new entry that would not fit is refused with a message while
// the files stay as they were.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "data/FileNames.h"
#include "data/TextFile.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/data/IndexFixtures.h"
#include "tests/window/MessageBoxWatch.h"
#include "tests/window/UserEntryCommands.h"
#include "tests/window/UserFolderDictionary.h"
#include "window/UserEntryMessages.h"

using namespace wf;
using fixtures::Num;

namespace {

constexpr int ShippedEntries = 322;
constexpr int Room = MaxTableEntries - ShippedEntries;

std::string ShippedHeadword(int n) { return n == ShippedEntries ? "zinc-rich primer" : "term " + Num(n, 3); }

class Folder : public UserFolderDictionary {
 public:
  Folder() : UserFolderDictionary(English(), Greek()) {}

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

// Inserts through the menu and the editor; whether the editor stayed open.
bool Insert(TMainLex* w, const QString& english) {
  bool stayedOpen = false;
  WhenEditorOpens([english, &stayedOpen](TInsertEntryFrm* f) {
    TypeInto(f->InsertEntry_Text, english);
    f->InsertEntry_Descr->setPlainText(QStringLiteral("a text"));
    f->InsertOk_Button->click();
    stayedOpen = f->isVisible();
  });
  w->InsertEntryItem->trigger();
  return stayedOpen;
}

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
    // Another running copy fills the table meanwhile: the editor cannot
    // know, the save finds out and changes nothing.
    folder.WriteUserEntries(Room);
    const std::string index = Bytes(CustomIndexFile), descr = Bytes(CustomDescrFile);
    QVERIFY(!Insert(w.get(), QStringLiteral("abaft")));
    QCOMPARE(Said().size(), size_t(1));
    QVERIFY(Q(Said()[0]).startsWith(QStringLiteral("Το Λήμμα δεν αποθηκεύτηκε. Δεν χωρούν άλλα νέα Λήμματα")));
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
};

QTEST_MAIN(UserTableLimitTest)
#include "UserTableLimitTest.moc"
