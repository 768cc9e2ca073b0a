#pragma once
// Ending the program from inside its message loop, as a quit message does:
// the message loop ends, and with it every modal loop inside it. A loop
// begun after that (a message box that a handler still running opens, or the
// main loop itself when the end came before it began) is ended as well, so
// the program cannot run on after it was told to end.
namespace app {

// The loops end with `code` once the event that called this is over.
void EndEveryLoop(int code);

}  // namespace app
