#pragma once
// The texts handed between the user-entry commands of the main window, the
// entry editor and the writers. Windows-1253; descriptions join their lines
// with CR LF.
#include <string>

extern std::string EditMode;   // "INSERT" or "UPDATE"
extern char EditKind;          // 'C' user entry, 'A' with a user addition, 'L' dictionary entry
extern std::string InsertEnglish, InsertGreek, InsertDescription;
extern std::string UpdateEnglish, UpdateGreek, UpdateDescription;
