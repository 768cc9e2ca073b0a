#include "setup/InstallList.h"

#include <cstdint>
#include <functional>
#include <string>

#include "data/TextFile.h"
#include "platform/Cp1253.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// A line as a relative path: the Windows separator taken as "/", empty and
// "." parts dropped. False for an absolute path, a ".." part or a NUL byte.
bool RelativePath(std::string_view cp1253Line, fs::path& out) {
  const std::string s = cp1253::ToUtf8(std::string(cp1253Line));
  if (s.find('\0') != std::string::npos) return false;
  if (s.front() == '/' || s.front() == '\\') return false;
  out.clear();
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find_first_of("\\/", start);
    if (end == std::string::npos) end = s.size();
    const std::string part = s.substr(start, end - start);
    if (part == "..") return false;
    if (!part.empty() && part != ".") out /= part;
    start = end + 1;
  }
  return true;
}

bool NamesNothing(std::string_view line) {
  return line.find_first_not_of("\\/") == std::string_view::npos;
}

// Each path once, in the order first seen. A list may hold a hundred
// thousand names and the uninstallation reads it on the window's thread, so
// a name already seen is found by its hash, not by a search of the list so
// far. The table is one flat array probed in line: a table of linked nodes
// spends most of its time waiting for memory once it outgrows the
// processor's caches. The parser builds every path from non-empty parts
// joined by single separators, so two paths are equal exactly when their
// texts are.
class FirstSeenPaths {
 public:
  void Add(fs::path p) {
    if (2 * (paths_.size() + 1) > slots_.size()) Grow();
    const std::uint32_t tag = Tag(p.native());
    for (size_t i = tag & mask_;; i = (i + 1) & mask_) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) {
        paths_.push_back(std::move(p));
        slots_[i] = std::uint64_t{tag} << 32 | paths_.size();
        return;
      }
      if (static_cast<std::uint32_t>(slot >> 32) == tag && paths_[Place(slot)].native() == p.native()) return;
    }
  }
  std::vector<fs::path> Take() { return std::move(paths_); }

 private:
  std::vector<fs::path> paths_;
  // A slot holds a path's hash above and its place in paths_, from 1, below;
  // 0 is an empty slot. At most half the slots are taken.
  std::vector<std::uint64_t> slots_;
  size_t mask_ = 0;

  static std::uint32_t Tag(const std::string& text) {
    const size_t h = std::hash<std::string>{}(text);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  static size_t Place(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

  void Grow() {
    std::vector<std::uint64_t> old(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const std::uint64_t slot : old) {
      if (slot == 0) continue;
      size_t i = static_cast<std::uint32_t>(slot >> 32) & mask_;
      while (slots_[i] != 0) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }
};
}  // namespace

InstallListItem InstallListParser::Next(std::string_view line) {
  InstallListItem item;
  if (line.empty()) return item;
  const char last = line.back();
  if (last == '\\' || last == '/') {
    item.kind = InstallListItem::Refused;
    if (NamesNothing(line)) {
      folder_.clear();
      folderRefused_ = false;
      return item;
    }
    folderRefused_ = !RelativePath(line, folder_);
    if (folderRefused_ || folder_.empty()) return item;
    item.kind = InstallListItem::Folder;
    item.path = folder_;
    return item;
  }
  fs::path name;
  if (folderRefused_ || !RelativePath(line, name) || name.empty()) {
    item.kind = InstallListItem::Refused;
    return item;
  }
  item.kind = InstallListItem::File;
  item.path = folder_ / name;
  return item;
}

InstallList ParseInstallList(std::string_view bytes) {
  FirstSeenPaths folders, files;
  InstallListParser parser;
  TextLineCursor lines(bytes);
  std::string_view line;
  while (lines.Next(line)) {
    InstallListItem item = parser.Next(line);
    if (item.kind == InstallListItem::Folder) folders.Add(std::move(item.path));
    if (item.kind == InstallListItem::File) files.Add(std::move(item.path));
  }
  InstallList list;
  list.folders = folders.Take();
  list.files = files.Take();
  return list;
}

bool ReadInstallList(const fs::path& path, InstallList& list) {
  list = {};
  std::string bytes;
  if (ReadRegularFile(path, bytes, MaxInstallListSize) != RegularFileStatus::Ok) return false;
  list = ParseInstallList(bytes);
  return true;
}
