#pragma once
// An image control: shows a picture, either unscaled from its top left corner
// or stretched to the control's size, and may size itself to its picture.
// Transparent parts of the picture show what lies behind the control. It
// carries an integer Tag and tells about clicks.
#include <QLabel>
#include <QPixmap>

class ImageControl : public QLabel {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent = nullptr);

  int Tag = 0;

  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }
  void SetStretch(bool on);
  void SetAutoSize(bool on);

 signals:
  void Click(ImageControl* sender);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  bool stretch_ = false;
  bool autoSize_ = false;
};
