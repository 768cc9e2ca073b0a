#pragma once
// How the Greek list matching compares texts: a normalised "match form" and
// the start letter under which an English text is looked up.
#include <string>
#include <string_view>

// Which of the two slash rules runs first in each round.
enum class SlashOrder {
  BlankSlashFirst,  // " /" -> "/" before "/ " -> "/"
  SlashBlankFirst,  // "/ " -> "/" before " /" -> "/"
};

// Greek texts are folded (FoldGreek); English texts are lower-cased A-Z only.
std::string GreekMatchForm(std::string_view text, SlashOrder order);
std::string EnglishMatchForm(std::string_view text, SlashOrder order);

// The first character 'a'..'z' among the first five characters, or 0 when
// there is none (a bad start).
char MatchStartLetter(std::string_view text);
