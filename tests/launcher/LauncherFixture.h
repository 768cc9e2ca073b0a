#pragma once
// What the presentation program's tests share: a home, desktop and runtime
// folder of the test's own (never the real ones), and a scratch installation
// of the dictionary.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace lf {

namespace fs = std::filesystem;

inline void WriteFile(const std::string& path, const std::string& bytes = "x") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// HOME, the XDG folders and the desktop inside `root`; returns the desktop.
inline std::string UsePrivateHome(const std::string& root) {
  const std::string home = root + "/home";
  fs::create_directories(home + "/.config");
  fs::create_directories(home + "/Desktop");
  fs::create_directories(root + "/runtime");
  ::chmod((root + "/runtime").c_str(), 0700);
  qputenv("HOME", QByteArray::fromStdString(home));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(root + "/runtime"));
  return home + "/Desktop";
}

// No runtime folder, and `temp` (made, open to all as /tmp is) as the
// temporary folder, while it lives: the window registry then keeps its
// records in the temporary folder. Programs started meanwhile inherit both.
class WithoutRuntimeFolder {
 public:
  explicit WithoutRuntimeFolder(const std::string& temp)
      : runtime_(qgetenv("XDG_RUNTIME_DIR")), temp_(qgetenv("TMPDIR")) {
    fs::create_directories(temp);
    ::chmod(temp.c_str(), 01777);
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temp));
  }
  ~WithoutRuntimeFolder() {
    Restore("XDG_RUNTIME_DIR", runtime_);
    Restore("TMPDIR", temp_);
  }
  WithoutRuntimeFolder(const WithoutRuntimeFolder&) = delete;
  WithoutRuntimeFolder& operator=(const WithoutRuntimeFolder&) = delete;

 private:
  QByteArray runtime_, temp_;
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
};

// The installation list that MakeInstallation's content follows, in its
// medium form (CR LF, subfolder lines ending in a backslash); it names itself.
inline const std::string InstalledList = "Quorbel\r\nmenu1.bmp\r\nvelm1.rtf\r\nfil.tbo\r\nhelp\\\r\nNorvika.htm\r\n";

// What an installation leaves in `d`: the program (writable), the three
// shipped data files, the content files its list names with a subfolder,
// and, when asked, the user's own entries in "Data".
inline void MakeInstallation(const std::string& d, bool userEntries) {
  WriteFile(d + "/Norvika", "program");
  ::chmod((d + "/Norvika").c_str(), 0755);
  for (const char* f : {"Norvika.tbo", "NorvikaI.tbo", "NorvikaHI.tbo"}) WriteFile(d + "/Data/" + f);
  for (const char* f : {"Quorbel", "menu1.bmp", "velm1.rtf", "help/Norvika.htm"}) WriteFile(d + "/content/" + f);
  WriteFile(d + "/content/fil.tbo", InstalledList);
  if (userEntries)
    for (const char* f : {"NorvikaIC.tbo", "NorvikaHIC.tbo", "NorvikaC.tbo"}) WriteFile(d + "/Data/" + f, "mine");
}

// A socket file at `path` that nobody listens on, as a program that ended
// without tidying up leaves it; false when it cannot be made.
inline bool DeadSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr {};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (fd >= 0) ::close(fd);
  return made;
}

// The records of a window that ended without tidying up, in the registry
// folder `dir` under the name `name`: captioned "Norvika", with the program
// folder `folder` and a socket nobody listens on.
inline bool LeftoverRecord(const std::string& dir, const std::string& name, const std::string& folder) {
  WriteFile(dir + "/" + name + ".folder", folder);
  WriteFile(dir + "/" + name + ".caption", "Norvika");
  return DeadSocket(dir + "/" + name + ".sock");
}

// Every file and folder under `dir`, relative to it; a link is listed, not
// followed.
inline std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> out;
  std::error_code ec;
  if (!fs::exists(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    out.insert(it->path().lexically_relative(dir).string());  // a link by its own name
  return out;
}

}  // namespace lf
