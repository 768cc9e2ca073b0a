#pragma once
// A label whose caption treats "&" as the mark of an access key: "&&" shows
// one "&", a single "&" is not shown. The caption is kept as given, so code
// that reads it back gets the doubled form. A label that sizes itself to its
// text does so until SetAutoSize(false).
#include <QLabel>
#include <string>
#include <string_view>

class CaptionLabel : public QLabel {
  Q_OBJECT
 public:
  explicit CaptionLabel(QWidget* parent = nullptr);

  // Windows-1253 caption with access-key marks.
  void SetCaption(std::string_view cp1253Caption);
  const std::string& Caption() const { return caption_; }

  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }

  // What the label shows for a caption: the marks removed, "&&" as "&".
  static QString ShownText(std::string_view cp1253Caption);

 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string caption_;
  bool autoSize_ = true;
};
