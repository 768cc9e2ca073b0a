#include "setup/InstallList.h"

#include <algorithm>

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

template <class T>
void AddOnce(std::vector<T>& v, const T& x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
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
    const InstallListItem item = parser.Next(line);
    if (item.kind == InstallListItem::Folder) AddOnce(list.folders, item.path);
    if (item.kind == InstallListItem::File) AddOnce(list.files, item.path);
  }
  return list;
}

bool ReadInstallList(const fs::path& path, InstallList& list) {
  list = {};
  std::string bytes;
  if (ReadRegularFile(path, bytes, MaxInstallListSize) != RegularFileStatus::Ok) return false;
  list = ParseInstallList(bytes);
  return true;
}
