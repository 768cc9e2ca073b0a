// The criteria search: the dialog asks for the texts the headwords start
// with, contain and end with. One filled criterion is an ordinary search of
// the search box's text; two or three are the combined search, which reads the
// criteria themselves and takes its language from the first of them.
#include <memory>

#include "window/MainLexU.h"
#include "window/SearchFormU.h"

void TMainLex::ConnectCriteria() {
  connect(Search_Button, &BitmapButton::Click, this, &TMainLex::Search_ButtonClick);
}

void TMainLex::Search_ButtonClick() {
  std::unique_ptr<TSearchForm> form;
  try {
    form = std::make_unique<TSearchForm>(nullptr);
    const int result = form->ShowModal();
    activateWindow();
    if (result == mrOk) {
      screen::SetCursor(screen::HourGlass);
      SearchStart = form->Start_Edit->Text();
      SearchContain = form->Contain_edit->Text();
      SearchEnd = form->End_Edit->Text();
      ClearMenu(NextMenu);
      // Blanks count: a criterion is filled when it holds any character.
      const int filled = !SearchStart.empty() + !SearchContain.empty() + !SearchEnd.empty();
      // The box is written without a search of its own; the fill searches.
      auto search = [this](const std::string& boxText, const char* mode) {
        SuppressTextChange = true;
        Entry_Text->SetText(boxText);
        SuppressTextChange = false;
        FillEntryList(mode, 0, false);
      };
      if (filled > 1)
        search("", "MULTI");
      else if (!SearchStart.empty())
        search(SearchStart, "START");
      else if (!SearchContain.empty())
        search(SearchContain, "CONTAIN");
      else if (!SearchEnd.empty())
        search(SearchEnd, "END");
    }
  } catch (...) {
  }
  SuppressTextChange = false;
  form.reset();
  screen::SetCursor(SavedCursor);
  Entry_Text->setFocus();
}
