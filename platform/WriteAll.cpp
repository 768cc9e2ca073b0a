/*
 * Calls write() until every byte is out, resuming after partial writes and signal interruptions.
 */
#include "platform/WriteAll.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    // A zero return would otherwise loop for ever.
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}
