// Printing an entry through the main window into a PDF file: what the page
// says (pdftotext), the print job's title (pdfinfo) and how the page looks
// (pdftoppm, under the build folder's screens/).
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "window/DummyfrmU.h"

#include "tests/window/WindowFixture.h"

namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TDummyFrm> dummy;
  std::unique_ptr<wf::Dictionary> dict;
  QTemporaryDir out;
  int anchor = 0, noGreek = 0, longOne = 0, mine = 0;
  int asked = 0;
  bool accept = true;

  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    anchor = dict->AddEntry("anchor", "", "A heavy hook that holds the ship.");
    dict->AddGreek(anchor, "άγκυρα");
    noGreek = dict->AddEntry("bollard", "δέστρα", "A post on the quay.");
    std::string many;
    for (int i = 0; i < 1500; ++i) many += "λέξη ";
    longOne = dict->AddEntry("long entry", "", "START " + many + "FINISH");
    mine = dict->AddEntry("my rope", "", "Δικό μου σχοινί.", 'C');
    auto w = dict->Open();
    asked = 0;
    accept = true;
    w->ExecutePrintDialog = [this](QPrintDialog* d) {
      ++asked;
      QPrinter* p = d->printer();
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setOutputFileName(Pdf());
      return accept;
    };
    QFile::remove(Pdf());
    return w;
  }
  QString Pdf() const { return out.path() + QStringLiteral("/entry.pdf"); }

  void Show(TMainLex& w, const char* headword) {
    w.Entry_Text->SetText("");
    wf::Type(w.Entry_Text, QString::fromUtf8(headword));
    QVERIFY(!w.Entry_Label->text().isEmpty());
  }
  QString PrintedText() {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf(), QStringLiteral("-")}).simplified();
  }

 private slots:
  void initTestCase() {
    dummy = std::make_unique<TDummyFrm>();
    DummyFrm = dummy.get();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
  }
  void cleanupTestCase() { DummyFrm = nullptr; }

  void noSelectedRowOpensNoDialog() {
    auto w = Open();
    w->Print_ButtonClick();
    QCOMPARE(asked, 0);
    QVERIFY(!QFile::exists(Pdf()));
  }

  void aCancelledDialogPrintsNothing() {
    auto w = Open();
    Show(*w, "anchor");
    accept = false;
    w->Print_Button->click();
    QCOMPARE(asked, 1);
    QVERIFY(!QFile::exists(Pdf()));
  }

  void englishEntryPrintsHeadingTableAndDescription() {
    auto w = Open();
    Show(*w, "anchor");
    w->Print_Button->click();
    QCOMPARE(asked, 1);
    QVERIFY(QFile::exists(Pdf()));
    const QString text = PrintedText();
    QVERIFY2(text.contains(QStringLiteral("Copyright © Εκδόσεις Velmora")), qPrintable(text));
    const QRegularExpression order(QStringLiteral(
        "Λήμμα: anchor.*Απόδοση: άγκυρα.*Περιγραφή:.*A heavy hook that holds the ship\\."));
    QVERIFY2(order.match(text).hasMatch(), qPrintable(text));
    const QString info = Run(QStringLiteral("pdfinfo"), {Pdf()});
    QVERIFY2(info.contains(QStringLiteral("Vovorav: anchor")), qPrintable(info));

    // How the page looks.
    const QString png = QStringLiteral(NORVIKA_BINARY_DIR "/screens/printed-entry");
    QDir().mkpath(QStringLiteral(NORVIKA_BINARY_DIR "/screens"));
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                     QStringLiteral("-singlefile"), Pdf(), png});
    QVERIFY(QFile::exists(png + QStringLiteral(".png")));
  }

  void greekModeSwapsTheCellsButTheTitleStaysEnglish() {
    auto w = Open();
    w->Lang_ButtonClick();
    w->Entry_Text->SetText(wf::W("άγκυρα"));
    QVERIFY(!w->Entry_Label->text().isEmpty());
    w->Print_Button->click();
    const QString text = PrintedText();
    QVERIFY2(QRegularExpression(QStringLiteral("Λήμμα: άγκυρα.*Απόδοση: anchor")).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(Run(QStringLiteral("pdfinfo"), {Pdf()}).contains(QStringLiteral("Vovorav: anchor")));
  }

  void noGreekLinkLeavesTheTranslationEmpty() {
    auto w = Open();
    Show(*w, "bollard");
    QCOMPARE(w->Trans_Label->text(), QStringLiteral("δέστρα"));  // shown from the translation texts
    w->Print_Button->click();
    const QString text = PrintedText();
    QVERIFY2(text.contains(QStringLiteral("Λήμμα: bollard Απόδοση: Περιγραφή:")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("δέστρα")));
  }

  void aUserEntryPrintsWithoutItsMark() {
    auto w = Open();
    Show(*w, "my rope");
    w->Print_Button->click();
    const QString text = PrintedText();
    QVERIFY2(text.contains(QStringLiteral("Λήμμα: my rope Απόδοση:")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Δικό μου σχοινί.")));
  }

  void aLongDescriptionIsCut() {
    auto w = Open();
    Show(*w, "long entry");
    QVERIFY(w->Description_Text->SaveRtf().size() > 20000);
    w->Print_Button->click();
    const QString text = PrintedText();
    QVERIFY(text.contains(QStringLiteral("START λέξη")));
    QVERIFY(!text.contains(QStringLiteral("FINISH")));
  }
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
