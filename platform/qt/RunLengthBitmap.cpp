#include "platform/qt/RunLengthBitmap.h"

#include <QImageReader>
#include <QList>
#include <algorithm>
#include <cstdint>

namespace {

unsigned Byte(std::string_view d, size_t at) { return static_cast<unsigned char>(d[at]); }

// Walks the runs in the order they draw, and tells `draw(x, y, count,
// pixel)` of each: `count` pixels from x, y (counted from the bottom left;
// either may lie outside the picture), pixel(i) the index of the i-th.
// Neither x nor y ever goes back, so no pixel is drawn twice.
template <class Draw>
bool Walk(std::string_view data, bool fourBits, Draw&& draw) {
  std::uint64_t x = 0, y = 0;
  size_t at = 0;
  while (data.size() - at >= 2) {
    const unsigned count = Byte(data, at), value = Byte(data, at + 1);
    at += 2;
    if (count != 0) {  // one colour (with four bits: two, in turn)
      draw(x, y, count, [&](unsigned i) { return fourBits ? (i & 1 ? value & 0x0F : value >> 4) : value; });
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2:  // a move right and up
        if (data.size() - at < 2) return false;
        x += Byte(data, at);
        y += Byte(data, at + 1);
        at += 2;
        break;
      default: {  // `value` pixels as they are, padded to a whole word
        const size_t bytes = fourBits ? (value + 1) / 2 : value;
        const size_t padded = bytes + (bytes & 1);
        if (data.size() - at < padded) return false;
        const size_t from = at;
        draw(x, y, value, [&](unsigned i) {
          if (!fourBits) return Byte(data, from + i);
          const unsigned b = Byte(data, from + i / 2);
          return i & 1 ? b & 0x0F : b >> 4;
        });
        x += value;
        at += padded;
      }
    }
  }
  return false;
}

}  // namespace

bool RunLengthDataEnds(std::string_view data, bool fourBits) {
  return Walk(data, fourBits, [](std::uint64_t, std::uint64_t, unsigned, auto) {});
}

QImage DecodeRunLength(std::string_view data, bool fourBits, int width, int height, std::string_view palette) {
  if (width <= 0 || height <= 0) return {};
  const std::uint64_t w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
  const int limitMb = QImageReader::allocationLimit();
  if (limitMb > 0 && w * h > static_cast<std::uint64_t>(limitMb) << 20) return {};
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull()) return {};
  image.fill(0);
  QList<QRgb> colours(fourBits ? 16 : 256, qRgb(0, 0, 0));
  for (qsizetype i = 0; i < colours.size() && static_cast<size_t>(4 * i + 2) < palette.size(); ++i)
    colours[i] = qRgb(static_cast<int>(Byte(palette, 4 * i + 2)), static_cast<int>(Byte(palette, 4 * i + 1)),
                      static_cast<int>(Byte(palette, 4 * i)));
  image.setColorTable(colours);
  const bool ends = Walk(data, fourBits, [&](std::uint64_t x, std::uint64_t y, unsigned count, auto pixel) {
    if (x >= w || y >= h) return;
    uchar* row = image.scanLine(static_cast<int>(h - 1 - y)) + x;
    const unsigned n = static_cast<unsigned>(std::min<std::uint64_t>(count, w - x));
    for (unsigned i = 0; i < n; ++i) row[i] = static_cast<uchar>(pixel(i));
  });
  return ends ? image : QImage();
}
