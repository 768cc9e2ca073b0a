#include "window/SearchFormU.h"

TSearchForm* SearchForm = nullptr;

TSearchForm::TSearchForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("SearchForm"));
  setWindowTitle(QStringLiteral("Αναζητήσεις"));
}
