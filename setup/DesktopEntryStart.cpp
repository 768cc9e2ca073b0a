#include "setup/DesktopEntry.h"

#include <optional>

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view LeftTrimmed(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trimmed(std::string_view s) {
  s = LeftTrimmed(s);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// A string value with its escapes undone: \s, \n, \t, \r and \\.
std::string StringValue(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    switch (v[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: out += '\\', out += v[i];
    }
  }
  return out;
}

// What an argument of Exec may hold only inside double quotes. A desktop
// reads such a character standing bare each in its own way (some as a shell
// would), so a word that holds one tells nothing for certain.
bool MustBeQuoted(char c) { return std::string_view("\t\n'\\><~|&;$*?#()`").find(c) != std::string_view::npos; }

// Inside double quotes a backslash escapes these alone; before any other
// character it is a backslash of the name.
bool EscapedInQuotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

// The first word of an Exec value: up to the first blank outside quotes,
// with the quoting undone as the desktop undoes it; "%%" is a percent sign.
// None when a quote is left open or a character that must be quoted stands
// bare.
std::optional<std::string> FirstWord(const std::string& exec) {
  std::string word;
  bool quoted = false;
  size_t i = 0;
  while (i < exec.size() && exec[i] == ' ') ++i;
  for (; i < exec.size(); ++i) {
    const char c = exec[i];
    if (!quoted && c == ' ') break;
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && MustBeQuoted(c)) {
      return std::nullopt;
    } else if (quoted && c == '\\' && i + 1 < exec.size() && EscapedInQuotes(exec[i + 1])) {
      word += exec[++i];
    } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      word += '%';
      ++i;
    } else {
      word += c;
    }
  }
  if (quoted) return std::nullopt;
  return word;
}

}  // namespace

bool ReadDesktopEntryStart(std::string_view text, DesktopEntryStart& start) {
  std::optional<std::string> exec, path;
  bool inEntry = false, twice = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty() || Trimmed(line).front() == '#') continue;
    if (Trimmed(line).front() == '[') {
      inEntry = Trimmed(line) == "[Desktop Entry]";
      continue;
    }
    const size_t eq = line.find('=');
    if (!inEntry || eq == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, eq));
    // Blanks around the "=" are no part of the key or the value; a blank
    // that ends the value (a folder's name may end in one) is.
    const std::string value = StringValue(LeftTrimmed(line.substr(eq + 1)));
    // Desktops differ on which of two equal keys counts: such an entry
    // tells nothing for certain.
    for (auto [name, slot] : {std::pair{"Exec", &exec}, std::pair{"Path", &path}}) {
      if (key != name) continue;
      twice |= slot->has_value();
      *slot = value;
    }
  }
  if (!exec || !path || twice) return false;
  const std::optional<std::string> program = FirstWord(*exec);
  if (!program || program->empty()) return false;
  start.program = *program;
  start.folder = *path;
  return true;
}
