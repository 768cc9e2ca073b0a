#pragma once
// The user's own entry files as the writers see them: their paths, their
// stored bytes, and the RTF form in which a user's text is stored.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/FileSizeLimits.h"

// The six paths of the user files and the rewrite's commit record beside them.
struct UserFilePaths {
  std::string Index, GreekIndex, Descr;              // NorvikaIC.tbo, NorvikaHIC.tbo, NorvikaC.tbo
  std::string TempIndex, TempGreekIndex, TempDescr;  // tempi.tbo, tempigr.tbo, templex.tbo
  // The folder they lie in and the commit record of an unfinished rewrite.
  std::string Folder() const;
  std::string CommitRecord() const;
  // The file whose lock a rewrite holds, so that two running copies change
  // the files one after the other.
  std::string LockFile() const;
};

// The user files in `folder` (joined with "/").
UserFilePaths UserFilePathsIn(const std::string& folder);

// Which of the three files a rewrite writes.
enum UserFileBits : unsigned { ufIndex = 1u, ufGreekIndex = 2u, ufDescr = 4u };

// The stored (scrambled) bytes of the three files; a missing file is empty
// and not Present.
struct UserFiles {
  std::string Index, GreekIndex, Descr;
  bool HasIndex = false, HasGreekIndex = false, HasDescr = false;
};

// Limits of the stored formats and of the display.
inline constexpr size_t MaxUserTextBytes = 31000;      // what the display reads of a text
inline constexpr long long MaxUserOffset = 99999999;   // 8 digits
inline constexpr long MaxUserEntryNumber = 65535;      // 16-bit Number (5 digits hold more)
inline constexpr size_t UserHeadwordWidth = 80;

// The largest files a rewrite reads: the loader's own limits, so that a
// set the program loads is never refused by the next save as too large.
inline constexpr std::uint64_t MaxUserIndexFileBytes = MaxIndexFileBytes;
inline constexpr std::uint64_t MaxUserDescrFileBytes = MaxDescriptionFileBytes;
inline constexpr std::uint64_t MaxCommitRecordBytes = 4096;

// The RTF form of a description typed in the editor (lines joined by CR LF):
// every byte escaped as \'XX, every CR LF pair " \par ", wrapped in "{" … "}"
// for a user entry or "{\f60\fs22 " … "}" for an addition.
std::string UserTextRtf(std::string_view description, bool addition);
// Its length, without building it.
size_t UserTextRtfLength(std::string_view description, bool addition);

// A decimal number padded with leading zeros to `width`.
std::string ZeroPadded(long long value, int width);
