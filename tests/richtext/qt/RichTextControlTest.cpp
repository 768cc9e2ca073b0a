/*
 * Drives RichTextControl through loading RTF, plain text and files, its byte-counted selection,
 * the formats it gives the shown QTextDocument, the table of a printed entry, saving, copying,
 * printing and screenshots. Text() and every selection position count the bytes RtfPlainText gives
 * for the same stream, so many checks compare against that, while the QTextDocument holds what is
 * displayed. Most tests start from the fixtures' shown ship description, and pictures and the PDF
 * go to a screens folder under the build directory.
 */
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QtTest>

#include "platform/qt/QtText.h"
#include "richtext/RtfPlainText.h"
#include "richtext/qt/RichTextControl.h"
#include "tests/richtext/RtfFixtures.h"

using fixtures::W;

namespace {

// The first fragment of the shown document whose text contains `needle`.
QTextCharFormat FormatOf(const QTextDocument& d, const QString& needle) {
  // Walks every block and fragment in order and stops at the first match; a needle found nowhere
  // gives a default format, so the checks on it then fail.
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().text().contains(needle)) return it.fragment().charFormat();
  return {};
}

QString ScreensDir() {
  // Made on each call; mkpath also succeeds when the folder already exists.
  const QString dir = QStringLiteral(NORVIKA_BINARY_DIR "/screens");
  QDir().mkpath(dir);
  return dir;
}

}  // namespace

// One private slot per test; QtTest runs them in declaration order, and each builds its own
// controls.
class RichTextControlTest : public QObject {
  Q_OBJECT
 private slots:
  void LoadsTheShownDescription();
  void FallsBackToPlainText();
  void PlainTextModeAndClear();
  void SelectionCountsTextPositions();
  void SelectionChangedOncePerChange();
  void ShowsFontsSizesStylesAndColours();
  void ShowsTheAdditionHeading();
  void PrintedEntryShowsATable();
  void SaveRtfRoundTrips();
  void CopiesRichAndPlainText();
  void PrintsToPdf();
  void LoadsFiles();
  void OddDocumentsKeepPositionsConsistent();
  void Screenshots();
};

void RichTextControlTest::LoadsTheShownDescription() {
  RichTextControl c;
  const std::string doc = fixtures::ShownDocument(fixtures::ShipDescription());
  QVERIFY(c.LoadFromStream(doc));
  QVERIFY(c.LoadedAsRtf());
  QCOMPARE(c.Text(), RtfPlainText(doc));
  // Paragraph ends appear as CR LF in Text().
  QCOMPARE(c.Text(), W("Ναυτιλία είναι η τέχνη της πλεύσης των πλοίων (navigation). \r\nΒλέπε {Σχήμα 2}.\r\n\r\n"));
  QVERIFY(c.isReadOnly());
}

void RichTextControlTest::FallsBackToPlainText() {
  RichTextControl c;
  // A stream that begins like RTF but is not gives false, its bytes become the text unchanged, and
  // its CR LF splits the display into two blocks.
  const std::string broken = "{\\rt" + fixtures::HexUtf8("Ω") + "\r\nsecond line";
  QVERIFY(!c.LoadFromStream(broken));
  QCOMPARE(c.Text(), std::string("{\\rt\\'D9\r\nsecond line"));
  QCOMPARE(c.document()->blockCount(), 2);
  QCOMPARE(c.document()->begin().text(), QStringLiteral("{\\rt\\'D9"));
}

