#include "data/builder/GreekListMatcher.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/TextFile.h"
#include "data/builder/BuilderPaths.h"
#include "data/SearchKeys.h"
#include "data/builder/BuilderText.h"
#include "data/builder/MatchForms.h"

namespace {


struct ListLine {
  std::string Headword;  // Greek headword, trimmed
  std::string English;   // English text, trimmed
  std::string Compared;  // Greek text compared with the translations
};

ListLine SplitListLine(const std::string& line, size_t p) {
  ListLine r;
  r.Headword = TrimBoth(std::string_view(line).substr(0, p));
  // One character after the "=" (normally a blank) is skipped before the
  // second "=" is looked for.
  size_t q = p + 2 < line.size() ? line.find('=', p + 2) : std::string::npos;
  if (q == std::string::npos) {
    r.English = TrimBoth(std::string_view(line).substr(p + 1));
    r.Compared = r.Headword;
  } else {
    r.English = TrimBoth(std::string_view(line).substr(p + 2, q - (p + 2)));
    r.Compared = TrimBoth(std::string_view(line).substr(q + 1));
  }
  return r;
}

// The rows a text starting with `letter` may match; clipped to the rows that exist.
struct RowRange {
  int first, last;
};
RowRange RowsOf(const LetterTables& letters, char letter) {
  const LetterRange& r = letters.English[letter - 'a'];
  int first = r.First < 1 ? 1 : r.First;
  int last = r.Last > BuildRows ? BuildRows : r.Last;
  return {first, last};
}

bool Contains(const std::string& text, const std::string& part) {
  return !part.empty() && text.find(part) != std::string::npos;
}

bool TakeFreeSlot(TBuildEntryRec& entry, int greekRow) {
  for (uint16_t& slot : entry.GreekLinks)
    if (slot == 0) {
      slot = static_cast<uint16_t>(greekRow);
      return true;
    }
  return false;
}

class ReportFile {
 public:
  explicit ReportFile(const std::filesystem::path& path) : out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("Cannot create " + path.generic_string());
  }
  void Line(const std::string& text) {
    out_ << text << "\r\n";
    if (!out_) throw std::runtime_error("Cannot write a report of the Greek list");
  }
  void Close() {
    out_.close();
    if (!out_) throw std::runtime_error("Cannot write a report of the Greek list");
  }

 private:
  std::ofstream out_;
};

// The match forms of every row, made once per matching rather than once per
// list line and row, and the rows of each headword form in ascending order,
// so a line looks at the rows whose headword it equals and nothing else.
struct RowForms {
  std::vector<std::string> greekWhole, greekSwapped;
  std::unordered_map<std::string, std::vector<int>> byWhole, bySwapped;

  explicit RowForms(const std::vector<TBuildEntryRec>& entries)
      : greekWhole(entries.size()), greekSwapped(entries.size()) {
    for (size_t j = 1; j < entries.size(); ++j) {
      const TBuildEntryRec& e = entries[j];
      if (e.Headword.empty()) continue;  // an empty form equals no looked-up text
      byWhole[EnglishMatchForm(e.Headword, SlashOrder::BlankSlashFirst)].push_back(static_cast<int>(j));
      bySwapped[EnglishMatchForm(e.Headword, SlashOrder::SlashBlankFirst)].push_back(static_cast<int>(j));
      greekWhole[j] = GreekMatchForm(e.Translation, SlashOrder::BlankSlashFirst);
      greekSwapped[j] = GreekMatchForm(e.Translation, SlashOrder::SlashBlankFirst);
    }
  }
  static const std::vector<int>& Rows(const std::unordered_map<std::string, std::vector<int>>& m,
                                      const std::string& form) {
    static const std::vector<int> none;
    auto it = m.find(form);
    return it == m.end() ? none : it->second;
  }
};

// The three stops each say why, and end the matching with result 0.
struct Stop {
  std::string message;
};

}  // namespace

