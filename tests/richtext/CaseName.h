#pragma once
// Readable names for parametrised cases: the case's own description in
// CamelCase, keeping only what GoogleTest allows in a name (letters and
// digits). Stable from build to build, unlike the raw bytes of the case.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fixtures {

inline std::string CaseName(std::string_view description) {
  std::string name;
  bool wordStart = true;
  for (char c : description) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      wordStart = true;
      continue;
    }
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name.empty() ? std::string("Unnamed") : name;
}

// The name generator for a case type with a `name` field.
struct NameOfCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace fixtures
