#include "window/MainLexU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <filesystem>
#include <system_error>

#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/IndexPrefetch.h"
#include "data/SearchKeys.h"
#include "data/builder/BuilderState.h"
#include "data/search/DescriptionFile.h"
#include "data/user/UserEditBase.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserFilesView.h"
#include "data/user/UserRewrite.h"
#include "platform/Cp1253.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLook.h"
#include "resources/Artwork.h"
#include "setup/CustomPaths.h"
#include "setup/SettingsFile.h"
#include "setup/PelmarkLib.h"
#include "window/LockWaitCursor.h"

TMainLex* MainLex = nullptr;

namespace {

// The window's designed client size; the anchors measure from it.
constexpr int DesignedClientWidth = 641;
constexpr int DesignedClientHeight = 346;

struct ToolGeometry {
  QRect Normal, Raised;
};
// Per button number 1..14 the main button's geometry, and for 2 and 3 the
// history-list button's as the second entry.
const ToolGeometry ToolMain[15] = {
    {},
    {{4, 2, 49, 39}, {3, 1, 51, 41}},     {{60, 2, 36, 39}, {59, 1, 38, 41}},
    {{108, 2, 36, 39}, {107, 1, 38, 41}}, {{164, 2, 36, 39}, {163, 1, 38, 41}},
    {{200, 2, 36, 39}, {199, 1, 38, 41}}, {{236, 2, 36, 39}, {235, 1, 38, 41}},
    {{278, 2, 36, 39}, {277, 1, 38, 41}}, {{314, 2, 36, 39}, {313, 1, 38, 41}},
    {{350, 2, 36, 39}, {349, 1, 38, 41}}, {{392, 2, 45, 39}, {391, 1, 47, 41}},
    {{437, 2, 41, 39}, {436, 1, 43, 41}}, {{478, 2, 38, 39}, {477, 1, 40, 41}},
    {{520, 11, 25, 22}, {519, 10, 27, 24}}, {{547, 2, 45, 39}, {546, 1, 47, 41}},
};
const ToolGeometry PrevMenuGeometry{{96, 2, 13, 39}, {97, 1, 15, 41}};
const ToolGeometry NextMenuGeometry{{144, 2, 13, 39}, {145, 1, 15, 41}};

// Left, top, height, width: the order in which a geometry is set.
void SetToolGeometry(QWidget* w, const QRect& r) {
  w->move(r.left(), w->y());
  w->move(w->x(), r.top());
  w->resize(w->width(), r.height());
  w->resize(r.width(), w->height());
}

}  // namespace

// The paths the first load will read, as FormCreate will set them: the
// program folder is the current folder, and the user files are in the
// folder the start-up chooses for them, else where they are already.
static IndexFilePaths ExpectedStartupIndexPaths() {
  const std::string folder = StartupUserFolder(GetAppDir());
  if (folder.empty()) return {MainIndexFileName, MainGreekIndexFileName, CustomIndexFile, CustomGreekIndexFile};
  return {MainIndexFileName, MainGreekIndexFileName, folder + "/" + CustomIndexFileName,
          folder + "/" + CustomGreekIndexFileName};
}

// The program's start-up load, begun by the entry point before anything else.
static std::unique_ptr<IndexPrefetch> StartupPrefetch;

void BeginStartupIndexLoad() {
  if (!StartupPrefetch) StartupPrefetch = std::make_unique<IndexPrefetch>(ExpectedStartupIndexPaths());
}

TMainLex::TMainLex(QWidget* parent) : QWidget(parent), Letters(&ShippedLetterTables()), Anchors_(this) {
  MainLex = this;
  // The first show loads the tables; reading and decoding them begins now
  // (or began with the program), beside the making of the controls, and the
  // first show takes the result when it is still the load it would make.
  prefetch_ = StartupPrefetch ? std::move(StartupPrefetch)
                              : std::make_unique<IndexPrefetch>(ExpectedStartupIndexPaths());
  setObjectName(QStringLiteral("MainLex"));
  CreateControls();
  FormCreate();
}

TMainLex::~TMainLex() {
  FormDestroy();
  if (MainLex == this) {
    MainLex = nullptr;
  }
}

int TMainLex::OuterWidth() const {
  const int frame = frameGeometry().width() - geometry().width();
  return width() + std::max(0, frame);
}

