#pragma once
// A fixed-width number field of the index files (shipped or the user's) as
// the loader reads it: leading blanks, then one or more digits and nothing
// else. The loader, the user-index order and the writers read every field
// so, so that a line one of them takes is a line the others take.
#include <string_view>

template <class Int>
inline bool ReadNumberField(std::string_view field, Int& value) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) return false;
  Int v = 0;
  for (; i < field.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(field[i]) - static_cast<unsigned>('0');
    if (d > 9) return false;
    v = v * 10 + static_cast<Int>(d);
  }
  value = v;
  return true;
}
