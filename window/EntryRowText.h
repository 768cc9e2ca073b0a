#pragma once
// The entry-table row a list row stands for, kept beside the list as its
// decimal text. Text that is not wholly a number is refused, so a damaged
// item never shows another entry.
#include <stdexcept>
#include <string>

inline int ParseRow(const std::string& s) {
  size_t used = 0;
  const int v = std::stoi(s, &used);
  if (used != s.size()) throw std::invalid_argument("row");
  return v;
}