// ---------------------------------------------------------------- the form

void TMainLex::CreateControls() {
  setWindowTitle(QStringLiteral("Norvika"));
  resize(DesignedClientWidth, DesignedClientHeight);
  setMinimumSize(263, 183);
  setFont(UiFont("Arial", 11));
  setAutoFillBackground(true);
  {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clSilver);
    setPalette(pal);
  }
  setMouseTracking(true);

  auto tool = [this](const char* name, const char* hint, QPixmap glyph) {
    auto* b = new BitmapButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    b->SetGlyph(glyph);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  };
  using art::Glyph;
  auto g = [](Glyph gl, int w = 26, int h = 26) { return art::GlyphPixmap(gl, w, h); };
  Lang_Button = tool("Lang_Button", "Επιλογή Γλώσσας", art::BritishFlag(43, 33));
  Prev_Button = tool("Prev_Button", "Προηγούμενο Λήμμα", g(Glyph::Prev));
  PrevMenu_Button = tool("PrevMenu_Button", "Λίστα Προηγουμένων Λημμάτων", g(Glyph::PrevMenu, 9, 9));
  Next_Button = tool("Next_Button", "Επόμενο Λήμμα", g(Glyph::Next));
  NextMenu_Button = tool("NextMenu_Button", "Λίστα Επομένων Λημμάτων", g(Glyph::NextMenu, 9, 9));
  Copy_Button = tool("Copy_Button", "Αντιγραφή", g(Glyph::Copy));
  Paste_Button = tool("Paste_Button", "Επικόλληση", g(Glyph::Paste));
  Print_Button = tool("Print_Button", "Εκτύπωση Λήμματος", g(Glyph::Print));
  Search_Button = tool("Search_Button", "Αναζητήσεις", g(Glyph::Search));
  DescrSearch_Button = tool("DescrSearch_Button", "Αναζήτηση στο περιεχόμενο του λεξικού", g(Glyph::DescrSearch));
  AutoTranslate_Button = tool("AutoTranslate_Button", "Γρήγορη Μετάφραση", g(Glyph::AutoTranslate));
  CustomEntries_Button = tool("CustomEntries_Button", "Επεξεργασία Λημμάτων", g(Glyph::CustomEntries, 30, 28));
  Pinakes_Button = tool("Pinakes_Button", "Πίνακες", g(Glyph::Pinakes, 28, 28));
  Help_Button = tool("Help_Button", "Βοήθεια", g(Glyph::Help));
  Pin_Button = tool("Pin_Button", "Παραμονή στην κορυφή", g(Glyph::Pin, 16, 16));
  Exit_Button = tool("Exit_Button", "Εξοδος", g(Glyph::Exit, 30, 28));
  PrevMenu_Button->setFocusPolicy(Qt::NoFocus);
  NextMenu_Button->setFocusPolicy(Qt::NoFocus);
  // Before the first show the buttons stand where the form put them; the
  // first show gives them their normal places.
  for (int k = 1; k <= 14; ++k) {
    BitmapButton* btns[15] = {nullptr, Lang_Button, Prev_Button, Next_Button, Copy_Button, Paste_Button,
                              Print_Button, Search_Button, DescrSearch_Button, AutoTranslate_Button,
                              CustomEntries_Button, Pinakes_Button, Help_Button, Pin_Button, Exit_Button};
    btns[k]->setGeometry(ToolMain[k].Normal.translated(0, 4));
  }
  PrevMenu_Button->setGeometry(PrevMenuGeometry.Normal.translated(0, 4));
  NextMenu_Button->setGeometry(NextMenuGeometry.Normal.translated(0, 4));

  Line_Image = new QLabel(this);
  Line_Image->setObjectName(QStringLiteral("Line_Image"));
  Line_Image->setPixmap(art::LinePicture(642, 4));
  Line_Image->setScaledContents(true);
  Line_Image->setGeometry(0, 46, 642, 4);

  // Search area.
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setLineWidth(2);
  Panel2->setAutoFillBackground(true);
  {
    // A lowered bevel: dark above and left, light below and right.
    QPalette pal = Panel2->palette();
    pal.setColor(QPalette::Window, clWhite);
    pal.setColor(QPalette::Light, QColor(0xE0, 0xE0, 0xE0));
    pal.setColor(QPalette::Midlight, QColor(0xD4, 0xD0, 0xC8));
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    pal.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    Panel2->setPalette(pal);
  }
  Panel2->setGeometry(4, 53, 248, 37);
  Panel2->setMinimumWidth(227);

  // The search box is made in its panel's font, which is its own: it is
  // laid out once, in that font, and never in the form's.
  Panel2->setFont(UiFont("Arial", 17, true));
  Entry_Text = new EditControl(Panel2);
  Entry_Text->setObjectName(QStringLiteral("Entry_Text"));
  Entry_Text->setFrame(false);
  Entry_Text->setFont(UiFont("Arial", 17, true));
  {
    QPalette pal = Entry_Text->palette();
    pal.setColor(QPalette::Text, clMaroon);
    pal.setColor(QPalette::Base, clWhite);
    Entry_Text->setPalette(pal);
  }
  Entry_Text->setMaxLength(32767 * 64);
  Entry_Text->setStatusTip(QStringLiteral("Λήμμα προς Αναζήτηση"));  // a hint that is not shown
  Entry_Text->setGeometry(9, 5, 231, 26);

  Fill_List_Button = new QPushButton(this);
  Fill_List_Button->setObjectName(QStringLiteral("Fill_List_Button"));
  Fill_List_Button->setGeometry(164, 65, 1, 1);
  Fill_List_Button->setFlat(true);

  Entries_List = new ListBox(this);
  Entries_List->setObjectName(QStringLiteral("Entries_List"));
  Entries_List->setFont(UiFont("Arial", 16));
  Entries_List->setGeometry(4, 95, 247, 228);

  // Entry display.
  Entry_Label = new CaptionLabel(this);
  Entry_Label->setObjectName(QStringLiteral("Entry_Label"));
  Entry_Label->setFont(UiFont("Arial", 13, true));
  Entry_Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Entry_Label->setWordWrap(true);
  {
    QPalette pal = Entry_Label->palette();
    pal.setColor(QPalette::WindowText, clWhite);
    Entry_Label->setPalette(pal);
  }
  Entry_Label->setGeometry(393, 51, 4, 16);
  // The designed geometry is already the size of the designed caption, and
  // the first show lays both labels out anew before they show any text:
  // measuring "." would only load two fonts that the first paint never uses.
  Entry_Label->SetAutoSize(false);
  Entry_Label->SetCaption(".");

  Trans_Label = new CaptionLabel(this);
  Trans_Label->setObjectName(QStringLiteral("Trans_Label"));
  Trans_Label->setFont(UiFont("Arial", 15, true));
  Trans_Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Trans_Label->setWordWrap(true);
  Trans_Label->setGeometry(393, 81, 4, 18);
  Trans_Label->SetAutoSize(false);
  Trans_Label->SetCaption(".");

  Line2_Image = new QLabel(this);
  Line2_Image->setObjectName(QStringLiteral("Line2_Image"));
  Line2_Image->setPixmap(art::LinePicture(382, 4));
  Line2_Image->setScaledContents(true);
  Line2_Image->setGeometry(260, 116, 382, 4);

  Description_Text = new RichTextControl(this);
  Description_Text->setObjectName(QStringLiteral("Description_Text"));
  Description_Text->setFont(UiFont("Arial", 12));
  Description_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Description_Text->setStatusTip(QStringLiteral("Περιγραφή"));  // a hint that is not shown
  Description_Text->setGeometry(260, 123, 376, 201);

  Tolvadra_Image = new QLabel(this);
  Tolvadra_Image->setObjectName(QStringLiteral("Tolvadra_Image"));
  Tolvadra_Image->setPixmap(art::TitlePicture(347, 60));
  Tolvadra_Image->setAttribute(Qt::WA_TranslucentBackground);
  Tolvadra_Image->setGeometry(274, 56, 347, 60);

  // Bottom line.
  auto link = [this](const char* name, const char* caption, const char* hint) {
    auto* l = new CaptionLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(UiFont("Tahoma", 12));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, clSilver);
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QString::fromUtf8(hint));
    l->SetCaption(cp1253::FromUtf8(caption));
    return l;
  };
  InstallLabel = link("InstallLabel", "Εγκατάσταση", "Εγκατάσταση Norvika στο σκληρό δίσκο");
  InstallLabel->move(5, 327);
  CopyrightLabel = link("CopyrightLabel", "Copyright ©", "Πληροφορίες Copyright");
  CopyrightLabel->move(260, 327);
  Velmora_Label = link("Velmora_Label", "ΕΚΔΟΣΕΙΣ Velmora", "Παρουσίαση Εκδόσεων Velmora");
  Velmora_Label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Velmora_Label->move(633 - Velmora_Label->width(), 327);
  VelmImage = new QLabel(this);
  VelmImage->setObjectName(QStringLiteral("VelmImage"));
  VelmImage->setPixmap(art::VelmoraPicture(21, 18));
  VelmImage->setToolTip(Velmora_Label->toolTip());
  VelmImage->setCursor(Qt::PointingHandCursor);
  VelmImage->setGeometry(Velmora_Label->x() - 23, 324, 21, 18);

  // Hidden auxiliary controls.
  auto hiddenPicture = [this](const char* name, QPixmap pm) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(pm);
    l->resize(pm.size());
    l->hide();
    return l;
  };
  GrImage = hiddenPicture("GrImage", art::GreekFlag(42, 32));
  EnImage = hiddenPicture("EnImage", art::BritishFlag(42, 32));
  AutoTrImage = hiddenPicture("AutoTrImage", art::GlyphPixmap(Glyph::AutoTranslate, 26, 26));
  CancelAutoTrImage = hiddenPicture("CancelAutoTrImage", art::GlyphPixmap(Glyph::CancelAutoTranslate, 26, 26));
  // Never shown: it is made in the search box's font, loaded already, and
  // only then joins the form, since an edit control lays out its text in
  // the font it is made with, and nothing on the first screen shows the
  // form's own font.
  ClipBoard_Edit = new EditControl(Panel2);
  ClipBoard_Edit->setFont(Panel2->font());
  ClipBoard_Edit->hide();
  ClipBoard_Edit->setParent(this);
  ClipBoard_Edit->setObjectName(QStringLiteral("ClipBoard_Edit"));
  auto hiddenButton = [this](const char* name, const QString& caption, bool tabStop) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    if (!tabStop) b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    return b;
  };
  WholeLex_Button = hiddenButton("WholeLex_Button", QStringLiteral("Όλα τα Λήμματα"), false);
  Button1 = hiddenButton("Button1", QStringLiteral("Button1"), true);
  Button2 = hiddenButton("Button2", QStringLiteral("L"), false);
  Button3 = hiddenButton("Button3", QStringLiteral("Button3"), true);

  // Menus.
  PrevMenu = new QMenu(this);
  PrevMenu->setObjectName(QStringLiteral("PrevMenu"));
  NextMenu = new QMenu(this);
  NextMenu->setObjectName(QStringLiteral("NextMenu"));
  NextMenu_Button->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(NextMenu_Button, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { NextMenu->popup(NextMenu_Button->mapToGlobal(p)); });
  CustomEntriesMenu = new QMenu(this);
  CustomEntriesMenu->setObjectName(QStringLiteral("CustomEntriesMenu"));
  auto item = [](QMenu* m, const char* name, const char* caption, Glyph pic) {
    QAction* a = m->addAction(QIcon(art::GlyphPixmap(pic, 16, 16)), QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  CustomEntriesItem = item(CustomEntriesMenu, "CustomEntriesItem", "Εμφάνιση Επεξεργασμένων Λημμάτων", Glyph::ShowCustom);
  InsertEntryItem = item(CustomEntriesMenu, "InsertEntryItem", "Εισαγωγή Νέου Λήμματος", Glyph::InsertEntry);
  ModifyEntryItem = item(CustomEntriesMenu, "ModifyEntryItem", "Τροποποίηση Λήμματος", Glyph::ModifyEntry);
  DeleteEntryItem = item(CustomEntriesMenu, "DeleteEntryItem", "Διαγραφή Λήμματος", Glyph::DeleteEntry);
  PinakesMenu = new QMenu(this);
  PinakesMenu->setObjectName(QStringLiteral("PinakesMenu"));
  PrefaceMenu = PinakesMenu->addAction(QStringLiteral("Πρόλογος"));
  PrefaceMenu->setObjectName(QStringLiteral("PrefaceMenu"));
  SIMenu = PinakesMenu->addAction(QStringLiteral("Διεθνές Σύστημα Μονάδων"));
  SIMenu->setObjectName(QStringLiteral("SIMenu"));
  ChemicalMenu = PinakesMenu->addAction(QStringLiteral("Πίνακας Χημικών Στοιχείων"));
  ChemicalMenu->setObjectName(QStringLiteral("ChemicalMenu"));

  Tolvadra_Image->raise();

  // Anchors, measured in the designed client area.
  Anchors_.Add(Line_Image, akLeft | akTop | akRight);
  Anchors_.Add(Panel2, akLeft | akTop);
  Anchors_.Add(Fill_List_Button, akLeft | akTop);
  Anchors_.Add(Entries_List, akLeft | akTop | akBottom);
  Anchors_.Add(Entry_Label, akTop);
  Anchors_.Add(Trans_Label, akTop);
  Anchors_.Add(Tolvadra_Image, akTop);
  Anchors_.Add(Line2_Image, akLeft | akTop | akRight);
  Anchors_.Add(Description_Text, akLeft | akTop | akRight | akBottom);
  Anchors_.Add(InstallLabel, akLeft | akBottom);
  Anchors_.Add(CopyrightLabel, akLeft | akBottom);
  Anchors_.Add(VelmImage, akRight | akBottom);
  Anchors_.Add(Velmora_Label, akRight | akBottom);
  SnapEntryListHeight();
  laidOutSize_ = size();

  // Tab order: the search box first, so it has the focus when the window opens.
  QWidget* order[] = {Entry_Text, Entries_List, Description_Text, Lang_Button, Prev_Button, Next_Button,
                      Copy_Button, Paste_Button, Print_Button, Search_Button, DescrSearch_Button,
                      AutoTranslate_Button, CustomEntries_Button, Pinakes_Button, Help_Button, Pin_Button,
                      Exit_Button, Fill_List_Button};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  Entry_Text->setFocus();

  // The events of this window's own Parts.
  connect(Entry_Text, &EditControl::Change, this, &TMainLex::Entry_TextChange);
  connect(Entry_Text, &EditControl::KeyDown, this, [this](int key, Qt::KeyboardModifiers) { Entry_TextKeyDown(key); });
  // Enter in the search box clicks the form's default button.
  connect(Entry_Text, &QLineEdit::returnPressed, Fill_List_Button, &QPushButton::click);
  connect(Fill_List_Button, &QPushButton::clicked, this, &TMainLex::Fill_List_ButtonClick);
  connect(InstallLabel, &CaptionLabel::Click, this, &TMainLex::InstallLabelClick);
  connect(WholeLex_Button, &QPushButton::clicked, this, &TMainLex::WholeLex_ButtonClick);
  connect(Entries_List, &ListBox::Click, this, &TMainLex::Entries_ListClick);
  connect(Entries_List, &ListBox::MouseMove, this, &TMainLex::Entries_ListMouseMove);
  connect(Lang_Button, &BitmapButton::Click, this, &TMainLex::Lang_ButtonClick);
  connect(Pin_Button, &BitmapButton::Click, this, &TMainLex::Pin_ButtonClick);
  connect(Exit_Button, &BitmapButton::Click, this, &TMainLex::Exit_ButtonClick);
  connect(DescrSearch_Button, &BitmapButton::Click, this, &TMainLex::DescrSearch_ButtonClick);
  connect(Print_Button, &BitmapButton::Click, this, &TMainLex::Print_ButtonClick);
  connect(Description_Text, &RichTextControl::SelectionChanged, this, &TMainLex::Description_TextSelectionChange);
  connect(Button1, &QPushButton::clicked, this, &TMainLex::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TMainLex::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TMainLex::Button3Click);
  ConnectHistory();
  ConnectCriteria();
  ConnectClipboard();
  ConnectDocuments();
  ConnectUserEntryCommands();
  BitmapButton* hover[] = {Lang_Button, Prev_Button, PrevMenu_Button, Next_Button, NextMenu_Button,
                           Copy_Button, Paste_Button, Print_Button, Search_Button, DescrSearch_Button,
                           AutoTranslate_Button, CustomEntries_Button, Pinakes_Button, Help_Button,
                           Pin_Button, Exit_Button};
  const int hoverArg[] = {1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (size_t i = 0; i < std::size(hover); ++i) {
    const int k = hoverArg[i];
    connect(hover[i], &BitmapButton::MouseMove, this, [this, k](int, int) { HighlightToolButton(k); });
  }
}

QPrintDialog* TMainLex::PrintDialog1() {
  if (!printDialog_) {
    printer_ = std::make_unique<QPrinter>();
    printDialog_ = new QPrintDialog(printer_.get(), this);
    printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
  }
  return printDialog_;
}

void TMainLex::FormCreate() {
  try {
    AppDir = GetAppDir();
    std::error_code ec;
    std::filesystem::current_path(AppDir, ec);
    FindKeyboardLayouts();
    GreekMode = false;
    ActivateSearchKeyboard();
    SavedCursor = screen::Cursor();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      if (s != Qt::ApplicationActive) AppDeactivate();
    });
    // The user files: the program folder's own when its user description
    // file is there; the settings file names them otherwise.
    SetStartupUserPaths(AppDir);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromString("$00000088"));
    setPalette(pal);
    QPalette tp = Trans_Label->palette();
    tp.setColor(QPalette::WindowText, ColorFromString("$0059B3DB"));
    Trans_Label->setPalette(tp);
  } catch (...) {
  }
}

