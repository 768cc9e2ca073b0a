#include "platform/qt/CaptionLabel.h"

#include <QMouseEvent>

#include "platform/qt/QtText.h"

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // A label draws only its text: whatever lies behind it shows through.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
}

QString CaptionLabel::ShownText(std::string_view caption) {
  std::string shown;
  shown.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      // A lone mark underlines the next letter as its access key; the
      // underline is not drawn until the user holds Alt, so it adds nothing.
      continue;
    }
    shown += caption[i];
  }
  return ToQ(shown);
}

void CaptionLabel::SetCaption(std::string_view cp1253Caption) {
  caption_ = std::string(cp1253Caption);
  setText(ShownText(caption_));
  if (autoSize_) adjustSize();
}

void CaptionLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_) adjustSize();
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}
