#include "data/builder/Button1Build.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "data/builder/BuilderPaths.h"
#include "data/builder/DataBuilder.h"
#include "data/builder/FileScramblers.h"
#include "data/builder/LetterTableGen.h"
#include "platform/Cp1253.h"

namespace fs = std::filesystem;

namespace {

// One output of the build: made as `staged` beside its place first.
struct Output {
  fs::path staged, final;
};

Output Beside(const fs::path& folder, const char* name) {
  fs::path f = folder / name;
  fs::path s = f;
  s += ".new";
  return {s, f};
}

void RemoveQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Moves every staged file into its place, each by one rename. Should a rename
// fail, the files already moved get their old contents back (kept as hard
// links until then), so the set stays either old or new.
void ReplaceAll(const std::vector<Output>& outputs) {
  struct Done {
    const Output* out;
    fs::path backup;  // empty: there was no old file
  };
  std::vector<Done> done;
  try {
    for (const Output& o : outputs) {
      fs::path backup = o.final;
      backup += ".old";
      RemoveQuietly(backup);
      std::error_code ec;
      if (fs::exists(o.final, ec)) {
        fs::create_hard_link(o.final, backup, ec);
        if (ec) fs::copy_file(o.final, backup, fs::copy_options::overwrite_existing);
      } else {
        backup.clear();
      }
      done.push_back({&o, backup});
      fs::rename(o.staged, o.final);
    }
  } catch (...) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      std::error_code ec;
      if (it->backup.empty())
        fs::remove(it->out->final, ec);
      else
        fs::rename(it->backup, it->out->final, ec);
    }
    throw;
  }
  for (const Done& d : done)
    if (!d.backup.empty()) RemoveQuietly(d.backup);
}

// Whether the program's tables describe the rows just built; says where not.
bool TablesFit(const LetterTables& letters, const BuilderState& state, Reporter& reporter) {
  std::vector<std::string> english, greek;
  for (int i = 1; i <= BuildRows && state.BuildEntries[i].Number != 0; ++i)
    english.push_back(state.BuildEntries[i].Headword);
  for (int r = 1; r <= BuildRows && state.BuildGreekEntries[r].Number != 0; ++r)
    greek.push_back(state.BuildGreekEntries[r].Headword);
  std::vector<std::string> problems = CheckLetterTables(letters, english, greek);
  if (problems.empty()) return true;
  std::string more = problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "";
  reporter.Message(cp1253::FromUtf8("The program's letter tables do not fit the new data: " + problems.front() + more));
  return false;
}

bool RunBuild(Reporter& reporter, const LetterTables* fixed, LetterTables* derived, BuilderState& state,
              const fs::path& folder) {
  const std::vector<Output> outputs{
      Beside(folder, PlainEnglishIndexFile), Beside(folder, PlainDescrFile),
      Beside(folder, PlainGreekIndexFile),   Beside(folder, ShippedEnglishIndexFile),
      Beside(folder, ShippedGreekIndexFile), Beside(folder, ShippedDescrFile)};
  const Output &plainEnglish = outputs[0], &plainDescr = outputs[1], &plainGreek = outputs[2];
  const Output &english = outputs[3], &greek = outputs[4], &descr = outputs[5];
  auto notDone = [&] {
    for (const Output& o : outputs) RemoveQuietly(o.staged);
    reporter.Message(BuildNotDoneMessage);
    return false;
  };

  static const LetterTables none{};
  BuildResult built = BuildDataFiles(folder / BuildSourceFile, folder / BuildGreekListFile, plainEnglish.staged,
                                     plainDescr.staged, plainGreek.staged, state, fixed ? *fixed : none, reporter,
                                     folder / BuildReportFolder, derived);
  if (built != BuildResult::Completed) return notDone();
  // Data that the program's own tables do not describe would ship a
  // dictionary whose letters lead to the wrong rows.
  if (fixed && !TablesFit(*fixed, state, reporter)) return notDone();

  try {
    CollectingReporter scrambled;  // its "ok" comes once the files are in place
    ScrambleIndexFile(plainEnglish.staged, english.staged);
    ScrambleIndexFile(plainGreek.staged, greek.staged);
    ScrambleDescrFile(plainDescr.staged, descr.staged, scrambled);
    ReplaceAll(outputs);
    for (const std::string& m : scrambled.Messages) reporter.Message(m);
    return true;
  } catch (const std::exception& e) {
    reporter.Message(e.what());
    return notDone();
  }
}

}  // namespace

bool RunButton1Build(Reporter& reporter, const LetterTables& letters, BuilderState& state, const fs::path& folder) {
  return RunBuild(reporter, &letters, nullptr, state, folder);
}

bool BuildFromSources(Reporter& reporter, BuilderState& state, LetterTables& tables, const fs::path& folder) {
  return RunBuild(reporter, nullptr, &tables, state, folder);
}
