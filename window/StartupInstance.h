#pragma once
// Chooses the constructor of a form whose instance the entry point makes but
// the program never shows, since the command that shows the form makes its
// own: the form itself is made, and its controls only when it is first shown.
// Measuring their captions loaded fonts that the first paint of the main
// window does not use.
struct StartupInstance {};
