#pragma once
// Starting a program that runs on by itself: in a session of its own, with
// no terminal, its input and output on /dev/null, in the caller's current
// folder; nobody waits for it.
#include <chrono>
#include <string>
#include <vector>

// argv[0] is the program's path. The process id of the started program, or
// -1 when it could not be started.
int StartDetached(const std::vector<std::string>& argv);

// What a program that passes work on and ends (such as the desktop's opener)
// made of it within the time it was given.
enum class DetachedOutcome {
  Succeeded,     // it ended with status 0
  StillRunning,  // it had not ended when the time was up
  Failed,        // it could not be started, or it ended with another status or by a signal
};

// Starts the program as StartDetached does and waits at most `wait` for it
// to end. A program still running then runs on, as a detached one does; its
// end is waited for by a process of its own, so none is left behind.
DetachedOutcome StartDetachedAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds wait);
