// The window's pictures are drawn at build time: every one the window shows
// is there, pixel for pixel what the drawing gives, and the picture
// functions hand it out.
#include <QTest>

#include "resources/Artwork.h"
#include "resources/BakedPictures.h"

class BakedPicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void everyPictureIsBakedAsDrawn() {
    for (const art::Picture& p : art::WindowPictures()) {
      const art::BakedPicture* b = art::FindBakedPicture(p);
      QVERIFY(b != nullptr);
      const QImage baked(reinterpret_cast<const uchar*>(b->pixels), p.w, p.h, p.w * 4,
                         QImage::Format_ARGB32_Premultiplied);
      QCOMPARE(baked, art::DrawPicture(p).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QCOMPARE(art::FindBakedPicture({art::Picture::Kind::Glyph, art::Glyph::Copy, 5, 5}), nullptr);
  }

  void theFunctionsGiveThemAndDrawOtherSizes() {
    const art::Picture flag{art::Picture::Kind::BritishFlag, art::Glyph::Prev, 43, 33};
    QCOMPARE(art::BritishFlag(43, 33).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             art::DrawPicture(flag));
    const QPixmap odd = art::GlyphPixmap(art::Glyph::Copy, 40, 40);
    QCOMPARE(odd.size(), QSize(40, 40));
    QCOMPARE(odd.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             art::DrawPicture({art::Picture::Kind::Glyph, art::Glyph::Copy, 40, 40}));
  }
};

QTEST_MAIN(BakedPicturesTest)
#include "BakedPicturesTest.moc"
