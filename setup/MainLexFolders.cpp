// The main window's operations that establish the user-entries folder and
// answer the install link.
#include "window/MainLexU.h"
#include "window/CustomPaths.h"

bool TMainLex::AskCustomEntriesFolder(const std::string& ShowMode) { return false; }

bool TMainLex::EnsureCustomEntriesFolder() { return !CustomIndexFile.empty(); }

void TMainLex::InstallLabelClick() {}
