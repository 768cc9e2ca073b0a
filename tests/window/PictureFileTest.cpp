// The one picture check of both programs: a picture file opens only when it
// is a regular file that holds all of the picture its header promises.
#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/JpegDecoder.h"
#include "platform/qt/PictureFile.h"
#include "resources/VelmoraLogo.h"
#include "tests/DamagedPictures.h"

namespace {
std::string_view View(const QByteArray& b) { return {b.constData(), static_cast<size_t>(b.size())}; }
QByteArray Logo() { return QByteArray(reinterpret_cast<const char*>(VelmoraLogoJpeg), static_cast<qsizetype>(VelmoraLogoJpegSize)); }
}  // namespace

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

  // Every pixel as its runs draw it; the image reader would leave those no
  // run draws as whatever memory it was given.
  void aSoundRunLengthBitmapOpensAsDrawn() {
    for (const damaged::RunLengthPicture& r : damaged::SoundRunLengthPictures()) {
      const QByteArray file = r.File();
      QVERIFY2(BitmapComplete(View(file)), r.what);
      const std::string p = Path("runs.bmp");
      damaged::WriteBytes(p, file);
      const QImage image = ReadPictureFile(p, "bmp");
      QVERIFY2(image.size() == QSize(r.w, r.h), r.what);
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          QVERIFY2(image.pixelColor(x, y) == damaged::PaletteColour(r.rows[y][x] - '0'),
                   qPrintable(QStringLiteral("%1: pixel %2, %3").arg(QLatin1String(r.what)).arg(x).arg(y)));
      // What follows the end of bitmap is no part of the picture.
      QVERIFY2(BitmapComplete(View(damaged::RunLengthBitmap(r.bits, r.w, r.h, r.runs + QByteArray(3, '\x07')))), r.what);
    }
  }

  // However it is cut, a run-length bitmap stops before its end of bitmap,
  // also where its header's sizes were mended to fit the file.
  void everyCutOfARunLengthBitmapOpensNothing() {
    for (const damaged::RunLengthPicture& r : damaged::SoundRunLengthPictures())
      for (qsizetype keep = 0; keep < r.runs.size(); ++keep) {
        const QByteArray file = damaged::RunLengthBitmap(r.bits, r.w, r.h, r.runs.left(keep));
        const QString what = QStringLiteral("%1, cut to %2 bytes").arg(QLatin1String(r.what)).arg(keep);
        QVERIFY2(!BitmapComplete(View(file)), qPrintable(what));
        const std::string p = Path("cut.bmp");
        damaged::WriteBytes(p, file);
        QVERIFY2(ReadPictureFile(p, "bmp").isNull(), qPrintable(what));
      }
  }

  void aRunLengthHeaderOnTheWrongDepthOpensNothing() {
    const damaged::RunLengthPicture& eight = damaged::SoundRunLengthPictures()[0];
    QByteArray b = eight.File();
    b[28] = 4;  // 8-bit runs on a 4-bit bitmap
    QVERIFY(!BitmapComplete(View(b)));
    b[28] = 24;
    QVERIFY(!BitmapComplete(View(b)));
  }

  void aWholeJpegOpens() {
    const std::string p = Path("logo.jpg");
    damaged::WriteBytes(p, Logo());
    for (const char* kind : {"jpg", "jpeg"}) {
      const QImage image = ReadPictureFile(p, kind);
      QCOMPARE(image.size(), QSize(81, 81));
      QCOMPARE(image, DecodeJpeg(VelmoraLogoJpeg, VelmoraLogoJpegSize));
    }
  }

  void aDamagedJpegOpensNothing() {
    const QByteArray whole = Logo();
    for (const auto& [what, bytes] : damaged::DamagedJpegs(whole)) {
      QVERIFY2(DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<size_t>(bytes.size())).isNull(), what);
      const std::string p = Path("damaged.jpg");
      damaged::WriteBytes(p, bytes);
      QVERIFY2(ReadPictureFile(p, PictureKindOf("x.JPG")).isNull(), what);
    }
    // libjpeg reads to the end marker: a copy that stops anywhere short of
    // it is cut.
    for (qsizetype keep = 0; keep < whole.size(); ++keep)
      QVERIFY2(DecodeJpeg(reinterpret_cast<const unsigned char*>(whole.constData()), static_cast<size_t>(keep)).isNull(),
               qPrintable(QStringLiteral("cut to %1 of %2 bytes").arg(keep).arg(whole.size())));
  }

  // A JFIF revision libjpeg does not know is a label, not damage: the
  // picture still decodes whole.
  void anUnknownJfifRevisionStillOpens() {
    QByteArray b = Logo();
    const qsizetype jfif = b.indexOf(QByteArray("JFIF\0", 5));
    QVERIFY(jfif > 0);
    b[jfif + 5] = 2;
    QCOMPARE(DecodeJpeg(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<size_t>(b.size())),
             DecodeJpeg(VelmoraLogoJpeg, VelmoraLogoJpegSize));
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
