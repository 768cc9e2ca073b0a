#pragma once
// The dictionary's main window: the toolbar, the search box with the entry
// list under it, the entry display (headword, translation, description), the
// bottom-line links, the hidden auxiliary controls and the popup menus. The
// form and its start-up are here (window/MainLexU.cpp); every other topic has
// a window/MainLex*.cpp of its own.
#include <QFont>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/EntryTables.h"
#include "data/LetterTables.h"
#include "data/user/UserFiles.h"
#include "data/search/DescriptionFile.h"
#include "data/user/UserWriters.h"
#include "data/search/EntrySearch.h"
#include "platform/RegularFile.h"
#include "platform/qt/Anchors.h"
#include "platform/qt/BitmapButton.h"
#include "platform/qt/CaptionLabel.h"
#include "platform/qt/ClipboardViewer.h"
#include "platform/qt/EditControl.h"
#include "platform/qt/KeyboardLayouts.h"
#include "platform/qt/ListBox.h"
#include "platform/qt/MenuItem.h"
#include "platform/qt/ScreenCursor.h"
#include "richtext/qt/RichTextControl.h"
#include "setup/ProgramFile.h"

struct BuilderState;
class IndexPrefetch;
class UserFilesView;
struct UserEditBase;
class QFrame;
class QLabel;
class QPrintDialog;
class QPrinter;

// The mode of the list button (Enter in the search box); "START" from the
// first show on.
extern std::string FillMode;
// The three criteria of the criteria search, as the user typed them.
extern std::string SearchStart, SearchContain, SearchEnd;
// The first Greek and the first English (or unnamed) keyboard layout; 0 when
// there is none.
extern keyboard::LayoutHandle GreekKeyboardLayout, EnglishKeyboardLayout;
// The viewer that follows the main window in the clipboard-viewer chain
// (window/MainLexClipboard.cpp); 0 until quick translation first joins it.
extern clipboard::WindowHandle NextClipboardViewer;

class EnterEvents;

class TMainLex : public QWidget {
  Q_OBJECT
 public:
  explicit TMainLex(QWidget* parent = nullptr);
  ~TMainLex() override;

  // --- Toolbar
  BitmapButton* Lang_Button;
  BitmapButton* Prev_Button;
  BitmapButton* PrevMenu_Button;
  BitmapButton* Next_Button;
  BitmapButton* NextMenu_Button;
  BitmapButton* Copy_Button;
  BitmapButton* Paste_Button;
  BitmapButton* Print_Button;
  BitmapButton* Search_Button;
  BitmapButton* DescrSearch_Button;
  BitmapButton* AutoTranslate_Button;
  BitmapButton* CustomEntries_Button;
  BitmapButton* Pinakes_Button;
  BitmapButton* Help_Button;
  BitmapButton* Pin_Button;
  BitmapButton* Exit_Button;
  QLabel* Line_Image;

  // --- Search area
  QFrame* Panel2;
  EditControl* Entry_Text;
  QPushButton* Fill_List_Button;
  ListBox* Entries_List;

  // --- Entry display
  CaptionLabel* Entry_Label;
  CaptionLabel* Trans_Label;
  QLabel* Line2_Image;
  RichTextControl* Description_Text;
  QLabel* Tolvadra_Image;

  // --- Bottom line
  CaptionLabel* InstallLabel;
  CaptionLabel* CopyrightLabel;
  CaptionLabel* Velmora_Label;
  QLabel* VelmImage;

  // --- Hidden auxiliary controls
  QLabel* GrImage;
  QLabel* EnImage;
  QLabel* AutoTrImage;
  QLabel* CancelAutoTrImage;
  EditControl* ClipBoard_Edit;
  QPushButton* WholeLex_Button;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;

  // --- Menus
  QMenu* PrevMenu;
  QMenu* NextMenu;
  QMenu* CustomEntriesMenu;
  QAction* CustomEntriesItem;
  QAction* InsertEntryItem;
  QAction* ModifyEntryItem;
  QAction* DeleteEntryItem;
  QMenu* PinakesMenu;
  QAction* PrefaceMenu;
  QAction* SIMenu;
  QAction* ChemicalMenu;
  // The print dialog, made when first asked for.
  QPrintDialog* PrintDialog1();

