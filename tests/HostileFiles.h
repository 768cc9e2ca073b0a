#pragma once
// Things that are no data file, put where one belongs: a FIFO, links to
// /dev/zero and /dev/null, a folder, a file one byte over a reader's limit,
// and a link that leads nowhere. Each case names what a refusing reader must
// make of it.
//
// A FIFO case comes with a FifoRescue, so that code that blocks on it fails
// its test instead of holding the whole suite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/RegularFile.h"
#include "tests/FifoRescue.h"

namespace hostile {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  RegularFileStatus refusal;  // what the open says
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"fifo", RegularFileStatus::NotRegular},     {"linkToDevZero", RegularFileStatus::NotRegular},
      {"devNull", RegularFileStatus::NotRegular},  {"folder", RegularFileStatus::NotRegular},
      {"oversized", RegularFileStatus::TooLarge},  {"danglingLink", RegularFileStatus::Missing},
  };
  return cases;
}

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }


// Puts the thing a case names at `path` (its folder must exist); a file of
// `limit` + 1 bytes for "oversized" (sparse: it costs no disk).
inline void Make(const Case& c, const fs::path& path, std::uint64_t limit) {
  fs::remove_all(path);
  const std::string name = c.name;
  if (name == "fifo") {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  } else if (name == "linkToDevZero") {
    fs::create_symlink("/dev/zero", path);
  } else if (name == "devNull") {
    fs::create_symlink("/dev/null", path);
  } else if (name == "folder") {
    fs::create_directory(path);
  } else if (name == "oversized") {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(limit + 1)), 0);
    ::close(fd);
  } else if (name == "danglingLink") {
    fs::create_symlink(path.parent_path() / "no-such-file", path);
  }
}

// A scratch folder of the test's own; it holds the thing a case names at
// Place(file) and unblocks any reader of a FIFO there while it lives.
class Scratch {
 public:
  explicit Scratch(const std::string& tag)
      : dir_(fs::temp_directory_path() / ("norvika-hostile-" + tag + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() {
    rescues_.clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const fs::path& Dir() const { return dir_; }

  // The case's thing at `relative` (folders made as needed).
  fs::path Place(const Case& c, const fs::path& relative, std::uint64_t limit) {
    const fs::path path = dir_ / relative;
    fs::create_directories(path.parent_path());
    Make(c, path, limit);
    if (std::string(c.name) == "fifo") rescues_.emplace_back(std::make_unique<FifoRescue>(path));
    return path;
  }

 private:
  fs::path dir_;
  std::vector<std::unique_ptr<FifoRescue>> rescues_;
};

}  // namespace hostile
