#pragma once
// Index lines in the shipped and the user formats, and their files as bytes
// ready for the in-memory load.
#include <cstdio>
#include <string>
#include <vector>

#include "data/IndexLoader.h"
#include "data/Scramblers.h"

namespace fixtures {

inline std::string Num(long v, int width) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*ld", width, v);
  return b;
}

inline std::string Pad(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// A shipped English line: 149 columns, then the translation if any.
inline std::string English(long n, const std::string& headword, long offset = 0, long length = 0,
                           const std::string& translation = "") {
  return Num(n, 5) + Pad(headword, 123) + Num(offset, 8) + Num(length, 5) + "L01" + "00000" + translation;
}

inline std::string Greek(long n, long second, const std::string& headword) {
  return Num(n, 5) + Num(second, 5) + headword;
}

inline std::string UserEntry(long after, long number, const std::string& headword, long offset, long length) {
  return Num(after, 5) + Num(number, 5) + Pad(headword, 80) + Num(offset, 8) + Num(length, 5);
}

inline std::string UserAddition(long number, long offset, long length) {
  return UserEntry(number, number, "", offset, length);
}

inline std::string UserGreek(long after, long number, const std::string& headword) {
  return Num(after, 5) + Num(number, 5) + headword;
}

// The stored bytes of a shipped index file: line n scrambled under the key n.
inline std::string ShippedFile(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t n = 0; n < lines.size(); ++n) s += ScrambleIndexLine(static_cast<int>(n + 1), lines[n]) + "\r\n";
  return s;
}

inline std::string UserFile(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += ScrambleUserText(l, false) + "\r\n";
  return s;
}

// Four files for LoadEntryIndexesFromBytes; the bytes live in the object.
struct Files {
  std::string main, greek, custom, customGreek;
  bool hasMain = true, hasGreek = true, hasCustom = false, hasCustomGreek = false;

  IndexFileContents Contents() const {
    return {{hasMain, main, false}, {hasGreek, greek, false}, {hasCustom, custom, false},
            {hasCustomGreek, customGreek, false}};
  }
};

}  // namespace fixtures