void TMainLex::FormShow() {
  if (!DescriptionHeader.empty()) return;
  try {
    SetApplicationTitle(QStringLiteral("Norvika"));
    HighlightToolButton(-1);
    const int outer = Exit_Button->x() + Exit_Button->width() + 12;
    resize(outer - (OuterWidth() - width()), height());
    Relayout();
    EntryIndexList.clear();
    AdditionsList.clear();
    CanvasFont_ = Entries_List->font();
    LoadEntryIndexes();
    LoadDescriptionHeader();
    ClearEntryDisplay();
    FillMode = "START";
    screen::SetCursor(SavedCursor);
    if (IsInstalledCopy(AppDir)) {
      InstallLabel->hide();
      CopyrightLabel->move(5, CopyrightLabel->y());
      Anchors_.Remember(CopyrightLabel);
    }
  } catch (...) {
  }
}

void TMainLex::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  EntryIndexList.clear();
  AdditionsList.clear();
  // Leaving the clipboard-viewer chain, also when quick translation never
  // joined it.
  clipboard::ChangeClipboardChain(Handle(), NextClipboardViewer);
}

void TMainLex::SnapEntryListHeight() {
  const QRect g = Entries_List->geometry();
  Entries_List->resize(g.width(), Entries_List->IntegralHeight(g.height()));
}

