#pragma once
// A FIFO opened the blocking way waits for the other end for ever. So that
// code that does so fails (or ends) instead of holding a whole test or
// benchmark run, a helper thread keeps opening the FIFO at both ends and
// closing it again: the blocked open then returns, a read sees an empty pipe
// and a write a broken one. Code that never blocks is not touched by it.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace hostile {

// Keeps unblocking a reader or writer stuck in the open of `fifo` until destroyed.
class FifoRescue {
 public:
  explicit FifoRescue(std::filesystem::path fifo) : fifo_(std::move(fifo)), worker_([this] { Run(); }) {}
  ~FifoRescue() {
    stop_ = true;
    worker_.join();
  }
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;

 private:
  void Run() {
    while (!stop_) {
      // The writing end opens only while a reader has the FIFO open.
      for (const int end : {O_WRONLY, O_RDONLY}) {
        const int fd = ::open(fifo_.c_str(), end | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::filesystem::path fifo_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace hostile
