#pragma once
// Damaged picture files, the same for every caller that reads pictures: a
// whole bitmap and the ways it arrives broken (cut off, a header that
// promises more than the file holds, run-length data that stops before its
// end, empty, a FIFO, a device, a folder).
#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <filesystem>
#include <initializer_list>
#include <utility>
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

// The colour of palette index i in RunLengthBitmap.
inline QColor PaletteColour(int i) {
  switch (i) {
    case 0: return QColor(0, 0, 0);
    case 1: return QColor(0xC0, 0x20, 0x20);
    case 2: return QColor(0x20, 0xA0, 0x20);
    case 3: return QColor(0x20, 0x40, 0xC0);
    default: return QColor(i, i, i);
  }
}

// A bitmap of 8 or 4 bits a pixel, w x h, whose pixels are the run-length
// data `runs` (RLE8 or RLE4 by the bits); its headers give the file's and
// the data's sizes as they are, so a cut `runs` is a cut picture whose
// header agrees with its file.
inline QByteArray RunLengthBitmap(int bits, int w, int h, const QByteArray& runs) {
  const int colours = 1 << bits;
  const int offset = 14 + 40 + 4 * colours;
  QByteArray b(offset, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, static_cast<quint32>(offset + runs.size()));
  PutU32(b, 10, static_cast<quint32>(offset));
  PutU32(b, 14, 40);
  PutU32(b, 18, static_cast<quint32>(w));
  PutU32(b, 22, static_cast<quint32>(h));
  b[26] = 1;  // planes
  b[28] = static_cast<char>(bits);
  PutU32(b, 30, bits == 8 ? 1 : 2);
  PutU32(b, 34, static_cast<quint32>(runs.size()));
  for (int i = 0; i < colours; ++i) {
    const QColor c = PaletteColour(i);
    b[54 + 4 * i] = static_cast<char>(c.blue());
    b[55 + 4 * i] = static_cast<char>(c.green());
    b[56 + 4 * i] = static_cast<char>(c.red());
  }
  return b + runs;
}

inline QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v));
  return b;
}

// A whole run-length bitmap and the picture it draws: one hex digit, the
// palette index, for each pixel, the top row first; a pixel no run draws
// (after a move, a short row, an early end of bitmap) is 0.
struct RunLengthPicture {
  const char* what;
  int bits, w, h;
  QByteArray runs;
  std::vector<const char*> rows;
  QByteArray File() const { return RunLengthBitmap(bits, w, h, runs); }
};

// Every kind of step a sound run-length bitmap takes: runs, absolute runs
// with and without their padding byte, end of line, moves, an end of bitmap
// before the last row. Rows go bottom up.
inline const std::vector<RunLengthPicture>& SoundRunLengthPictures() {
  static const std::vector<RunLengthPicture> pictures = {
      {"8 bits: runs and ends of line", 8, 8, 4,
       Bytes({8, 1, 0, 0, 4, 2, 4, 3, 0, 0, 8, 3, 0, 0, 2, 1, 6, 2, 0, 1}),
       {"11222222", "33333333", "22223333", "11111111"}},
      {"8 bits: absolute runs, odd ones padded", 8, 8, 4,
       Bytes({0, 3, 1, 2, 3, 0, 5, 1, 0, 0,                    // 3 pixels, a padding byte, a run
              0, 4, 3, 2, 1, 3, 4, 2, 0, 0,                    // 4 pixels, no padding
              0, 8, 1, 1, 2, 2, 3, 3, 1, 2, 0, 0,              // a whole row
              0, 5, 1, 2, 3, 2, 1, 0, 3, 3, 0, 1}),            // 5 pixels, padded; the end
       {"12321333", "11223312", "32132222", "12311111"}},
      {"8 bits: moves right and up", 8, 8, 4,
       Bytes({2, 1, 0, 2, 4, 0, 2, 2, 0, 0,                    // two pixels, four to the right, two more
              0, 2, 3, 1, 3, 3, 0, 1}),                        // three right and a row up, three pixels
       {"00000000", "00033300", "00000000", "11000022"}},
      {"8 bits: the end of bitmap before the last rows", 8, 8, 4, Bytes({8, 2, 0, 0, 8, 1, 0, 1}),
       {"00000000", "00000000", "11111111", "22222222"}},
      {"4 bits: runs of two colours, absolute runs odd and even, a move", 4, 7, 4,
       Bytes({7, 0x12, 0, 0,                                   // 1 2 1 2 1 2 1
              0, 5, 0x12, 0x31, 0x20, 0, 2, 0x33, 0, 0,        // 5 pixels in 3 bytes, padded; 3 3
              0, 2, 2, 0, 0, 3, 0x32, 0x10, 2, 0x22, 0, 0,     // two to the right; 3 pixels in 2 bytes; 2 2
              0, 6, 0x11, 0x22, 0x33, 0, 1, 0x10, 0, 1}),      // 6 pixels in 3 bytes, padded; 1
       {"1122331", "0032122", "1231233", "1212121"}},
  };
  return pictures;
}

