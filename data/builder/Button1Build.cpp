#include "data/builder/Button1Build.h"

#include <exception>
#include <system_error>

#include "data/builder/BuilderPaths.h"
#include "data/builder/DataBuilder.h"
#include "data/builder/FileScramblers.h"

namespace fs = std::filesystem;

bool RunButton1Build(Reporter& reporter, const LetterTables& letters, BuilderState& state, const fs::path& folder) {
  BuildResult built = BuildDataFiles(folder / BuildSourceFile, folder / BuildGreekListFile,
                                     folder / PlainEnglishIndexFile, folder / PlainDescrFile,
                                     folder / PlainGreekIndexFile, state, letters, reporter,
                                     folder / BuildReportFolder);
  // A stopped or refused build leaves partial plain files: the shipped ones stay.
  if (built != BuildResult::Completed) return false;

  // All three are made beside their targets first, so that a failure leaves
  // the old set whole rather than a mix of old and new files.
  struct Target {
    fs::path staged, shipped;
  };
  auto stage = [&](const char* shipped) {
    fs::path s = folder / shipped;
    fs::path st = s;
    st += ".new";
    return Target{st, s};
  };
  Target targets[] = {stage(ShippedEnglishIndexFile), stage(ShippedGreekIndexFile), stage(ShippedDescrFile)};
  try {
    ScrambleIndexFile(folder / PlainEnglishIndexFile, targets[0].staged);
    ScrambleIndexFile(folder / PlainGreekIndexFile, targets[1].staged);
    ScrambleDescrFile(folder / PlainDescrFile, targets[2].staged, reporter);
    for (const Target& t : targets) fs::rename(t.staged, t.shipped);
    return true;
  } catch (const std::exception& e) {
    for (const Target& t : targets) {
      std::error_code ec;
      fs::remove(t.staged, ec);
    }
    reporter.Message(e.what());
    return false;
  }
}
