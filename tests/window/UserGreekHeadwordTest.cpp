// A user's Greek headword in the dictionary the program ships with, entered
// through the entry editor and found again by typing its beginning in the
// search box. The bundled English entry "keel" has Greek headwords under κ
// ("καρίνα", its first Greek line) and τ ("τρόπιδα"), so a new headword that
// sorts after "τρόπιδα" is written with "keel" as its anchor.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "data/SearchKeys.h"
#include "tests/window/WindowFixture.h"
#include "window/InsertEntryfrmU.h"

namespace fs = std::filesystem;

namespace {
QString Q(std::string_view cp) { return QString::fromStdString(cp1253::ToUtf8(cp)); }

QStringList Rows(const TMainLex& w) {
  QStringList rows;
  for (int i = 0; i < w.Entries_List->Count(); ++i) rows << Q(w.Entries_List->Item(i));
  return rows;
}
}  // namespace

class UserGreekHeadwordTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  std::string root;

  // The shipped data and letter tables, and a user-entries folder named by
  // the settings file, so that the commands never ask for one.
  std::unique_ptr<TMainLex> Open() {
    wf::ResetProcessState();
    QDir::setCurrent(dir.path());
    auto w = std::make_unique<TMainLex>();
    SettingsFile = root + "Norvika.ini";
    std::ofstream(SettingsFile, std::ios::binary) << root << "user\r\n";
    SetCustomPaths(root + "user");
    w->show();
    return w;
  }

  static void Insert(TMainLex& w, const QString& english, const QString& greek) {
    QTimer::singleShot(0, [english, greek] {
      auto* f = qobject_cast<TInsertEntryFrm*>(QApplication::activeModalWidget());
      QVERIFY(f);
      // Typed through the editor's own layouts: Latin keys give Greek letters
      // in the Greek field.
      f->InsertEntry_Text->setText(english);
      f->InsertEntry_Trans->setText(greek);
      f->InsertEntry_Descr->setPlainText(QStringLiteral("Plate along the keel."));
      f->InsertOk_Button->click();
      if (f->isVisible()) f->InsertCancel_Button->click();  // never leave the test hanging
    });
    w.InsertEntryItem->trigger();
  }

 private slots:
  void initTestCase() {
    const fs::path shipped = NORVIKA_SHIPPED_DATA_DIR;
    if (!fs::exists(shipped / "Norvika.tbo")) QSKIP("the shipped data files are not built");
    root = dir.path().toStdString() + "/";
    fs::create_directories(root + "Data");
    fs::create_directories(root + "user");
    for (const char* f : {"NorvikaI.tbo", "NorvikaHI.tbo", "Norvika.tbo"}) fs::copy_file(shipped / f, root + "Data/" + f);
  }

  void aHeadwordAnchoredAtAnEntryWithSeveralGreekLinesIsFoundByTyping() {
    auto w = Open();
    // The fixture's premise: "keel" has its first Greek line under κ and the
    // one that the new headword follows under τ.
    const GreekRowVector& G = w->Tables.GreekTable;
    int karina = 0, tropida = 0;
    for (int r = 1; G[r].Number != 0; ++r) {
      if (Q(G[r].Headword) == QStringLiteral("καρίνα")) karina = r;
      if (Q(G[r].Headword) == QStringLiteral("τρόπιδα")) tropida = r;
    }
    QVERIFY(karina && tropida);
    QCOMPARE(G[karina].Number, G[tropida].Number);

    Insert(*w, QStringLiteral("keel plate"), QStringLiteral("τρόπιδα ελάσματος"));
    w->Lang_ButtonClick();
    QVERIFY(w->IsGreekMode());
    const QString typed = QStringLiteral("trop");  // Latin keys, Greek layout
    for (int i = 1; i <= typed.size(); ++i) wf::Type(w->Entry_Text, typed.mid(i - 1, 1));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("τροπ"));
    QVERIFY2(Rows(*w).contains(QStringLiteral("τρόπιδα ελάσματος *")), qPrintable(Rows(*w).join(", ")));
    for (const QString& row : Rows(*w))
      QVERIFY2(row.startsWith(QStringLiteral("τρόπ")), qPrintable(row));
    // The row shows the user's entry.
    const int at = static_cast<int>(Rows(*w).indexOf(QStringLiteral("τρόπιδα ελάσματος *")));
    w->Entries_List->SetItemIndex(at);
    w->Entries_ListClick();
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("τρόπιδα ελάσματος"));
    QCOMPARE(Q(w->Trans_Label->Caption()), QStringLiteral("keel plate"));
    wf::Save(w.get(), "user-greek-headword.png");
    // Typed whole, it is the row shown.
    w->Entry_Text->SetText("");
    wf::Type(w->Entry_Text, QStringLiteral("tr;opida el;asmatow"));
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("τρόπιδα ελάσματος"));
    QCOMPARE(Rows(*w).value(0), QStringLiteral("τρόπιδα ελάσματος *"));
    QCOMPARE(Q(w->Entry_Label->Caption()), QStringLiteral("τρόπιδα ελάσματος"));
  }
};

QTEST_MAIN(UserGreekHeadwordTest)
#include "UserGreekHeadwordTest.moc"
