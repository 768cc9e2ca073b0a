#pragma once
// A dialog form that is shown modally and judged by its modal result, the way
// every dialog of the program is: a button sets the result, which closes the
// form, and ShowModal returns it.
#include <QDialog>
#include <QPixmap>

class QPushButton;

// Every modal dialog of both programs is a transient window of its owner
// with no minimise or maximise button: the window manager keeps it above
// the owner, and minimising or raising one takes the other along. A dialog
// that is its own window would be minimised alone, leaving its owner
// blocked with nothing on screen to answer.

// The window flags of a modal dialog with the given border (title, close
// box, fixed size, no frame): a dialog, the border asked for, never a
// minimise, maximise, help or stay-on-top button.
Qt::WindowFlags ModalDialogFlags(Qt::WindowFlags border);

// The window a dialog opened now belongs to: the modal dialog that is open,
// else the active window, else the one visible ordinary window; nullptr
// when there is none (at start-up, before the main window shows).
QWidget* ModalOwner(const QWidget* dialog);

// Runs `dialog` modally as a dialog of its owner: its parent's window when
// it has one; otherwise ModalOwner's window, for as long as it is shown. A
// dialog made without a parent keeps none: whoever made it still frees it.
int ExecModalDialog(QDialog& dialog);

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

  // Shows the form modally as a dialog of its owner (ExecModalDialog); returns the result that closed it (mrCancel when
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

  // A form made by MakeControlsWhenShown makes its controls here, once.
  void setVisible(bool visible) override;

 protected:
  // For a form whose instance is made at start-up but shown, if ever, much
  // later: its controls are made when it is first shown, not now.
  void MakeControlsWhenShown() { controlsPending_ = true; }
  // The form's controls, for MakeControlsWhenShown; a form made whole at
  // once calls its own from its constructor.
  virtual void MakeControls() {}

  // The form's border, through ModalDialogFlags.
  void SetDialogBorder(Qt::WindowFlags border);

  // The form's show handler: its opening steps (placing it, filling its
  // fields), run once each time the form is opened. The window system
  // shows a form again when it is restored after a minimise, and what the
  // user typed meanwhile, and where the form stands, stay as they are.
  virtual void Opening() {}
  void showEvent(QShowEvent* event) override;

  // A bitmap button of the form, placed at geometry: the picture, the
  // caption, the object name the tests find it by; no auto-default.
  QPushButton* GlyphButton(const char* name, const QPixmap& glyph, const QString& caption, const QRect& geometry);

 private:
  int modalResult_ = mrNone;
  bool controlsPending_ = false;
  bool opened_ = false;  // shown and not yet hidden again by the program
};
