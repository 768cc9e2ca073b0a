// A description whose RTF carries characters that Windows-1253 lacks (\uN):
// the window shows them and copies them as they are; its plain text keeps '?'.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTest>
#include <fstream>

#include "tests/window/WindowFixture.h"

class UnicodeDescriptionTest : public QObject {
  Q_OBJECT

 private slots:
  // The "water" row is pointed by hand at a description written straight into the shipped
  // description file, so the window reads these bytes through its own unscrambling and RTF display
  // rather than through anything the dictionary builder made.
  void waterShowsItsPronunciation() {
    wf::Dictionary dict;
    const int water = dict.AddEntry("water", "νερό");
    auto w = dict.Open();
    // The description as the builder ships it, after the file's header.
    std::string head = fixtures::DescriptionHeader511();
    // Padding to 511 bytes and adding "\r\n" leaves 511 + 2 = 513 bytes before the body, the value
    // stored as the row's offset below.
    head.resize(511, ' ');
    const std::string body =
        "{\\b water} /w\\u712?\\u596?\\u720?t\\u601?/ \\par " + fixtures::HexUtf8("νερό") +
        "; \\u8805? 4 \\u176?C \\u8594? \\u8730?2 \\par ";
    const std::string file = head + "\r\n" + body;
    std::string scrambled(file.size(), '\0');
    for (size_t i = 0; i < file.size(); ++i)
      scrambled[i] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(i) + 1, static_cast<unsigned char>(file[i])));
    std::ofstream(dict.Root() + "Data/Norvika.tbo", std::ios::binary) << scrambled;
    TEntryRec& e = w->Tables.EntryTable[static_cast<size_t>(water)];
    e.DescrOffset = static_cast<int32_t>(head.size() + 2);
    // DescrLength is 16 bits, so the body has to stay under 65536 bytes.
    e.DescrLength = static_cast<uint16_t>(body.size());

    wf::Type(w->Entry_Text, QStringLiteral("water"));
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("water"));
    RichTextControl* d = w->Description_Text;
    QVERIFY(d->document()->toPlainText().contains(QStringLiteral("/wˈɔːtə/")));
    QVERIFY(d->document()->toPlainText().contains(QStringLiteral("≥ 4 °C → √2")));
    QVERIFY(d->Text().find("/w???t?/") != std::string::npos);

    const int at = static_cast<int>(d->Text().find('/'));
    d->SetSelStart(at);
    // Each escape counts as one character in both texts, so the 8 characters from the first '/'
    // cover "/wˈɔːtə/" in the display too.
    d->SetSelLength(8);
    d->CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("/wˈɔːtə/"));
    // The RTF flavour on the clipboard keeps the escape itself, not its '?' fallback.
    QVERIFY(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf")).contains("\\u601?"));

    w->resize(604, 346);
    const QString dir = QStringLiteral(NORVIKA_BINARY_DIR "/screens");
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(dir + QStringLiteral("/water-pronunciation.png")));
  }
};

QTEST_MAIN(UnicodeDescriptionTest)
#include "UnicodeDescriptionTest.moc"