// In plain-text mode even valid RTF is refused as RTF and shown as its raw characters; leaving the
// mode loads it as RTF again.
void RichTextControlTest::PlainTextModeAndClear() {
  RichTextControl c;
  QVERIFY(!c.PlainTextMode());
  c.SetPlainTextMode(true);
  QVERIFY(c.PlainTextMode());
  QVERIFY(!c.LoadFromStream("{\\rtf1 a\\par b}"));
  QCOMPARE(c.Text(), std::string("{\\rtf1 a\\par b}"));
  c.SetPlainTextMode(false);
  QVERIFY(c.LoadFromStream("{\\rtf1 a\\par b}"));
  QCOMPARE(c.Text(), std::string("a\r\nb"));
  // Clear empties both the text and the display and puts the start at 0.
  c.Clear();
  QCOMPARE(c.Text(), std::string());
  QCOMPARE(c.document()->toPlainText(), QString());
  QCOMPARE(c.SelStart(), 0);
}

void RichTextControlTest::SelectionCountsTextPositions() {
  RichTextControl c;
  c.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription()));
  const std::string text = c.Text();
  // Every start and length gives the same bytes as the text itself.
  const std::size_t fig = text.find(W("{Σχήμα"));
  struct Sel {
    int start, length;
  } sels[] = {{0, 5}, {int(fig), 9}, {int(fig) + 1, 5}, {60, 10}, {0, int(text.size())}, {int(text.size()) - 4, 4}};
  for (const Sel& s : sels) {
    c.SetSelStart(s.start);
    QCOMPARE(c.SelLength(), 0);
    QCOMPARE(c.SelStart(), s.start);
    c.SetSelLength(s.length);
    QCOMPARE(c.SelStart(), s.start);
    QCOMPARE(c.SelLength(), s.length);
    // SelText cuts the same bytes from the text, so start and length count bytes of Text(), not
    // displayed characters.
    QCOMPARE(c.SelText(), text.substr(s.start, s.length));
  }
  c.SetSelStart(int(fig) + 1);
  c.SetSelLength(5);
  QCOMPARE(c.SelText(), W("Σχήμα"));
  QCOMPARE(c.textCursor().selectedText(), QStringLiteral("Σχήμα"));
  // What follows the selection, as the figure lookup reads it.
  QCOMPARE(c.Text().substr(c.SelStart() + c.SelLength(), 3), std::string(" 2}"));
  // Inside a CR LF the position falls back to the CR.
  const std::size_t br = text.find("\r\n");
  // Position br + 1 is the LF, which has no displayed position of its own, so the start moves back
  // to br.
  c.SetSelStart(int(br) + 1);
  QCOMPARE(c.SelStart(), int(br));
  c.SelectAll();
  QCOMPARE(c.SelStart(), 0);
  QCOMPARE(c.SelLength(), int(text.size()));
  // A start beyond the end is clamped to the text's length.
  c.SetSelStart(100000);
  QCOMPARE(c.SelStart(), int(text.size()));
  c.SetSelStart(10);
  // A negative length turns into a selection ending at the old start: from 10 with -4 the start
  // becomes 6 and the length 4.
  c.SetSelLength(-4);
  QCOMPARE(c.SelStart(), 6);
  QCOMPARE(c.SelLength(), 4);
}

void RichTextControlTest::SelectionChangedOncePerChange() {
  RichTextControl c;
  c.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription()));
  // The spy counts only emissions from here on; the load above does not count.
  QSignalSpy spy(&c, &RichTextControl::SelectionChanged);
  c.SetSelStart(3);
  QCOMPARE(spy.count(), 1);
  c.SetSelLength(4);
  QCOMPARE(spy.count(), 2);
  // Setting the same length again changes nothing and emits nothing.
  c.SetSelLength(4);
  QCOMPARE(spy.count(), 2);
  // Shift+Right from the keyboard extends the selection by one and emits once, just as the setters
  // do.
  QTest::keyClick(&c, Qt::Key_Right, Qt::ShiftModifier);
  QCOMPARE(spy.count(), 3);
  QCOMPARE(c.SelLength(), 5);
}

