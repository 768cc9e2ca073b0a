#pragma once
// Runs a piece of a test as another user ("nobody"), in a child process
// that gives up root and its groups first: for what only a second user
// shows, such as files and locks closed to everyone but their owner. Only
// root can do it; the caller skips otherwise.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace hostile {

inline constexpr uid_t NobodyId = 65534;

// The child's result (0 to 125), or 126 when it could not become that user
// or ended otherwise.
inline int AsAnotherUser(const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) ::_exit(126);
    ::_exit(work());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 126;
  return WEXITSTATUS(status);
}

}  // namespace hostile
