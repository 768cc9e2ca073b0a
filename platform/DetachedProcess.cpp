#include "platform/DetachedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

// Between fork and exec the child of a threaded program may only make calls
// that are safe in a signal handler; everything below the fork keeps to them.

namespace {

std::vector<char*> Arguments(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// Input and output on /dev/null; every descriptor the caller holds open
// (its windows' connections, its sockets) stays with the caller, except
// `keep` (-1 for none), which is moved to 3 and closes on exec. Returns the
// descriptor `keep` now has.
int LeaveCallersDescriptors(int keep) {
  if (keep >= 0 && keep != 3) {
    if (::dup3(keep, 3, O_CLOEXEC) < 0) keep = -1;
    else keep = 3;
  }
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (null > 2 && null != keep) ::close(null);
  }
  const int first = keep >= 0 ? 4 : 3;
  if (::close_range(static_cast<unsigned>(first), UINT_MAX, 0) != 0)
    for (int fd = first; fd < 65536; ++fd) ::close(fd);
  return keep;
}

// A clean start for the program: no signal blocked.
void UnblockSignals() {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void WriteInt(int fd, int value) { (void)!::write(fd, &value, sizeof value); }

// The caller's handlers of the signals that end it would, in a child, wake
// the caller's own loop through the descriptors the child shares until it
// leaves them, or do nothing once it has. A child ends by them as any
// program does; one the caller ignores stays ignored, as across an exec.
// A child's end is always told in the default way, which the watcher's wait
// needs.
void LeaveCallersSignalHandlers() {
  struct sigaction deflt {};
  deflt.sa_handler = SIG_DFL;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(sig, &deflt, nullptr);
  }
  ::sigaction(SIGCHLD, &deflt, nullptr);
}

}  // namespace

int StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args = Arguments(argv);
  // The grandchild's id comes back through a pipe; the child ends at once,
  // so the program is nobody's child and leaves no zombie behind.
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return -1;
  }
  if (child == 0) {
    LeaveCallersSignalHandlers();
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      const int out = LeaveCallersDescriptors(pipefd[1]);
      UnblockSignals();
      ::execv(args[0], args.data());
      WriteInt(out, -1);
      ::_exit(127);
    }
    WriteInt(pipefd[1], grandchild);
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(pipefd[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int id = -1, failed = 0;
  if (::read(pipefd[0], &id, sizeof id) != sizeof id) id = -1;
  // A failed exec writes -1 after the id; a successful one closes the pipe.
  if (id > 0 && ::read(pipefd[0], &failed, sizeof failed) == sizeof failed && failed == -1) id = -1;
  ::close(pipefd[0]);
  return id;
}

int StartDetachedWatched(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args = Arguments(argv);
  // The child ends at once, as above; the grandchild watches the program, its
  // own child. It writes through the pipe first whether the program could be
  // started, then, when the program ends, whether it ended well. Nobody need
  // read that last answer: the watcher then ends with the program all the
  // same.
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return -1;
  }
  if (child == 0) {
    LeaveCallersSignalHandlers();
    ::setsid();
    const pid_t watcher = ::fork();
    if (watcher == 0) {
      const int out = LeaveCallersDescriptors(pipefd[1]);
      UnblockSignals();
      // The program's exec closes this pipe; a failed one writes through it.
      int execd[2];
      if (::pipe2(execd, O_CLOEXEC) != 0) {
        WriteInt(out, 1);
        ::_exit(0);
      }
      const pid_t program = ::fork();
      if (program == 0) {
        ::execv(args[0], args.data());  // `out` and `execd` close on exec
        WriteInt(execd[1], -1);
        ::_exit(127);
      }
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(SIGPIPE, &ignore, nullptr);  // the caller may have stopped listening
      ::close(execd[1]);
      int failed = 0;
      ssize_t n = 0;
      if (program > 0)
        while ((n = ::read(execd[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
        }
      ::close(execd[0]);
      const bool started = program > 0 && n == 0;
      WriteInt(out, started ? 0 : 1);
      int status = 0;
      if (program > 0)
        while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
      if (started) WriteInt(out, WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
      ::_exit(0);
    }
    ::_exit(watcher < 0 ? 1 : 0);
  }
  ::close(pipefd[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int started = 1;
  ssize_t n = -1;
  // Only as long as the program's exec takes.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    while ((n = ::read(pipefd[0], &started, sizeof started)) < 0 && errno == EINTR) {
    }
  if (n != sizeof started || started != 0 || ::fcntl(pipefd[0], F_SETFL, O_NONBLOCK) != 0) {
    ::close(pipefd[0]);
    return -1;
  }
  return pipefd[0];
}

DetachedOutcome DetachedEnd(int watch) {
  int ended = 1;
  ssize_t n;
  while ((n = ::read(watch, &ended, sizeof ended)) < 0 && errno == EINTR) {
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return DetachedOutcome::StillRunning;
  // No answer at all: the watcher itself came to an end.
  return n == sizeof ended && ended == 0 ? DetachedOutcome::Succeeded : DetachedOutcome::Failed;
}
