/*
 * Builds a QIcon around an engine that waits for the first paint, measurement or query before
 * looking up the style's icon. After that it forwards every call to the icon it found. The
 * engine's clones hold the same Shared record through a shared_ptr, so the lookup happens once for
 * all of them. The widget is held by QPointer, so if it has been destroyed, the application's
 * style is used instead.
 */
#include "platform/qt/DeferredStyleIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

// Every question is passed to the style's icon, looked up at the first one;
// the copies of one icon share that lookup.
class DeferredEngine : public QIconEngine {
 public:
  struct Shared {
    QStyle::StandardPixmap which;
    QPointer<const QWidget> widget;
    QIcon icon;
    bool resolved = false;
  };
  explicit DeferredEngine(std::shared_ptr<Shared> s) : s_(std::move(s)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  // For example, a request for 32x32 device pixels at scale 2 asks the icon for 16x16 logical
  // pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // `size` is in device pixels here; the icon is asked in logical ones.
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("DeferredStyleIcon"); }
  QIconEngine* clone() const override { return new DeferredEngine(s_); }

 private:
  const QIcon& Icon() {
    // The flag is set whether or not a style or icon is found, so a lookup that yields a null icon
    // is not tried again.
    if (!s_->resolved) {
      s_->resolved = true;
      const QStyle* style = s_->widget ? s_->widget->style() : QApplication::style();
      if (style) s_->icon = style->standardIcon(s_->which);
    }
    return s_->icon;
  }
  std::shared_ptr<Shared> s_;
};

}  // namespace

QIcon DeferredStyleIcon(QStyle::StandardPixmap which, const QWidget* widget) {
  auto shared = std::make_shared<DeferredEngine::Shared>();
  shared->which = which;
  shared->widget = widget;
  return QIcon(new DeferredEngine(std::move(shared)));
}
