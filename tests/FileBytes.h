#pragma once
// A file's bytes read whole, and a file written with its folders: what the
// tests of installation and the folder dialog check and set up.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace filebytes {

inline std::string Read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace filebytes
