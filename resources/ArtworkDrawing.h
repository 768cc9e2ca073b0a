#pragma once
// The drawing of the window's pictures, onto images (which any thread may
// paint). The build draws the pictures the window uses once, at build time,
// and links them into the program (BakedPictures.h); what it did not draw is
// drawn here when asked for.
#include <QImage>
#include <vector>

#include "resources/Artwork.h"

namespace art {

// One picture at one size.
struct Picture {
  enum class Kind { Glyph, GreekFlag, BritishFlag, Title, Line, Velmora } kind = Kind::Glyph;
  Glyph glyph = Glyph::Prev;  // for Kind::Glyph only
  int w = 0, h = 0;
  bool operator==(const Picture&) const = default;
};

QImage DrawPicture(const Picture& p);

// Every picture of the main window and of the forms made with it, at the
// size it is shown in.
const std::vector<Picture>& WindowPictures();

}  // namespace art
