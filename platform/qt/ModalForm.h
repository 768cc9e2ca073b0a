#pragma once
// A dialog form that is shown modally and judged by its modal result, the way
// every dialog of the program is: a button sets the result, which closes the
// form, and ShowModal returns it.
#include <QDialog>
#include <QPixmap>

class QPushButton;

enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

class ModalForm : public QDialog {
  Q_OBJECT
 public:
  explicit ModalForm(QWidget* parent = nullptr);

  // Shows the form modally; returns the result that closed it (mrCancel when
  // it was closed by the window's close box or Escape).
  int ShowModal();
  int GetModalResult() const { return modalResult_; }
  // A result other than mrNone closes a form that is showing.
  void SetModalResult(int result);

  // Escape and the close box: the result is mrCancel.
  void reject() override;

  // Places the form, at its present size, over the middle of owner's frame;
  // nothing when there is no owner.
  void CentreOn(const QWidget* owner);

 protected:
  // A bitmap button of the form, placed at geometry: the picture, the
  // caption, the object name the tests find it by; no auto-default.
  QPushButton* GlyphButton(const char* name, const QPixmap& glyph, const QString& caption, const QRect& geometry);

 private:
  int modalResult_ = mrNone;
};
