// The window on the dictionary the program ships with, loaded from its
// files at start-up: typing in both languages and what a person then sees
// (screenshots under the build folder's screens/).
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "data/SearchKeys.h"

#include "tests/window/WindowFixture.h"

namespace fs = std::filesystem;

namespace {
QString Q(std::string_view cp) { return QString::fromStdString(cp1253::ToUtf8(cp)); }

using wf::Save;
}  // namespace

// Each test opens a fresh window over copies of the shipped data files, kept in one temporary
// folder that the whole case shares.
class BundledDictionaryTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

  // Clears the process-wide state an earlier window left, then makes the temporary folder current
  // before building the window, so the window finds the copied files under Data/. The window is
  // shown so that the focus and visibility checks mean something.
  std::unique_ptr<TMainLex> Open() {
    wf::ResetProcessState();
    QDir::setCurrent(dir.path());
    auto w = std::make_unique<TMainLex>();
    w->show();
    return w;
  }

 private slots:
  // QSKIP here skips the whole case when the build has not made the data files. Otherwise the
  // three files are copied into Data/ once, before any test opens a window.
  void initTestCase() {
    const fs::path shipped = NORVIKA_SHIPPED_DATA_DIR;
    if (!fs::exists(shipped / "Norvika.tbo")) QSKIP("the shipped data files are not built");
    fs::create_directories(dir.path().toStdString() + "/Data");
    for (const char* f : {"NorvikaI.tbo", "NorvikaHI.tbo", "Norvika.tbo"})
      fs::copy_file(shipped / f, dir.path().toStdString() + "/Data/" + f);
  }

  // Checks the state before any typing: a description header and entry record 1 read from the
  // files, the fixed outer width, and the picture visible. The focus may sit in the search box, or
  // nowhere when the runner has no focused window.
  void firstShowIsEmptyWithTheTitle() {
    auto w = Open();
    QVERIFY(!DescriptionHeader.empty());
    QVERIFY(w->Tables.EntryTable[1].Number != 0);
    QCOMPARE(w->OuterWidth(), 604);
    QVERIFY(w->Tolvadra_Image->isVisible());
    QVERIFY(w->Entry_Text->hasFocus() || !QApplication::focusWidget());
    Save(w.get(), "start.png");
  }

  // Types one character at a time. After each one, the list must be non-empty and hold one index
  // row per item, so a failure names the prefix that broke it.
  void typingEnglishListsAndShows() {
    auto w = Open();
    const QString word = QStringLiteral("engine room");
    for (int i = 0; i < word.size(); ++i) {
      wf::Type(w->Entry_Text, word.mid(i, 1));
      QVERIFY2(w->Entries_List->Count() > 0, qPrintable(word.left(i + 1)));
      QCOMPARE(w->EntryIndexRows().size(), size_t(w->Entries_List->Count()));
    }
    // Once the whole phrase is typed, it is an exact headword: it is shown with its Greek
    // translation, and the picture gives way to the description.
    QCOMPARE(Q(w->Entries_List->Item(0)), word);
    QCOMPARE(w->Entry_Label->text(), word);
    QCOMPARE(w->Trans_Label->text(), QStringLiteral("μηχανοστάσιο"));
    QVERIFY(w->Description_Text->Text().size() > 10);
    QVERIFY(!w->Tolvadra_Image->isVisible());
    Save(w.get(), "english-entry.png");
  }

  void typingGreekOnTheGreekLayout() {
    auto w = Open();
    w->Lang_ButtonClick();
    wf::Type(w->Entry_Text, QStringLiteral("mhxan;h"));  // Latin keys, Greek layout
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("μηχανή"));
    QVERIFY(w->Entries_List->Count() > 0);
    QVERIFY(Q(w->Entries_List->Item(0)).startsWith(QStringLiteral("μηχανή")));
    QCOMPARE(w->Entries_List->ItemIndex(), 0);  // selected, not shown: no exact match
    QVERIFY(w->Entry_Label->text().isEmpty());
    // Clearing the selection sets up the Down-key case checked next.
    w->Entries_List->SetItemIndex(-1);
    w->Entry_TextKeyDown(Qt::Key_Down);  // no row selected: Down shows row 0
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    QCOMPARE(w->Entry_Label->text(), Q(w->Entries_List->Item(0)));
    QVERIFY(!w->Trans_Label->text().isEmpty());
    QVERIFY(w->Description_Text->Text().size() > 10);
    Save(w.get(), "greek-entry.png");
  }

  // "αμπάρι" is the second Greek headword of "cargo hold", which links to
  // "κύτος φορτίου": typed exactly, it is the one shown.
  void aSecondGreekHeadwordTypedExactlyIsShown() {
    auto w = Open();
    w->Lang_ButtonClick();
    w->Entry_Text->SetText(cp1253::FromUtf8("αμπάρι"));
    QCOMPARE(Q(w->Entries_List->Item(w->Entries_List->ItemIndex())), QStringLiteral("αμπάρι"));
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("αμπάρι"));
    QCOMPARE(w->Trans_Label->text(), QStringLiteral("cargo hold"));
    QVERIFY(w->Description_Text->Text().size() > 10);
    Save(w.get(), "greek-second-headword.png");
  }

  // Skips when the distribution folder is not assembled. Otherwise it checks three things: no one
  // may write the program file but its owner may run it; the three data files and the content
  // folder lie beside it; and the folder is not taken for an installed copy.
  void theMediumHoldsAReadOnlyProgramAndItsData() {
    const fs::path medium = NORVIKA_MEDIUM_DIR;
    if (!fs::exists(medium / "Norvika")) QSKIP("the distribution folder is not assembled");
    const fs::perms p = fs::status(medium / "Norvika").permissions();
    QCOMPARE(p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    QVERIFY((p & fs::perms::owner_exec) != fs::perms::none);
    for (const char* f : {"NorvikaI.tbo", "NorvikaHI.tbo", "Norvika.tbo"}) QVERIFY(fs::is_regular_file(medium / "Data" / f));
    QVERIFY(fs::is_directory(medium / "content"));
    QVERIFY(!IsInstalledCopy(medium.string() + "/"));  // running from the medium: the install link shows
  }

  // Lists the whole English dictionary, clicks every row and counts the rows whose trimmed
  // description is blank. More than 100 rows are required, so a failed or cut-short load cannot
  // pass. After that many clicks, the previous-entries menu holds exactly 15 items.
  void everyEnglishRowShowsADescription() {
    auto w = Open();
    w->WholeLex_ButtonClick();
    const int n = w->Entries_List->Count();
    QVERIFY(n > 100);
    int empty = 0;
    for (int i = 0; i < n; ++i) {
      w->Entries_List->SetItemIndex(i);
      w->Entries_ListClick();
      if (TrimBoth(w->Description_Text->Text()).empty()) ++empty;
    }
    QCOMPARE(empty, 0);
    QCOMPARE(MenuItemsOf(w->PrevMenu).size(), 15);
  }
};

QTEST_MAIN(BundledDictionaryTest)
#include "BundledDictionaryTest.moc"