  // --- The dictionary in memory
  EntryTables Tables;
  // The letter table the starts-with search begins from.
  const LetterTables* Letters;

  // --- Handlers and operations
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void FormResize();
  void Pin_ButtonClick();
  void Exit_ButtonClick();
  void LoadEntryIndexes();
  void LoadDescriptionHeader();

  // Showing an entry (window/MainLexEntryDisplay.cpp).
  void ClearEntryDisplay();
  void LayoutEntryLabels();
  void ShowDescription(const std::string& FileName, long long Offset, long long Length,
                       const std::string& AddFileName, long long AddOffset, long long AddLength);
  // The same with an addition of several texts, one per addition line.
  void ShowDescription(const std::string& FileName, long long Offset, long long Length,
                       const std::string& AddFileName, const std::vector<UserTextPiece>& Addition);

  void Entries_ListClick();

  // The typing search, its keys, the list fills and the search language with
  // its keyboard layout (window/MainLexTyping.cpp).
  void FillEntryList(const std::string& Mode, int SpecificIndex, bool CustomOnly);
  void Fill_List_ButtonClick();
  void WholeLex_ButtonClick();

  void Entry_TextChange();
  void Entry_TextKeyDown(int Key);
  void Lang_ButtonClick();
  void FindKeyboardLayouts();
  void ActivateSearchKeyboard();
  void DetectSearchLanguage();
  void SetSearchLanguage(bool Greek);

  void HighlightToolButton(int Button);
  void Entries_ListMouseMove(int X, int Y);

  // --- Back and forward history (window/MainLexHistory.cpp)
  void Prev_ButtonClick();
  void Next_ButtonClick();
  void PrevMenuClick(MenuItem* Sender);
  void NextMenuClick(MenuItem* Sender);
  void PrevMenu_ButtonClick();
  void NextMenu_ButtonClick();
  // Where a toolbar popup menu opens: on the screen, just under `button`.
  QPoint ToolbarPopupPoint(const QWidget* button) const;

  // --- Criteria search (window/MainLexCriteria.cpp)
  void Search_ButtonClick();

  // --- Clipboard and quick translation (window/MainLexClipboard.cpp)
  void Copy_ButtonClick();
  void Paste_ButtonClick();
  void AutoTranslate_ButtonClick();
  void Entries_ListEnter();
  void Description_TextEnter();
  void Entry_TextEnter();
  void WMDrawClipboard(clipboard::Message& Message);
  void WMChangeCBChain(clipboard::Message& Message);
  void AppDeactivate();
  // The window's handle in the clipboard-viewer chain.
  clipboard::WindowHandle Handle() const;
  const std::string& FocusedControl() const { return FocusedControlName; }
  bool IsQuickTranslation() const { return QuickTranslation; }

  // Full-text search (window/MainLexFullText.cpp), printing an entry
  // (window/MainLexPrint.cpp) and figures (window/MainLexFigures.cpp).
  void DescrSearch_ButtonClick();
  void Print_ButtonClick();
  void Description_TextSelectionChange();
  // Runs the print dialog; true when the user accepted it. Tests set their own.
  std::function<bool(QPrintDialog*)> ExecutePrintDialog;

  // The user-entries folder and the install link (setup/MainLexFolders.cpp).
  bool AskCustomEntriesFolder(const std::string& ShowMode);
  bool EnsureCustomEntriesFolder();
  void InstallLabelClick();

  // The user's own entries (window/MainLexUserEntries.cpp).
  void ConnectUserEntryCommands();
  void CustomEntries_ButtonClick();
  void CustomEntriesItemClick();
  void InsertEntryItemClick();
  void ModifyEntryItemClick();
  void DeleteEntryItemClick();
  void InsertCustomEntry();
  void UpdateCustomEntry();
  void DeleteCustomEntry();
  // Tells the user, once per start, that their entries could not be read;
  // `recordInTheWay`: because of a commit record, which the message names.
  void TellUserFilesUnreadable(bool recordInTheWay = false);
  // Tells the user, once per start, that `count` of their entries had no
  // room in the table (window/MainLexUserTable.cpp).
  void TellUserRowsLeftOut(int count);
  // What the last writer of the user files achieved.
  UserWriteStatus LastUserWrite() const { return lastUserWrite_; }

