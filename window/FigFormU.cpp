#include "window/FigFormU.h"

TFigForm* FigForm = nullptr;

TFigForm::TFigForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("FigForm"));
  setWindowTitle(QStringLiteral("Norvika"));
}
