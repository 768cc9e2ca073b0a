#include "window/InsertEntryfrmU.h"

TInsertEntryFrm* InsertEntryFrm = nullptr;

TInsertEntryFrm::TInsertEntryFrm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("InsertEntryFrm"));
  setWindowTitle(QStringLiteral("Norvika"));
}
