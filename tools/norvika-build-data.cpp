// Developer tool, not part of the program: builds the shipped data files of a
// program folder from its sources, exactly as the main window's hidden Button1
// does, then runs the two developer checks; every message is printed on its
// own line. With --letter-tables it prints data/ShippedLetterTables.cpp for
// the data it built.
//
//   norvika-build-data <folder>
//   norvika-build-data --letter-tables <folder>
//
// <folder> holds utils/Docs/OLO2.tbo, utils/Docs/Greek.txt and a Data folder.
// Exit status 1 when the build stopped, was refused or failed, when the Greek
// list gave no Greek headwords, or when a description does not read as RTF.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "data/EntryTables.h"
#include "data/LetterTables.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/BuilderState.h"
#include "data/builder/Button1Build.h"
#include "data/builder/DeveloperChecks.h"
#include "data/builder/LetterTableGen.h"
#include "data/builder/ShippedDataReader.h"
#include "platform/Cp1253.h"

namespace fs = std::filesystem;

namespace {

struct PrintingReporter : Reporter {
  std::ostream& out;
  explicit PrintingReporter(std::ostream& o) : out(o) {}
  void Message(const std::string& text) override { out << cp1253::ToUtf8(text) << '\n'; }
};

int Usage() {
  std::cerr << "usage: norvika-build-data <folder>\n"
               "       norvika-build-data --letter-tables <folder>\n";
  return 2;
}

bool EnterFolder(const std::string& folder) {
  std::error_code ec;
  fs::current_path(folder, ec);
  if (ec) std::cerr << "Cannot enter " << folder << ": " << ec.message() << '\n';
  return !ec;
}

// Counts what the description check found, so the build of the shipped data
// fails instead of shipping descriptions the window cannot show.
struct CheckReporter : PrintingReporter {
  int problems = 0;
  using PrintingReporter::PrintingReporter;
  void Message(const std::string& text) override {
    PrintingReporter::Message(text);
    if (text.rfind("Problem with k=", 0) == 0 || text.rfind("Description too long", 0) == 0) ++problems;
  }
};

uintmax_t SizeOr0(const fs::path& p) {
  std::error_code ec;
  uintmax_t n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

int BuildAndCheck() {
  CheckReporter report(std::cout);
  BuilderState state;
  const LetterTables& letters = ShippedLetterTables();
  if (!RunButton1Build(report, letters, state)) return 1;
  // A stop in the Greek list still ends with "ok" and an empty Greek index;
  // for a developer build that is a failure, not a result to ship.
  if (SizeOr0("Data/NorvikaHI.tbo") == 0 && SizeOr0("utils/Docs/Greek.txt") > 0) {
    std::cout << "The Greek list gave no Greek headwords\n";
    return 1;
  }

  EntryTables tables;
  std::string header;
  if (!LoadShippedForChecks(".", tables, header)) {
    std::cout << "Cannot load the built files for the checks\n";
    return 1;
  }
  CheckAllDescriptions(tables, header, letters, report, ShippedDescrFile);
  if (fs::exists(ByteRangeCheckFile)) CheckByteRange(ByteRangeCheckFile, report);
  if (report.problems > 0) return 1;

  // The program looks letters up through its fixed tables: say when they no
  // longer fit what was just built (--letter-tables makes new ones).
  std::vector<std::string> english, greek;
  if (ReadShippedHeadwords(".", english, greek))
    for (const std::string& p : CheckLetterTables(letters, english, greek))
      std::cout << "Letter tables do not fit: " << p << '\n';
  return 0;
}

// The English ranges decide what the Greek list matches, so the data are built
// once to learn the headwords, then again under the ranges they give.
int LetterTablesMode() {
  PrintingReporter log(std::cerr);
  SilentReporter quiet;
  BuilderState state;
  std::vector<std::string> english, greek;
  if (!RunButton1Build(quiet, ShippedLetterTables(), state) || !ReadShippedHeadwords(".", english, greek)) {
    RunButton1Build(log, ShippedLetterTables(), state);  // say why
    return 1;
  }
  DerivedLetterTables first = DeriveLetterTables(english, greek);
  if (!RunButton1Build(quiet, first.Tables, state) || !ReadShippedHeadwords(".", english, greek)) return 1;
  DerivedLetterTables derived = DeriveLetterTables(english, greek);
  for (const std::string& p : derived.Problems) std::cerr << p << '\n';  // already UTF-8
  if (!derived.Problems.empty()) return 1;
  std::cout << LetterTablesSource(derived.Tables);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0].rfind("--", 0) != 0) return EnterFolder(args[0]) ? BuildAndCheck() : 1;
  if (args.size() == 2 && args[0] == "--letter-tables") return EnterFolder(args[1]) ? LetterTablesMode() : 1;
  return Usage();
}
