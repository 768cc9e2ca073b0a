#include "setup/InstallList.h"

#include <algorithm>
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

// The paths with each kept once, where it first stood. A list may hold a
// hundred thousand names and the uninstallation reads it on the window's
// thread, so the names are not each looked for in the list so far: they are
// sorted once by their hash, and only names of one hash are compared. Names
// made to share a hash cost a sort of their texts, so no list takes more
// than n log n steps. The parser builds every path from non-empty parts
// joined by single separators, so two paths are equal exactly when their
// texts are.
void KeepFirstSeen(std::vector<fs::path>& paths) {
  struct Key {
    size_t hash;
    size_t place;
  };
  std::vector<Key> keys(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) keys[i] = {std::hash<std::string>{}(paths[i].native()), i};
  std::sort(keys.begin(), keys.end(),
            [](const Key& a, const Key& b) { return a.hash != b.hash ? a.hash < b.hash : a.place < b.place; });
  std::vector<bool> repeated(paths.size());
  for (size_t run = 0, end = 0; run < keys.size(); run = end) {
    for (end = run + 1; end < keys.size() && keys[end].hash == keys[run].hash;) ++end;
    if (end - run == 1) continue;
    // The names of one hash by their text, equal texts by their place: the
    // first of equal names is the one first seen.
    auto text = [&](const Key& k) -> const std::string& { return paths[k.place].native(); };
    std::sort(keys.begin() + run, keys.begin() + end, [&](const Key& a, const Key& b) {
      const int c = text(a).compare(text(b));
      return c != 0 ? c < 0 : a.place < b.place;
    });
    for (size_t i = run + 1; i < end; ++i)
      if (text(keys[i]) == text(keys[i - 1])) repeated[keys[i].place] = true;
  }
  size_t kept = 0;
  for (size_t i = 0; i < paths.size(); ++i)
    if (!repeated[i]) {
      if (kept != i) paths[kept] = std::move(paths[i]);
      ++kept;
    }
  paths.resize(kept);
}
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
  InstallList list;
  InstallListParser parser;
  TextLineCursor lines(bytes);
  std::string_view line;
  while (lines.Next(line)) {
    InstallListItem item = parser.Next(line);
    if (item.kind == InstallListItem::Folder) list.folders.push_back(std::move(item.path));
    if (item.kind == InstallListItem::File) list.files.push_back(std::move(item.path));
  }
  KeepFirstSeen(list.folders);
  KeepFirstSeen(list.files);
  return list;
}

bool ReadInstallList(const fs::path& path, InstallList& list) {
  list = {};
  std::string bytes;
  if (ReadRegularFile(path, bytes, MaxInstallListSize) != RegularFileStatus::Ok) return false;
  list = ParseInstallList(bytes);
  return true;
}
