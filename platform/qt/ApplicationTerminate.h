#pragma once
// Ending the program the way the class library's Terminate does: the message
// loop ends once the handler that asked for it has returned.
namespace app {

void Terminate();

// Tests: while a hook is set, Terminate calls it instead, so the test's own
// event loop keeps running.
using TerminateHook = void (*)();
void SetTerminateHook(TerminateHook hook);

}  // namespace app
