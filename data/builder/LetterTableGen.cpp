#include "data/builder/LetterTableGen.h"

#include <cstdio>

#include "data/EntryTables.h"
#include "data/FileSizeLimits.h"
#include "data/Scramblers.h"
#include "data/SearchKeys.h"
#include "data/TextFile.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/BuilderText.h"
#include "data/builder/MatchForms.h"
#include "platform/Cp1253.h"

namespace {

template <size_t N>
void FillRanges(std::array<LetterRange, N>& ranges, const std::vector<int>& letterOfRow, int skipIndex,
                std::vector<std::string>& problems, const char* what) {
  const int rows = static_cast<int>(letterOfRow.size());
  std::array<int, N> first{}, last{};
  int previous = -1;
  for (int r = 1; r <= rows; ++r) {
    int l = letterOfRow[r - 1];
    if (l < 0) {
      problems.push_back(std::string(what) + " row " + std::to_string(r) + " has no start letter");
      continue;
    }
    if (l < previous)
      problems.push_back(std::string(what) + " row " + std::to_string(r) + " is out of alphabetical order");
    previous = l > previous ? l : previous;
    if (!first[l]) first[l] = r;
    last[l] = r;
  }
  int next = 1;
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<int>(i) == skipIndex) {
      ranges[i] = {1, 1};
      continue;
    }
    if (first[i]) {
      ranges[i] = {static_cast<uint16_t>(first[i]), static_cast<uint16_t>(last[i])};
      next = last[i] + 1;
    } else {
      ranges[i] = {static_cast<uint16_t>(next), static_cast<uint16_t>(next - 1)};
    }
  }
}

int GreekIndexOf(unsigned char c) { return c >= 0xE1 && c <= 0xF9 ? c - 0xE1 : -1; }

template <size_t N>
void CheckRanges(const std::array<LetterRange, N>& ranges, const std::vector<int>& letterOfRow, int skipIndex,
                 std::vector<std::string>& problems, const char* what, std::string (*name)(size_t)) {
  const int rows = static_cast<int>(letterOfRow.size());
  int expectedFirst = 1;
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<int>(i) == skipIndex) continue;
    const LetterRange& r = ranges[i];
    if (r.First != expectedFirst)
      problems.push_back(std::string(what) + " " + name(i) + ": First is " + std::to_string(r.First) + ", expected " +
                         std::to_string(expectedFirst));
    for (int row = r.First; row <= r.Last; ++row) {
      if (row < 1 || row > rows) {
        problems.push_back(std::string(what) + " " + name(i) + ": row " + std::to_string(row) + " does not exist");
        break;
      }
      if (letterOfRow[row - 1] != static_cast<int>(i))
        problems.push_back(std::string(what) + " " + name(i) + ": row " + std::to_string(row) +
                           " starts with another letter");
    }
    expectedFirst = r.Last + 1;
  }
  if (expectedFirst != rows + 1)
    problems.push_back(std::string(what) + ": the last letter ends at row " + std::to_string(expectedFirst - 1) +
                       ", not at row " + std::to_string(rows));
}

std::vector<int> EnglishLetters(const std::vector<std::string>& english) {
  std::vector<int> v;
  for (const auto& h : english) {
    char c = EnglishStartLetter(h);
    v.push_back(c ? c - 'a' : -1);
  }
  return v;
}

std::vector<int> GreekLetters(const std::vector<std::string>& greek) {
  std::vector<int> v;
  for (const auto& h : greek) {
    int i = GreekIndexOf(GreekStartLetter(h));
    v.push_back(i == FinalSigmaIndex ? -1 : i);
  }
  return v;
}

std::string EnglishName(size_t i) { return std::string(1, static_cast<char>('a' + i)); }
std::string GreekName(size_t i) { return cp1253::ToUtf8(std::string(1, static_cast<char>(0xE1 + i))); }

}  // namespace

char EnglishStartLetter(std::string_view headword) {
  return MatchStartLetter(LowerAZ(headword));
}

unsigned char GreekStartLetter(std::string_view headword) {
  std::string key = GreekSearchKey(headword, true);
  return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
}

DerivedLetterTables DeriveLetterTables(const std::vector<std::string>& english,
                                       const std::vector<std::string>& greek) {
  DerivedLetterTables d;
  FillRanges(d.Tables.English, EnglishLetters(english), -1, d.Problems, "English");
  FillRanges(d.Tables.Greek, GreekLetters(greek), FinalSigmaIndex, d.Problems, "Greek");
  return d;
}

std::vector<std::string> CheckLetterTables(const LetterTables& tables, const std::vector<std::string>& english,
                                           const std::vector<std::string>& greek) {
  std::vector<std::string> problems;
  CheckRanges(tables.English, EnglishLetters(english), -1, problems, "English", EnglishName);
  CheckRanges(tables.Greek, GreekLetters(greek), FinalSigmaIndex, problems, "Greek", GreekName);
  if (tables.Greek[FinalSigmaIndex].First != 1 || tables.Greek[FinalSigmaIndex].Last != 1)
    problems.push_back("Greek final sigma is not the placeholder (1, 1)");
  return problems;
}

bool ReadShippedHeadwords(const std::filesystem::path& folder, std::vector<std::string>& english,
                          std::vector<std::string>& greek) {
  std::vector<std::string> lines;
  english.clear();
  greek.clear();
  if (!ReadTextLines(folder / ShippedEnglishIndexFile, lines, MaxIndexFileBytes)) return false;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string plain = UnscrambleIndexLine(static_cast<int>(n + 1), lines[n]);
    english.push_back(buildtext::Cut(TrimBoth(plain.size() > 5 ? plain.substr(5, 123) : ""),
                                     MaxEnglishHeadword));
  }
  if (!ReadTextLines(folder / ShippedGreekIndexFile, lines, MaxIndexFileBytes)) return false;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string plain = UnscrambleIndexLine(static_cast<int>(n + 1), lines[n]);
    greek.push_back(buildtext::Cut(TrimBoth(plain.size() > 10 ? plain.substr(10, 132) : ""),
                                   MaxGreekHeadword));
  }
  return true;
}

std::string LetterTablesSource(const LetterTables& tables) {
  std::string s =
      "// The letter ranges of the dictionary, written by norvika-build-data\n"
      "// --letter-tables from the sources it built the shipped data from. The\n"
      "// build makes it anew whenever the sources change; do not edit it.\n"
      "#include \"data/LetterTables.h\"\n\n"
      "const LetterTables& ShippedLetterTables() {\n"
      "  static const LetterTables tables{\n"
      "      {{\n";
  char buf[96];
  for (size_t i = 0; i < tables.English.size(); ++i) {
    std::snprintf(buf, sizeof buf, "          {%u, %u},  // %s\n", tables.English[i].First, tables.English[i].Last,
                  EnglishName(i).c_str());
    s += buf;
  }
  s += "      }},\n      {{\n";
  for (size_t i = 0; i < tables.Greek.size(); ++i) {
    std::snprintf(buf, sizeof buf, "          {%u, %u},  // %s\n", tables.Greek[i].First, tables.Greek[i].Last,
                  GreekName(i).c_str());
    s += buf;
  }
  s += "      }}};\n  return tables;\n}\n";
  return s;
}
