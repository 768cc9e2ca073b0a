#pragma once
// The folders that an installed dictionary may never be: putting one there
// would scatter its files over the user's own, and removing one from there
// would remove them.
#include <string>

// True for the root, the home folder `home`, and any folder that holds
// `home` or the desktop folder `desktop`, once links are followed. An empty
// `home` or `desktop` is not looked at. A folder need not exist yet; what
// cannot be told is taken as the worse case.
bool ReservedFolder(const std::string& folder, const std::string& home, const std::string& desktop);

// The same for the current user's home folder ($HOME) and desktop folder.
bool ReservedFolder(const std::string& folder);