void RichTextControlTest::ShowsFontsSizesStylesAndColours() {
  RichTextControl c;
  const std::string body = "{\\b bold}{\\i it}{\\ul un}{\\cf3 red}{\\f2\\fs32 mono}{\\super 2}{\\f60 tah}";
  c.LoadFromStream(fixtures::ShownDocument(body));
  const QTextDocument& d = *c.document();
  const QTextCharFormat bold = FormatOf(d, "bold");
  QCOMPARE(bold.fontWeight(), int(QFont::Bold));
  // \fs counts half points, so 20 is 10 points and the \fs32 below is 16.
  QCOMPARE(bold.fontPointSize(), 10.0);  // \fs20 of the header
  QCOMPARE(QFontInfo(bold.font()).family(), QStringLiteral("Liberation Sans"));
  QVERIFY(FormatOf(d, "it").fontItalic());
  QVERIFY(FormatOf(d, "un").fontUnderline());
  QCOMPARE(FormatOf(d, "red").foreground().color(), QColor(128, 0, 0));
  const QTextCharFormat mono = FormatOf(d, "mono");
  QCOMPARE(mono.fontPointSize(), 16.0);
  QCOMPARE(QFontInfo(mono.font()).family(), QStringLiteral("Liberation Mono"));
  QCOMPARE(FormatOf(d, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
  QVERIFY(QFontInfo(FormatOf(d, "tah").font()).family().contains("DejaVu"));
}

void RichTextControlTest::ShowsTheAdditionHeading() {
  RichTextControl c;
  const std::string add = fixtures::UserAddition("Δική μου σημείωση");
  c.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription(), &add));
  // The heading above a user's addition is italic and underlined, while the user's own words are
  // neither and are 11 points.
  const QTextCharFormat heading = FormatOf(*c.document(), QStringLiteral("Συμπλήρωση δική σας:"));
  QVERIFY(heading.fontItalic());
  QVERIFY(heading.fontUnderline());
  const QTextCharFormat mine = FormatOf(*c.document(), QStringLiteral("Δική μου"));
  QVERIFY(!mine.fontItalic());
  QVERIFY(!mine.fontUnderline());
  QCOMPARE(mine.fontPointSize(), 11.0);
  const std::string text = c.Text();
  const std::size_t mark = text.find(W("Συμπλήρωση δική σας:"));
  QVERIFY(mark != std::string::npos);
  // The heading is 20 single-byte characters; the three bytes after it are skipped, and what
  // remains is the user's text and two paragraph ends.
  QCOMPARE(text.substr(mark + 20 + 2 + 1), W("Δική μου σημείωση \r\n\r\n"));
}

void RichTextControlTest::PrintedEntryShowsATable() {
  RichTextControl shown;
  shown.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription()));
  RichTextControl print;
  const std::string doc =
      fixtures::PrintedEntryDocument(shown.SaveRtf(), fixtures::kCopyrightLine, "navigation", "ναυσιπλοΐα");
  QVERIFY(print.LoadFromStream(doc));
  int tables = 0, rows = 0;
  // Only tables among the root frame's direct children are counted, and each must have two
  // columns.
  for (QTextFrame* f : print.document()->rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) {
      ++tables;
      rows += t->rows();
      QCOMPARE(t->columns(), 2);
      QCOMPARE(t->format().columnWidthConstraints().at(0).rawValue(), 80.0);  // 1200 twips
    }
  // The rows of all counted tables add up to three.
  QCOMPARE(rows, 3);
  QVERIFY(tables >= 1);
  // The copyright line and its two empty paragraphs stand above the table.
  QAbstractTextDocumentLayout* layout = print.document()->documentLayout();
  const QRectF first = layout->blockBoundingRect(print.document()->begin());
  QTextBlock label = print.document()->begin();
  while (label.isValid() && !label.text().startsWith(QStringLiteral("Λήμμα"))) label = label.next();
  QVERIFY(label.isValid());
  QVERIFY(layout->blockBoundingRect(label).top() >= first.top() + 3 * first.height() - 1);
  // Even with a table the text matches RtfPlainText, and selecting all returns it unchanged.
  QCOMPARE(print.Text(), RtfPlainText(doc));
  print.SelectAll();
  QCOMPARE(print.SelText(), print.Text());
}

