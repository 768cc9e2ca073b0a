#include "data/search/DescriptionFile.h"

#include <climits>
#include <cstdint>

#include "data/FileSizeLimits.h"
#include "data/Scramblers.h"
#include "data/UserIndexOrder.h"
#include "platform/RegularFile.h"

namespace {

// A file opened read-only (the distribution medium is read-only), closed on
// every way out, or one the caller holds open. Only a regular file no larger
// than a description file can be is opened; one that is there but refused
// counts as one that cannot be read.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& p) : status_(own_.Open(p, MaxDescriptionFileBytes)) {}
  explicit ReadOnlyFile(const HeldRegularFile& held)
      : file_(held.Status == RegularFileStatus::Ok ? held.File : nullptr), status_(held.Status) {}

  bool IsOpen() const { return file_ && file_->IsOpen(); }
  bool Missing() const { return status_ == RegularFileStatus::Missing; }

  // Up to `length` bytes at `offset`; fewer when the file ends first, none
  // past its end. False when the file cannot be positioned or read.
  bool ReadAt(long long offset, long long length, std::string& out) const {
    out.clear();
    if (offset < 0 || !IsOpen()) return false;
    if (length <= 0) return true;
    return file_->ReadAt(static_cast<std::uint64_t>(offset), static_cast<std::size_t>(length), out);
  }

 private:
  RegularFile own_;
  const RegularFile* file_ = &own_;
  RegularFileStatus status_;
};

long long Capped(long long length) { return length > MaxDescriptionBytes ? MaxDescriptionBytes : length; }

}  // namespace

std::string LoadDescriptionHeader(const std::filesystem::path& file) {
  try {
    ReadOnlyFile f(file);
    if (!f.IsOpen()) return std::string();
    std::string bytes;
    if (!f.ReadAt(0, DescriptionHeaderBytes, bytes)) return std::string();
    return "{" + UnscrambleDescrText(1, bytes);
  } catch (...) {
    return std::string();
  }
}

std::optional<std::string> DescriptionDocument(std::string_view header, const std::string& fileName,
                                               long long offset, long long length,
                                               const std::string& addFileName, long long addOffset,
                                               long long addLength,
                                               std::string_view mainDescrFileName,
                                               const HeldRegularFile* userFile) {
  try {
    return DescriptionDocument(header, fileName, offset, length, addFileName, {{addOffset, addLength}},
                               mainDescrFileName, userFile);
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<std::string> DescriptionDocument(std::string_view header, const std::string& fileName,
                                               long long offset, long long length,
                                               const std::string& addFileName,
                                               const std::vector<UserTextPiece>& pieces,
                                               std::string_view mainDescrFileName,
                                               const HeldRegularFile* userFile) {
  try {
    const bool mainIsUsers = fileName != mainDescrFileName;
    std::optional<ReadOnlyFile> main;
    if (userFile && mainIsUsers)
      main.emplace(*userFile);
    else
      main.emplace(fileName);
    if (!main->IsOpen()) return std::nullopt;
    std::optional<ReadOnlyFile> addition;
    if (!addFileName.empty()) {
      if (userFile)
        addition.emplace(*userFile);
      else
        addition.emplace(addFileName);
      if (addition->Missing()) addition.reset();  // a missing addition is only left out
      else if (!addition->IsOpen()) return std::nullopt;
    }

    std::string bytes;
    if (!main->ReadAt(offset, Capped(length), bytes)) return std::nullopt;
    std::string body;
    if (!mainIsUsers) {
      // The description rule is keyed by the absolute 1-based file position.
      if (offset >= INT_MAX) return std::nullopt;
      body = UnscrambleDescrText(static_cast<int>(offset + 1), bytes);
    } else {
      body = ScrambleUserText(bytes, true);
    }

    if (addition) {
      body += AdditionHeading;
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (!addition->ReadAt(pieces[i].Offset, Capped(pieces[i].Length), bytes)) return std::nullopt;
        if (i > 0) body += AdditionPieceBreak;
        body += ScrambleUserText(bytes, true);
      }
      body += ' ';
    }
    body += "\\par \\par}";

    std::string doc;
    doc.reserve(header.size() + body.size() + 4);
    doc.append(header).append("\r\n").append(body).append("\r\n");
    return doc;
  } catch (...) {
    return std::nullopt;
  }
}
