#pragma once
// Every picture of the dictionary window, drawn by the program itself at
// start-up: the toolbar glyphs, the two flags, the title picture, the line
// pictures and the publisher's small picture.
#include <QPixmap>

namespace art {

enum class Glyph {
  Prev, PrevMenu, Next, NextMenu, Copy, Paste, Print, Search, DescrSearch,
  AutoTranslate, CancelAutoTranslate, CustomEntries, Pinakes, Help, Pin, Exit,
  // menu item pictures
  ShowCustom, InsertEntry, ModifyEntry, DeleteEntry,
};

QPixmap GlyphPixmap(Glyph g, int w, int h);
// A waving flag, the pole on the left.
QPixmap GreekFlag(int w, int h);
QPixmap BritishFlag(int w, int h);
// The dictionary's title picture with a transparent background.
QPixmap TitlePicture(int w = 347, int h = 60);
// The decorative line under the toolbar and above the description.
QPixmap LinePicture(int w, int h = 4);
// The publisher's small picture beside its link.
QPixmap VelmoraPicture(int w = 21, int h = 18);

}  // namespace art
