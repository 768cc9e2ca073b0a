// Draws every picture of the main window once and writes them as a C++
// table of pixels (BakedPictures.h), which the build links into the program.
// Run by the build without a display: BakePictures OUTPUT.cpp
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "resources/ArtworkDrawing.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  // The application object exists before any drawing, since Qt's font and text drawing need one.
  QGuiApplication app(argc, argv);
  const std::string out = argv[1];
  // Everything is written to a .part file that is renamed onto OUTPUT.cpp only at the end, so a
  // failed run never leaves a half-written table under the output's name.
  const std::string tmp = out + ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) {
    std::perror(tmp.c_str());
    return 1;
  }
  std::fprintf(f, "// Written by BakePictures at build time.\n#include \"resources/BakedPictures.h\"\n\n"
                  "namespace art {\nnamespace {\n");
  const auto& pictures = art::WindowPictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const art::Picture& p = pictures[i];
    // Premultiplied ARGB32 gives each pixel one 32-bit word, the layout BakedPictures.h promises.
    const QImage img = art::DrawPicture(p).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A size other than the entry's would leave the array shorter or longer than the w * h its
    // users read.
    if (img.width() != p.w || img.height() != p.h) {
      std::fprintf(stderr, "picture %zu came out %dx%d\n", i, img.width(), img.height());
      return 1;
    }
    std::fprintf(f, "const std::uint32_t p%zu[] = {", i);
    for (int y = 0; y < p.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
      for (int x = 0; x < p.w; ++x) std::fprintf(f, "%s0x%08x,", (x % 8) ? "" : "\n", row[x]);
    }
    std::fprintf(f, "\n};\n");
  }
  std::fprintf(f, "const BakedPicture kBaked[] = {\n");
  for (size_t i = 0; i < pictures.size(); ++i) {
    const art::Picture& p = pictures[i];
    // Kind and Glyph are written as integers and cast back when the table is compiled, so
    // FindBakedPicture matches all four fields through Picture's defaulted ==.
    std::fprintf(f, "    {{Picture::Kind(%d), Glyph(%d), %d, %d}, p%zu},\n", static_cast<int>(p.kind),
                 static_cast<int>(p.glyph), p.w, p.h, i);
  }
  std::fprintf(f, "};\n}  // namespace\n\n"
                  "const BakedPicture* FindBakedPicture(const Picture& p) {\n"
                  "  for (const BakedPicture& b : kBaked)\n"
                  "    if (b.picture == p) return &b;\n"
                  "  return nullptr;\n}\n\n}  // namespace art\n");
  if (std::fclose(f) != 0 || std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    return 1;
  }
  return 0;
}
