#pragma once
// Reading a desktop entry back: the program its Exec key starts and the
// folder its Path key starts it in, as the desktop reads them. The
// uninstallation removes the dictionary's entry only when it starts the copy
// being removed, since the desktop holds one entry of that name for
// whichever copy was installed last.
#include <string>
#include <string_view>

struct DesktopEntryStart {
  std::string program;  // the first word of Exec, unquoted
  std::string folder;   // Path
};

// The start of the text of a desktop entry: its "[Desktop Entry]" group's
// Exec and Path keys, with the string escapes and Exec's quoting undone.
// Inside double quotes a backslash escapes only '"', '`', '$' and '\\'.
// False when the group, either key or Exec's program is missing, a key
// stands twice, Exec's quoting is broken, or its program holds bare a
// character that must be quoted.
bool ReadDesktopEntryStart(std::string_view text, DesktopEntryStart& start);