  // Whether the tables are still those of the user files
  // (window/MainLexUserFilesView.cpp). Before a user text is read for list
  // row `row`, or a list is filled (-1: no row): when the user files are no
  // longer the ones the tables came from (or, read while in use elsewhere,
  // are no longer in use), the tables are loaded again, every list row and
  // history item following its entry. Returns the row's index now (selected
  // when it moved); -1 when its entry is gone, which the user is told, with
  // the entry's display emptied. `reloaded` says whether the tables were
  // loaded again.
  int FollowUserFiles(int row, bool* reloaded = nullptr);

  // Documents, the copyright box and the presentation link
  // (window/MainLexDocuments.cpp).
  void ConnectDocuments();
  void Help_ButtonClick();
  void Pinakes_ButtonClick();
  void PrefaceMenuClick();
  void SIMenuClick();
  void ChemicalMenuClick();
  void CopyrightLabelClick();
  void Velmora_LabelClick();
  // Where the tables menu opens, in screen coordinates.
  QPoint PinakesMenuPoint() const;

  // The developer functions (window/MainLexDeveloper.cpp).
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void util_Check_All_Descriptions();

  // --- Private state, read by tests and by the later commands
  bool IsGreekMode() const { return GreekMode; }
  const std::vector<std::string>& EntryIndexRows() const { return EntryIndexList; }
  const std::vector<std::string>& Additions() const { return AdditionsList; }
  const std::string& LastCaption() const { return LastEntryCaption; }
  int32_t LastIndex() const { return LastEntryIndex; }
  bool SuppressingTextChange() const { return SuppressTextChange; }
  void SetSuppressTextChange(bool on) { SuppressTextChange = on; }
  screen::CursorId SavedScreenCursor() const { return SavedCursor; }
  // The font the window measures list rows in.
  const QFont& CanvasFont() const { return CanvasFont_; }
  // The list's hint exactly as set (Windows-1253, CR LF).
  const std::string& EntriesListHint() const { return EntriesListHint_; }
  // The outer width of the window, frame included.
  int OuterWidth() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend struct MainLexTestAccess;
  std::vector<std::string> EntryIndexList;
  std::vector<std::string> AdditionsList;
  bool GreekMode = false;
  std::string FocusedControlName;
  std::string LastEntryCaption;
  int32_t LastEntryIndex = 0;
  screen::CursorId SavedCursor = screen::DefaultCursor;
  bool SuppressTextChange = false;
  bool OwnCopy = false;
  bool QuickTranslation = false;

  QFont CanvasFont_;
  AnchorSet Anchors_;
  QSize laidOutSize_;
  bool destroyed_ = false;
  bool centred_ = false;
  bool reshowing_ = false;  // the stay-on-top switch is showing the window again
  bool userFilesUnreadableTold_ = false;
  bool userRowsLeftOutTold_ = false;
  std::unique_ptr<QPrinter> printer_;
  QPrintDialog* printDialog_ = nullptr;

