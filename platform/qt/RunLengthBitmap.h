#pragma once
// The pixels of run-length bitmaps (8 or 4 bits a pixel), read by our own
// code: the image reader leaves every pixel that no run draws (after a
// move, a short row or an early end of bitmap) as whatever memory it was
// given, where the format means the palette's first colour.
#include <QImage>
#include <string_view>

// Whether run-length data reach their end-of-bitmap mark. Data cut short
// stop in a run, an escape or before the mark, and a reader would make up
// whatever the missing data should have drawn.
bool RunLengthDataEnds(std::string_view data, bool fourBits);

// The picture of run-length data: width x height indices into `palette`
// (entries of blue, green, red and a spare byte; a colour it does not hold
// is black), the bottom row first; a pixel no run draws has index 0. Null
// when the data do not reach their end-of-bitmap mark, or when the picture
// would be larger than the image reader's allocation limit.
QImage DecodeRunLength(std::string_view data, bool fourBits, int width, int height, std::string_view palette);
