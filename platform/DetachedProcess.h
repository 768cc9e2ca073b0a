#pragma once
// Starting a program that runs on by itself: in a session of its own, with
// no terminal, its input and output on /dev/null, in the caller's current
// folder; nobody waits for it.
#include <string>
#include <vector>

// argv[0] is the program's path. The process id of the started program, or
// -1 when it could not be started.
int StartDetached(const std::vector<std::string>& argv);
