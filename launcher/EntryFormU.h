#pragma once
// The presentation window of Εκδόσεις Velmora: a menu of ten titles on the
// left and, for the selected title, its text and its cover; the uninstall
// link for an installed dictionary, and the close button.
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "platform/qt/CaptionLabel.h"
#include "platform/qt/ImageControl.h"
#include "richtext/qt/RichTextControl.h"

// The number (1 to 10) of the title shown, 0 for none.
extern int CurrentTitle;

// The presentation program's parameters as the system handed them: on Linux
// a program receives its arguments already split, so the first one is the
// dictionary's folder exactly as the dictionary passed it.
void SetProgramArguments(int argc, char** argv);
void SetProgramArguments(std::vector<std::string> args);
// The i-th argument after the program's name (1-based), empty when missing.
std::string ParamStr(int i);

// The link rule: the dictionary's program file in `appDir` is there and its
// owner may write it, that is, an installed copy that can be uninstalled.
bool ShowsUninstallLink(const std::string& appDir);

// The content file of title `n`: prefix, n in decimal, suffix.
std::string ContentFileName(const char* prefix, int n, const char* suffix);

inline constexpr int TitleCount = 10;

class TEntryForm : public QWidget {
  Q_OBJECT
 public:
  explicit TEntryForm(QWidget* parent = nullptr);

  ImageControl* EntryImage;
  ImageControl* PresImage;
  ImageControl* VelmImage1;
  CaptionLabel* VelmTitle;
  std::array<ImageControl*, TitleCount + 1> MenuImage{};  // [1..10]
  CaptionLabel* VovoravLabel;
  ImageControl* EntryLineImage;
  ImageControl* InstallImage;
  CaptionLabel* InstallLabel;
  CaptionLabel* UninstallLabel;
  QPushButton* EntryClose_Button;
  RichTextControl* PresRTF;

  void VelmoraShow();
  void FormShow();
  void VelmMenu(ImageControl* Sender);
  void VovoravLabelClick();
  void InstallImageClick();
  // The uninstallation (EntryFormUninstall.cpp).
  void UninstallLabelClick();
  void EntryClose_ButtonClick();
  void InstallLabelClick();

  // What was read at the first show, for tests.
  const QPixmap& MenuPicture(int n, int look) const { return MenuPics[n][look]; }
  const std::vector<std::string>& PresText(int n) const { return PresTexts[n]; }
  const QPixmap& PresPicture(int n) const { return PresPics[n]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // [n][1] the normal, [n][2] the selected menu picture of title n.
  std::array<std::array<QPixmap, 3>, TitleCount + 1> MenuPics;
  std::array<std::vector<std::string>, TitleCount + 1> PresTexts;
  std::array<QPixmap, TitleCount + 1> PresPics;
  bool shown_ = false;

  void ApplyLinkRule();
};

extern TEntryForm* EntryForm;