void RichTextControlTest::SaveRtfRoundTrips() {
  RichTextControl c;
  const std::string add = fixtures::UserAddition("Σημείωση");
  c.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription(), &add));
  const std::string saved = c.SaveRtf();
  // The saved header, a font with the Greek character set, the base size and a colour table that
  // begins with an empty entry.
  QVERIFY(saved.rfind("{\\rtf1\\ansi\\ansicpg1253\\deff0", 0) == 0);
  QVERIFY(saved.find("\\fcharset161") != std::string::npos);
  QVERIFY(saved.find("\\fs20") != std::string::npos);
  QVERIFY(saved.find("{\\colortbl ;") != std::string::npos);
  RichTextControl back;
  QVERIFY(back.LoadFromStream(saved));
  // Reading the saved stream back gives the same Text().
  QCOMPARE(back.Text(), c.Text());
  // A plain-text document is written in the control's own font.
  RichTextControl plain;
  // Arial 11 becomes the font table entry and \fs22, 11 points in half points.
  plain.setFont(QFont("Arial", 11));
  plain.LoadFromStream("no rtf here");
  const std::string p = plain.SaveRtf();
  QVERIFY(p.find("\\fcharset161 Arial;") != std::string::npos);
  QVERIFY(p.find("\\fs22") != std::string::npos);
}

void RichTextControlTest::CopiesRichAndPlainText() {
  RichTextControl c;
  c.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription()));
  // With an empty selection the copy leaves the clipboard as it was.
  c.SetSelStart(0);
  c.SetSelLength(0);
  QApplication::clipboard()->setText("before");
  c.CopyToClipboard();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
  c.SelectAll();
  c.CopyToClipboard();
  const QMimeData* m = QApplication::clipboard()->mimeData();
  // A full copy puts both RTF and plain text on the clipboard; the RTF reduces to the same Text(),
  // and the plain text is the same with CR LF turned into LF.
  QVERIFY(m->hasFormat("text/rtf"));
  const QByteArray rtfBytes = m->data("text/rtf");
  QCOMPARE(RtfPlainText(std::string_view(rtfBytes.constData(), rtfBytes.size())), c.Text());
  QString expected = ToQ(c.Text());
  expected.replace("\r\n", "\n");
  QCOMPARE(m->text(), expected);
  // The control's own copy (Ctrl+C) gives the same.
  c.SetSelStart(0);
  // Eight bytes from 0 are the first word, copied by the key binding in the same way.
  c.SetSelLength(8);
  QTest::keyClick(&c, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Ναυτιλία"));
  QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
}

