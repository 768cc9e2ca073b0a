#pragma once
// The screen cursor the whole program shows, as one value that can be read,
// saved and set back: 0 is the default arrow, HourGlass the busy cursor.
// Setting it changes the cursor of every window of the program at once.
#include <cstdint>

namespace screen {

using CursorId = int16_t;
inline constexpr CursorId DefaultCursor = 0;
// The arrow itself, whatever cursor the program would show by default.
inline constexpr CursorId Arrow = -2;
inline constexpr CursorId HourGlass = -11;
inline constexpr CursorId HandPoint = -21;

CursorId Cursor();
void SetCursor(CursorId cursor);

}  // namespace screen
