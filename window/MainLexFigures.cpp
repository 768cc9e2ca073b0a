// Figures: selecting a figure reference ("{Σχήμα}", "{Σχήμα 2}") in the
// description opens the entry's picture in the figure viewer.
#include <filesystem>
#include <memory>

#include "platform/Cp1253.h"
#include "window/FigFormU.h"
#include "window/MainLexU.h"

namespace {
const std::string& FigureWord() {
  static const std::string w = cp1253::FromUtf8("Σχήμα");
  return w;
}
}  // namespace

void TMainLex::Description_TextSelectionChange() {
  try {
    std::string S = Description_Text->SelText();
    if (S != FigureWord() && S.find("{" + FigureWord()) == std::string::npos) return;
    if (S.find('}') == std::string::npos) {
      // The selection may stop short of the reference's end: take up to four
      // characters more, to the closing brace.
      const std::string text = Description_Text->Text();
      size_t at = static_cast<size_t>(Description_Text->SelStart() + Description_Text->SelLength());
      for (int n = 0; n < 4 && at < text.size(); ++n) {
        S += text[at++];
        if (S.back() == '}') break;
      }
    }
    std::string D;
    if (S.size() >= 2 && S[S.size() - 2] >= '1' && S[S.size() - 2] <= '9') D = S.substr(S.size() - 2, 1);

    const int R = Entries_List->ItemIndex();
    if (R < 0) return;
    const int row = std::stoi(EntryIndexList.at(static_cast<size_t>(R)));
    const TEntryRec& e = Tables.EntryTable.at(static_cast<size_t>(row));
    const std::string name = "content/fig" + std::to_string(e.Number) + D + ".bmp";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return;
    // A picture that cannot be read opens nothing.
    if (TFigForm::LoadFigure(name).isNull()) return;
    auto form = std::make_unique<TFigForm>(this);
    form->FigFileName = name;
    form->ShowModal();
  } catch (...) {
  }
}
