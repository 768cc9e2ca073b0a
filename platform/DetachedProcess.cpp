#include "platform/DetachedProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

int StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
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
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (null > 2) ::close(null);
      }
      // Descriptors the caller holds open stay with the caller.
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != pipefd[1]) ::close(fd);
      ::execv(args[0], args.data());
      const int failed = -1;
      (void)!::write(pipefd[1], &failed, sizeof failed);
      ::_exit(127);
    }
    const int id = grandchild;
    (void)!::write(pipefd[1], &id, sizeof id);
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
