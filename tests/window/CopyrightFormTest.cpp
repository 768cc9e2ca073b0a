// The copyright box: its controls, its text reloaded at every activation,
// its two links, its logo and the decoding of damaged JPEG pictures, and the
// way the copyright link shows it.
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/qt/JpegDecoder.h"
#include "resources/VelmoraLogo.h"
#include "tests/window/ShellFixture.h"
#include "tests/window/WindowFixture.h"
#include "window/CopyrightFormU.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, then writes the bytes as given.
void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ShippedCopyright() { return ReadFile(std::string(NORVIKA_SOURCE_DIR) + "/content/copyright.rtf"); }

// One Greek paragraph of RTF in code page 1253, with the text put in through fixtures::HexUtf8.
std::string Rtf(std::string_view utf8) {
  return "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 " + fixtures::HexUtf8(utf8) + "\\par}";
}

// The needle is converted to code page 1253 before the search, since that is what Text() is
// compared in.
bool Has(const RichTextControl* c, std::string_view utf8) {
  return c->Text().find(cp1253::FromUtf8(utf8)) != std::string::npos;
}

// Copies the logo bytes embedded in the program.
std::vector<unsigned char> Logo() { return {VelmoraLogoJpeg, VelmoraLogoJpeg + VelmoraLogoJpegSize}; }

// A program folder of its own, made current.
struct Folder {
  QTemporaryDir dir;
  std::string root = dir.path().toStdString() + "/";
  Folder() { QDir::setCurrent(dir.path()); }
};

}  // namespace

class CopyrightFormTest : public QObject {
  Q_OBJECT

