#pragma once
// The figure window. The instance made at start-up is never shown: the
// figure command makes one each time.
#include "platform/qt/ModalForm.h"

class TFigForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TFigForm(QWidget* parent = nullptr);
};

extern TFigForm* FigForm;
