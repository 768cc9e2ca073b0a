#pragma once
// The criteria search dialog. The instance made at start-up is never shown:
// the search command makes one each time.
#include "platform/qt/ModalForm.h"

class TSearchForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TSearchForm(QWidget* parent = nullptr);
};

extern TSearchForm* SearchForm;
