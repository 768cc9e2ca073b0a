/*
 * Builds the three unscrambled data files from the RTF source and the Greek list. BuildDataFiles
 * reads the header line and then one source line per entry, splitting each with ParseSourceLine
 * into headword, translation and RTF description. It fills BuildEntries with each description's
 * byte offset and length as it writes the description file. It then runs MatchGreekList, which
 * fills BuildGreekEntries and the Greek links. Only after that does it write both index files,
 * because an English line's translation depends on those links. A thrown Refusal ends the build as
 * Refused, and any std::exception ends it as Failed.
 */
#include "data/builder/DataBuilder.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "data/TextFile.h"
#include "data/SearchKeys.h"
#include "data/builder/BuilderText.h"
#include "data/builder/GreekListMatcher.h"
#include "data/builder/LetterTableGen.h"
#include "richtext/RtfPlainText.h"

namespace {

using buildtext::Digits;

// Delphi-style Copy: 1-based index, an out-of-range index or a count of zero
// or less gives what the string has there, or nothing.
std::string Copy(const std::string& s, long long index, long long count) {
  // Copy("apple [milo]", 8, 4) gives "milo". When an index comes from a Pos that found nothing
  // (0), it is clamped to 1, so a zero or negative count gives nothing.
  if (index < 1) index = 1;
  if (count <= 0 || index > static_cast<long long>(s.size())) return {};
  return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

// Returns a 1-based position and 0 when the character is absent, which matches Copy's indexes.
long long Pos(const std::string& s, char c) {
  size_t p = s.find(c);
  return p == std::string::npos ? 0 : static_cast<long long>(p) + 1;
}

// Writes in binary mode, so every line ends in exactly CR LF. Every write is checked, and a
// failure throws runtime_error naming the file.
class OutFile {
 public:
  explicit OutFile(const std::filesystem::path& path)
      : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("Cannot create " + path.generic_string());
  }
  void Line(const std::string& text) {
    out_ << text << "\r\n";
    if (!out_) throw std::runtime_error("Cannot write " + path_.generic_string());
  }
  void Close() {
    // Errors from the final flush surface only here; an OutFile destroyed without Close closes
    // without any check.
    out_.close();
    if (!out_) throw std::runtime_error("Cannot write " + path_.generic_string());
  }

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

// Not derived from std::exception, so BuildDataFiles catches it apart from I/O failures and
// returns Refused rather than Failed.
struct Refusal {
  std::string message;
};

// Tables made from the rows themselves; rows that no table can describe are
// refused, naming the first of them.
LetterTables DerivedTables(const BuilderState& state, int count, int greekRows) {
  std::vector<std::string> english, greek;
  for (int i = 1; i <= count; ++i) english.push_back(state.BuildEntries[i].Headword);
  for (int r = 1; r <= greekRows; ++r) greek.push_back(state.BuildGreekEntries[r].Headword);
  DerivedLetterTables d = DeriveLetterTables(english, greek);
  if (!d.Problems.empty()) {
    std::string more = d.Problems.size() > 1 ? " (and " + std::to_string(d.Problems.size() - 1) + " more)" : "";
    throw Refusal{"No letter tables fit the rows: " + d.Problems.front() + more};
  }
  return d.Tables;
}

}  // namespace

SourceEntry ParseSourceLine(const std::string& header, std::string line) {
  // Drops at most four "\-" sequences; any further ones stay in the line.
  for (int i = 0; i < 4; ++i) buildtext::ReplaceFirst(line, "\\-", "");

  // The header goes in front of the line, so the line is converted under it. Headword and
  // translation come from this plain text, while the description keeps the raw RTF.
  std::string stream = "{" + header + "\r\n" + TrimLeft(line) + "}" + "\r\n";
  std::string plain = TrimLeft(RtfPlainText(stream));
  long long a = Pos(plain, '[');
  long long b = Pos(plain, ']');

  SourceEntry e;
  // For plain text "apple [milo] x", a=7 and b=12, so the headword is "apple" and the translation
  // is Copy(plain, 8, 4) = "milo". If ']' comes before '[', the count is negative and the
  // translation is empty.
  e.Headword = buildtext::Cut(buildtext::BlankControls(TrimBoth(Copy(plain, 1, a - 1))), MaxBuildHeadword);
  e.Translation =
      buildtext::Cut(buildtext::BlankControls(TrimBoth(Copy(plain, a + 1, b - a - 1))), MaxBuildTranslation);

  long long p = Pos(line, ']');
  auto at = [&](long long i) { return i >= 1 && i <= static_cast<long long>(line.size()) ? line[i - 1] : '\0'; };
  long long start = p + 1;
  // For "cat [gata]. A pet", the character two past ']' is a blank, so the description starts at
  // "A pet". With "].\b" it starts at the backslash; otherwise it starts right after ']'.
  if (at(p + 2) == ' ')
    start = p + 3;  // "]", typically a full stop, and a blank
  else if (at(p + 1) == '.' && at(p + 2) == '\\')
    start = p + 2;  // the backslash of a control word
  // Passing the line's full size as the count takes the rest of the line, because Copy clamps it.
  e.Description = Copy(line, start, static_cast<long long>(line.size()));
  return e;
}

BuildResult BuildDataFiles(const std::filesystem::path& SourceFile,
                           const std::filesystem::path& GreekListFile,
                           const std::filesystem::path& EnglishIndexFile,
                           const std::filesystem::path& DescrFile,
                           const std::filesystem::path& GreekIndexFile, BuilderState& state,
                           const LetterTables& fixedLetters, Reporter& reporter,
                           const std::filesystem::path& reportFolder, LetterTables* derived) {
  // Clearing first means a second build never sees rows or links from the first.
  state.Clear();
  LetterTables own;
  // A reference to own, which DerivedTables fills later, so the letter report and MatchGreekList
  // see the derived tables.
  const LetterTables& letters = derived ? own : fixedLetters;
  auto& entries = state.BuildEntries;
  try {
    TextFileReader source;
    if (!source.Open(SourceFile)) throw std::runtime_error("Cannot open " + SourceFile.generic_string());
    std::string header;
    if (!source.ReadLine(header)) header.clear();
    // The offsets written below and the reader both take the header as 511 bytes.
    if (header.size() != HeaderLength)
      throw Refusal{"Header line is " + std::to_string(header.size()) + " characters, not " +
                    std::to_string(HeaderLength)};

    OutFile englishIndex(EnglishIndexFile);
    OutFile descr(DescrFile);
    OutFile greekIndex(GreekIndexFile);
    descr.Line(header);

    int count = 0;
    // The header and its CR LF come first, so with a 511-byte header the first description starts
    // at 0-based byte 513. A 40-byte description then moves the next one to 555.
    long long offset = HeaderLength + 2;
    std::string line;
    while (source.ReadLine(line)) {
      // A line without both brackets is reported and stops the build, and the files keep what was
      // written so far.
      if (line.find('[') == std::string::npos || line.find(']') == std::string::npos) {
        reporter.Message(line);
        englishIndex.Close();
        descr.Close();
        greekIndex.Close();
        return BuildResult::Stopped;
      }
      if (count >= BuildRows)
        throw Refusal{"Source has more than " + std::to_string(BuildRows) + " entries"};
      SourceEntry parsed = ParseSourceLine(header, line);
      ++count;
      // Both limits are checked before the row is filled, so a refused entry never reaches a row
      // or the description file.
      if (parsed.Description.size() > MaxDescriptionLength)
        throw Refusal{"Description of entry " + std::to_string(count) + " is " +
                      std::to_string(parsed.Description.size()) + " characters, more than " +
                      std::to_string(MaxDescriptionLength)};
      if (offset > MaxDescrOffset)
        throw Refusal{"Description of entry " + std::to_string(count) + " starts past byte " +
                      std::to_string(MaxDescrOffset)};
      TBuildEntryRec& row = entries[count];
      row.Number = static_cast<uint16_t>(count);
      row.Headword = std::move(parsed.Headword);
      row.Translation = std::move(parsed.Translation);
      row.DescrOffset = static_cast<int32_t>(offset);
      row.DescrLength = static_cast<uint16_t>(parsed.Description.size());
      offset += static_cast<long long>(parsed.Description.size()) + 2;
      descr.Line(parsed.Description);
    }
    source.Close();
    // This first pass covers only the English rows, because the Greek rows do not exist yet.
    if (derived) own = DerivedTables(state, count, 0);

    // The developer sees whether the letter table still fits the data.
    for (int c = 0; c < 26; ++c) {
      int last = letters.English[c].Last;
      if (last >= 1 && last <= BuildRows)
        reporter.Message(entries[last].Headword + " " + entries[last].Translation);
      else
        reporter.Message(" ");
    }

    GreekMatchOutcome matching;
    int n = MatchGreekList(GreekListFile, state, letters, reporter, reportFolder, &matching);
    // An empty Greek index would ship a dictionary without its Greek side.
    if (n == 0) {
      if (matching.Stopped)
        reporter.Message("The Greek list matching stopped");
      else if (!matching.Failure.empty())
        reporter.Message(matching.Failure);
      else
        reporter.Message("The Greek list gave no Greek headwords");
      return BuildResult::NoGreekRows;
    }
    // Derived again, now with the n Greek rows, and the result is handed back through derived.
    if (derived) {
      own = DerivedTables(state, count, n);
      *derived = own;
    }

    std::vector<std::string> englishLines;
    englishLines.reserve(count);
    int translations = 0;
    for (int i = 1; i <= count; ++i) {
      const TBuildEntryRec& row = entries[i];
      // The columns are: number 1-5, headword padded to 123 in 6-128, offset 129-136, length
      // 137-141, the fixed "L01" and "00000" in 142-149, then the translation from 150.
      std::string l = Digits(row.Number, 5) + buildtext::PadRight(row.Headword, MaxBuildHeadword) +
                      Digits(row.DescrOffset, 8) + Digits(row.DescrLength, 5) + "L" + "01" + "00000";
      // One Greek link: the linked Greek headword serves as the translation.
      if (!row.Translation.empty() && (row.GreekLinks[0] == 0 || row.GreekLinks[1] != 0)) {
        l += row.Translation;
        ++translations;
      }
      englishLines.push_back(std::move(l));
    }
    // The loader keeps 999 translations; more would silently lose the rest.
    if (translations > MaxIndexTranslations)
      throw Refusal{"English index would carry " + std::to_string(translations) + " translations, more than " +
                    std::to_string(MaxIndexTranslations)};
    // Lines are written only after the count check passes, so a refusal leaves the English index
    // created but empty.
    for (const std::string& l : englishLines) englishIndex.Line(l);
    for (int r = 1; r <= n; ++r) {
      const TBuildGreekRec& g = state.BuildGreekEntries[r];
      // Each line holds the matched English row, then the second matched row or 00000, then the
      // Greek headword.
      greekIndex.Line(Digits(g.EntryLink1, 5) + Digits(g.EntryLink2, 5) + g.Headword);
    }
    englishIndex.Close();
    descr.Close();
    greekIndex.Close();
    // "ok" is sent only after all three files have closed without error.
    reporter.Message("ok");
    return BuildResult::Completed;
  } catch (const Refusal& r) {
    reporter.Message(r.message);
    return BuildResult::Refused;
  } catch (const std::exception& e) {
    reporter.Message(e.what());
    return BuildResult::Failed;
  }
}
