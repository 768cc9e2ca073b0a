#pragma once
// Reading the system's font configuration (its XML files and font caches) is
// the largest single cost of a Qt program's first text; Qt does it when the
// first control lays out text. Begun at the top of main, it runs on a thread
// of its own beside the making of the application, and Qt finds it done.

// Sets the user's locale, as the application object would, and starts the
// thread; when none can be had, Qt reads the configuration itself as always.
// Call once, before the application object is made.
void BeginFontConfigWarmup();

// Waits for the thread. Any later call is harmless.
void EndFontConfigWarmup();
