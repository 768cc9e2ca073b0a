#pragma once
// A throw-away program folder (utils/Docs and Data inside) for builder tests,
// and small helpers to write sources in the builder's formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "data/LetterTables.h"
#include "platform/Cp1253.h"

namespace buildertest {

namespace fs = std::filesystem;

// Windows-1253 bytes of a UTF-8 literal.
inline std::string G(const char* utf8) { return cp1253::FromUtf8(utf8); }

// Bytes above 0x7F as RTF hex escapes, as the sources hold Greek.
inline std::string RtfEscaped(const std::string& cp1253Text) {
  static const char* hex = "0123456789abcdef";
  std::string r;
  for (unsigned char c : cp1253Text) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else {
      r += "\\'";
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}

// A valid RTF header of exactly `length` characters (511 unless a test wants another).
inline std::string Header(size_t length = 511) {
  std::string head =
      "\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}"
      "{\\f60\\froman\\fcharset161 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}";
  std::string pad = "{\\*\\generator ";
  std::string tail = ";}";
  size_t fill = length - head.size() - pad.size() - tail.size();
  return head + pad + std::string(fill, 'x') + tail;
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteLines(const fs::path& p, const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  WriteBytes(p, s);
}

inline std::vector<std::string> ReadLines(const fs::path& p) {
  std::string s = ReadBytes(p);
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < s.size()) {
    size_t e = s.find("\r\n", from);
    if (e == std::string::npos) e = s.size();
    lines.push_back(s.substr(from, e - from));
    from = e + 2;
  }
  return lines;
}

// One source line: "headword [translation]. description" with Greek escaped.
inline std::string Entry(const std::string& headword, const std::string& translation,
                         const std::string& description = "\\b Text.\\b0") {
  return RtfEscaped(headword) + " [" + RtfEscaped(translation) + "]. " + description;
}

// Letter ranges for small fixtures: every letter starts at row 1 and ends at
// `rows` unless set otherwise.
inline LetterTables WideLetters(int rows) {
  LetterTables t;
  for (auto& r : t.English) r = {1, static_cast<uint16_t>(rows)};
  for (auto& r : t.Greek) r = {1, static_cast<uint16_t>(rows)};
  return t;
}

class TempFolder : public ::testing::Test {
 protected:
  fs::path root;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number too: several checkouts may run the same tests at once.
    std::string name = std::string("norvika-builder-") + std::to_string(::getpid()) + "-" +
                       info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root = fs::temp_directory_path() / name;
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "utils/Docs");
    fs::create_directories(root / "Data");
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(root, ec);
  }
  fs::path Docs(const char* name) const { return root / "utils/Docs" / name; }
  fs::path Data(const char* name) const { return root / "Data" / name; }
};

}  // namespace buildertest
