/*
 * Supplies an X display for the window benchmarks: the one named by DISPLAY when it is set,
 * otherwise a private Xvfb started here. name_ holds the display name, and problem_ says why none
 * is available. server_ holds the started Xvfb process, which the destructor stops.
 */
#include "bench/window/XDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool CanConnect(const std::string& name) {
  // xcb_connect returns a connection object even when it fails, and that object still has to be
  // disconnected; only its error state tells success.
  xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
  const bool ok = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  return ok;
}

}  // namespace

XDisplay::XDisplay() {
  // A DISPLAY that is set but unreachable is reported as a problem, with no fallback to Xvfb.
  if (const char* d = std::getenv("DISPLAY"); d && *d) {
    if (CanConnect(d)) {
      name_ = d;
    } else {
      problem_ = std::string("DISPLAY is ") + d + " but no X server answers there";
    }
    return;
  }
  StartServer();
}

// Xvfb picks a free display number itself and writes it to a pipe once it
// takes connections, so no number is guessed and no fixed wait is needed.
bool XDisplay::StartServer() {
  int fds[2];
  // Close-on-exec keeps the read end out of the server; only the copy made by dup2 survives exec.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    problem_ = "DISPLAY is not set and no pipe for Xvfb could be made";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The write end becomes descriptor 3 in the server, kept open across exec.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                   "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end, so read sees end of file if the server exits without writing a
  // number.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    server_ = -1;
    problem_ = "DISPLAY is not set and Xvfb could not be started (is the xvfb package installed?)";
    return false;
  }
  std::string number;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
    // Reading stops at the first newline, at end of file, or when the ten seconds run out.
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    problem_ = "DISPLAY is not set and Xvfb did not start within 10 s";
    return false;
  }
  name_ = ":" + number;
  return true;
}

XDisplay::~XDisplay() {
  // Nothing to stop when no server was started here or it failed to start.
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  int status = 0;
  waitpid(server_, &status, 0);
}
