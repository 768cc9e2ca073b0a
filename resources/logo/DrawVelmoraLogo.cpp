// Draws the publisher's logo of the copyright box and writes it as a JPEG
// held in a C++ byte array, so the box carries its picture inside the
// program. Plain arithmetic and a fixed quality: the same bytes every build.
//
//   norvika-draw-logo OUTPUT.cpp [OUTPUT.jpg]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

constexpr int Size = 81;
constexpr int Samples = 4;  // per axis and pixel, for smooth edges

struct Rgb {
  double r, g, b;
};
const Rgb Paper{255, 255, 255};
const Rgb Navy{18, 42, 92};
const Rgb Gold{214, 170, 62};
const Rgb Foam{236, 244, 252};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// The colour at one point of the picture, centre (40.5, 40.5).
Rgb ColourAt(double x, double y) {
  const double cx = Size / 2.0, cy = Size / 2.0;
  const double r = std::hypot(x - cx, y - cy);
  if (r > 39.0) return Paper;
  if (r > 35.0 && r < 37.0) return Gold;
  // The letter: two strokes meeting at the bottom.
  const double v = std::min(SegmentDistance(x, y, 23.5, 21.0, cx, 55.0), SegmentDistance(x, y, 57.5, 21.0, cx, 55.0));
  if (v < 3.6) return Gold;
  // A wave under the letter.
  if (x > 17.0 && x < 64.0) {
    const double wave = 64.0 + 2.2 * std::sin((x - 17.0) * 2.0 * M_PI / 11.75);
    if (std::abs(y - wave) < 1.4) return Foam;
  }
  return Navy;
}

std::vector<unsigned char> Draw() {
  std::vector<unsigned char> pixels(static_cast<size_t>(Size) * Size * 3);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx) {
          const Rgb c = ColourAt(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples);
          sum.r += c.r;
          sum.g += c.g;
          sum.b += c.b;
        }
      const double n = Samples * Samples;
      unsigned char* p = &pixels[(static_cast<size_t>(y) * Size + x) * 3];
      p[0] = static_cast<unsigned char>(std::lround(sum.r / n));
      p[1] = static_cast<unsigned char>(std::lround(sum.g / n));
      p[2] = static_cast<unsigned char>(std::lround(sum.b / n));
    }
  return pixels;
}

std::vector<unsigned char> Encode(std::vector<unsigned char>& pixels) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);  // an error ends the tool with libjpeg's message
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = Size;
  cinfo.image_height = Size;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 92, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &pixels[static_cast<size_t>(cinfo.next_scanline) * Size * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<unsigned char> bytes(out, out + outSize);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp [OUTPUT.jpg]\n", argv[0]);
    return 2;
  }
  std::vector<unsigned char> pixels = Draw();
  const std::vector<unsigned char> jpeg = Encode(pixels);
  std::string src =
      "// Written by norvika-draw-logo: the publisher's logo as a JPEG.\n"
      "#include \"resources/VelmoraLogo.h\"\n\n"
      "const unsigned char VelmoraLogoJpeg[] = {";
  char buf[8];
  for (size_t i = 0; i < jpeg.size(); ++i) {
    if (i % 16 == 0) src += "\n   ";
    std::snprintf(buf, sizeof buf, " %u,", jpeg[i]);
    src += buf;
  }
  src += "\n};\nconst size_t VelmoraLogoJpegSize = sizeof VelmoraLogoJpeg;\n";
  std::ofstream cpp(argv[1], std::ios::binary);
  cpp << src;
  if (argc > 2) std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  return cpp.good() ? 0 : 1;
}
