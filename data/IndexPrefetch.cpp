/*
 * Runs LoadEntryIndexes on a worker thread started by the constructor, after recording the
 * identity of each of the four files. Take joins the thread and moves the tables, additions and
 * report out once, and only when the caller's paths and the files' current identities match. The
 * destructor joins, so the thread never outlives the object.
 */
#include "data/IndexPrefetch.h"

#include <utility>

namespace {

// k runs 0..3 in the order MainIndex, MainGreekIndex, CustomIndex, CustomGreekIndex.
const std::filesystem::path* PathsOf(const IndexFilePaths& p, int k) {
  const std::filesystem::path* all[4] = {&p.MainIndex, &p.MainGreekIndex, &p.CustomIndex, &p.CustomGreekIndex};
  return all[k];
}

}  // namespace

IndexPrefetch::IndexPrefetch(IndexFilePaths paths) : paths_(std::move(paths)) {
  try {
    worker_ = std::thread([this] { Run(); });
    // Reached only when the thread was created, so a failed start leaves Take returning false.
    started_ = true;
  } catch (...) {
  }
}

IndexPrefetch::~IndexPrefetch() { Wait(); }

void IndexPrefetch::Wait() {
  if (worker_.joinable()) worker_.join();
}

void IndexPrefetch::Run() {
  try {
    // Looked at before the reading: a change while it reads shows at Take.
    for (int k = 0; k < 4; ++k) states_[k] = IdentifyFile(*PathsOf(paths_, k));
    report_ = LoadEntryIndexes(paths_, tables_, additions_);
  } catch (...) {
    failed_ = true;
  }
}

bool IndexPrefetch::Take(const IndexFilePaths& paths, EntryTables& tables, std::vector<std::string>& AdditionsList,
                         IndexLoadReport* report) {
  Wait();
  if (!started_ || failed_ || taken_) return false;
  // Set before the remaining checks, so a mismatch still uses up the prefetch.
  taken_ = true;
  // The load numbers its additions from the list's end, which was empty here.
  if (!AdditionsList.empty()) return false;
  for (int k = 0; k < 4; ++k) {
    if (*PathsOf(paths, k) != *PathsOf(paths_, k)) return false;
    // A file changed since Run looked at it may hold data other than what was loaded.
    if (IdentifyFile(*PathsOf(paths, k)) != states_[k]) return false;
  }
  tables = std::move(tables_);
  AdditionsList.insert(AdditionsList.end(), std::make_move_iterator(additions_.begin()),
                       std::make_move_iterator(additions_.end()));
  additions_.clear();
  if (report) *report = report_;
  return true;
}
