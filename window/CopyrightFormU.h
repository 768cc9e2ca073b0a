#pragma once
// The copyright box: the publisher's logo, the edition, the publisher's web
// site and mail address as links, and the copyright text. The instance made
// at start-up is never shown: the copyright link makes one each time.
#include <QLabel>
#include <QPushButton>

#include "platform/qt/CaptionLabel.h"
#include "platform/qt/ModalForm.h"
#include "window/StartupInstance.h"
#include "richtext/qt/RichTextControl.h"

// The publisher's addresses: what the two links show and what they open.
inline constexpr const char* PublisherSite = "www.velmora.example";
inline constexpr const char* PublisherSiteUrl = "http://www.velmora.example/";
inline constexpr const char* PublisherMail = "info@velmora.example";
inline constexpr const char* PublisherMailUrl = "mailto:info@velmora.example";
// The copyright text, relative to the program folder.
inline constexpr const char* CopyrightTextFile = "content/copyright.rtf";

class TCopyrightForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TCopyrightForm(QWidget* parent = nullptr);
  explicit TCopyrightForm(StartupInstance, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  CaptionLabel* SiteLabel = nullptr;
  CaptionLabel* MailLabel = nullptr;
  RichTextControl* CopyrightRTF = nullptr;
  QPushButton* BitBtn1 = nullptr;

  void FormActivate();
  void SiteLabelClick();
  void MailLabelClick();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void MakeControls() override;
};

extern TCopyrightForm* CopyrightForm;