 private slots:
  void boxHasItsControls() {
    Folder folder;
    WriteFile(folder.root + CopyrightTextFile, ShippedCopyright());
    TCopyrightForm box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), QSize(255, 288));
    QCOMPARE(box.windowTitle(), QStringLiteral("Norvika"));
    QCOMPARE(box.Label1->text(), QStringLiteral("Έκδ.: 1.0"));
    QVERIFY(box.Label1->font().bold());
    QCOMPARE(box.SiteLabel->text(), QString::fromLatin1(PublisherSite));
    QCOMPARE(box.MailLabel->text(), QString::fromLatin1(PublisherMail));
    for (const QLabel* link : {static_cast<QLabel*>(box.SiteLabel), static_cast<QLabel*>(box.MailLabel)}) {
      QVERIFY(link->font().underline());
      QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
      QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
      QVERIFY(link->x() >= box.Image1->x() + box.Image1->width());
      QVERIFY(link->x() + link->width() <= box.width());
    }
    QVERIFY(box.Label1->y() < box.SiteLabel->y() && box.SiteLabel->y() < box.MailLabel->y());
    QCOMPARE(box.Image1->geometry(), QRect(8, 8, 81, 81));
    QCOMPARE(box.Image1->pixmap().size(), QSize(81, 81));
    const QImage shown = box.Image1->pixmap().toImage();
    // A fully transparent corner and an opaque centre show that the logo is drawn with its white
    // paper cut away.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);      // the paper lets the box through
    QCOMPARE(qAlpha(shown.pixel(40, 40)), 255);  // the logo itself does not
    QCOMPARE(box.CopyrightRTF->size(), QSize(241, 161));
    QVERIFY(box.CopyrightRTF->y() >= box.Image1->y() + box.Image1->height());
    QVERIFY(box.CopyrightRTF->isReadOnly());
    QCOMPARE(box.CopyrightRTF->focusPolicy(), Qt::NoFocus);
    QCOMPARE(box.CopyrightRTF->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(box.BitBtn1->size(), QSize(113, 25));
    // The left and right margins may differ by one pixel when the spare width is odd.
    const int left = box.BitBtn1->x(), right = box.width() - left - box.BitBtn1->width();
    QVERIFY(std::abs(left - right) <= 1);  // centred
    QVERIFY(box.BitBtn1->y() + box.BitBtn1->height() <= box.height());
    QVERIFY(box.BitBtn1->y() >= box.CopyrightRTF->y() + box.CopyrightRTF->height());
    QVERIFY(box.BitBtn1->isDefault());
    box.FormActivate();
    QVERIFY(Has(box.CopyrightRTF, "Εκδόσεις Velmora"));
    QVERIFY(Has(box.CopyrightRTF, "Copyright © 2026"));
    // Saves a screenshot only when the environment asks for one.
    if (qEnvironmentVariableIsSet("NORVIKA_SCREENSHOT_DIR"))
      box.grab().save(qEnvironmentVariable("NORVIKA_SCREENSHOT_DIR") + QStringLiteral("/copyright-box.png"));
  }

  // The instance the entry point makes has its controls only once shown,
  // and shown it is the same box as one made by the copyright link.
  void startUpInstanceMakesItsControlsWhenShown() {
    // The start-up constructor leaves the controls unmade until the box is first shown. Once
    // shown, the box must match an ordinary one in size, window flags and the geometry of every
    // child.
    Folder folder;
    WriteFile(folder.root + CopyrightTextFile, ShippedCopyright());
    TCopyrightForm late{StartupInstance{}};
    QCOMPARE(late.objectName(), QStringLiteral("CopyrightForm"));
    QVERIFY(late.CopyrightRTF == nullptr);
    late.show();
    QVERIFY(QTest::qWaitForWindowExposed(&late));
    QVERIFY(late.CopyrightRTF != nullptr);
    QCOMPARE(late.windowTitle(), QStringLiteral("Norvika"));
    TCopyrightForm box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(late.size(), box.size());
    QCOMPARE(late.windowFlags(), box.windowFlags());
    QCOMPARE(wf::ChildGeometries(&late), wf::ChildGeometries(&box));
  }

  void okEnterAndEscapeCloseWithCancel_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Escape") << 2;
  }
  // A zero timer runs once ShowModal's own event loop has started. All three ways close the box
  // with mrCancel.
  void okEnterAndEscapeCloseWithCancel() {
    QFETCH(int, how);
    Folder folder;
    TCopyrightForm box;
    QTimer::singleShot(0, &box, [&box, how] {
      if (how == 0) box.BitBtn1->click();
      if (how == 1) QTest::keyClick(&box, Qt::Key_Return);
      if (how == 2) QTest::keyClick(&box, Qt::Key_Escape);
    });
    QCOMPARE(box.ShowModal(), int(mrCancel));
  }

  void textIsReloadedAtEveryActivation() {
    Folder folder;
    TCopyrightForm box;
    // No text yet: the first activation leaves the control empty.
    box.FormActivate();
    QCOMPARE(box.CopyrightRTF->Text(), std::string());

    WriteFile(folder.root + CopyrightTextFile, Rtf("Πρώτο κείμενο"));
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(Has(box.CopyrightRTF, "Πρώτο κείμενο"));

    // Away to another window and back: the text is read again, from its top.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    std::string longText;
    // Sixty lines give the scroll bar some range. Scrolling to the bottom first makes the final
    // value of 0 show that the reload goes back to the top.
    for (int i = 0; i < 60; ++i) longText += "Γραμμή " + std::to_string(i) + "\\par ";
    WriteFile(folder.root + CopyrightTextFile,
              "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 " + fixtures::HexUtf8("Δεύτερο κείμενο") +
                  "\\par " + longText + "}");
    box.CopyrightRTF->verticalScrollBar()->setValue(box.CopyrightRTF->verticalScrollBar()->maximum());
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(Has(box.CopyrightRTF, "Δεύτερο κείμενο"));
    QVERIFY(!Has(box.CopyrightRTF, "Πρώτο"));
    QCOMPARE(box.CopyrightRTF->verticalScrollBar()->value(), 0);

    // The file gone: the text stays as it was.
    fs::remove(folder.root + CopyrightTextFile);
    box.FormActivate();
    QVERIFY(Has(box.CopyrightRTF, "Δεύτερο κείμενο"));
  }

  void linksOpenSiteAndMail() {
    Folder folder;
    // The fake desktop records each URL and the object that asked. The site opens as an http URL
    // whose host is the site, and the mail opens as a mailto URL.
    sf::FakeDesktop desktop;
    TCopyrightForm box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.SiteLabel, Qt::LeftButton);
    QTest::mouseClick(box.MailLabel, Qt::LeftButton);
    QCOMPARE(desktop.opener.urls.size(), size_t{2});
    QCOMPARE(desktop.opener.urls[0], QUrl(QString::fromLatin1(PublisherSiteUrl)));
    QCOMPARE(desktop.opener.urls[0].scheme(), QStringLiteral("http"));
    QCOMPARE(desktop.opener.urls[0].host(), QString::fromLatin1(PublisherSite));
    QCOMPARE(desktop.opener.urls[1], QUrl(QStringLiteral("mailto:") + QString::fromLatin1(PublisherMail)));
    QCOMPARE(desktop.opener.askers, (std::vector<QObject*>{&box, &box}));
  }

  // Refused at once by the desktop, or by its own opener a moment after the
  // click: the same message either way.
  void linksSayWhenNothingOpensThem_data() {
    QTest::addColumn<bool>("site");
    QTest::addColumn<bool>("later");
    QTest::addColumn<QString>("message");
    const QString browser = QStringLiteral("Δεν είναι δυνατή η εκκίνηση του προγράμματος περιήγησης στο διαδίκτυο");
    const QString mail = QStringLiteral("Δεν είναι δυνατή η εκκίνηση του προγράμματος διαχείρισης αλληλογραφίας");
    QTest::newRow("site") << true << false << browser;
    QTest::newRow("mail") << false << false << mail;
    QTest::newRow("site, the opener fails") << true << true << browser;
    QTest::newRow("mail, the opener fails") << false << true << mail;
  }
  // Without later, the fake desktop refuses at once. With later, no fake is made and the xdg-open
  // script found first on PATH exits with 3, so the failure arrives after the click. PATH is
  // restored before the checks so a failing check cannot keep it changed.
  void linksSayWhenNothingOpensThem() {
    QFETCH(bool, site);
    QFETCH(bool, later);
    QFETCH(QString, message);
    Folder folder;
    std::optional<sf::FakeDesktop> desktop;
    if (!later) {
      desktop.emplace();
      desktop->opener.accepts = false;
    }
    const std::string opener = folder.root + "bin/xdg-open";
    WriteFile(opener, "#!/bin/sh\nexit 3\n");
    fs::permissions(opener, fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(QString::fromStdString(folder.root + "bin")));
    TCopyrightForm box;
    const sf::Box seen = sf::WatchBox([&] { site ? box.SiteLabelClick() : box.MailLabelClick(); },
                                      [&] { return sf::OpenerAnswered(&box); });
    qputenv("PATH", path);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.caption, QStringLiteral("Πρόβλημα"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
  }

  // Decodes the embedded logo and checks its colours: a near-white corner and a dark blue disc.
  void logoIsAJpegOfTheBoxSize() {
    const std::vector<unsigned char> logo = Logo();
    QVERIFY(logo.size() > 4);
    QCOMPARE(int(logo[0]), 0xFF);
    QCOMPARE(int(logo[1]), 0xD8);  // start of image
    const QImage image = DecodeJpeg(logo.data(), logo.size());
    QCOMPARE(image.size(), QSize(81, 81));
    // White paper at the corner, the dark blue disc beside the letter.
    const QColor corner = image.pixelColor(0, 0), disc = image.pixelColor(12, 40);
    QVERIFY(corner.red() > 240 && corner.green() > 240 && corner.blue() > 240);
    QVERIFY(disc.blue() > disc.red() + 40 && disc.red() < 60);
  }

  // Each row is a damaged or foreign input: empty, cut short at several points, missing its start
  // marker, not a JPEG, an impossible or zero frame size, or a scrambled scan.
  void damagedJpegGivesNoPictureAndNoCrash_data() {
    QTest::addColumn<QByteArray>("bytes");
    const std::vector<unsigned char> logo = Logo();
    const QByteArray whole(reinterpret_cast<const char*>(logo.data()), static_cast<qsizetype>(logo.size()));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start marker only") << whole.left(2);
    QTest::newRow("cut in the header") << whole.left(120);
    QByteArray noStart = whole;
    noStart[1] = 0x00;
    QTest::newRow("no start marker") << noStart;
    QTest::newRow("not a JPEG") << QByteArray("BM this is a bitmap header, not a JPEG at all");
    QByteArray huge = whole;
    // The frame header's height and width (SOF0: FF C0, length, precision, height, width).
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(sof > 0);
    // Height and width both set to their largest values.
    huge[sof + 5] = char(0xFF);
    huge[sof + 6] = char(0xFF);
    huge[sof + 7] = char(0xFF);
    huge[sof + 8] = char(0xFF);
    QTest::newRow("absurd size") << huge;
    QByteArray zero = whole;
    zero[sof + 5] = 0;
    zero[sof + 6] = 0;
    QTest::newRow("zero height") << zero;
    QTest::newRow("cut in the scan") << whole.left(whole.size() / 2);
    QByteArray scrambled = whole;
    // Changes every seventh byte from the middle onward, stopping two bytes short of the end so
    // the final two bytes stay whole.
    for (qsizetype i = whole.size() / 2; i < whole.size() - 2; i += 7) scrambled[i] = char(scrambled[i] ^ 0x5A);
    QTest::newRow("scrambled scan") << scrambled;
  }
  // Each row must decode to a null image, without crashing.
  void damagedJpegGivesNoPictureAndNoCrash() {
    QFETCH(QByteArray, bytes);
    const QImage image = DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    QVERIFY(image.isNull());
  }

  void copyrightLinkShowsANewBoxAndGivesTheSearchBoxItsFocus_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Escape") << 2;
  }
  // The mouse click runs the modal box and returns only after it has closed. The timer runs inside
  // that loop: it finds the box, records whether it has no parent and whether it shows the text,
  // then closes it. Afterwards no box may remain, and the search box must have the focus back with
  // its text selected. QTRY waits for the application focus, which may arrive a little later.
  void copyrightLinkShowsANewBoxAndGivesTheSearchBoxItsFocus() {
    QFETCH(int, how);
    wf::Dictionary dict;
    WriteFile(dict.Root() + CopyrightTextFile, ShippedCopyright());
    auto w = dict.Open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    wf::Type(w->Entry_Text, QStringLiteral("freight"));
    w->Lang_Button->setFocus();
    bool sawText = false, noOwner = false;
    QTimer::singleShot(50, w.get(), [&] {
      auto* box = qobject_cast<TCopyrightForm*>(QApplication::activeModalWidget());
      if (!box) return;
      noOwner = box->parent() == nullptr;
      sawText = Has(box->CopyrightRTF, "Εκδόσεις Velmora");
      if (how == 0) box->BitBtn1->click();
      if (how == 1) QTest::keyClick(box, Qt::Key_Return);
      if (how == 2) QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(w->CopyrightLabel, Qt::LeftButton);
    QVERIFY(noOwner);
    QVERIFY(sawText);
    for (QWidget* t : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<TCopyrightForm*>(t));  // freed
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Entry_Text));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Entry_Text));
    QCOMPARE(w->Entry_Text->selectedText(), QStringLiteral("freight"));
  }
};

QTEST_MAIN(CopyrightFormTest)
#include "CopyrightFormTest.moc"
