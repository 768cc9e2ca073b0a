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
// files go into its Data folder, which is made when the folder has none,
// once both sources have been found to hold a line and the letter-tables
// file to be writable, and taken away again, with the files built into it,
// whenever the tool ends in failure. Messages name every path as the folder
// was typed. Exit status 1 when a source is missing or empty, when the
// letter-tables file cannot be written, when the build stopped, was refused
// or failed (the Greek list giving no Greek headwords included: no file is
// then replaced), when a description does not read as RTF or cannot be read
// whole, or when the letter tables do not fit the built files.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "data/EntryTables.h"
#include "data/FileNames.h"
#include "data/LetterTables.h"
#include "data/TextFile.h"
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

// The checks of a folder whose build has just put its files in place.
int CheckBuilt(const fs::path& folder, const LetterTables& letters, CheckReporter& report,
               const fs::path& tablesFile) {
  EntryTables tables;
  std::string header;
  if (!LoadShippedForChecks(folder, tables, header)) {
    std::cout << "Cannot load the built files in " << (folder / DataFolderName).string() << " for the checks\n";
    return 1;
  }
  if (!CheckAllDescriptions(tables, header, letters, report, folder / ShippedDescrFile)) return 1;
  std::error_code ec;
  if (fs::exists(folder / ByteRangeCheckFile, ec)) CheckByteRange(folder / ByteRangeCheckFile, report);
  if (report.problems > 0) return 1;

  // The tables were made from the rows; read back from the shipped files
  // they must still describe them.
  std::vector<std::string> english, greek;
  if (!ReadShippedHeadwords(folder, english, greek)) {
    std::cout << "Cannot read the built index files in " << (folder / DataFolderName).string() << " back\n";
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

// The letter tables are written last, after the build and its checks; a
// place where they cannot be written is found before anything is made. A
// file is made and removed beside the tables file, as its writing does.
bool TablesFileWritable(const fs::path& file) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  std::string why;
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    why = "not a file";
  } else {
    std::string probe = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
      why = std::strerror(errno);
    } else {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  if (why.empty()) return true;
  std::cout << "Cannot write " << file.string() << ": " << why << '\n' << BuildNotDoneMessage << '\n';
  return false;
}

// Both sources must be there and hold a line before anything is made: a
// build without them cannot run, and should leave the folder as it was.
bool SourcesReadable(const fs::path& folder) {
  for (const char* name : {BuildSourceFile, BuildGreekListFile}) {
    const fs::path source = folder / name;
    TextFileReader reader;
    std::string line;
    if (!reader.Open(source)) {
      std::cout << "Cannot read " << source.string() << ": " << RegularFileStatusText(reader.Status()) << '\n';
    } else {
      try {
        if (reader.ReadLine(line)) continue;
        std::cout << source.string() << " is empty\n";
      } catch (const std::exception&) {
        std::cout << "Cannot read " << source.string() << '\n';
      }
    }
    std::cout << BuildNotDoneMessage << '\n';
    return false;
  }
  return true;
}

// The built files go where the program reads them, the folder's Data
// folder; a folder of sources without one gets it, as a build makes its
// output folder. `made` tells whether it was made here.
bool EnsureDataFolder(const fs::path& folder, bool& made) {
  made = false;
  const fs::path data = folder / DataFolderName;
  std::error_code ec;
  if (fs::is_directory(data, ec)) return true;
  if (fs::exists(fs::symlink_status(data, ec))) {
    std::cout << data.string() << " is not a folder: the built files go into a folder named " << DataFolderName
              << '\n';
    return false;
  }
  fs::create_directory(data, ec);
  if (ec) {
    std::cout << "Cannot create the folder " << data.string() << " for the built files: " << ec.message() << '\n';
    return false;
  }
  std::cout << "Created the folder " << data.string() << " for the built files\n";
  made = true;
  return true;
}

// A tool that fails leaves no Data folder that it made: the files built
// into it go, and then the folder, which is empty unless someone else put
// something there meanwhile (it then stays).
void RemoveMadeDataFolder(const fs::path& folder) {
  const fs::path data = folder / DataFolderName;
  std::error_code ec;
  for (const char* built : BuiltDataFiles) fs::remove(folder / built, ec);
  if (fs::remove(data, ec)) std::cout << "Removed the folder " << data.string() << " again\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path tablesFile;
  if (args.size() == 3 && args[0] == "--letter-tables") {
    tablesFile = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 1 || args[0].empty() || args[0].rfind("--", 0) == 0) return Usage();
  // Every path is named as the user typed the folder, so each message says
  // which file it means from where the tool was started.
  const fs::path folder = args[0];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "Cannot enter " << folder.string() << ": "
              << (fs::exists(folder, ec) ? "not a folder" : "no such folder") << '\n';
    return 1;
  }
  if (!tablesFile.empty() && !TablesFileWritable(tablesFile)) return 1;
  if (!SourcesReadable(folder)) return 1;
  bool madeData = false;
  if (!EnsureDataFolder(folder, madeData)) return 1;

  CheckReporter report(std::cout);
  BuilderState state;
  LetterTables letters;
  const int status =
      BuildFromSources(report, state, letters, folder) ? CheckBuilt(folder, letters, report, tablesFile) : 1;
  if (status != 0 && madeData) RemoveMadeDataFolder(folder);
  return status;
}
