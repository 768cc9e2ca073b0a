// Damaged user files as the window meets them: lines out of order and two
// addition lines of one entry show whole, and the next save writes them as
// they show; a commit record in the way is named so the user can remove
// it; temporary files a crash left go at the start.
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "data/FileNames.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/data/IndexFixtures.h"
#include "tests/window/MessageBoxWatch.h"
#include "tests/window/UserEntryCommands.h"
#include "tests/window/UserFolderDictionary.h"

using namespace wf;

namespace {

class Folder : public UserFolderDictionary {
 public:
  Folder()
      : UserFolderDictionary({{"anchor", "Holds the ship."},
                              {"bay", "Water and land."},
                              {"cable", "A thick rope."},
                              {"deck", "The floor of a ship."}},
                             {{1, "άγκυρα"}, {3, "καλώδιο"}, {4, "κατάστρωμα"}, {2, "κόλπος"}}) {}

  std::string User(const char* name) const { return Root() + "user/" + name; }

  // User index lines in the order given, each with its text (plain RTF).
  void WriteUser(const std::vector<std::pair<std::string, std::string>>& lines) const {
    std::vector<std::string> index;
    std::string descr;
    for (const auto& [line, text] : lines) {
      std::string l = line;
      l.replace(90, 13, fixtures::Num(static_cast<long>(descr.size()) + 1, 8) +
                            fixtures::Num(static_cast<long>(text.size()), 5));
      index.push_back(l);
      descr += ScrambleUserText(text, false);
    }
    std::ofstream(User(CustomIndexFileName), std::ios::binary) << fixtures::UserFile(index);
    std::ofstream(User(CustomDescrFileName), std::ios::binary) << descr;
  }
};

std::string Bytes(const std::string& path) {
  std::string b;
  ReadFileBytes(path, b);
  return b;
}

// How the files in `folder` hold together; Damaged when they cannot be read.
UserSetCheck CheckFilesIn(const std::string& folder) {
  UserFiles f;
  if (ReadUserFiles(SystemUserFiles(), UserFilePathsIn(folder), f) != UserWriteStatus::Saved)
    return UserSetCheck::Damaged;
  return CheckUserFiles(f);
}

}  // namespace

// Each case makes its own program folder and answers the program's
// messages while it runs.
class UserFilesRepairTest : public QObject {
  Q_OBJECT

