// Developer tool, not part of the program: builds a dictionary's shipped data
// files from its sources in one go, as the main window's hidden Button1 does
// but with letter tables made from the sources themselves, then runs the two
// developer checks; every message is printed on its own line. With
// --letter-tables it also writes the program's letter tables for that data
// as C++ source (the build of the program does so from utils/Docs).
//
//   norvika-build-data [--letter-tables <file.cpp>] <folder>
//
// <folder> holds utils/Docs/OLO2.tbo and utils/Docs/Greek.txt; the built
// files go into its Data folder, which is made when the folder has none.
// Exit status 1 when the build stopped, was refused or failed (the Greek list
// giving no Greek headwords included: no file is then replaced), or when a
// description does not read as RTF.
#include <cstdio>
#include <filesystem>
#include <fstream>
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
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

struct PrintingReporter : Reporter {
  std::ostream& out;
  explicit PrintingReporter(std::ostream& o) : out(o) {}
  void Message(const std::string& text) override { out << cp1253::ToUtf8(text) << '\n'; }
};

int Usage() {
  std::cerr << "usage: norvika-build-data [--letter-tables <file.cpp>] <folder>\n";
  return 2;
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

// Written beside and renamed over, and only when it changes, so that the
// program is not compiled again for data whose tables stayed the same.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
  {
    // A file longer than the text differs from it: no need to read more.
    std::string old;
    if (ReadRegularFile(file, old, text.size()) == RegularFileStatus::Ok && old == text) return true;
  }
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

int BuildAndCheck(const fs::path& tablesFile) {
  CheckReporter report(std::cout);
  BuilderState state;
  LetterTables letters;
  if (!BuildFromSources(report, state, letters)) return 1;

  EntryTables tables;
  std::string header;
  if (!LoadShippedForChecks(".", tables, header)) {
    std::cout << "Cannot load the built files for the checks\n";
    return 1;
  }
  CheckAllDescriptions(tables, header, letters, report, ShippedDescrFile);
  if (fs::exists(ByteRangeCheckFile)) CheckByteRange(ByteRangeCheckFile, report);
  if (report.problems > 0) return 1;

  // The tables were made from the rows; read back from the shipped files
  // they must still describe them.
  std::vector<std::string> english, greek;
  if (!ReadShippedHeadwords(".", english, greek)) {
    std::cout << "Cannot read the built index files back\n";
    return 1;
  }
  std::vector<std::string> problems = CheckLetterTables(letters, english, greek);
  for (const std::string& p : problems) std::cout << "Letter tables do not fit: " << p << '\n';  // already UTF-8
  if (!problems.empty()) return 1;

  if (!tablesFile.empty() && !WriteIfChanged(tablesFile, LetterTablesSource(letters))) {
    std::cout << "Cannot write " << tablesFile.string() << '\n';
    return 1;
  }
  return 0;
}

// The built files go where the program reads them, the folder's Data
// folder. A folder of sources without one gets it, as a build makes its
// output folder; a folder without sources is left alone, and the build
// then says which source is missing.
bool EnsureDataFolder(const std::string& folder) {
  std::error_code ec;
  if (fs::is_directory(DataFolderName, ec)) return true;
  const fs::path data = fs::path(folder) / DataFolderName;
  if (fs::exists(fs::symlink_status(DataFolderName, ec))) {
    std::cout << data.string() << " is not a folder: the built files go into a folder named " << DataFolderName
              << '\n';
    return false;
  }
  if (!fs::exists(BuildSourceFile, ec)) return true;
  fs::create_directory(DataFolderName, ec);
  if (ec) {
    std::cout << "Cannot create the folder " << data.string() << " for the built files: " << ec.message() << '\n';
    return false;
  }
  std::cout << "Created the folder " << data.string() << " for the built files\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path tablesFile;
  if (args.size() == 3 && args[0] == "--letter-tables") {
    std::error_code ec;
    tablesFile = fs::absolute(args[1], ec);  // the folder becomes the current one below
    if (ec) return Usage();
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) return Usage();
  std::error_code ec;
  fs::current_path(args[0], ec);
  if (ec) {
    std::cerr << "Cannot enter " << args[0] << ": " << ec.message() << '\n';
    return 1;
  }
  if (!EnsureDataFolder(args[0])) return 1;
  return BuildAndCheck(tablesFile);
}
