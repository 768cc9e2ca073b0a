#pragma once
// Damaged picture files, the same for every caller that reads pictures: a
// whole bitmap and the ways it arrives broken (cut off, a header that
// promises more than the file holds, empty, a FIFO, a device, a folder).
#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace damaged {

// A whole 24-bit bitmap of w x h pixels, one colour with a white line.
inline QByteArray WholeBitmap(int w = 40, int h = 30, QColor colour = QColor(0x20, 0x60, 0xA0)) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  for (int x = 0; x < w; ++x) image.setPixelColor(x, h / 2, Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

inline void PutU32(QByteArray& b, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void WriteBytes(const std::string& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
}

struct Case {
  const char* what;
  void (*make)(const std::string& path);
};

// Each case puts its damaged file at `path` (which does not exist yet).
inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"cut off right after the header", [](const std::string& p) { WriteBytes(p, WholeBitmap().left(54)); }},
      {"cut off in the middle of the rows",
       [](const std::string& p) {
         const QByteArray b = WholeBitmap();
         WriteBytes(p, b.left(b.size() / 2));
       }},
      {"one byte short", [](const std::string& p) { WriteBytes(p, WholeBitmap().chopped(1)); }},
      {"a header that promises twice the rows",
       [](const std::string& p) {
         QByteArray b = WholeBitmap();
         PutU32(b, 22, 60);
         WriteBytes(p, b);
       }},
      {"a header that promises an enormous width",
       [](const std::string& p) {
         QByteArray b = WholeBitmap();
         PutU32(b, 18, 0x7FFFFFFF);
         WriteBytes(p, b);
       }},
      {"a file size in the header larger than the file",
       [](const std::string& p) {
         QByteArray b = WholeBitmap();
         PutU32(b, 2, static_cast<quint32>(b.size()) + 4096);
         WriteBytes(p, b);
       }},
      {"pixel data said to start beyond the end",
       [](const std::string& p) {
         QByteArray b = WholeBitmap();
         PutU32(b, 10, static_cast<quint32>(b.size()) + 1);
         WriteBytes(p, b);
       }},
      {"zero length", [](const std::string& p) { WriteBytes(p, {}); }},
      {"no bitmap at all", [](const std::string& p) { WriteBytes(p, "BM this is no picture"); }},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }},
  };
  return cases;
}

}  // namespace damaged