void TMainLex::Relayout() {
  if (size() == laidOutSize_) return;
  laidOutSize_ = size();
  Anchors_.Apply();
  SnapEntryListHeight();
  FormResize();
}

void TMainLex::FormResize() {
  try {
    const int listBottom = Entries_List->y() + Entries_List->height();
    if (listBottom != Description_Text->y() + Description_Text->height()) {
      Description_Text->resize(Description_Text->width(), std::max(0, listBottom - Description_Text->y()));
    }
    const int w = OuterWidth();
    const int right = Description_Text->x() + Description_Text->width();
    if (Description_Text->x() < w && right > w - 20)
      Description_Text->resize(std::max(0, w - Description_Text->x() - 15), Description_Text->height());
    Anchors_.Remember(Description_Text);
    if (Tolvadra_Image->isVisibleTo(this)) {
      const int left = Description_Text->x() + (Description_Text->width() - Tolvadra_Image->width()) / 2;
      Tolvadra_Image->move(left, Tolvadra_Image->y());
      Anchors_.Remember(Tolvadra_Image);
    }
    CanvasFont_ = Entry_Label->font();
    LayoutEntryLabels();
  } catch (...) {
  }
}

void TMainLex::Pin_ButtonClick() {
  try {
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    const bool wasVisible = isVisible();
    // Changing a window flag hides the window; bring it back as it was. That
    // show is not the window's showing: the start-up work must not run again
    // (it would while the description header is still empty).
    reshowing_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, !onTop);
    if (wasVisible) show();
    reshowing_ = false;
  } catch (...) {
  }
}

