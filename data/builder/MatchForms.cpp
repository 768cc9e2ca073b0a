#include "data/builder/MatchForms.h"

#include "data/SearchKeys.h"
#include "data/builder/BuilderText.h"

namespace {

// Each pattern goes at most four times: one round deals with the first
// occurrence of each, and there are four rounds.
std::string Normalise(std::string s, SlashOrder order) {
  using buildtext::ReplaceFirst;
  for (int round = 0; round < 4; ++round) {
    ReplaceFirst(s, "- ", "");
    ReplaceFirst(s, " -", "");
    ReplaceFirst(s, "-", "");
    ReplaceFirst(s, " (", ", ");
    ReplaceFirst(s, ")", "");
    ReplaceFirst(s, "\x92", "");  // right single quotation mark
    ReplaceFirst(s, "'", "");
    if (order == SlashOrder::BlankSlashFirst) {
      ReplaceFirst(s, " /", "/");
      ReplaceFirst(s, "/ ", "/");
    } else {
      ReplaceFirst(s, "/ ", "/");
      ReplaceFirst(s, " /", "/");
    }
  }
  return s;
}

}  // namespace

std::string GreekMatchForm(std::string_view text, SlashOrder order) {
  std::string s(text);
  buildtext::ReplaceFirst(s, " - ", "-");
  return Normalise(FoldGreek(s), order);
}

std::string EnglishMatchForm(std::string_view text, SlashOrder order) {
  std::string s(text);
  buildtext::ReplaceFirst(s, " - ", "-");
  return Normalise(LowerAZ(s), order);
}

char MatchStartLetter(std::string_view text) {
  for (size_t i = 0; i < text.size() && i < 5; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') return text[i];
  return 0;
}
