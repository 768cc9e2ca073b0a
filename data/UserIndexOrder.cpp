#include "data/UserIndexOrder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "data/NumberField.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"

namespace {

constexpr long long MaxNumber = 65535;  // what a table row's Number holds

struct Line {
  std::string_view Stored;
  long long After = 0, Own = 0;
  bool Addition = false;
};

// Columns 1-10 of a stored line; the rest is neither read nor unscrambled.
bool ReadLine(std::string_view stored, Line& l) {
  if (stored.size() < 10) return false;
  const std::string head = ScrambleUserText(stored.substr(0, 10), true);
  if (head.size() != 10) return false;
  l.Stored = stored;
  l.Addition = head.compare(0, 5, head, 5, 5) == 0;
  return ReadNumberField(std::string_view(head).substr(0, 5), l.After) &&
         ReadNumberField(std::string_view(head).substr(5, 5), l.Own);
}

// No shipped entry is numbered 0: a line after it would hold back every
// line behind it, and at the end holds back none.
long long OrderKey(const Line& l) { return l.After >= 1 ? l.After : LLONG_MAX; }

// A user entry that can be a table row; the loader passes over the others.
bool IsEntry(const Line& l) { return !l.Addition && l.Own >= 1 && l.Own <= MaxNumber; }

}  // namespace

UserIndexShape UserIndexInLoadOrder(std::string_view index, std::string_view greekIndex, std::string& ordered) {
  // Most sets are as the writers left them: one look at columns 1-10 of
  // each line tells, without a copy.
  std::vector<bool> entry(MaxNumber + 1), addition(MaxNumber + 1);
  bool needed = false;
  long long lastKey = 0;
  {
    TextLineCursor cursor(index);
    std::string_view raw;
    while (cursor.Next(raw)) {
      if (raw.empty()) {
        needed = true;
        continue;
      }
      Line l;
      if (!ReadLine(raw, l)) return UserIndexShape::Unreadable;
      const long long key = OrderKey(l);
      if (key < lastKey) needed = true;
      lastKey = std::max(lastKey, key);
      if (IsEntry(l)) {
        if (entry[static_cast<size_t>(l.Own)]) needed = true;
        entry[static_cast<size_t>(l.Own)] = true;
      } else if (l.Addition && l.Own >= 1 && l.Own <= MaxNumber) {
        // Possibly the same line twice, which is one addition, not two.
        if (addition[static_cast<size_t>(l.Own)]) needed = true;
        addition[static_cast<size_t>(l.Own)] = true;
      }
    }
  }
  if (!needed) return UserIndexShape::InOrder;

  std::vector<Line> lines;
  std::unordered_set<std::string_view> seen;
  {
    TextLineCursor cursor(index);
    std::string_view raw;
    while (cursor.Next(raw)) {
      if (raw.empty() || !seen.insert(raw).second) continue;
      Line l;
      ReadLine(raw, l);
      lines.push_back(l);
    }
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return OrderKey(a) < OrderKey(b); });

  // New numbers lie above every number of both files, so that none meets a
  // line the loader passes over or a Greek line of another entry.
  long long highest = 0;
  const auto take = [&highest](long long v) {
    if (v <= MaxNumber) highest = std::max(highest, v);
  };
  for (const Line& l : lines) {
    take(l.After);
    take(l.Own);
  }
  {
    TextLineCursor cursor(greekIndex);
    std::string_view raw;
    Line g;
    while (cursor.Next(raw))
      if (ReadLine(raw, g)) {
        take(g.After);
        take(g.Own);
      }
  }

  std::string out;
  out.reserve(index.size());
  std::fill(entry.begin(), entry.end(), false);
  for (const Line& l : lines) {
    if (IsEntry(l) && entry[static_cast<size_t>(l.Own)]) {
      if (highest >= MaxNumber) return UserIndexShape::NumbersExhausted;
      ++highest;
      std::string plain = ScrambleUserText(l.Stored, true);
      char number[24];
      std::snprintf(number, sizeof number, "%05lld", highest);
      plain.replace(5, 5, number);
      out += ScrambleUserText(plain, false);
    } else {
      if (IsEntry(l)) entry[static_cast<size_t>(l.Own)] = true;
      out += l.Stored;
    }
    out += "\r\n";
  }
  ordered.swap(out);
  return UserIndexShape::Reordered;
}
