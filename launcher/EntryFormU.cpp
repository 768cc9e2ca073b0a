/*
 * The presentation window: a column of up to ten title pictures, and for the selected title its
 * rich text and its cover. The constructor builds every widget, most of them hidden. At the first
 * show, FormShow takes the dictionary folder from the first program argument, reads every content
 * file once into MenuPics, PresTexts and PresPics, and calls VelmoraShow to lay the window out and
 * select title 1. VelmMenu then swaps the selection using each menu image's Tag and the global
 * CurrentTitle. SetProgramArguments must run before the window is shown, because FormShow reads
 * ParamStr(1).
 */
#include "launcher/EntryFormU.h"

#include <sys/stat.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "data/TextFile.h"
#include "launcher/LauncherArtwork.h"
#include "platform/Cp1253.h"
#include "platform/qt/ApplicationTerminate.h"
#include "platform/qt/PictureFile.h"
#include "platform/qt/UiLook.h"
#include "richtext/ContentTextLimit.h"
#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"

// Shared with VelmMenu, which compares against it to skip reloading the title already shown.
int CurrentTitle = 0;
TEntryForm* EntryForm = nullptr;

namespace {
// Index 0 is the program name, as in argv; it is filled by SetProgramArguments.
std::vector<std::string> programArguments;

// The text area opens from its middle: 47 steps of 3 pixels to each side.
constexpr int OpeningSteps = 47;

// stat follows links, so a link to a regular file counts; directories and missing paths give
// false.
bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A picture of a content file, its kind told by the name's extension; a
// file that is no such picture, or a cut-off bitmap, gives none.
QPixmap LoadPicture(const std::string& path) {
  const QImage image = ReadPictureFile(path, PictureKindOf(path));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

std::vector<std::string> LoadLines(const std::string& path) {
  std::vector<std::string> lines;
  // Cleared on failure, so a failed read never shows whatever it left behind; that title then has
  // an empty text.
  if (!ReadTextLines(path, lines, MaxContentTextBytes)) lines.clear();
  return lines;
}

// The caption is written in UTF-8 here and passed through cp1253::FromUtf8 before SetCaption; only
// the position is set, and the size is left to the label.
CaptionLabel* MakeLabel(QWidget* parent, const char* name, const char* captionUtf8, int left, int top) {
  auto* l = new CaptionLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->SetCaption(cp1253::FromUtf8(captionUtf8));
  l->move(left, top);
  return l;
}
}  // namespace

void SetProgramArguments(int argc, char** argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty string, so positions still line up with ParamStr(i).
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  SetProgramArguments(std::move(args));
}

void SetProgramArguments(std::vector<std::string> args) { programArguments = std::move(args); }

std::string ParamStr(int i) {
  // A negative index or one past the end gives an empty string; ParamStr(0) is the program name.
  if (i < 0 || static_cast<size_t>(i) >= programArguments.size()) return {};
  return programArguments[static_cast<size_t>(i)];
}

// An empty folder never shows the link; for example, a start without arguments gives ParamStr(1)
// == "" and the link stays hidden.
bool ShowsUninstallLink(const std::string& appDir) { return !appDir.empty() && IsInstalledCopy(appDir); }

std::string ContentFileName(const char* prefix, int n, const char* suffix) {
  // For example ("content/menu", 3, "c.bmp") gives "content/menu3c.bmp"; the names are relative,
  // so they resolve against the working directory.
  return std::string(prefix) + std::to_string(n) + suffix;
}

TEntryForm::TEntryForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EntryForm"));
  setWindowTitle(QStringLiteral("Εκδόσεις Velmora"));
  // A fixed border without border icons: the close button is the way out.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(750, 495);
  setFont(UiFont("MS Sans Serif", 11));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));  // the active window border's colour
  setPalette(pal);
  setAutoFillBackground(true);

  EntryImage = new ImageControl(this);
  EntryImage->setObjectName(QStringLiteral("EntryImage"));
  // The background is stretched over the whole window.
  EntryImage->setGeometry(0, 0, 749, 496);
  EntryImage->SetStretch(true);
  EntryImage->SetPicture(QPixmap::fromImage(launcherart::Background()));

  PresImage = new ImageControl(this);
  PresImage->setObjectName(QStringLiteral("PresImage"));
  PresImage->setGeometry(444, 84, 249, 333);

  VelmImage1 = new ImageControl(this);
  VelmImage1->setObjectName(QStringLiteral("VelmImage1"));
  VelmImage1->setGeometry(4, 6, 333, 57);
  VelmImage1->SetPicture(launcherart::Banner(333, 57));
  VelmImage1->setToolTip(QStringLiteral("Παρουσίαση Εκδόσεων Velmora"));

  VelmTitle = new CaptionLabel(this);
  VelmTitle->setObjectName(QStringLiteral("VelmTitle"));
  VelmTitle->SetAutoSize(false);
  VelmTitle->setGeometry(4, 88, 201, 16);
  VelmTitle->setFont(UiFont("MS Sans Serif", 13, true));
  VelmTitle->setAlignment(Qt::AlignCenter);
  // Opaque, unlike a plain caption, so the navy band is painted behind the white title.
  VelmTitle->setAttribute(Qt::WA_TranslucentBackground, false);
  VelmTitle->setAttribute(Qt::WA_NoSystemBackground, false);
  VelmTitle->setAutoFillBackground(true);
  QPalette band = VelmTitle->palette();
  band.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
  band.setColor(QPalette::WindowText, Qt::white);
  VelmTitle->setPalette(band);
  VelmTitle->hide();

  // Tag = n is the only way VelmMenu learns which title was clicked; the image is also stored at
  // MenuImage[n], and it stays hidden until VelmoraShow.
  auto makeMenuImage = [this](int n, int top, int height) {
    auto* m = new ImageControl(this);
    m->setObjectName(QStringLiteral("MenuImage%1").arg(n));
    m->setGeometry(4, top, 201, height);
    m->Tag = n;
    m->setCursor(Qt::PointingHandCursor);
    m->hide();
    connect(m, &ImageControl::Click, this, [this](ImageControl* s) { VelmMenu(s); });
    MenuImage[static_cast<size_t>(n)] = m;
  };
  // Titles 1 to 7 step 36 pixels and are 37 high, so neighbours overlap by one pixel: n = 7 sits
  // at 104 + 216 = 320. Titles 8 to 10 continue the column further down.
  for (int n = 1; n <= 7; ++n) makeMenuImage(n, 104 + 36 * (n - 1), 37);

  VovoravLabel = MakeLabel(this, "VovoravLabel", "Στοιχεία Λεξικού", 356, 404);
  VovoravLabel->SetAutoSize(false);
  VovoravLabel->resize(157, 25);
  {
    QFont f = UiFont("Tahoma", 15, true);
    f.setItalic(true);
    f.setUnderline(true);
    VovoravLabel->setFont(f);
    QPalette p = VovoravLabel->palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    VovoravLabel->setPalette(p);
  }
  VovoravLabel->setCursor(Qt::PointingHandCursor);
  VovoravLabel->hide();
  connect(VovoravLabel, &CaptionLabel::Click, this, [this] { VovoravLabelClick(); });

  EntryLineImage = new ImageControl(this);
  EntryLineImage->setObjectName(QStringLiteral("EntryLineImage"));
  EntryLineImage->setGeometry(0, 64, 753, 2);
  EntryLineImage->SetStretch(true);
  EntryLineImage->SetPicture(launcherart::Line(753, 2));

  InstallImage = new ImageControl(this);
  InstallImage->setObjectName(QStringLiteral("InstallImage"));
  InstallImage->setGeometry(224, 437, 18, 18);
  // Sized by its picture, which UninstallIcon draws 18 pixels square.
  InstallImage->SetAutoSize(true);
  InstallImage->SetPicture(launcherart::UninstallIcon(18));
  InstallImage->setCursor(Qt::PointingHandCursor);
  // Only ApplyLinkRule shows it, together with UninstallLabel.
  InstallImage->hide();
  connect(InstallImage, &ImageControl::Click, this, [this] { InstallImageClick(); });

  // Title 8 at 356 continues the column after 7 at 320; being created later, it also draws above
  // earlier siblings where they overlap.
  makeMenuImage(8, 356, 37);

  InstallLabel = MakeLabel(this, "InstallLabel", "Εγκατάσταση στον σκληρό δίσκο", 248, 420);
  InstallLabel->setCursor(Qt::PointingHandCursor);
  InstallLabel->hide();
  connect(InstallLabel, &CaptionLabel::Click, this, [this] { InstallLabelClick(); });

  UninstallLabel = MakeLabel(this, "UninstallLabel", "Απεγκατάσταση από τον σκληρό δίσκο", 248, 439);
  UninstallLabel->setCursor(Qt::PointingHandCursor);
  UninstallLabel->hide();
  connect(UninstallLabel, &CaptionLabel::Click, this, [this] { UninstallLabelClick(); });

  // Title 10 is made taller (49) than the others; 9 at 392 and 10 at 428 close the column.
  makeMenuImage(10, 428, 49);
  makeMenuImage(9, 392, 37);

  EntryClose_Button = new QPushButton(QIcon(launcherart::CloseGlyph()), QStringLiteral("Κλείσιμο"), this);
  EntryClose_Button->setObjectName(QStringLiteral("EntryClose_Button"));
  EntryClose_Button->setGeometry(540, 439, 161, 25);
  connect(EntryClose_Button, &QPushButton::clicked, this, [this] { EntryClose_ButtonClick(); });

  PresRTF = new RichTextControl(this);
  PresRTF->setObjectName(QStringLiteral("PresRTF"));
  PresRTF->setGeometry(244, 120, 216, 357);
  {
    QPalette p = PresRTF->palette();
    p.setColor(QPalette::Base, ColorFromString("$00FFEAD6"));
    PresRTF->setPalette(p);
  }
  PresRTF->hide();

  setTabOrder(EntryClose_Button, PresRTF);

  // Centred on the primary screen's free area; with no screen the window keeps Qt's default
  // position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TEntryForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show loads content and resets the selection; later shows, such as after a
  // restore, keep the current state.
  if (shown_) return;
  shown_ = true;
  EntryClose_Button->setFocus();
  FormShow();
}