// A whole JPEG `whole` cut short or damaged the ways a copy breaks: only
// its header, cut in its scan, its end marker missing or half there, a
// marker in the middle of its scan, bytes that belong nowhere before its
// end marker. libjpeg decodes each with a warning and makes up the rest.
inline std::vector<std::pair<const char*, QByteArray>> DamagedJpegs(const QByteArray& whole) {
  const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype scanData = scan + 2 + ((static_cast<unsigned char>(whole[scan + 2]) << 8) | static_cast<unsigned char>(whole[scan + 3]));
  const qsizetype middle = (scanData + whole.size()) / 2;
  QByteArray marker = whole;
  marker[middle] = static_cast<char>(0xFF);
  marker[middle + 1] = static_cast<char>(0xD9);  // the end of image, too soon
  return {
      {"only its header", whole.left(scanData)},
      {"cut in its scan", whole.left(middle)},
      {"cut just before its end marker", whole.chopped(2)},
      {"cut in its end marker", whole.chopped(1)},
      {"an end marker in its scan", marker},
      // More than libjpeg reads ahead of its last code.
      {"bytes before its end marker", whole.chopped(2) + QByteArray(32, '\x5A') + whole.right(2)},
  };
}

// Sound run-length picture `n` with only the first `keep` bytes of its runs
// (all but -keep when negative), its headers agreeing with the cut file.
inline void WriteCutRuns(const std::string& path, size_t n, qsizetype keep) {
  const RunLengthPicture& r = SoundRunLengthPictures()[n];
  WriteBytes(path, RunLengthBitmap(r.bits, r.w, r.h, keep < 0 ? r.runs.chopped(-keep) : r.runs.left(keep)));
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
      // Run-length data cut short, the header's sizes mended to fit the file.
      {"8-bit run-length data cut in its runs", [](const std::string& p) { WriteCutRuns(p, 0, 10); }},
      {"8-bit run-length data cut inside an absolute run", [](const std::string& p) { WriteCutRuns(p, 1, 14); }},
      {"8-bit run-length data cut before an absolute run's padding byte",
       [](const std::string& p) { WriteCutRuns(p, 1, -5); }},
      {"8-bit run-length data cut inside a move", [](const std::string& p) { WriteCutRuns(p, 2, 13); }},
      {"8-bit run-length data without its end of bitmap", [](const std::string& p) { WriteCutRuns(p, 0, -2); }},
      {"4-bit run-length data cut inside an absolute run", [](const std::string& p) { WriteCutRuns(p, 4, 7); }},
      {"4-bit run-length data cut through its end of bitmap", [](const std::string& p) { WriteCutRuns(p, 4, -1); }},
      {"a few run-length bytes that claim an enormous picture",
       [](const std::string& p) { WriteBytes(p, RunLengthBitmap(8, 30000, 30000, Bytes({8, 1, 0, 1}))); }},
      {"4-bit run-length data said to be 8-bit",
       [](const std::string& p) {
         const RunLengthPicture& r = SoundRunLengthPictures()[4];
         QByteArray b = RunLengthBitmap(4, r.w, r.h, r.runs);
         PutU32(b, 30, 1);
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
