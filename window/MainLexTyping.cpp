// The typing search: every change of the search box fills the list with the
// entries that start with it and shows an exact match; the arrow and page keys
// in the box move through the list; Enter runs the list button's fill; the
// language button and the first letter typed choose the search language, and
// with it the keyboard layout the program types in.
#include "data/SearchKeys.h"
#include "data/search/ExactMatch.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "window/EntryRowText.h"
#include "window/MainLexU.h"

std::string FillMode;
std::string SearchStart, SearchContain, SearchEnd;
keyboard::LayoutHandle GreekKeyboardLayout = 0, EnglishKeyboardLayout = 0;

namespace {

// The first letters that make the language Greek: the 24 letters, final
// sigma, the seven with tonos, and the two with dialytika, small and capital.
bool IsGreekInitial(unsigned char c) {
  static const std::string letters =
      cp1253::FromUtf8("αβγδεζηθικλμνξοπρστυφχψωςάέήίόύώϊϋΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ");
  return letters.find(static_cast<char>(c)) != std::string::npos;
}

}  // namespace

void TMainLex::FillList(std::vector<ListRow> rows) {
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  EntryIndexList.clear();
  EntryIndexList.reserve(rows.size());
  for (ListRow& r : rows) {
    texts.push_back(std::move(r.Text));
    EntryIndexList.push_back(std::to_string(r.EntryRow));
  }
  Entries_List->Assign(std::move(texts));
}

void TMainLex::FillEntryList(const std::string& Mode, int SpecificIndex, bool CustomOnly) {
  screen::SetCursor(screen::HourGlass);
  try {
    // The write-back runs the box's change handler when it changes the text.
    Entry_Text->SetText(TrimLeft(Entry_Text->Text()));
    ClearEntryDisplay();
    // Tables another running copy has outdated since would list what the
    // files no longer hold and miss what they do; so would tables read while
    // the files were in use elsewhere, once they are free. One entry's row
    // is of the tables as they are: its display makes the check and follows
    // it.
    if (Mode != "SPECIFIC") FollowUserFiles(-1);
    const std::string box = Entry_Text->Text();
    if (Mode == "SPECIFIC" && !box.empty()) {
      SpecificResult r = SpecificEntry(Tables, SpecificIndex, GreekMode);
      Entries_List->Add(r.Row.Text);
      EntryIndexList.push_back(std::to_string(r.Row.EntryRow));
      Entry_Text->SetText(r.ShownText);
      Entries_List->SetItemIndex(0);
      Entries_ListClick();
    } else {
      const SearchCriteria criteria{SearchStart, SearchContain, SearchEnd};
      if (Mode == "MULTI" && box.empty() && !CustomOnly) {
        if (const std::optional<bool> greek = MultiSearchIsGreek(criteria)) SetSearchLanguage(*greek);
      }
      FillList(SearchEntries(Tables, *Letters, Mode, box, GreekMode, CustomOnly, criteria));
    }
    if (Entries_List->Count() == 0) {
      ModifyEntryItem->setEnabled(false);
      DeleteEntryItem->setEnabled(false);
    }
  } catch (...) {
  }
  screen::SetCursor(SavedCursor);
}

void TMainLex::Fill_List_ButtonClick() {
  try {
    ClearMenu(NextMenu);
    FillEntryList(FillMode, 0, false);
  } catch (...) {
  }
}

void TMainLex::WholeLex_ButtonClick() {
  // No handling of its own: an error is said in a box, as for any handler
  // without one (an exception must not leave a slot).
  try {
    Fill_List_Button->setFocus();
    ClearEntryDisplay();
    FillList(AllEnglishHeadwords(Tables));
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
}

void TMainLex::Entry_TextChange() {
  if (SuppressTextChange) return;
  try {
    ClearMenu(NextMenu);
    FillEntryList("START", 0, false);
    if (Entries_List->Count() == 0) return;
    Entries_List->SetItemIndex(0);
    const int r = ParseRow(EntryIndexList.at(0));
    const ExactMatch m = FindExactMatch(Tables, Entry_Text->Text(), GreekMode, Entries_List->Items(), r);
    if (m.Row != 0) Entries_List->SetItemIndex(m.Row);
    if (m.Show) Entries_ListClick();
  } catch (...) {
  }
}

void TMainLex::Entry_TextKeyDown(int Key) {
  try {
    const int p = Entries_List->height() / Entries_List->ItemHeight();
    const int i = Entries_List->ItemIndex();
    const int n = Entries_List->Count();
    int target = -2;
    switch (Key) {
      case Qt::Key_Down:
        if (i < n - 1) target = i + 1;
        break;
      case Qt::Key_Up:
        if (i > 0) target = i - 1;
        break;
      case Qt::Key_PageUp:
        if (i > 0) target = i > p ? i - p : 0;
        break;
      case Qt::Key_PageDown:
        if (i < n - 1) target = i > n - 1 - p ? n - 1 : i + p;
        break;
      default:
        break;
    }
    if (target == -2) return;
    Entries_List->setFocus();
    Entries_List->SetItemIndex(target);
    Entries_ListClick();
  } catch (...) {
  }
}

void TMainLex::Lang_ButtonClick() {
  try {
    SetSearchLanguage(!GreekMode);
    Entry_Text->setFocus();
    Entry_Text->SetText("");
  } catch (...) {
  }
}

void TMainLex::SetSearchLanguage(bool Greek) {
  try {
    if (!Greek && GreekMode) {
      GreekMode = false;
      Lang_Button->SetGlyph(EnImage->pixmap());
    }
    if (Greek && !GreekMode) {
      GreekMode = true;
      Lang_Button->SetGlyph(GrImage->pixmap());
    }
    ActivateSearchKeyboard();
  } catch (...) {
  }
}

void TMainLex::ActivateSearchKeyboard() {
  try {
    keyboard::Activate(GreekMode ? GreekKeyboardLayout : EnglishKeyboardLayout);
  } catch (...) {
  }
}

void TMainLex::DetectSearchLanguage() {
  try {
    const std::string text = Entry_Text->Text();
    if (text.empty()) return;
    SetSearchLanguage(IsGreekInitial(static_cast<unsigned char>(text[0])));
  } catch (...) {
  }
}

void TMainLex::FindKeyboardLayouts() {
  try {
    for (keyboard::LayoutHandle h : keyboard::LayoutList(20)) {
      keyboard::Activate(h);
      const std::string name = keyboard::ActiveLayoutName();
      const uint32_t locale = static_cast<uint32_t>(std::stoul(name, nullptr, 16));
      const std::string language = keyboard::LocaleLanguageName(locale).substr(0, 63);
      if (language == "Greek" && GreekKeyboardLayout == 0) {
        GreekKeyboardLayout = h;
        continue;
      }
      if ((language == "English" || language.empty()) && EnglishKeyboardLayout == 0) EnglishKeyboardLayout = h;
    }
  } catch (...) {
  }
}
