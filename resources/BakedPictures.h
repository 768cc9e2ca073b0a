#pragma once
// The window's pictures as the build drew them: premultiplied ARGB32 pixels,
// one 32-bit word a pixel, rows from the top. The table is written by
// resources/bake/BakePictures.cpp at build time.
#include <cstddef>
#include <cstdint>

#include "resources/ArtworkDrawing.h"

namespace art {

struct BakedPicture {
  Picture picture;
  const std::uint32_t* pixels;  // w * h of them
};

// The baked picture of that kind and size; nullptr when the build drew none.
const BakedPicture* FindBakedPicture(const Picture& p);

}  // namespace art
