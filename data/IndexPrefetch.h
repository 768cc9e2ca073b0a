#pragma once
// The start-up load of the index files, begun ahead of its turn on a thread
// of its own so that reading and decoding them overlap the making of the
// window. The load itself is LoadEntryIndexes, unchanged; what it gives is
// taken only when it is the load the caller would have made now: the same
// four paths, and none of the four files changed (or appeared or went) since
// the thread looked at them. Otherwise the caller loads as usual.
#include <string>
#include <thread>
#include <vector>

#include "data/EntryTables.h"
#include "data/IndexLoader.h"
#include "platform/FileIdentity.h"

class IndexPrefetch {
 public:
  // Starts the load; when no thread can be had, nothing is prefetched.
  explicit IndexPrefetch(IndexFilePaths paths);
  ~IndexPrefetch();
  IndexPrefetch(const IndexPrefetch&) = delete;
  IndexPrefetch& operator=(const IndexPrefetch&) = delete;

  // Waits until the thread has read and decoded the files.
  void Wait();

  // Waits for the load. True when it was the load of `paths` on the files as
  // they are now, and `AdditionsList` is empty (the load numbers additions
  // from its end): `tables` then holds it and `AdditionsList` its additions,
  // as LoadEntryIndexes would have made them, and `report` (when given) what
  // it reported. False leaves all three untouched.
  // A prefetch is taken once; later calls give false.
  bool Take(const IndexFilePaths& paths, EntryTables& tables, std::vector<std::string>& AdditionsList,
            IndexLoadReport* report = nullptr);


 private:
  void Run();

  IndexFilePaths paths_;
  FileIdentity states_[4];
  EntryTables tables_;
  std::vector<std::string> additions_;
  IndexLoadReport report_;
  std::thread worker_;
  bool started_ = false;
  bool failed_ = false;  // written by the thread, read after the join
  bool taken_ = false;
};
