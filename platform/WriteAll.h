#pragma once
// Writing a whole buffer to an open file descriptor: write() may take less
// than it is given, or be interrupted by a signal.
#include <string_view>

// True when every byte was written; false on an error or when the file takes
// no more (a write of nothing).
bool WriteAll(int fd, std::string_view bytes);
