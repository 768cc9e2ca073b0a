#pragma once
// The text-file reader every data file goes through: a line ends at CR, at LF
// or at CR LF (which counts once), and a Ctrl-Z byte ends the file. Lines come
// back without their line ends. Writers end every line with CR LF.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TextFileReader {
 public:
  // False when the file cannot be opened.
  bool Open(const std::filesystem::path& path);
  // False at the end of the file (or at Ctrl-Z); a read error throws std::runtime_error.
  bool ReadLine(std::string& line);
  bool IsOpen() const { return in_.is_open(); }
  void Close();

 private:
  std::ifstream in_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
  bool fill();
};

// Whole file at once; false when it cannot be opened.
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines);

// Creates (or empties) the file and writes each line followed by CR LF;
// throws std::runtime_error on failure.
void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
