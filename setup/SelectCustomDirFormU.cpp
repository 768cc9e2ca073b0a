/*
 * Builds the folder dialog's controls at fixed positions, fills them for ShowMode each time it is
 * shown, and turns an OK press into a checked, created folder. FormShow sets the caption, picture
 * and message for the mode and proposes a folder in Dir_Edit; a pick in the directory list
 * overwrites that text, and Dir_Edit's text is what ChosenFolder hands to every reader.
 * BitBtn1Click expands "~", makes the path absolute, refuses unusable names, creates the folder
 * with its "Data" subfolder and, in "INSTALL" mode alone, runs Install_Files before closing.
 * ShowMode must therefore be set before the dialog is shown.
 */
#include "setup/SelectCustomDirFormU.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <filesystem>
#include <system_error>

#include "platform/Cp1253.h"
#include "platform/qt/LayoutTyping.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ScreenCursor.h"
#include "platform/qt/SystemFolders.h"
#include "platform/qt/UiLook.h"
#include "platform/qt/ButtonGlyphs.h"
#include "setup/FolderDialogPictures.h"
#include "setup/FolderNames.h"
#include "setup/Installation.h"
#include "setup/PelmarkLib.h"

namespace fs = std::filesystem;

TSelectCustomDirForm* SelectCustomDirForm = nullptr;

// Always 0, so FormShow never takes its branch for the codes 8 and 9.
int GetWindowsVersionCode() { return 0; }

namespace {

const char* const InstallCaption = "Επιλογή φακέλου για εγκατάσταση λεξικού";
const char* const EntriesCaption = "Επιλογή φακέλου για επεξεργασμένα λήμματα";
const char* const InstallText =
    "Παρακαλώ επιλέξτε το φάκελο του δίσκου σας στον οποίο θα εγκατασταθεί το Norvika. Άμα θέλετε να "
    "εγκατασταθεί σε νέο φάκελο απλά πληκτρολογήστε τον στο χώρο από κάτω. Σας προτείνουμε να κρατήσετε το "
    "φάκελο που εμφανίζεται. Η διαδικασία της εγκατάστασης θα δημιουργήσει εικονίδιο για το λεξικό στην "
    "επιφάνεια εργασίας.";
const char* const NullText =
    "Για να επεξεργαστείτε λήμματα στο Norvika πρέπει να ορίσετε στον υπολογιστή σας το φάκελο μέσα στον "
    "οποίο θα αποθηκεύονται οι τροποποιήσεις.\r\n\r\nΓια δική σας ευκολία μπορείτε να κρατήσετε το φάκελο "
    "που προτείνεται παρακάτω.";
const char* const InvalidText =
    "Ο φάκελος που έχει οριστεί για την αποθήκευση των επεξεργασμένων λημμάτων δεν είναι έγκυρος. Αν "
    "υπάρχουν ήδη επεξεργασμένα λήμματα πρέπει να ορίσετε το φάκελο που τα περιέχει ώστε το λεξικό να τα "
    "βρει. Αν δεν υπάρχουν τότε πρέπει να ορίσετε το φάκελο μέσα στον οποίο θα αποθηκεύονται αυτά που θα "
    "δημιουργήσετε.";
const char* const FolderFailedText =
    "Παρουσιάστηκε πρόβλημα κατά τη δημιουργία του φακέλου. Παρακαλώ επιλέξτε άλλο φάκελο";
const char* const InstalledText =
    "Η εγκατάσταση ολοκληρώθηκε επιτυχώς. Για την εκκίνηση του Norvika μπορείτε πλέον να χρησιμοποιείτε το "
    "εικονίδιο στην επιφάνεια εργασίας.";
const char* const InstallProblemsText = "Η εγκατάσταση παρουσίασε προβλήματα";

// The texts above are UTF-8 literals; Qt shows them only once they are decoded as such.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// An error counts as no folder; a link to a folder counts as a folder, since is_directory follows
// links.
bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The window the dialog is centred on: the program's main form.
QWidget* MainForm(const QWidget* self) {
  // The active window is taken unless it is this dialog; else the first visible top-level window
  // that is no dialog; with neither, the dialog stays where it is.
  if (QWidget* a = QApplication::activeWindow(); a && a != self) return a;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != self && w->isVisible() && !qobject_cast<QDialog*>(w)) return w;
  return nullptr;
}

}  // namespace

TSelectCustomDirForm::TSelectCustomDirForm(QWidget* parent) : ModalForm(parent) { MakeControls(); }

