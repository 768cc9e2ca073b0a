#pragma once
// The busy cursor while the user files' lock is waited for: what the window
// hands to each load and save of the user files, on its own thread.
#include "data/user/UserFileLayer.h"

// Shows the busy cursor when a wait begins and sets back the cursor that
// was there when it ends.
UserFolderWaitObserver LockWaitCursor();