void TMainLex::Exit_ButtonClick() { close(); }

void TMainLex::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous() || reshowing_) return;
  FormShow();
  if (!centred_) {
    // The window opens in the middle of the screen.
    centred_ = true;
    if (const QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      move(area.x() + (area.width() - frameGeometry().width()) / 2,
           area.y() + (area.height() - frameGeometry().height()) / 2);
    }
  }
}

void TMainLex::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TMainLex::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // Only the bare window counts, not the labels and pictures on it.
  if (!childAt(event->position().toPoint())) HighlightToolButton(0);
}

void TMainLex::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

// ---------------------------------------------------------------- data

void TMainLex::ReadEntryTables() {
  // A rewrite of the user files that was stopped is finished first; user
  // files that do not belong together are not merged (nothing is lost: they
  // are merged again once the rewrite can be finished). The folder's lock
  // is held until the indexes are read, so another copy's save waits; the
  // user is told only once it is let go. So is a user index the load
  // refused or could not read, and user files another copy kept locked for
  // the whole wait, which are not merged either.
  bool hidden = false, inUse = false;
  IndexLoadReport report;
  {
    const UserFilePaths userPaths = CustomUserFilePaths();
    UserFilesForLoad user;
    user.State.Consistent = true;
    if (!CustomIndexFile.empty()) user = RecoverUserFilesForLoad(SystemUserFiles(), userPaths, LockWaitCursor());
    hidden = !user.State.Consistent;
    inUse = user.InUse;
    const std::string none;
    const IndexFilePaths paths{MainIndexFileName, MainGreekIndexFileName, hidden ? none : CustomIndexFile,
                               hidden ? none : CustomGreekIndexFile};
    // The start-up load begun early is taken when it read these very files.
    const std::unique_ptr<IndexPrefetch> prefetch = std::move(prefetch_);
    if (!prefetch || !prefetch->Take(paths, Tables, AdditionsList, &report))
      report = ::LoadEntryIndexes(paths, Tables, AdditionsList);
    // Still under the lock: the files the indexes came from, whose texts the
    // rows name.
    userView_ = std::make_unique<UserFilesView>(userPaths, inUse);
  }
  userFilesShown_ = !hidden && !report.CustomUnreadable;
  if (inUse) {
    TellUserFilesInUse();
    return;
  }
  if (!hidden) userFilesInUseTold_ = false;
  if (hidden || report.CustomUnreadable) TellUserFilesUnreadable(hidden);
  if (report.UserRowsLeftOut > 0) TellUserRowsLeftOut(report.UserRowsLeftOut);
}

