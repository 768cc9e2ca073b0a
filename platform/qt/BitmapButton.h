#pragma once
// A toolbar button that shows a glyph and a hint, and tells its owner about
// every mouse move over it (the hover effect of the toolbar).
#include <QPixmap>
#include <QToolButton>

class BitmapButton : public QToolButton {
  Q_OBJECT
 public:
  explicit BitmapButton(QWidget* parent = nullptr);

  void SetGlyph(const QPixmap& glyph);
  const QPixmap& Glyph() const { return glyph_; }

 signals:
  void Click();
  void MouseMove(int x, int y);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  QPixmap glyph_;
};
