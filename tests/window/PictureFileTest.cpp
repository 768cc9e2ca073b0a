// The one picture check of both programs: a picture file opens only when it
// is a regular file that holds all of the picture its header promises.
#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/PictureFile.h"
#include "tests/DamagedPictures.h"

class PictureFileTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp;
  std::string Path(const char* name) const { return tmp.path().toStdString() + "/" + name; }

 private slots:
  void aWholeBitmapOpens() {
    const std::string p = Path("whole.bmp");
    damaged::WriteBytes(p, damaged::WholeBitmap(40, 30));
    const QImage image = ReadPictureFile(p, "bmp");
    QCOMPARE(image.size(), QSize(40, 30));
    QCOMPARE(image.pixelColor(0, 15), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 0), QColor(0x20, 0x60, 0xA0));
    // Written bottom-up or top-down, 1 to 32 bits a pixel: whole is whole.
    for (QImage::Format f : {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB32, QImage::Format_ARGB32}) {
      QImage src = QImage(17, 9, QImage::Format_RGB32);
      src.fill(Qt::red);
      QByteArray bytes;
      QBuffer b(&bytes);
      b.open(QIODevice::WriteOnly);
      QVERIFY(src.convertToFormat(f).save(&b, "BMP"));
      QVERIFY2(BitmapComplete(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))),
               qPrintable(QString::number(f)));
      QVERIFY(!BitmapComplete(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()) - 1)));
    }
  }

  void aDamagedPictureOpensNothing() {
    int n = 0;
    for (const damaged::Case& c : damaged::Cases()) {
      const std::string p = Path(("damaged" + std::to_string(++n) + ".bmp").c_str());
      c.make(p);
      QVERIFY2(ReadPictureFile(p, "bmp").isNull(), c.what);
      QVERIFY2(ReadPictureFile(p, PictureKindOf("x.BMP")).isNull(), c.what);
    }
    QVERIFY(ReadPictureFile(Path("missing.bmp"), "bmp").isNull());
  }

  void aFileTooLargeForAPictureOpensNothing() {
    const std::string p = Path("huge.bmp");
    damaged::WriteBytes(p, damaged::WholeBitmap());
    std::filesystem::resize_file(p, MaxPictureFileBytes + 1);  // sparse: costs no disk
    QVERIFY(ReadPictureFile(p, "bmp").isNull());
  }

  void kindsByExtension() {
    QCOMPARE(PictureKindOf("content/velm1.bmp"), std::string("bmp"));
    QCOMPARE(PictureKindOf("content/Menu1C.BMP"), std::string("bmp"));
    QCOMPARE(PictureKindOf("content.d/picture"), std::string());
    QCOMPARE(PictureKindOf("picture"), std::string());
  }
};

QTEST_MAIN(PictureFileTest)
#include "PictureFileTest.moc"
