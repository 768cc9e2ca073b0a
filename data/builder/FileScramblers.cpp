/*
 * Produces the scrambled index and description files. Both go through ReplaceWhenSound, which
 * writes a temporary file, runs a caller-given read-back check on it, and renames it into place.
 * Any exception on the way removes the temporary file and is passed on, so Dst is left as it was.
 */
#include "data/builder/FileScramblers.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "data/FileSizeLimits.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"

namespace fs = std::filesystem;

namespace {

fs::path TempBeside(const fs::path& dst) {
  fs::path tmp = dst;
  // The temporary file sits in Dst's own folder, so the rename stays within one filesystem.
  tmp += ".tmp";
  return tmp;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create " + path.generic_string());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, and some write errors only appear at that point, so the stream is
  // checked again afterward.
  out.close();
  if (!out) throw std::runtime_error("Cannot write " + path.generic_string());
}


// Writes the temporary file, lets `verify` read it back, and renames it into place.
template <class Verify>
void ReplaceWhenSound(const fs::path& dst, const std::string& bytes, Verify verify) {
  fs::path tmp = TempBeside(dst);
  try {
    WriteBytes(tmp, bytes);
    verify(tmp);
    fs::rename(tmp, dst);
  } catch (...) {
    std::error_code ec;
    // The error_code form of remove is used so that a failed removal cannot throw over the
    // exception being passed on.
    fs::remove(tmp, ec);
    throw;
  }
}

}  // namespace

void ScrambleIndexFile(const fs::path& Src, const fs::path& Dst) {
  std::vector<std::string> lines;
  if (!ReadTextLines(Src, lines, MaxIndexFileBytes)) throw std::runtime_error("Cannot open " + Src.generic_string());
  std::string out;
  for (size_t n = 0; n < lines.size(); ++n) {
    // Index lines are scrambled by their 1-based line number, so line n of the file uses n + 1
    // here.
    out += ScrambleIndexLine(static_cast<int>(n + 1), lines[n]);
    out += "\r\n";
  }
  ReplaceWhenSound(Dst, out, [&](const fs::path& tmp) {
    std::vector<std::string> back;
    if (!ReadTextLines(tmp, back, MaxIndexFileBytes) || back.size() != lines.size())
      throw std::runtime_error("Scrambled " + Dst.generic_string() + " does not read back line by line");
    for (size_t n = 0; n < lines.size(); ++n)
      if (UnscrambleIndexLine(static_cast<int>(n + 1), back[n]) != lines[n])
        throw std::runtime_error("Line " + std::to_string(n + 1) + " of " + Src.generic_string() +
                                 " does not survive scrambling");
  });
}

void ScrambleDescrFile(const fs::path& Src, const fs::path& Dst, Reporter& reporter) {
  std::string plain;
  if (!ReadFileBytes(Src, plain, MaxDescriptionFileBytes)) throw std::runtime_error("Cannot open " + Src.generic_string());
  // Scrambling keeps the length byte for byte, so the output is sized once at the start.
  std::string out(plain.size(), '\0');
  for (size_t k = 0; k < plain.size(); ++k)
    out[k] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(k) + 1, static_cast<unsigned char>(plain[k])));
  ReplaceWhenSound(Dst, out, [&](const fs::path& tmp) {
    std::string back;
    if (!ReadFileBytes(tmp, back, MaxDescriptionFileBytes) || back.size() != plain.size())
      throw std::runtime_error("Scrambled " + Dst.generic_string() + " does not read back");
    // Starting at position 1 undoes the whole file, matching the k + 1 positions used when
    // scrambling.
    std::string restored = UnscrambleDescrText(1, back);
    if (restored != plain) {
      // Name the first byte the reader would get wrong (an 8-bit or NUL byte in the plain RTF).
      size_t k = 0;
      while (k < restored.size() && restored[k] == plain[k]) ++k;
      // The byte number k in this message is 0-based.
      throw std::runtime_error("Byte " + std::to_string(k) + " of " + Src.generic_string() +
                               " does not survive scrambling");
    }
  });
  // "ok" is reported only after the rename has succeeded.
  reporter.Message("ok");
}
