/*
 * Keeps one list of layouts for the whole process, with the index of the active one; it starts as
 * the default pair, Latin then Greek. InstallLayouts replaces the list and makes its first entry
 * active. Activate switches by handle or steps back one, and the Active functions read the entry
 * in effect, with fixed answers when the list is empty.
 */
#include "platform/qt/KeyboardLayouts.h"

#include <cstdio>

#include "platform/qt/LayoutTyping.h"

namespace keyboard {
namespace {
struct State {
  std::vector<LayoutInfo> layouts = DefaultLayouts();
  size_t active = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

std::vector<LayoutInfo> DefaultLayouts() {
  return {{0x04090409u, "00000409", Typing::Latin}, {0x04080408u, "00000408", Typing::Greek}};
}

void InstallLayouts(std::vector<LayoutInfo> layouts) {
  S().layouts = std::move(layouts);
  S().active = 0;
}

std::vector<LayoutHandle> LayoutList(int max) {
  std::vector<LayoutHandle> out;
  for (const LayoutInfo& l : S().layouts) {
    // A max of zero or less gives an empty list.
    if (static_cast<int>(out.size()) >= max) break;
    out.push_back(l.Handle);
  }
  return out;
}

LayoutHandle Activate(LayoutHandle handle) {
  State& s = S();
  EnsureLayoutTyping();
  if (s.layouts.empty()) return 0;
  const LayoutHandle before = s.layouts[s.active].Handle;
  if (handle == 0) {
    // Handle 0 steps back one, wrapping around: with three layouts and the first active, the third
    // becomes active. The layout active before is returned.
    s.active = (s.active + s.layouts.size() - 1) % s.layouts.size();
    return before;
  }
  for (size_t i = 0; i < s.layouts.size(); ++i)
    if (s.layouts[i].Handle == handle) {
      s.active = i;
      return before;
    }
  // An unknown handle changes nothing and returns 0.
  return 0;
}

LayoutHandle ActiveLayout() {
  const State& s = S();
  return s.layouts.empty() ? 0 : s.layouts[s.active].Handle;
}

std::string ActiveLayoutName() {
  const State& s = S();
  return s.layouts.empty() ? "00000000" : s.layouts[s.active].Name;
}

Typing ActiveTyping() {
  const State& s = S();
  return s.layouts.empty() ? Typing::Latin : s.layouts[s.active].Types;
}

std::string LocaleLanguageName(uint32_t localeId) {
  // The primary language is the low ten bits of a locale identifier.
  switch (localeId & 0x3FF) {
    case 0x08: return "Greek";
    case 0x09: return "English";
    case 0x07: return "German";
    case 0x0C: return "French";
    case 0x10: return "Italian";
    case 0x0A: return "Spanish";
    case 0x19: return "Russian";
    // Languages not listed give an empty name.
    default: return "";
  }
}

}  // namespace keyboard
