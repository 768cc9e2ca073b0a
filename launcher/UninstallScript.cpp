#include "launcher/UninstallScript.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "data/FileNames.h"
#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"

namespace {

constexpr const char* ContentFolder = "content";
constexpr const char* DataFolder = "Data";
constexpr const char* PresentationProgramName = "Quorbel";
constexpr const char* ShippedFiles[] = {"Norvika.tbo", "NorvikaI.tbo", "NorvikaHI.tbo"};
// The user's entry files and their temporary files: the folder chosen for
// them may lie anywhere, inside the content folder too.
constexpr const char* UserFiles[] = {CustomIndexFileName, CustomGreekIndexFileName, CustomDescrFileName,
                                     TempIndexFileName,   TempGreekIndexFileName,   TempDescrFileName};

// Empties the content folder but for the user's entry files, then removes
// every folder of it that is left empty: the content folder goes whole
// unless the user's entries are kept in it. A link is removed, never
// followed.
std::string RemoveContent(const std::string& content) {
  std::string s = "find " + content + " -depth ! -type d";
  for (const char* f : UserFiles) s += std::string(" ! -name ") + ShellQuote(f);
  s += " -exec rm -f {} +\n";
  s += "find " + content + " -depth -type d -exec rmdir {} + 2>/dev/null\n";
  return s;
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// `path` is `folder` or lies inside it, once links are followed.
bool Holds(const std::string& folder, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return true;  // what cannot be told is taken as the worse case
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return true;
  auto fi = f.begin(), pi = p.begin();
  for (; fi != f.end() && !fi->empty(); ++fi, ++pi)
    if (pi == p.end() || *pi != *fi) return false;
  return true;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
  if (SameFolder(folder, "/")) return false;
  if (!home.empty() && (SameFolder(folder, home) || Holds(folder, home))) return false;
  if (!desktop.empty() && Holds(folder, desktop)) return false;
  if (!IsFile(folder + "/" + ProgramFileName)) return false;
  if (IsFile(folder + "/" + ContentFolder + "/" + PresentationProgramName)) return true;
  for (const char* f : ShippedFiles)
    if (IsFile(folder + "/" + DataFolder + "/" + f)) return true;
  return false;
}

std::string UninstallScriptText(const std::string& D, const std::string& T, const std::string& B) {
  const std::string d = ShellQuote(D), b = ShellQuote(B);
  const std::string content = ShellQuote(D + "/" + ContentFolder);
  const std::string data = ShellQuote(D + "/" + DataFolder);
  const std::string program = ShellQuote(D + "/" + ProgramFileName);
  std::string s;
  auto line = [&s](const std::string& command, const std::string& path) { s += command + " " + path + "\n"; };
  s += "#!/bin/sh\n";
  // The folder is named only inside quotes: a name may hold a line break.
  s += "# Removes a Norvika installation and then this script.\n";
  // Checked again here: the folder may have changed since the script was written.
  s += "dir=$(cd " + d + " 2>/dev/null && pwd -P) || dir=\n";
  s += "home=$(cd \"${HOME:-/}\" 2>/dev/null && pwd -P) || home=/\n";
  s += "desk=$(cd " + ShellQuote(T) + " 2>/dev/null && pwd -P) || desk=/\n";
  s += "case $dir in ''|/|\"$home\") rm -f " + b + "; exit 1;; esac\n";
  // Neither the home folder nor the desktop may lie inside what is removed.
  s += "case \"$home/\" in \"$dir\"/*) rm -f " + b + "; exit 1;; esac\n";
  s += "case \"$desk/\" in \"$dir\"/*) rm -f " + b + "; exit 1;; esac\n";
  s += "[ -f " + program + " ] || { rm -f " + b + "; exit 1; }\n";
  s += RemoveContent(content);
  for (const char* f : ShippedFiles) line("rm -f", ShellQuote(D + "/" + DataFolder + "/" + f));
  line("rmdir", data);
  line("rm -f", program);
  line("rmdir", d);
  line("cd", ShellQuote(T));
  // Once more from the desktop, for what a program still running kept.
  for (int pass = 0; pass < 2; ++pass) {
    s += RemoveContent(content);
    line("rmdir", data);
    line("rm -f", program);
    line("rmdir", d);
  }
  line("rm -f", b);
  return s;
}
