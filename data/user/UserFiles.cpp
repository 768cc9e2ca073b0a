/*
 * Derives every user-file path from one folder and renders typed descriptions as escaped RTF, with
 * a length function that predicts the builder's output exactly.
 */
#include "data/user/UserFiles.h"

#include <cstdio>

#include "data/FileNames.h"

namespace {
// Written beside the user files while a rewrite puts its new files in place.
constexpr const char* CommitRecordName = "tempok.tbo";
}  // namespace

std::string UserFilePaths::Folder() const {
  // Taken from TempIndex: no slash gives ".", and a lone leading slash gives "/" (e.g. "/x" →
  // "/").
  const size_t slash = TempIndex.rfind('/');
  return slash == std::string::npos ? std::string(".") : TempIndex.substr(0, slash == 0 ? 1 : slash);
}

std::string UserFilePaths::CommitRecord() const { return Folder() + "/" + CommitRecordName; }
std::string UserFilePaths::LockFile() const { return Folder() + "/" + UserLockFileName; }

UserFilePaths UserFilePathsIn(const std::string& folder) {
  const std::string f = folder + "/";
  return {f + CustomIndexFileName, f + CustomGreekIndexFileName, f + CustomDescrFileName,
          f + TempIndexFileName,   f + TempGreekIndexFileName,   f + TempDescrFileName};
}

size_t UserTextRtfLength(std::string_view d, bool addition) {
  // Mirrors UserTextRtf: 2 for the braces or 12 with "{\f60\fs22 ", 6 per CR LF, 4 per other byte;
  // "a\r\nb" plain gives 2+4+6+4 = 16.
  size_t n = addition ? 12 : 2;
  for (size_t i = 0; i < d.size(); ++i) {
    if (d[i] == '\r' && i + 1 < d.size() && d[i + 1] == '\n') {
      n += 6;
      ++i;
    } else {
      n += 4;
    }
  }
  return n;
}

std::string UserTextRtf(std::string_view d, bool addition) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(UserTextRtfLength(d, addition));
  out += addition ? "{\\f60\\fs22 " : "{";
  for (size_t i = 0; i < d.size(); ++i) {
    if (d[i] == '\r' && i + 1 < d.size() && d[i + 1] == '\n') {
      out += " \\par ";
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(d[i]);
    out += "\\'";
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  out += '}';
  return out;
}

std::string ZeroPadded(long long value, int width) {
  char b[32];
  // Width is only a minimum: longer values keep every digit, and a minus sign precedes the zeros.
  std::snprintf(b, sizeof b, "%0*lld", width, value);
  return b;
}