void TMainLex::LoadDescriptionHeader() {
  try {
    DescriptionHeader = ::LoadDescriptionHeader(MainDescrFileName);
  } catch (...) {
  }
}

// ---------------------------------------------------------------- toolbar hover

void TMainLex::HighlightToolButton(int Button) {
  BitmapButton* main[15] = {nullptr, Lang_Button, Prev_Button, Next_Button, Copy_Button, Paste_Button,
                            Print_Button, Search_Button, DescrSearch_Button, AutoTranslate_Button,
                            CustomEntries_Button, Pinakes_Button, Help_Button, Pin_Button, Exit_Button};
  for (int j = 1; j <= 14; ++j) {
    BitmapButton* b = main[j];
    BitmapButton* side = j == 2 ? PrevMenu_Button : j == 3 ? NextMenu_Button : nullptr;
    const ToolGeometry* sideGeo = j == 2 ? &PrevMenuGeometry : j == 3 ? &NextMenuGeometry : nullptr;
    const int normalTop = j == 13 ? 11 : 2, raisedTop = j == 13 ? 10 : 1;
    if (j == Button) {
      if (b->y() == normalTop) {
        SetToolGeometry(b, ToolMain[j].Raised);
        b->raise();
        if (side) {
          SetToolGeometry(side, sideGeo->Raised);
          side->raise();
        }
      }
    } else if (b->y() == raisedTop || Button == -1) {
      SetToolGeometry(b, ToolMain[j].Normal);
      if (side) SetToolGeometry(side, sideGeo->Normal);
      if (j == 1) b->raise();
    }
  }
}

void TMainLex::Entries_ListMouseMove(int X, int Y) {
  HighlightToolButton(0);
  if (Description_Text->width() == 0 || Description_Text->height() == 0) return;
  const int row = Entries_List->ItemAtPos(QPoint(X, Y));
  if (row < 0) {
    SetEntriesListHint("");
    return;
  }
  const std::string& text = Entries_List->Item(row);
  const int w = QFontMetrics(CanvasFont_).horizontalAdvance(ToQ(text));
  SetEntriesListHint(w > Entries_List->width() ? text : std::string());
}
