#pragma once
// Starting a program that runs on by itself: in a session of its own, with
// no terminal, its input and output on /dev/null, in the caller's current
// folder; nobody waits for it.
#include <string>
#include <vector>

// argv[0] is the program's path. The process id of the started program, or
// -1 when it could not be started.
int StartDetached(const std::vector<std::string>& argv);

// What a program that passes work on and ends (such as the desktop's opener)
// made of it, as far as is known.
enum class DetachedOutcome {
  Succeeded,     // it ended with status 0
  StillRunning,  // it has not ended yet
  Failed,        // it could not be started, or it ended with another status or by a signal
};

// Starts the program as StartDetached does and has its end watched by a
// process of its own, so that none is left behind. The descriptor returned
// (close-on-exec, non-blocking) becomes readable when the program has
// ended; DetachedEnd then tells how. It is the caller's to close, at any
// time: the program runs on all the same. -1 when the program could not be
// started; that is known before this returns.
int StartDetachedWatched(const std::vector<std::string>& argv);

// What a descriptor from StartDetachedWatched tells: StillRunning while it
// has nothing to read yet. The descriptor stays open.
DetachedOutcome DetachedEnd(int watch);
