#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) end it as
// a quit request does: the message loop ends, and with it every modal loop
// inside it, so the windows go as at any other end and take with them what
// they leave outside the process while they run (their records in the
// window registry). The handler only writes one byte into a pipe, which the
// message loop reads. A second such signal while the program is still busy
// with the first ends it at once, as the signal would by default. A signal
// that the program was started with ignored (nohup, a background job) stays
// ignored.
namespace app {

// Once, after the application object is made. The loop then ends with the
// exit code 128 + the signal's number.
void EndOnSignals();

}  // namespace app