 private slots:
  void twoAdditionLinesShowBothAndAChangeSavesTheOneText() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUser({{fixtures::UserAddition(2, 0, 0), UserTextRtf("First part.", true)},
                       {fixtures::UserAddition(2, 0, 0), UserTextRtf("Second part.", true)}});
    auto w = folder.Open();
    QVERIFY(Said().empty());
    Search(w.get(), "bay");
    QVERIFY(Show(w.get(), "bay") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("Water and land. \nΣυμπλήρωση δική σας: \nFirst part. \nSecond part."));
    Save(w.get(), "user-two-addition-lines.png");
    // The editor holds both; what is saved is the one text the user typed.
    QString inEditor;
    WhenEditorOpens([&inEditor](TInsertEntryFrm* f) {
      inEditor = f->InsertEntry_Descr->toPlainText();
      f->InsertEntry_Descr->setPlainText(QStringLiteral("One part."));
      f->InsertOk_Button->click();
    });
    w->ModifyEntryItem->trigger();
    QCOMPARE(inEditor, QStringLiteral("First part.\nSecond part."));
    QVERIFY(Said().empty());
    Search(w.get(), "bay");
    QVERIFY(Show(w.get(), "bay") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("Water and land. \nΣυμπλήρωση δική σας: \nOne part."));
    QCOMPARE(CheckFilesIn(folder.Root() + "user"), UserSetCheck::Sound);
  }

  void linesOutOfOrderAllShowAndTheNextSaveKeepsThem() {
    const ListeningToMessages listening;
    Folder folder;
    // The writer keeps them after entries 1, 3 and 4 in that order; the
    // first two swapped, the loader once showed the first line alone.
    folder.WriteUser({{fixtures::UserEntry(3, 6, "cable tier", 0, 0), UserTextRtf("Where it lies.", false)},
                       {fixtures::UserEntry(1, 5, "anchor chain", 0, 0), UserTextRtf("Holds the anchor.", false)},
                       {fixtures::UserEntry(4, 7, "deck house", 0, 0), UserTextRtf("On the deck.", false)}});
    auto w = folder.Open();
    QVERIFY(Said().empty());
    w->CustomEntriesItem->trigger();
    const std::vector<std::string> listed{"anchor chain *", "cable tier *", "deck house *"};
    QCOMPARE(w->Entries_List->Items(), listed);
    QVERIFY(Show(w.get(), "anchor chain *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("Holds the anchor."));
    // A new entry is saved, shows, and the files are written in order.
    WhenEditorOpens([](TInsertEntryFrm* f) {
      TypeInto(f->InsertEntry_Text, QStringLiteral("bay head"));
      f->InsertEntry_Descr->setPlainText(QStringLiteral("The end of a bay."));
      f->InsertOk_Button->click();
    });
    w->InsertEntryItem->trigger();
    QVERIFY(Said().empty());
    w->CustomEntriesItem->trigger();
    const std::vector<std::string> now{"anchor chain *", "bay head *", "cable tier *", "deck house *"};
    QCOMPARE(w->Entries_List->Items(), now);
    QVERIFY(Show(w.get(), "cable tier *") >= 0);
    QCOMPARE(Shown(w.get()), QStringLiteral("Where it lies."));
    QCOMPARE(CheckFilesIn(folder.Root() + "user"), UserSetCheck::Sound);
  }

  void aTrailingEmptyLineIsHealedByTheNextSave() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUser({{fixtures::UserEntry(1, 5, "anchor chain", 0, 0), UserTextRtf("Holds the anchor.", false)}});
    std::ofstream(folder.User(CustomIndexFileName), std::ios::binary | std::ios::app) << "\r\n";
    auto w = folder.Open();
    w->CustomEntriesItem->trigger();
    QVERIFY(Show(w.get(), "anchor chain *") >= 0);
    WhenEditorOpens([](TInsertEntryFrm* f) {
      TypeInto(f->InsertEntry_Text, QStringLiteral("bay head"));
      f->InsertEntry_Descr->setPlainText(QStringLiteral("text"));
      f->InsertOk_Button->click();
    });
    w->InsertEntryItem->trigger();
    QVERIFY(Said().empty());  // saved: no message
    const std::string index = Bytes(folder.User(CustomIndexFileName));
    QVERIFY(index.find("\r\n\r\n") == std::string::npos);
    w->CustomEntriesItem->trigger();
    const std::vector<std::string> now{"anchor chain *", "bay head *"};
    QCOMPARE(w->Entries_List->Items(), now);
  }

  void aRecordThatMustStayNamesTheFileToRemove() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUser({{fixtures::UserEntry(1, 5, "anchor chain", 0, 0), UserTextRtf("Holds the anchor.", false)}});
    const std::string record = folder.User("tempok.tbo");
    // Too large to be read, and a temporary file beside it that it may
    // stand for: the entries are not shown, and the message says what to do.
    std::ofstream(record, std::ios::binary) << std::string(5000, 'x');
    std::ofstream(folder.User(TempDescrFileName), std::ios::binary) << "texts";
    {
      // The real message box, as the user sees it at the start.
      SetMessageResponder(nullptr);
      std::unique_ptr<TMainLex> w;
      const QStringList boxes = BoxesShownWhile([&] { w = folder.Open(); }, "user-commit-record-in-the-way.png");
      QCOMPARE(boxes.size(), 1);
      QVERIFY(boxes[0].startsWith(QStringLiteral("Τα αρχεία των Λημμάτων σας δεν μπόρεσαν να διαβαστούν")));
      QVERIFY(boxes[0].contains(QStringLiteral("διαγράψτε το αρχείο «") + QString::fromStdString(record) + "»"));
      w->CustomEntriesItem->trigger();
      QCOMPARE(w->Entries_List->Count(), 0);
      ListenToMessages();
    }
    // Removed as told, the entries show as they were.
    std::filesystem::remove(record);
    Said().clear();
    auto w = folder.Open();
    QVERIFY(Said().empty());
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Count(), 1);
    QVERIFY(!std::filesystem::exists(folder.User(TempDescrFileName)));
  }

  void aRecordWithNothingToPutInPlaceGoesAtTheStart() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUser({{fixtures::UserEntry(1, 5, "anchor chain", 0, 0), UserTextRtf("Holds the anchor.", false)}});
    const std::string record = folder.User("tempok.tbo");
    std::ofstream(record, std::ios::binary) << std::string(5000, 'x');
    auto w = folder.Open();
    QVERIFY(Said().empty());
    QVERIFY(!std::filesystem::exists(record));
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Count(), 1);
  }

  void temporaryFilesLeftByACrashGoAtTheStart() {
    const ListeningToMessages listening;
    Folder folder;
    folder.WriteUser({{fixtures::UserEntry(1, 5, "anchor chain", 0, 0), UserTextRtf("Holds the anchor.", false)}});
    for (const char* name : {TempIndexFileName, TempGreekIndexFileName, TempDescrFileName})
      std::ofstream(folder.User(name), std::ios::binary) << "left by a crash";
    auto w = folder.Open();
    QVERIFY(Said().empty());
    for (const char* name : {TempIndexFileName, TempGreekIndexFileName, TempDescrFileName})
      QVERIFY2(!std::filesystem::exists(folder.User(name)), name);
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Count(), 1);
  }
};

QTEST_MAIN(UserFilesRepairTest)
#include "UserFilesRepairTest.moc"
