// The desktop shortcut as a freedesktop desktop entry.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/Utf8.h"
#include "platform/WriteAll.h"
#include "setup/PelmarkLib.h"

namespace {

// The escapes every string value of a desktop entry takes.
std::string StringValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// One argument of the Exec key, always quoted, so blanks and the shell's
// characters in a folder name stay part of the path.
std::string ExecArgument(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

std::string EntryText(const std::string& target, const std::string& arguments, const std::string& workingDir) {
  for (const std::string* s : {&target, &arguments, &workingDir})
    if (!IsUtf8(*s) || s->find('\0') != std::string::npos)
      throw std::runtime_error("a desktop entry holds UTF-8 text only");
  std::string exec = ExecArgument(target);
  if (!arguments.empty()) exec += " " + ExecArgument(arguments);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=Norvika\n"
         "Icon=accessories-dictionary\n"
         "Exec=" + StringValue(exec) + "\n"
         "Path=" + StringValue(workingDir) + "\n"
         "Terminal=false\n"
         "Categories=Office;Dictionary;\n";
}

}  // namespace

void CreateDesktopShortcut(const std::string& Target, const std::string& Arguments, const std::string& WorkingDir,
                           const std::string& LinkName) {
  const std::string text = EntryText(Target, Arguments, WorkingDir);
  const std::string desktop = GetDesktopFolder();
  if (desktop.empty()) throw std::runtime_error("no desktop folder");
  std::error_code ec;
  std::filesystem::create_directories(desktop, ec);
  const std::string path = desktop + "/" + LinkName;
  // Written beside its place and renamed over it, so an old entry is
  // replaced whole or not at all.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw std::runtime_error("the desktop entry cannot be created");
  bool good = WriteAll(fd, text) && ::fchmod(fd, 0755) == 0;
  good = (::close(fd) == 0) && good;
  good = good && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!good) {
    ::unlink(temp.c_str());
    throw std::runtime_error("the desktop entry cannot be written");
  }
}
