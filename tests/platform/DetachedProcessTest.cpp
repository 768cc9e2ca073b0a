// Starting a program detached: a start that fails is told, a started program
// holds none of the caller's descriptors, and the watched start tells how the
// program ended, or that it runs on.
#include "platform/DetachedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct OutcomeCase {
  const char* name;
  std::vector<std::string> argv;
  DetachedOutcome outcome;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Starts the program watched and waits at most `wait` for its end. A start
// that fails is told before the descriptor is there to wait on.
DetachedOutcome StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds wait) {
  const int watch = StartDetachedWatched(argv);
  if (watch < 0) return DetachedOutcome::Failed;
  pollfd p{watch, POLLIN, 0};
  while (::poll(&p, 1, static_cast<int>(wait.count())) < 0 && errno == EINTR) {
  }
  const DetachedOutcome outcome = DetachedEnd(watch);
  ::close(watch);
  return outcome;
}

class WaitedStart : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(WaitedStart, TellsHowTheProgramEnded) {
  const OutcomeCase& c = GetParam();
  EXPECT_EQ(StartAndWait(c.argv, 1500ms), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WaitedStart,
    ::testing::Values(OutcomeCase{"endsWell", {"/bin/sh", "-c", "exit 0"}, DetachedOutcome::Succeeded},
                      OutcomeCase{"endsWithAStatus", {"/bin/sh", "-c", "exit 4"}, DetachedOutcome::Failed},
                      OutcomeCase{"killed", {"/bin/sh", "-c", "kill -9 $$"}, DetachedOutcome::Failed},
                      OutcomeCase{"missing", {"/nonexistent/program"}, DetachedOutcome::Failed},
                      OutcomeCase{"notAProgram", {"/dev/null"}, DetachedOutcome::Failed},
                      OutcomeCase{"noArguments", {}, DetachedOutcome::Failed},
                      OutcomeCase{"runsOn", {"/bin/sleep", "5"}, DetachedOutcome::StillRunning}),
    [](const auto& info) { return std::string(info.param.name); });

std::string ReadWhenThere(const fs::path& p) {
  for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(50ms);  // the writer's last line
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DetachedStart : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    char name[] = "/tmp/detached-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(DetachedStart, AStartThatFailsIsTold) {
  EXPECT_EQ(StartDetached({"/nonexistent/program"}), -1);
  EXPECT_EQ(StartDetached({"/dev/null"}), -1);
  EXPECT_EQ(StartDetached({}), -1);
  EXPECT_GT(StartDetached({"/bin/sh", "-c", "exit 0"}), 0);
}

// A watched start that fails is told by the call itself, a script whose
// interpreter is missing as well; a started one gives a descriptor that is
// not passed on to programs started later and never blocks its reader.
TEST_F(DetachedStart, AWatchedStartThatFailsIsToldAtOnce) {
  const fs::path script = dir / "script";
  std::ofstream(script) << "#!/nonexistent/interpreter\n";
  fs::permissions(script, fs::perms::owner_all);
  EXPECT_EQ(StartDetachedWatched({"/nonexistent/program"}), -1);
  EXPECT_EQ(StartDetachedWatched({"/dev/null"}), -1);
  EXPECT_EQ(StartDetachedWatched({script.string()}), -1);
  EXPECT_EQ(StartDetachedWatched({}), -1);
  const int watch = StartDetachedWatched({"/bin/sleep", "5"});
  ASSERT_GE(watch, 0);
  EXPECT_TRUE(::fcntl(watch, F_GETFD) & FD_CLOEXEC);
  EXPECT_TRUE(::fcntl(watch, F_GETFL) & O_NONBLOCK);
  EXPECT_EQ(DetachedEnd(watch), DetachedOutcome::StillRunning);
  ::close(watch);
}

// The caller's handler of SIGTERM (a window ends its loop by one) stays
// the caller's: the watcher, asked to end as any program is, ends, and is
// not kept running by a handler that can reach nothing of the caller's.
TEST_F(DetachedStart, TheWatcherEndsByTheSignalsThatEndAProgram) {
  struct sigaction mine {}, before {};
  mine.sa_handler = [](int) {};
  ASSERT_EQ(::sigaction(SIGTERM, &mine, &before), 0);
  // The program's parent is the watcher.
  const DetachedOutcome outcome = StartAndWait({"/bin/sh", "-c", "kill -TERM $PPID; sleep 0.5; exit 0"}, 3000ms);
  ::sigaction(SIGTERM, &before, nullptr);
  // Ended before the program: no answer, which tells no success.
  EXPECT_EQ(outcome, DetachedOutcome::Failed);
}

// Whatever the caller holds open, however high its number,
// stays with the caller; each program's input and output are /dev/null.
TEST_F(DetachedStart, TheProgramHoldsNoneOfTheCallersDescriptors) {
  const int low = ::open("/dev/null", O_RDONLY);  // not closed on exec
  ASSERT_GE(low, 0);
  const int middle = ::fcntl(low, F_DUPFD, 50), high = ::fcntl(low, F_DUPFD, 2000);
  ASSERT_GE(middle, 50);
  ASSERT_GE(high, 2000);
  // ls lists the descriptors it was started with, and the one it reads the
  // list through.
  const std::string list = "/bin/ls -l /proc/self/fd/ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"";
  const fs::path started = dir / "started", waited = dir / "waited";
  ASSERT_GT(StartDetached({"/bin/sh", "-c", list, started.string()}), 0);
  ASSERT_EQ(StartAndWait({"/bin/sh", "-c", list, waited.string()}, 5000ms), DetachedOutcome::Succeeded);
  ::close(low);
  ::close(middle);
  ::close(high);
  for (const fs::path& p : {started, waited}) {
    const std::string fds = ReadWhenThere(p);
    SCOPED_TRACE(p.filename().string() + ":\n" + fds);
    EXPECT_NE(fds.find(" 0 -> /dev/null\n"), std::string::npos);
    EXPECT_NE(fds.find(" 2 -> /dev/null\n"), std::string::npos);
    EXPECT_EQ(fds.find(" 3 -> /dev/null"), std::string::npos);
    EXPECT_EQ(fds.find(" " + std::to_string(middle) + " -> "), std::string::npos);
    EXPECT_EQ(fds.find(" " + std::to_string(high) + " -> "), std::string::npos);
    size_t links = 0;
    for (size_t at = fds.find(" -> "); at != std::string::npos; at = fds.find(" -> ", at + 1)) ++links;
    EXPECT_EQ(links, 4u);  // 0, 1, 2 and ls's own
  }
}

}  // namespace
