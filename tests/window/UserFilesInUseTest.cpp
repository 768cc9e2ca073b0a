// Another process holding the lock of the user's entries for good (a copy
// stuck on a slow file system, or anyone who may open the lock file): the
// start shows the window with the dictionary's own entries within a few
// seconds and says once that the user's entries are in use elsewhere; a
// save says the same and changes nothing; once the lock is free, the
// user's entries are there again.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <filesystem>

#include "data/FileNames.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ScreenCursor.h"
#include "tests/LockHolder.h"
#include "tests/window/UserEntryCommands.h"
#include "tests/window/UserFolderDictionary.h"
#include "tests/window/WindowFixture.h"
#include "window/InsertEntryfrmU.h"
#include "window/LockWaitCursor.h"
#include "window/UserEntryMessages.h"

namespace {

std::vector<std::string>& said = wf::Said();

using Clock = std::chrono::steady_clock;
// Far above the wait, far below a hang.
constexpr auto Sane = std::chrono::seconds(30);

class Folder : public wf::UserFolderDictionary {
 public:
  Folder() : UserFolderDictionary({{"anchor", "Holds the ship."}, {"deck", "The floor of a ship."}}, {}) {}
  UserFilePaths Paths() const { return UserFilePathsIn(Root() + "user"); }
  UserFiles Files() const {
    UserFiles f;
    ReadUserFiles(SystemUserFiles(), Paths(), f);
    return f;
  }
  bool Insert(const std::string& en, const std::string& text) const {
    std::string english, greek;
    ReadFileBytes(Root() + MainIndexFileName, english);
    ReadFileBytes(Root() + MainGreekIndexFileName, greek);
    return RewriteUserFiles(SystemUserFiles(), Paths(), [&](const UserFiles& f) {
             return InsertUserEntryOver(f, {english, greek}, en, "", text);
           }) == UserWriteStatus::Saved;
  }
};

void InsertThroughTheEditor(TMainLex* w, const std::string& english) {
  wf::WithEditor([w] { w->InsertEntryItem->trigger(); }, [&english](TInsertEntryFrm* f) {
    f->InsertEntry_Text->SetText(english);
    f->InsertEntry_Descr->setPlainText(QStringLiteral("typed"));
    f->InsertOk_Button->click();
  });
}

// Shows `text` in a real message box and saves what a person sees.
void SaveMessageBox(const std::string& text, const char* name) {
  SetMessageResponder(nullptr);
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
        wf::Save(box, name);
        box->buttons().first()->click();
      }
  });
  poll.start();
  MessageDlg(text, MsgKind::Warning, mbOk);
}

}  // namespace

class UserFilesInUseTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { wf::ListenToMessages(); }
  void cleanup() { SetMessageResponder(nullptr); }

  void theStartAndASaveEndWithinTheWaitAndTheEntriesComeBackOnceTheLockIsFree() {
    Folder folder;
    QVERIFY(folder.Insert("mine", "my own text"));
    hostile::LockHolder other(folder.Paths().LockFile());
    QVERIFY(other.Held());

    const Clock::time_point start = Clock::now();
    auto w = folder.Open();
    QVERIFY(Clock::now() - start < Sane);
    QCOMPARE(said, std::vector<std::string>{UserFilesInUseMessage()});
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
    // The dictionary's own entries are all there; the user's are not shown.
    w->Entry_Text->SetText("deck");
    QCOMPARE(w->Entries_List->Items().front(), std::string("deck"));
    QCOMPARE(ToQ(w->Description_Text->Text()).trimmed(), QStringLiteral("The floor of a ship."));
    w->Entry_Text->SetText("mine");
    for (const std::string& row : w->Entries_List->Items()) QVERIFY(row != "mine *");
    wf::Save(w.get(), "user-files-in-use.png");

    // A save says so, changes nothing, and does not wait a second time for
    // a reload.
    const UserFiles before = folder.Files();
    said.clear();
    const Clock::time_point saving = Clock::now();
    InsertThroughTheEditor(w.get(), "theirs");
    QVERIFY(Clock::now() - saving < Sane);
    QCOMPARE(said, std::vector<std::string>{UserWriteMessage(UserWriteStatus::InUse, false)});
    const UserFiles after = folder.Files();
    QCOMPARE(after.Index, before.Index);
    QCOMPARE(after.Descr, before.Descr);
    QCOMPARE(after.GreekIndex, before.GreekIndex);
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());

    // Let go, the listing of the user's entries finds them.
    other.LetGo();
    said.clear();
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Items(), std::vector<std::string>{"mine *"});
    InsertThroughTheEditor(w.get(), "theirs");
    QVERIFY(said.empty());
    w->CustomEntriesItem->trigger();
    QCOMPARE(w->Entries_List->Items(), (std::vector<std::string>{"mine *", "theirs *"}));
  }

  // A lock file this user cannot open for a lock (another user's, or no
  // plain file, as here) refuses the save with a message that names it.
  void aSaveTheLockFileRefusesNamesIt() {
    Folder folder;
    QVERIFY(folder.Insert("mine", "my own text"));
    auto w = folder.Open();
    QVERIFY(said.empty());
    const std::string lock = folder.Paths().LockFile();
    std::filesystem::remove(lock);
    QVERIFY(std::filesystem::create_directory(lock));
    const UserFiles before = folder.Files();
    InsertThroughTheEditor(w.get(), "theirs");
    QCOMPARE(said, std::vector<std::string>{UserWriteMessage(UserWriteStatus::LockFileRefused, false)});
    QVERIFY(said.front().find(cp1253::FromUtf8(lock)) != std::string::npos);
    QCOMPARE(folder.Files().Index, before.Index);
    QCOMPARE(screen::Cursor(), w->SavedScreenCursor());
  }

  // Each wait shows the busy cursor and sets back the one it found; two
  // waits told by two observers keep their own.
  void aLockWaitShowsTheBusyCursorMeanwhile() {
    const screen::CursorId was = screen::Cursor();
    const UserFolderWaitObserver outer = LockWaitCursor(), inner = LockWaitCursor();
    screen::SetCursor(screen::HandPoint);
    outer(true);
    QCOMPARE(screen::Cursor(), screen::HourGlass);
    inner(true);
    inner(false);
    QCOMPARE(screen::Cursor(), screen::HourGlass);
    outer(false);
    QCOMPARE(screen::Cursor(), screen::HandPoint);
    screen::SetCursor(was);
  }

  void theMessagesAsAPersonSeesThem() {
    SaveMessageBox(UserFilesInUseMessage(), "user-files-in-use-message.png");
    SaveMessageBox(UserEntryGoneMessage(), "user-entry-gone-message.png");
    SaveMessageBox(UserWriteMessage(UserWriteStatus::InUse, false), "user-files-in-use-save.png");
    SaveMessageBox(UserWriteMessage(UserWriteStatus::LockFileRefused, false), "user-lock-file-refused-save.png");
  }
};

QTEST_MAIN(UserFilesInUseTest)
#include "UserFilesInUseTest.moc"