int MatchGreekList(const std::filesystem::path& GreekListFile, BuilderState& state,
                   const LetterTables& letters, Reporter& reporter,
                   const std::filesystem::path& reportFolder, GreekMatchOutcome* outcome) {
  GreekMatchOutcome unused;
  GreekMatchOutcome& how = outcome ? *outcome : unused;
  how = GreekMatchOutcome{};
  auto& entries = state.BuildEntries;
  auto& greek = state.BuildGreekEntries;
  int n = 0;
  bool listDone = false;
  try {
    TextFileReader list;
    if (!list.Open(GreekListFile)) {
      how.Failure = "Cannot open " + GreekListFile.generic_string();
      return 0;
    }
    ReportFile notMatched(reportFolder / NotMatchedReportFile);
    const RowForms forms(entries);

    // A new Greek row for the line; the rows running out stops the matching.
    auto newRow = [&](const ListLine& l, const std::string& english, int entryRow) {
      if (n >= BuildRows)
        throw Stop{"The Greek list makes more than " + std::to_string(BuildRows) + " Greek rows"};
      ++n;
      TBuildGreekRec& g = greek[n];
      g = TBuildGreekRec{};
      g.Number = static_cast<uint16_t>(n);
      g.Headword = buildtext::Cut(buildtext::BlankControls(l.Headword), MaxBuildGreekHeadword);
      g.English = buildtext::Cut(english, MaxBuildHeadword);
      g.EntryLink1 = static_cast<uint16_t>(entryRow);
    };

    try {
      std::string line;
      while (list.ReadLine(line)) {
        size_t p = line.find('=');
        if (p == std::string::npos) throw Stop{line};
        ListLine l = SplitListLine(line, p);
        std::string g = GreekMatchForm(l.Compared, SlashOrder::BlankSlashFirst);
        std::string e = EnglishMatchForm(l.English, SlashOrder::SlashBlankFirst);
        if (e.empty()) {  // nothing to look up: ends like an error, silently
          how.Failure = "A line of the Greek list has no English text: " + line;
          return 0;
        }
        char c = MatchStartLetter(e);
        if (!c) throw Stop{"Bad start of english: " + line};

        // The whole text, under its start letter.
        bool matched = false;
        RowRange rows = RowsOf(letters, c);
        for (int j : RowForms::Rows(forms.byWhole, e)) {
          if (matched || j > rows.last) break;
          if (j < rows.first) continue;
          TBuildEntryRec& entry = entries[j];
          const std::string& t = forms.greekWhole[j];
          if (t == g || (Contains(t, g) && t.find(',') != std::string::npos)) {
            newRow(l, l.English, j);
            // An entry with five Greek rows takes no sixth; the row stays made
            // and the search goes on.
            matched = TakeFreeSlot(entry, n);
          }
        }

        size_t k = e.find(',');
        if (k != std::string::npos) {
          // The swapped text: the part after the first comma first.
          std::string s = (k + 2 <= e.size() ? e.substr(k + 2) : std::string()) + ", " + e.substr(0, k);
          char cs = MatchStartLetter(s);
          if (!cs) throw Stop{"Bad start of english in partial english: " + s};
          RowRange srows = RowsOf(letters, cs);
          for (int j : RowForms::Rows(forms.bySwapped, s)) {
            if (j > srows.last) break;
            if (j < srows.first) continue;
            TBuildEntryRec& entry = entries[j];
            if (forms.greekSwapped[j] != g) continue;
            if (!matched) {
              newRow(l, s, j);
              matched = true;
            } else {
              greek[n].EntryLink2 = static_cast<uint16_t>(j);
            }
            TakeFreeSlot(entry, n);
            break;
          }

          // Every part but the last must start well too; parts match nothing.
          size_t from = 0;
          for (size_t comma = e.find(','); comma != std::string::npos; comma = e.find(',', from)) {
            std::string part = e.substr(from, comma - from);
            if (!MatchStartLetter(part)) throw Stop{"Bad start of english in partial english: " + part};
            from = comma + 1;
          }
        }

        if (!matched) notMatched.Line(e + " | " + g);
      }
    } catch (const Stop& stop) {
      list.Close();
      notMatched.Close();
      reporter.Message(stop.message);
      how.Stopped = true;
      return 0;
    }
    list.Close();
    notMatched.Close();
    listDone = true;

    ReportFile withoutGreek(reportFolder / WithoutGreekReportFile);
    int lastRow = letters.English['z' - 'a'].Last;
    if (lastRow > BuildRows) lastRow = BuildRows;
    for (int row = 1; row <= lastRow; ++row) {
      const TBuildEntryRec& entry = entries[row];
      if (entry.GreekLinks[0] == 0 && !entry.Translation.empty())
        withoutGreek.Line(entry.Headword + " = " + entry.Translation);
    }
    withoutGreek.Close();
    return n;
  } catch (const std::exception& e) {
    // The matching reports only its stops; any other failure just ends it.
    if (listDone) return n;
    how.Failure = e.what();
    return 0;
  }
}
