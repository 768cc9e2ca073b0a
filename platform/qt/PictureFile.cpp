#include "platform/qt/PictureFile.h"

#include <QByteArray>
#include <algorithm>

#include "platform/RegularFile.h"
#include "platform/qt/JpegDecoder.h"
#include "platform/qt/RunLengthBitmap.h"

namespace {

std::uint32_t U16(std::string_view d, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8);
}
std::uint32_t U32(std::string_view d, size_t at) { return U16(d, at) | U16(d, at + 2) << 16; }

constexpr size_t FileHeader = 14;
constexpr std::uint32_t RunLength8 = 1, RunLength4 = 2;

// What the headers of a Windows bitmap say, once they lie within the file.
struct BitmapLayout {
  std::uint64_t offset = 0, header = 0;  // of the pixel data; size of the info header
  std::int64_t width = 0, height = 0;    // height negative: top row first
  std::uint32_t bits = 0, compression = 0, dataSize = 0, coloursUsed = 0;
};

bool ReadLayout(std::string_view d, BitmapLayout& l) {
  if (d.size() < FileHeader + 12 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint64_t size = d.size();
  const std::uint64_t declaredSize = U32(d, 2);
  l.offset = U32(d, 10), l.header = U32(d, 14);
  if (declaredSize != 0 && declaredSize > size) return false;  // the file says it was longer
  if (l.header < 12 || FileHeader + l.header > size || l.offset < FileHeader + l.header || l.offset > size)
    return false;
  if (l.header == 12) {
    l.width = U16(d, 18), l.height = U16(d, 20), l.bits = U16(d, 24);
  } else {
    if (l.header < 40) return false;
    l.width = static_cast<std::int32_t>(U32(d, 18)), l.height = static_cast<std::int32_t>(U32(d, 22));
    l.bits = U16(d, 28), l.compression = U32(d, 30), l.dataSize = U32(d, 34), l.coloursUsed = U32(d, 46);
  }
  return true;
}

bool IsRunLength(const BitmapLayout& l) { return l.compression == RunLength8 || l.compression == RunLength4; }

// The run-length data of a bitmap whose headers lie within the file.
std::string_view RunLengthData(std::string_view d, const BitmapLayout& l) { return d.substr(l.offset, l.dataSize); }

// A run-length bitmap's pixels, drawn by our own reader. A few bytes of
// runs can claim any size, so it may have no more pixels than a plain
// bitmap in the largest picture file.
QImage DecodeRunLengthBitmap(std::string_view d, const BitmapLayout& l) {
  if (static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.height) > MaxPictureFileBytes) return {};
  const std::uint64_t colours = l.coloursUsed != 0 && l.coloursUsed < (1u << l.bits) ? l.coloursUsed : 1u << l.bits;
  const std::uint64_t paletteAt = FileHeader + l.header;
  const std::string_view palette = d.substr(paletteAt, std::min<std::uint64_t>(4 * colours, l.offset - paletteAt));
  return DecodeRunLength(RunLengthData(d, l), l.compression == RunLength4, static_cast<int>(l.width),
                         static_cast<int>(l.height), palette);
}

}  // namespace

bool BitmapComplete(std::string_view d) {
  BitmapLayout l;
  if (!ReadLayout(d, l)) return false;
  const std::uint64_t size = d.size();
  std::int64_t height = l.height;
  if (IsRunLength(l) && height < 0) return false;  // runs go bottom up only
  if (height < 0) height = -height;
  if (l.width <= 0 || height == 0) return false;
  switch (l.bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  const std::uint64_t rows = static_cast<std::uint64_t>(height);
  switch (l.compression) {
    case 0:  // plain rows
    case 3:  // plain rows with bit-field masks
      break;
    case RunLength8:  // run-length data: their length is only known from the header
    case RunLength4:
      if (l.bits != (l.compression == RunLength8 ? 8u : 4u) || l.dataSize == 0 || l.offset + l.dataSize > size)
        return false;
      return RunLengthDataEnds(RunLengthData(d, l), l.compression == RunLength4);
    default:
      return false;  // kinds the reader does not decode
  }
  const std::uint64_t stride = (static_cast<std::uint64_t>(l.width) * l.bits + 31) / 32 * 4;
  const std::uint64_t room = size - l.offset;
  return stride <= room && rows <= room / stride;
}

std::string PictureKindOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string kind = path.substr(dot + 1);
  for (char& c : kind)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return kind;
}

QImage ReadPictureFile(const std::string& path, std::string_view kind) {
  std::string bytes;
  if (ReadRegularFile(path, bytes, MaxPictureFileBytes) != RegularFileStatus::Ok || bytes.empty()) return {};
  if (kind == "bmp") {
    if (!BitmapComplete(bytes)) return {};
    BitmapLayout l;
    if (ReadLayout(bytes, l) && IsRunLength(l)) return DecodeRunLengthBitmap(bytes, l);
  }
  if (kind == "jpg" || kind == "jpeg")
    return DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  const std::string format(kind);
  return QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          format.empty() ? nullptr : format.c_str());
}
