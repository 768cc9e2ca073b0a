#pragma once
// The entry editor of the user's own entries. The instance made at start-up is
// never shown: the user-entry commands make one each time.
#include "platform/qt/ModalForm.h"

class TInsertEntryFrm : public ModalForm {
  Q_OBJECT
 public:
  explicit TInsertEntryFrm(QWidget* parent = nullptr);
};

extern TInsertEntryFrm* InsertEntryFrm;
