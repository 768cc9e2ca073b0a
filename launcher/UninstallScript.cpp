#include "launcher/UninstallScript.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/FileNames.h"
#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"
#include "setup/ReservedFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* ContentFolder = "content";
constexpr const char* DataFolder = "Data";
constexpr const char* PresentationProgramName = "Quorbel";
constexpr const char* ShippedFiles[] = {"Norvika.tbo", "NorvikaI.tbo", "NorvikaHI.tbo"};

// The folder is where its name leads, with no link in its place or on the way.
bool OwnPath(const std::string& folder) {
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  return !ec && real == fs::path(folder);
}

// A name below D as the script's functions take it: one quoted word a part.
std::string Parts(const fs::path& relative) {
  std::string s;
  for (const fs::path& part : relative) s += " " + ShellQuote(part.string());
  return s;
}

// The content files the list names, then its folders deepest first (a
// folder's files before the folder), and the content folder itself.
std::string RemoveContentFunction(const InstallList& list) {
  const fs::path content = ContentFolder;
  std::string s = "remove_content() {\n";
  for (const fs::path& f : list.files) s += "  rmf" + Parts(content / f) + "\n";
  std::vector<fs::path> folders = list.folders;
  auto depth = [](const fs::path& p) { return std::distance(p.begin(), p.end()); };
  std::stable_sort(folders.begin(), folders.end(),
                   [&](const fs::path& a, const fs::path& b) { return depth(a) > depth(b); });
  for (const fs::path& f : folders) s += "  rmd" + Parts(content / f) + "\n";
  s += "  rmd" + Parts(content) + "\n";
  return s + "}\n";
}
}  // namespace

std::string ShellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::string InstalledFolder(const std::string& appDir) {
  std::string d = appDir;
  if (!d.empty() && d.back() == '/') d.pop_back();
  if (d.empty()) return {};
  if (d.front() != '/') {
    std::string cwd = GetAppDir();
    if (cwd.empty()) return {};
    d = cwd + d;
  }
  return d;
}

bool MayUninstall(const std::string& folder, const std::string& home, const std::string& desktop) {
  if (folder.empty() || folder.front() != '/') return false;
  if (!OwnPath(folder) || ReservedFolder(folder, home, desktop)) return false;
  if (!IsInstalledCopy(folder + "/")) return false;
  for (const char* f : ShippedFiles)
    if (!IsPlainFile(folder + "/" + DataFolder + "/" + f)) return false;
  return IsPlainFile(folder + "/" + ContentFolder + "/" + PresentationProgramName);
}

std::string UninstallScriptText(const std::string& D, const std::string& T, const std::string& B,
                                const InstallList* content) {
  std::string s;
  s += "#!/bin/sh\n";
  s += "# Removes a Norvika installation and then this script.\n";
  // Every outside name is set once, in quotes: a name may hold a line break.
  s += "d=" + ShellQuote(D) + "\n";
  s += "t=" + ShellQuote(T) + "\n";
  s += "b=" + ShellQuote(B) + "\n";
  // A folder's path with every link followed; the "x" keeps a line break
  // that ends the name from being cut with pwd's own.
  s += "real() { cd \"$1\" 2>/dev/null && pwd -P && printf x; }\n";
  // The folder's name below D, given part by part, in p, when D and every
  // folder on the way is a folder of its own and no link: nothing beyond a
  // link is ever touched.
  s += "way() {\n"
       "  p=$d\n"
       "  [ -d \"$p\" ] && [ ! -L \"$p\" ] || return 1\n"
       "  while [ $# -gt 1 ]; do\n"
       "    p=$p/$1\n"
       "    shift\n"
       "    [ -d \"$p\" ] && [ ! -L \"$p\" ] || return 1\n"
       "  done\n"
       "  p=$p/$1\n"
       "}\n";
  // A file goes (a link as a link); a folder only when empty and no link.
  s += "rmf() { way \"$@\" && rm -f \"$p\"; }\n";
  s += "rmd() { way \"$@\" && [ ! -L \"$p\" ] && rmdir \"$p\" 2>/dev/null; }\n";
  s += "plain() { [ -f \"$d/$1\" ] && [ ! -L \"$d/$1\" ]; }\n";
  // Every run of the program leaves its lock file in the user-entries
  // folder, which after an installation is the installed folder or its
  // Data folder. Where it is all that is left of that folder it goes, so
  // the folder can go; beside anything else (the user's entries) it stays.
  s += std::string("lock_alone() { [ \"$(ls -A \"$1\" 2>/dev/null)\" = ") + ShellQuote(UserLockFileName) +
       " ] && [ -f \"$1\"/" + ShellQuote(UserLockFileName) + " ] && [ ! -L \"$1\"/" + ShellQuote(UserLockFileName) +
       " ] && rm -f \"$1\"/" + ShellQuote(UserLockFileName) + "; }\n";
  if (content) s += RemoveContentFunction(*content);
  s += "refuse() { rm -f \"$b\"; exit 1; }\n";
  // Checked again here: the folder may have changed since the script was written.
  s += "dir=$(real \"$d\") && dir=${dir%?x} || dir=\n";
  s += "home=$(real \"${HOME:-/}\") && home=${home%?x} || home=/\n";
  s += "desk=$(real \"$t\") && desk=${desk%?x} || desk=/\n";
  s += "[ \"$dir\" = \"$d\" ] || refuse\n";
  s += "case $dir in ''|/|\"$home\") refuse;; esac\n";
  // Neither the home folder nor the desktop may lie inside what is removed.
  s += "case \"$home/\" in \"$dir\"/*) refuse;; esac\n";
  s += "case \"$desk/\" in \"$dir\"/*) refuse;; esac\n";
  // What the installation leaves, each a plain file, the program one its
  // owner may write.
  s += "plain Norvika && [ -n \"$(find \"$d/Norvika\" -prune -perm -u+w)\" ] || refuse\n";
  for (const char* f : ShippedFiles) s += std::string("plain Data/") + f + " || refuse\n";
  s += "plain content/Quorbel || refuse\n";
  auto pass = [&](bool withData) {
    if (content) s += "remove_content\n";
    if (withData)
      for (const char* f : ShippedFiles) s += "rmf " + ShellQuote(DataFolder) + " " + ShellQuote(f) + "\n";
    s += "way " + ShellQuote(DataFolder) + " && [ -d \"$p\" ] && [ ! -L \"$p\" ] && lock_alone \"$p\"\n";
    s += "rmd " + ShellQuote(DataFolder) + "\n";
    s += "rmf " + ShellQuote(ProgramFileName) + "\n";
    s += "[ -L \"$d\" ] || { lock_alone \"$d\"; rmdir \"$d\" 2>/dev/null; }\n";
  };
  pass(true);
  s += "cd \"$t\"\n";
  // Once more from the desktop, for what a program still running kept.
  pass(false);
  pass(false);
  s += "rm -f \"$b\"\n";
  return s;
}
