// The rich-text control shows and copies the characters a description's RTF
// carries as \uN (IPA, signs) as they are, while its text stays Windows-1253.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTextDocument>
#include <QtTest>

#include "platform/Cp1253.h"
#include "richtext/RtfReader.h"
#include "richtext/qt/RichTextControl.h"

namespace {

const std::string kWater =
    "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}"
    "\\f0\\fs24 {\\b water} /w\\u712?\\u596?\\u720?t\\u601?/ \\'ed\\'e5\\'f1\\'fc\\par "
    "p \\u8805? 1 bar \\u8594? valve; \\u8730?2; \\u-10179?\\u-8704?\\par}";

// What the control shows, paragraphs ended by LF.
const QString kShown = QStringLiteral("water /wˈɔːtə/ νερό\np ≥ 1 bar → valve; √2; 😀\n");

QString Unicode(const rtf::Document& d) {
  const std::u16string u = d.UnicodeText(0, d.text.size());
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

}  // namespace

class RichTextUnicodeTest : public QObject {
  Q_OBJECT
 private slots:
  void showsTheCharactersAndKeepsTheCodePageText() {
    RichTextControl c;
    QVERIFY(c.LoadFromStream(kWater));
    QCOMPARE(c.document()->toPlainText(), kShown);
    QCOMPARE(c.Text(), cp1253::FromUtf8("water /w???t?/ νερό\r\np ? 1 bar ? valve; ?2; ?\r\n"));
    // Positions still count the text: the character beyond 16 bits is one.
    c.SelectAll();
    QCOMPARE(c.SelLength(), static_cast<int>(c.Text().size()));
    c.SetSelStart(static_cast<int>(c.Text().rfind("; ?")) + 2);
    c.SetSelLength(1);
    QCOMPARE(c.textCursor().selectedText(), QStringLiteral("😀"));
  }

  void copiesThemRichAndPlain() {
    RichTextControl c;
    c.LoadFromStream(kWater);
    const int at = static_cast<int>(c.Text().find('/'));
    c.SetSelStart(at);
    c.SetSelLength(8);
    QCOMPARE(c.SelText(), std::string("/w???t?/"));
    c.CopyToClipboard();
    const QMimeData* m = QApplication::clipboard()->mimeData();
    QCOMPARE(m->text(), QStringLiteral("/wˈɔːtə/"));
    const QByteArray bytes = m->data(QStringLiteral("text/rtf"));
    QVERIFY(bytes.contains("\\u712?"));
    rtf::Reader reader;
    rtf::Document back;
    QCOMPARE(reader.ReadDocument(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), back),
             rtf::ReadStatus::Ok);
    QCOMPARE(Unicode(back), QStringLiteral("/wˈɔːtə/"));

    // The whole of it, line ends as LF in the plain copy.
    c.SelectAll();
    QTest::keyClick(&c, Qt::Key_C, Qt::ControlModifier);
    QString plain = kShown;
    QCOMPARE(QApplication::clipboard()->text(), plain);
    const QByteArray all = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    back.Clear();
    reader.ReadDocument(std::string_view(all.constData(), static_cast<size_t>(all.size())), back);
    QCOMPARE(Unicode(back), plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
  }

  void screenshot() {
    auto shot = [](const std::string& doc) {
      RichTextControl c;
      c.setFont(QFont("Arial", 12));
      c.resize(376, 120);
      c.LoadFromStream(doc);
      c.show();
      if (!QTest::qWaitForWindowExposed(&c)) return QImage();
      return c.grab().toImage();
    };
    const QImage shown = shot(kWater);
    QVERIFY(!shown.isNull());
    const QString dir = QStringLiteral(NORVIKA_BINARY_DIR "/screens");
    QDir().mkpath(dir);
    QVERIFY(shown.save(dir + "/unicode-water.png"));
    // The same document with question marks where the characters stand
    // looks different: the characters are drawn, not '?'.
    std::string marks;
    const std::string pair = "\\u-10179?\\u-8704?";
    for (size_t i = 0; i < kWater.size();) {
      if (kWater.compare(i, pair.size(), pair) == 0) {
        marks += '?';
        i += pair.size();
      } else if (kWater.compare(i, 2, "\\u") == 0) {
        marks += '?';
        i = kWater.find('?', i) + 1;
      } else {
        marks += kWater[i++];
      }
    }
    QVERIFY(marks.find("\\u") == std::string::npos);
    QVERIFY(shot(marks) != shown);
  }
};

QTEST_MAIN(RichTextUnicodeTest)
#include "RichTextUnicodeTest.moc"
