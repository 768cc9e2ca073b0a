#pragma once
// The program's own keyboard layouts. The desktop gives a program no layout
// switch of its own, so the program carries two, English and Greek, and the
// active one applies to every key typed into the program's own word fields
// (platform/qt/LayoutTyping.h says which; Qt's dialogs are not among them):
// with the Greek layout, Latin keys type the Greek letters of the standard
// Greek layout, ";" and ":" being the dead keys of the tonos and the
// dialytika; with the English layout, Greek letters typed on a Greek system
// layout come out as the Latin letters of the same keys.
//
// A layout is known by a handle (0 is none) and by an eight-digit hexadecimal
// name whose value is the locale of its language; LocaleLanguageName gives the
// English name of that language. Tests install other lists of layouts.
#include <cstdint>
#include <string>
#include <vector>

namespace keyboard {

using LayoutHandle = uint32_t;

enum class Typing { Latin, Greek };

struct LayoutInfo {
  LayoutHandle Handle = 0;
  std::string Name;  // eight hexadecimal digits, e.g. "00000408"
  Typing Types = Typing::Latin;
};

// English (United States), then Greek.
std::vector<LayoutInfo> DefaultLayouts();
// Replaces the list of layouts; the first one becomes active.
void InstallLayouts(std::vector<LayoutInfo> layouts);

// At most `max` handles, in the list's order.
std::vector<LayoutHandle> LayoutList(int max);
// Activates a layout of the list and returns the one active before. Handle 0
// activates the layout before the active one in the list (cyclically); a
// handle not in the list changes nothing and returns 0.
LayoutHandle Activate(LayoutHandle handle);
LayoutHandle ActiveLayout();
// The name of the active layout; "00000000" when there is none.
std::string ActiveLayoutName();
// The English name of a locale's language ("Greek", "English", ...), empty
// for a locale this program does not know.
std::string LocaleLanguageName(uint32_t localeId);

// How the active layout types.
Typing ActiveTyping();

}  // namespace keyboard