// MakeControls is not called here, so the object name is set directly and Dir_Edit stays null,
// which ChosenFolder then answers with an empty string.
TSelectCustomDirForm::TSelectCustomDirForm(StartupInstance, QWidget* parent) : ModalForm(parent) {
  MakeControlsWhenShown();
  setObjectName(QStringLiteral("SelectCustomDirForm"));
}

void TSelectCustomDirForm::MakeControls() {
  setObjectName(QStringLiteral("SelectCustomDirForm"));
  setWindowTitle(QStringLiteral("Norvika"));
  // A single border and no border icons: no system menu, no close box.
  SetDialogBorder(Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  // Every control below is placed in pixels inside this fixed 477 by 218 area, so a size change
  // means moving them all.
  setFixedSize(477, 218);
  setFont(UiFont("Arial", 11));

  // Image1 and Image2 share the same corner at (8, 16); FormShow shows one and hides the other by
  // mode.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 16, 41, 33);
  Image1->setPixmap(folderart::Notebook());
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setAttribute(Qt::WA_TranslucentBackground);

  MsgMemo = new QTextEdit(this);
  MsgMemo->setObjectName(QStringLiteral("MsgMemo"));
  MsgMemo->setGeometry(48, 16, 233, 113);
  MsgMemo->setReadOnly(true);
  MsgMemo->setFrameShape(QFrame::NoFrame);
  MsgMemo->setTabChangesFocus(true);
  MsgMemo->setAcceptRichText(false);
  {
    QPalette pal = MsgMemo->palette();
    // The memo takes the button colour as its background, so it reads as a label and not as a
    // field to type in.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    MsgMemo->setPalette(pal);
  }

  Label1 = new QLabel(U("Φάκελος"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 136);
  Label1->adjustSize();

  Dir_Edit = new EditControl(this);
  Dir_Edit->setObjectName(QStringLiteral("Dir_Edit"));
  Dir_Edit->setGeometry(64, 136, 209, 21);
  keyboard::TypeWithDesktopLayout(Dir_Edit);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(128, 176, 105, 25);
  BitBtn1->setIcon(QIcon(glyphs::OkGlyph()));
  // As the default button, OK is pressed by Enter; Cancel is kept from taking that role when it
  // gets the focus.
  BitBtn1->setDefault(true);

  BitBtn2 = new QPushButton(U("Άκυρο"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(256, 176, 105, 25);
  BitBtn2->setIcon(QIcon(glyphs::CancelGlyph()));
  BitBtn2->setAutoDefault(false);

  DriveComboBox1 = new DriveComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setGeometry(288, 136, 177, 19);

  DirectoryListBox1 = new DirectoryListBox(this);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setGeometry(288, 17, 177, 112);
  DirectoryListBox1->SetItemHeight(16);

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(8, 16, 49, 49);
  Image2->setPixmap(folderart::ComputerWithBox());
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image2->setAttribute(Qt::WA_TranslucentBackground);

  DriveComboBox1->SetDirList(DirectoryListBox1);

  setTabOrder(MsgMemo, Dir_Edit);
  setTabOrder(Dir_Edit, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, DriveComboBox1);
  setTabOrder(DriveComboBox1, DirectoryListBox1);

  // Each change of the listed folder replaces the text in Dir_Edit, including anything typed
  // there.
  connect(DirectoryListBox1, &DirectoryListBox::Change, this, &TSelectCustomDirForm::DirectoryListBox1Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TSelectCustomDirForm::BitBtn1Click);
  // Cancel closes with mrCancel, which the main window's callers treat as no choice.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Each showing reruns FormShow, which resets the proposed folder in Dir_Edit.
void TSelectCustomDirForm::Opening() { FormShow(); }

std::string TSelectCustomDirForm::ChosenFolder() const {
  // encodeName turns the edit's text into the file system's bytes, the form the installation and
  // the settings file work with.
  return Dir_Edit ? QFile::encodeName(Dir_Edit->text()).toStdString() : std::string();
}

void TSelectCustomDirForm::FormShow() {
  try {
    // Centres the frame on the main form: a frame 480 wide and 250 high over a centre at (600,
    // 400) is moved to (360, 275).
    if (QWidget* m = MainForm(this))
      move(m->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    // A mode other than the three leaves the caption, picture and message as they were.
    const char* text = nullptr;
    if (ShowMode == "INSTALL") {
      setWindowTitle(U(InstallCaption));
      Image2->show();
      Image1->hide();
      text = InstallText;
    } else if (ShowMode == "NULL") {
      setWindowTitle(U(EntriesCaption));
      Image1->show();
      Image2->hide();
      text = NullText;
    } else if (ShowMode == "INVALID") {
      setWindowTitle(U(EntriesCaption));
      Image1->show();
      Image2->hide();
      text = InvalidText;
    }
    if (text) {
      // Only LF is kept of each CR LF, so each break starts one new paragraph, which the cursor
      // below then centres.
      MsgMemo->setPlainText(U(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
      QTextCursor all(MsgMemo->document());
      all.select(QTextCursor::Document);
      QTextBlockFormat centred;
      centred.setAlignment(Qt::AlignHCenter);
      all.mergeBlockFormat(centred);
    }
    DriveComboBox1->SetDrive(QChar('c'));
    const std::string root = SystemDriveRoot();
    std::string proposal;
    // With the version code always 0, the proposal is root + "/Program Files/Norvika" when that
    // folder exists, else root + "/Norvika"; for a root of /home/ann without it,
    // /home/ann/Norvika.
    if (GetWindowsVersionCode() == 8 || GetWindowsVersionCode() == 9)
      proposal = root + "/Norvika";
    else if (IsDirectory(root + "/Program Files"))
      proposal = root + "/Program Files/Norvika";
    else
      proposal = root + "/Norvika";
    // decodeName reverses the encodeName of ChosenFolder, so the proposal is read back as the same
    // bytes.
    Dir_Edit->setText(QFile::decodeName(QByteArray::fromStdString(proposal)));
    Dir_Edit->setFocus();
  } catch (...) {
  }
}

void TSelectCustomDirForm::DirectoryListBox1Change() {
  try {
    Dir_Edit->setText(DirectoryListBox1->Directory());
  } catch (...) {
  }
}

void TSelectCustomDirForm::BitBtn1Click() {
  try {
    std::string d = ChosenFolder();
    // An empty folder still closes with mrOk; the main window's callers act only on a non-empty
    // choice.
    if (d.empty()) {
      SetModalResult(mrOk);
      return;
    }
    // "~" is the home folder, as the drive box names it; a folder typed
    // with it would otherwise become a folder named "~" under the one the
    // list shows.
    if (d == "~" || d.rfind("~/", 0) == 0) {
      d = SystemDriveRoot() + d.substr(1);
      Dir_Edit->setText(QFile::decodeName(QByteArray::fromStdString(d)));
    }
    // A relative folder is taken in the folder the list shows, and kept as
    // the full path: the installation and the settings file work from other
    // folders.
    if (d.front() != '/') {
      std::error_code ec;
      const fs::path full = fs::absolute(d, ec);
      if (!ec) {
        d = full.string();
        Dir_Edit->setText(QFile::decodeName(QByteArray::fromStdString(d)));
      }
    }
    // The settings file keeps a folder as one line: a name with a line break,
    // or one leading through links to such a name, would be read back as
    // another folder. It is refused before anything is made, in every mode.
    if (FolderNameHoldsLineBreak(d)) {
      ShowMessage(cp1253::FromUtf8(FolderFailedText));
      return;
    }
    // A folder whose name the desktop cannot read as UTF-8, or one that is
    // or holds the user's own folders (the home folder, the desktop), is
    // refused before anything is made or copied: no desktop entry could
    // start the copy installed in the first, and the second would get the
    // installation's files among the user's. The dialog stays open for
    // another folder.
    if (ShowMode == "INSTALL" && !InstallableFolder(d)) {
      ShowMessage(cp1253::FromUtf8(InstallProblemsText));
      return;
    }
    std::error_code ec;
    // Makes d and its "Data" subfolder in one call, with either "/" form of d; errors are ignored,
    // and only d's own existence is tested next.
    fs::create_directories(d.back() == '/' ? d + "Data" : d + "/Data", ec);
    // Also refuses a d that exists as a file and not as a folder.
    if (!IsDirectory(d)) {
      ShowMessage(cp1253::FromUtf8(FolderFailedText));
      return;
    }
    if (ShowMode == "INSTALL")
      SetModalResult(Install_Files() ? mrOk : mrCancel);
    else
      SetModalResult(mrOk);
  } catch (...) {
  }
}

bool TSelectCustomDirForm::Install_Files() {
  try {
    screen::SetCursor(screen::HourGlass);
    std::error_code ec;
    // The folder list may have made another folder current; the program folder is made current
    // again before installing.
    fs::current_path(AppDir, ec);
    const bool ok = RunInstallation(AppDir, ChosenFolder());
    screen::SetCursor(screen::Arrow);
    ShowMessage(cp1253::FromUtf8(ok ? InstalledText : InstallProblemsText));
    // True whatever the installation's outcome, since the message above has already told the user
    // which it was.
    return true;
  } catch (...) {
    // A thrown error (an unreadable list or an unwritten shortcut) gets no message here: the
    // cursor is restored and false makes BitBtn1Click close with mrCancel.
    screen::SetCursor(screen::Arrow);
    return false;
  }
}
