#pragma once
// Pictures read from the programs' content files. A damaged picture opens
// nothing: the file must be a regular file of a picture's size, a bitmap
// must hold every byte its header promises, for the image reader takes a
// cut-off bitmap for a whole one and shows garbage in the rows that are
// missing, and a JPEG must decode without a warning of damaged data.
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>

// Larger than any picture the programs show; a bigger file is no picture of theirs.
inline constexpr std::uint64_t MaxPictureFileBytes = 64u << 20;

// Whether `bytes` are a Windows bitmap whose file holds every pixel row,
// palette and byte count that its headers promise. Run-length bitmaps must
// be of their own depth (8 or 4 bits), bottom up, carry their data size,
// the data must be there, and their runs must reach the end-of-bitmap mark
// within it.
bool BitmapComplete(std::string_view bytes);

// The picture kind a file name asks for: its extension in lower case
// ("bmp", "jpg"), empty when it has none.
std::string PictureKindOf(const std::string& path);

// The picture of the file `path` read as `kind` ("bmp", or another kind
// the image reader knows); a null image when the file is missing, not a
// regular file, larger than MaxPictureFileBytes, a bitmap that is not
// complete, a JPEG (kind "jpg" or "jpeg") that DecodeJpeg refuses, or does
// not decode. Run-length bitmaps are drawn by DecodeRunLength, with no more
// pixels than MaxPictureFileBytes. Never blocks on a FIFO or reads a device.
QImage ReadPictureFile(const std::string& path, std::string_view kind);
