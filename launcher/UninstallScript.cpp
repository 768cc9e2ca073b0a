#include "launcher/UninstallScript.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"

namespace {

constexpr const char* ContentFolder = "content";
constexpr const char* DataFolder = "Data";
constexpr const char* ShippedFiles[] = {"Norvika.tbo", "NorvikaI.tbo", "NorvikaHI.tbo"};

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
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

bool MayUninstall(const std::string& folder, const std::string& home) {
  if (folder.empty() || folder.front() != '/') return false;
  if (SameFolder(folder, "/")) return false;
  if (!home.empty() && SameFolder(folder, home)) return false;
  struct stat st {};
  return ::stat((folder + "/" + ProgramFileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
  s += "case $dir in ''|/|\"$home\") rm -f " + b + "; exit 1;; esac\n";
  s += "[ -f " + program + " ] || { rm -f " + b + "; exit 1; }\n";
  line("rm -rf", content);
  for (const char* f : ShippedFiles) line("rm -f", ShellQuote(D + "/" + DataFolder + "/" + f));
  line("rmdir", data);
  line("rm -f", program);
  line("rmdir", d);
  line("cd", ShellQuote(T));
  // Once more from the desktop, for what a program still running kept.
  for (int pass = 0; pass < 2; ++pass) {
    line("rm -rf", content);
    line("rmdir", data);
    line("rm -f", program);
    line("rmdir", d);
  }
  line("rm -f", b);
  return s;
}