void TEntryForm::keyPressEvent(QKeyEvent* event) {
  // The close button is the window's default and its cancel button.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // click() emits clicked, so Return, Enter and Esc all go through EntryClose_ButtonClick and
      // end the program.
      EntryClose_Button->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TEntryForm::ApplyLinkRule() {
  const bool shown = ShowsUninstallLink(AppDir);
  UninstallLabel->setVisible(shown);
  InstallImage->setVisible(shown);
}

void TEntryForm::FormShow() {
  try {
    // Must come before ApplyLinkRule, which decides the link from this folder.
    AppDir = ParamStr(1);
    ApplyLinkRule();
    // Every picture and text is read here, once; a missing or unreadable
    // file leaves its place empty and the others are still read.
    for (int n = 1; n <= TitleCount; ++n) {
      // For n = 2: content/menu2.bmp, content/menu2c.bmp, content/velm2.rtf and content/velm2.bmp.
      const std::string menu = ContentFileName("content/menu", n, ".bmp");
      const std::string menuSelected = ContentFileName("content/menu", n, "c.bmp");
      const std::string text = ContentFileName("content/velm", n, ".rtf");
      const std::string cover = ContentFileName("content/velm", n, ".bmp");
      if (IsFile(menu)) MenuPics[n][1] = LoadPicture(menu);
      if (IsFile(menuSelected)) MenuPics[n][2] = LoadPicture(menuSelected);
      if (IsFile(text)) PresTexts[n] = LoadLines(text);
      if (IsFile(cover)) PresPics[n] = LoadPicture(cover);
    }
    // Runs even when files are missing; any exception is swallowed, leaving the window as far as
    // it got.
    VelmoraShow();
  } catch (...) {
  }
}

void TEntryForm::VelmoraShow() {
  try {
    ApplyLinkRule();
    // Shorter (333) when the uninstall link is visible, to leave its row free, else 382.
    // isVisibleTo checks the widget's own visibility even if the window is not yet on screen.
    PresRTF->resize(PresRTF->width(), UninstallLabel->isVisibleTo(this) ? 333 : 382);
    VelmTitle->show();
    PresImage->show();
    VelmTitle->SetCaption(cp1253::FromUtf8("Τίτλοι"));
    for (int n = 1; n <= TitleCount; ++n) MenuImage[n]->show();
    // Every title gets its normal picture; a missing file gives a null pixmap and an empty slot.
    for (int n = 1; n <= TitleCount; ++n) MenuImage[n]->SetPicture(MenuPics[n][1]);
    PresImage->move(495, PresImage->y());
    PresRTF->move(PresRTF->x(), 84);
    PresRTF->show();
    PresRTF->Clear();
    // The opening: width 0 at x 349, then 47 steps each moving left 3 and widening 6, ending at x
    // 208 with width 282, centred on 349. No events are processed between the steps of this loop.
    PresRTF->resize(0, PresRTF->height());
    PresRTF->move(349, PresRTF->y());
    for (int i = 0; i < OpeningSteps; ++i) {
      PresRTF->move(PresRTF->x() - 3, PresRTF->y());
      PresRTF->resize(PresRTF->width() + 6, PresRTF->height());
    }
    // Reset so that VelmMenu's n != CurrentTitle holds and title 1 is always loaded, even if it
    // was current before.
    CurrentTitle = 0;
    VelmMenu(MenuImage[1]);
  } catch (...) {
  }
}

void TEntryForm::VelmMenu(ImageControl* Sender) {
  try {
    // A null sender gives 0, which the range check rejects along with any Tag outside 1 to 10.
    const int n = Sender ? Sender->Tag : 0;
    if (n < 1 || n > TitleCount) return;
    // Clicking the title already shown changes nothing.
    if (n != CurrentTitle) {
      MenuImage[n]->SetPicture(MenuPics[n][2]);
      // The previous title gets its normal picture back; 0 (none yet) is skipped by the range
      // check.
      if (CurrentTitle >= 1 && CurrentTitle <= TitleCount) MenuImage[CurrentTitle]->SetPicture(MenuPics[CurrentTitle][1]);
      PresRTF->Clear();
      std::string stream;
      // Each line, the last included, gets "\r\n", and the result is loaded as one stream; a title
      // without text loads an empty stream.
      for (const std::string& line : PresTexts[n]) stream += line + "\r\n";
      PresRTF->LoadFromStream(stream);
      PresImage->SetPicture(PresPics[n]);
    }
    CurrentTitle = n;
  } catch (...) {
  }
}

// The label is never shown, so nothing reaches this.
void TEntryForm::VovoravLabelClick() {}

void TEntryForm::InstallImageClick() {
  try {
    // The icon does exactly what the uninstall label does.
    UninstallLabelClick();
  } catch (...) {
  }
}

// The only way out of the window besides the keys routed to this button.
void TEntryForm::EntryClose_ButtonClick() { app::Terminate(); }

// The installation is the dictionary's own; this label is never shown.
void TEntryForm::InstallLabelClick() {}