void RichTextControlTest::PrintsToPdf() {
  // The PDF's text is read through the pdftotext tool, so the test is skipped where it is missing.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
  QTemporaryDir dir;
  RichTextControl shown;
  shown.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription()));
  RichTextControl print;
  print.LoadFromStream(
      fixtures::PrintedEntryDocument(shown.SaveRtf(), fixtures::kCopyrightLine, "navigation", "ναυσιπλοΐα"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.filePath("entry.pdf");
  printer.setOutputFileName(pdf);
  // Print takes the printer and a document name, which the printer keeps, and returns whether the
  // output was written.
  QVERIFY(print.Print(printer, "Vovorav: navigation"));
  QCOMPARE(printer.docName(), QStringLiteral("Vovorav: navigation"));
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  // Waits up to 30 seconds for the tool; the patterns allow any whitespace between a label and its
  // value as the layout lays them out.
  QVERIFY(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  QVERIFY2(text.contains("Λεξικό Ναυτιλιακών Όρων"), qPrintable(text));
  QVERIFY2(text.contains(QRegularExpression("Λήμμα:\\s+navigation")), qPrintable(text));
  QVERIFY2(text.contains(QRegularExpression("Απόδοση:\\s+ναυσιπλοΐα")), qPrintable(text));
  QVERIFY2(text.contains(QRegularExpression("Περιγραφή:\\s+Ναυτιλία είναι")), qPrintable(text));
  // QFile::copy does not overwrite, so a file left by an earlier run counts too.
  QVERIFY(QFile::copy(pdf, ScreensDir() + "/printed-entry.pdf") || QFile::exists(ScreensDir() + "/printed-entry.pdf"));
  // A printer that cannot write its output reports it.
  QPrinter bad;
  bad.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the PDF cannot be written and Print must return false.
  bad.setOutputFileName(dir.filePath("no/such/folder/x.pdf"));
  QVERIFY(!print.Print(bad, "x"));
}

void RichTextControlTest::LoadsFiles() {
  QTemporaryDir dir;
  const QString path = dir.filePath("copyright.rtf");
  // \qc centres the paragraph, checked below as the first block's alignment.
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}\\qc " +
                          fixtures::HexUtf8("Πνευματικά δικαιώματα") + "\\par}";
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(rtf.data(), qint64(rtf.size()));
  f.close();
  RichTextControl c;
  QVERIFY(c.LoadFromFile(path));
  QVERIFY(c.LoadedAsRtf());
  QCOMPARE(c.Text(), W("Πνευματικά δικαιώματα\r\n"));
  QCOMPARE(c.document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
  // A missing file returns false and leaves the loaded text in place.
  QVERIFY(!c.LoadFromFile(dir.filePath("missing.rtf")));
  QCOMPARE(c.Text(), W("Πνευματικά δικαιώματα\r\n"));
  // No regular file, or one larger than a content text may be: refused at
  // once, and what is shown stays.
  const QString fifo = dir.filePath("fifo.rtf"), zero = dir.filePath("zero.rtf");
  // mkfifo returns 0 on success; the link makes a path to /dev/zero, a file with no end, and the
  // temporary directory itself is the third refused path.
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QVERIFY(QFile::link("/dev/zero", zero));
  for (const QString& refused : {fifo, zero, dir.path()}) QVERIFY2(!c.LoadFromFile(refused), qPrintable(refused));
  // The second argument is a size limit in bytes: one byte under the file's size is refused, its
  // exact size is accepted.
  QVERIFY(!c.LoadFromFile(path, rtf.size() - 1));
  QCOMPARE(c.Text(), W("Πνευματικά δικαιώματα\r\n"));
  QVERIFY(c.LoadFromFile(path, rtf.size()));
}

void RichTextControlTest::OddDocumentsKeepPositionsConsistent() {
  // Rows and cells out of order, unclosed groups, 600 nested groups, a long font name, a zero
  // size, a colour outside the table and a dangling \' escape; the last string is built with
  // length 24 so its NUL byte stays in, which also ends it inside an escape before the closing
  // brace.
  const std::string docs[] = {
      "{\\rtf1 \\cell\\cell\\row\\row}",
      "{\\rtf1\\intbl a\\par b\\cellx10\\cellx5 c\\cell\\trowd d",
      "{\\rtf1\\trowd\\cellx100\\intbl x\\cell\\row\\trowd\\cellx100\\cellx200\\intbl y\\cell z\\cell\\row}",
      "{\\rtf1 a\\line\\line b\\par\\par\\tab}",
      "{\\rtf1 x\\line}",
      "{\\rtf1 " + std::string(600, '{') + "deep}",
      "{\\rtf1{\\fonttbl{\\f0 " + std::string(300, 'N') + ";}}\\f0\\fs0\\cf99 text\\'",
      std::string("{\\rtf1 a\0\\'00\\'0d\\'0a\\'0a}", 24),
  };
  for (const std::string& doc : docs) {
    RichTextControl c;
    c.LoadFromStream(doc);
    // For each one the control's text must match RtfPlainText, however the display lays it out.
    QCOMPARE(c.Text(), RtfPlainText(doc));
    c.SelectAll();
    QCOMPARE(c.SelStart(), 0);
    QCOMPARE(c.SelText(), c.Text());
    // Every position including the end: the start may only move back, by at most 3 bytes.
    for (int p = 0; p <= int(c.Text().size()); ++p) {
      c.SetSelStart(p);
      QVERIFY(c.SelStart() <= p);
      // Only a break the display has no character for moves it back: a CR LF,
      // or a cell's TAB with its row's CR LF.
      QVERIFY(p - c.SelStart() <= 3);
      const int back = c.SelStart();
      // Setting the returned start again must keep it, so no position moves twice.
      c.SetSelStart(back);
      QCOMPARE(c.SelStart(), back);
    }
    // The plain text of the saved RTF is the same text.
    QCOMPARE(RtfPlainText(c.SaveRtf()), c.Text());
    // Overlapping four-byte selections every three bytes: each one's RTF reduces to exactly its
    // selected bytes.
    for (int p = 0; p < int(c.Text().size()); p += 3) {
      c.SetSelStart(p);
      c.SetSelLength(4);
      QCOMPARE(RtfPlainText(c.SelectionRtf()), c.SelText());
    }
  }
}

void RichTextControlTest::Screenshots() {
  struct Shot {
    const char* file;
    std::string doc;
    QSize size;
  };
  // The printed entry needs the shown description's saved RTF, as in PrintedEntryShowsATable.
  RichTextControl shown;
  shown.LoadFromStream(fixtures::ShownDocument(fixtures::ShipDescription()));
  const std::string add = fixtures::UserAddition("Δική μου σημείωση για το πλοίο\r\nκαι δεύτερη γραμμή.");
  // A real entry of the sample dictionary's source, with subscripts and colour.
  std::string sample;
  {
    QFile src(QStringLiteral(NORVIKA_SOURCE_DIR "/utils/Docs/OLO2.tbo"));
    QVERIFY(src.open(QIODevice::ReadOnly));
    // Splitting on LF leaves a CR on each line, which trimmed() removes below.
    const QList<QByteArray> lines = src.readAll().split('\n');
    QByteArray entry;
    for (const QByteArray& l : lines)
      if (l.startsWith("{\\b fixed CO2 system}")) entry = l.trimmed();
    QVERIFY(!entry.isEmpty());
    // Wrapped as in SampleSourceTest, with two paragraph ends added.
    sample = "{" + lines[0].trimmed().toStdString() + "\r\n" + entry.toStdString() + " \\par \\par}\r\n";
  }
  const Shot shots[] = {
      {"sample-entry.png", sample, {376, 201}},
      {"description.png", fixtures::ShownDocument(fixtures::ShipDescription()), {376, 201}},
      {"addition.png", fixtures::ShownDocument(fixtures::ShipDescription(), &add), {376, 201}},
      {"printed-entry.png",
       fixtures::PrintedEntryDocument(shown.SaveRtf(), fixtures::kCopyrightLine, "navigation", "ναυσιπλοΐα"),
       {760, 260}},
  };
  for (const Shot& s : shots) {
    RichTextControl c;
    c.setFont(QFont("Arial", 12));
    c.resize(s.size);
    c.LoadFromStream(s.doc);
    c.show();
    // The window must be exposed before grab() reads its pixels.
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    const QImage img = c.grab().toImage();
    QVERIFY(img.save(ScreensDir() + "/" + s.file));
    // Something was drawn: dark text pixels on the light page.
    int dark = 0;
    // Counts pixels whose grey value is under 100 of 255; more than 200 of them means text was
    // drawn.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 100;
    QVERIFY(dark > 200);
  }
}

// QTEST_MAIN supplies main, which creates the QApplication that the clipboard and widgets need.
QTEST_MAIN(RichTextControlTest)
#include "RichTextControlTest.moc"
