#include "platform/qt/PictureFile.h"

#include <QByteArray>

#include "platform/RegularFile.h"
#include "platform/qt/JpegDecoder.h"

namespace {

std::uint32_t U16(std::string_view d, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8);
}
std::uint32_t U32(std::string_view d, size_t at) { return U16(d, at) | U16(d, at + 2) << 16; }

// Whether run-length data reaches its end-of-bitmap mark. Data cut short
// ends in a run, an escape or before the mark, and the image reader then
// makes up whatever the missing data would have drawn.
bool RunLengthDataEnds(std::string_view data, bool fourBits) {
  size_t at = 0;
  auto take = [&](size_t n) {
    if (data.size() - at < n) return false;
    at += n;
    return true;
  };
  while (data.size() - at >= 2) {
    const unsigned count = static_cast<unsigned char>(data[at]), value = static_cast<unsigned char>(data[at + 1]);
    at += 2;
    if (count != 0) continue;  // a run of one colour (of two, with four bits)
    switch (value) {
      case 0:  // end of line
        break;
      case 1:  // end of bitmap
        return true;
      case 2:  // move right and up
        if (!take(2)) return false;
        break;
      default: {  // `value` pixels as they are, padded to a whole word
        size_t bytes = fourBits ? (value + 1) / 2 : value;
        if (!take(bytes + (bytes & 1))) return false;
      }
    }
  }
  return false;
}

}  // namespace

bool BitmapComplete(std::string_view d) {
  constexpr size_t FileHeader = 14;
  if (d.size() < FileHeader + 12 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint64_t size = d.size();
  const std::uint64_t declaredSize = U32(d, 2), offset = U32(d, 10), header = U32(d, 14);
  if (declaredSize != 0 && declaredSize > size) return false;  // the file says it was longer
  if (header < 12 || FileHeader + header > size || offset < FileHeader + header || offset > size) return false;

  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0, dataSize = 0;
  if (header == 12) {
    width = U16(d, 18), height = U16(d, 20), bits = U16(d, 24);
  } else {
    if (header < 40) return false;
    width = static_cast<std::int32_t>(U32(d, 18)), height = static_cast<std::int32_t>(U32(d, 22));
    bits = U16(d, 28), compression = U32(d, 30), dataSize = U32(d, 34);
  }
  if (height < 0) height = -height;
  if (width <= 0 || height == 0) return false;
  switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  const std::uint64_t rows = static_cast<std::uint64_t>(height);
  switch (compression) {
    case 0:  // plain rows
    case 3:  // plain rows with bit-field masks
      break;
    case 1:  // run-length data: its length is only known from the header
    case 2:
      if (bits != (compression == 1 ? 8u : 4u) || dataSize == 0 || offset + dataSize > size) return false;
      return RunLengthDataEnds(d.substr(offset, dataSize), compression == 2);
    default:
      return false;  // kinds the reader does not decode
  }
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  const std::uint64_t room = size - offset;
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
  if (kind == "bmp" && !BitmapComplete(bytes)) return {};
  if (kind == "jpg" || kind == "jpeg")
    return DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  const std::string format(kind);
  return QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          format.empty() ? nullptr : format.c_str());
}
