// The font configuration read ahead of the application: in the user's locale,
// and the very configuration Qt then uses for its text.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontMetrics>
#include <QtTest>
#include <clocale>
#include <cstring>

#include "platform/qt/FontConfigWarmup.h"
#include "platform/qt/UiLook.h"

class FontConfigWarmupTest : public QObject {
  Q_OBJECT
 private slots:
  void ReadAheadInTheUsersLocaleAndKeptByQt();
};

void FontConfigWarmupTest::ReadAheadInTheUsersLocaleAndKeptByQt() {
  // A program starts in the "C" locale; the application object would set the
  // environment's, and the read-ahead must already run in that one.
  qputenv("LC_ALL", "C.UTF-8");
  QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), QByteArray("C"));
  BeginFontConfigWarmup();
  QVERIFY(std::strcmp(std::setlocale(LC_ALL, nullptr), "C") != 0);
  EndFontConfigWarmup();
  EndFontConfigWarmup();  // a second wait is harmless
  FcConfig* const readAhead = FcConfigGetCurrent();
  QVERIFY(readAhead != nullptr);

  int argc = 1;
  char name[] = "FontConfigWarmupTest";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const QFontMetrics m(UiFont("Arial", 17, true));
  QVERIFY(m.horizontalAdvance(QStringLiteral("Ναυτιλιακό λεξικό")) > 0);
  QVERIFY(m.height() > 0);
  // Qt's first text found the configuration read and loaded no other.
  QCOMPARE(FcConfigGetCurrent(), readAhead);
}

QTEST_APPLESS_MAIN(FontConfigWarmupTest)
#include "FontConfigWarmupTest.moc"