  void CreateControls();
  void ConnectHistory();    // window/MainLexHistory.cpp
  void ConnectCriteria();   // window/MainLexCriteria.cpp
  void ConnectClipboard();  // window/MainLexClipboard.cpp
  void ShowHistoryItem(MenuItem* X);
  // What the view names before the entry tables are loaded again: each
  // history item, the entry on screen that the next display records, and
  // each row of the entry list (window/MainLexUserFilesView.cpp).
  struct ViewNames;
  ViewNames NameView();
  // Once they are loaded: each of them names the row where its entry now
  // is, found by its number and whether it is a user entry (a user entry by
  // its headword too; one this window's own change renumbered, by its new
  // number; one another copy's change renumbered, as the one user entry
  // with its headword); an item or list row whose entry is gone goes.
  void FollowView(const ViewNames& names);
  // The load itself, of the shipped and the user files (window/MainLexU.cpp).
  void ReadEntryTables();
  // The user entry the last change gave a new number: its number and
  // headword before, and its number now; taken by the next load.
  struct Renumbered {
    uint16_t From = 0;
    std::string Headword;
    uint16_t To = 0;
  };
  std::optional<Renumbered> renumbered_;
  // Per list row before the last load, its index after it; -1: it went.
  std::vector<int> listFollowed_;
  // The user files the tables came from, held open; nothing until the first
  // load (and where a test set the tables itself): texts are then read from
  // the files as they are named.
  std::unique_ptr<UserFilesView> userView_;
  bool userFilesShown_ = true;  // the last load merged the user files
  bool userFilesInUseTold_ = false;
  // A load is under way, its messages among it: the rows and items it names
  // must not be filled afresh meanwhile.
  bool loadingTables_ = false;
  // The entry the editor changes while it is open (window/MainLexUserEntries.cpp);
  // nothing while it inserts a new one. Its number and English headword as
  // the tables held them, and what the change rests on: the user files the
  // tables came from when the editor opened, and the entry as they stored
  // it, so that a change made there is not written once another copy has
  // changed or removed that entry.
  struct EditedEntry {
    uint16_t Number = 0;
    std::string Headword;
    std::unique_ptr<UserEditBase> Base;  // nothing where no load held the user files
  };
  std::optional<EditedEntry> edited_;
  // The editor, made and freed inside one command. Its OK writes what was
  // typed while it is still open; a save refused leaves it open, holding
  // what was typed.
  void RunEditor();
  // The save of the editor's OK, the tables read again; false when it was
  // refused (the user was told).
  bool SaveEdit();
  // After a save refused because another copy changed, renumbered or
  // removed the entry edited: the editor goes on with that entry as the
  // files now hold it, or inserts it anew when it is gone.
  void FollowEditedEntry();
  // Why the editor's text cannot be stored, measured against the user files
  // as they are now; empty when it can.
  std::string EditLimitMessage(const std::string& greek, const std::string& description) const;
  UserWriteStatus lastUserWrite_ = UserWriteStatus::Saved;
  // Tells the user that their entries are in use by another running copy
  // and are not shown: once, until a load shows them again.
  void TellUserFilesInUse();
  // The shown entry's labels, description and hint for list row `R`.
  void ShowEntryRow(int R);
  // The user description file the tables came from, as texts are read from
  // it; nothing where no load named it (texts are then read by name).
  std::optional<HeldRegularFile> HeldUserDescr() const;
  // Empties the labels and the description and shows the title picture;
  // the list stays.
  void ClearShownEntry();
  // Before the shown entry's text is read from the display: when the user
  // files changed since it was shown, shows it again as they hold it now.
  // False when it is gone (said).
  bool FollowShownEntry();
  std::unique_ptr<clipboard::ViewerWindow> ClipboardWindow_;
  EnterEvents* Enter_ = nullptr;
  void Relayout();
  void SnapEntryListHeight();
  void FillList(std::vector<ListRow> rows);
  void SetEntriesListHint(const std::string& cp1253Hint);
  // The texts of a user addition (0-based offsets) from its AdditionsList item.
  bool ReadAdditionItem(int32_t index, std::vector<UserTextPiece>& pieces) const;
  std::string EntriesListHint_;
  std::unique_ptr<BuilderState> builderState_;
  std::unique_ptr<IndexPrefetch> prefetch_;  // the start-up load, begun early
};

// The one main window.
extern TMainLex* MainLex;

// The user files' paths as the user-file writers take them
// (window/MainLexUserEntries.cpp).
UserFilePaths CustomUserFilePaths();

// Begins reading and decoding the index files that the main window's first
// show will load, before the application itself is made; the window made
// next takes that work over (and checks it is still the load it makes).
void BeginStartupIndexLoad();

// The two display procedures the data code calls; they work on MainLex.
void ClearEntryDisplay();
void LayoutEntryLabels();

// The presentation program, relative to the program folder.
inline constexpr const char* PresentationProgramFile = "content/Quorbel";
