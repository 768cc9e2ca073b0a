#pragma once
// The shipped description file's header and the rich-text document that shows
// one entry's description: the entry's own text read by offset and length from
// the shipped or the user description file, and the user's addition to it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileNames.h"
#include "platform/RegularFile.h"

// Bytes of RTF header at the start of the shipped description file.
inline constexpr int DescriptionHeaderBytes = 511;
// At most this many bytes are read of a description and of an addition.
inline constexpr int MaxDescriptionBytes = 31000;

// Written in front of a user's addition: "Συμπλήρωση δική σας:" in italics,
// underlined, in the header's font 0, then a paragraph break.
inline constexpr std::string_view AdditionHeading =
    " \\par {\\i\\ul\\f0 \\'D3\\'F5\\'EC\\'F0\\'EB\\'DE\\'F1\\'F9\\'F3\\'E7\\'20\\'E4\\'E9\\'EA\\'DE"
    "\\'20\\'F3\\'E1\\'F2\\'3A} \\par \\i0\\ul0 ";

// "{" followed by the restored first 511 bytes of the description file (fewer
// when the file is shorter); empty when the file is missing or cannot be read.
std::string LoadDescriptionHeader(const std::filesystem::path& file = MainDescrFileName);

// One text of the user description file: its 0-based offset and its length.
struct UserTextPiece {
  long long Offset = 0, Length = 0;
};

// The document the description control loads: `header`, CR LF, the body, CR LF.
// The body is the entry's text (`length` bytes at 0-based `offset` of
// `fileName`, at most 31,000, fewer when the file ends first), then for an
// entry with an addition (a non-empty `addFileName`) the addition heading, the
// addition's text and a blank, and last "\par \par}".
// `fileName` equal to `mainDescrFileName` is restored as the shipped file; any
// other name as a user description file.
// nullopt: nothing is to be loaded (the entry's file cannot be opened,
// positioned or read, or the addition file is there but cannot be opened,
// positioned or read). A file is read only when it is a regular file of at
// most MaxDescriptionFileBytes; any other counts as one that cannot be read.
// A missing addition file only drops the addition.
// `userFile`, when given, is the user description file the caller holds
// open: the entry's own text of a user file, and the addition, are read from
// it in place of the file their name gives now.
std::optional<std::string> DescriptionDocument(std::string_view header, const std::string& fileName,
                                               long long offset, long long length,
                                               const std::string& addFileName, long long addOffset,
                                               long long addLength,
                                               std::string_view mainDescrFileName = MainDescrFileName,
                                               const HeldRegularFile* userFile = nullptr);
// The same for an addition of several texts (one per addition line of the
// entry), each read as above and joined to the one before by a paragraph
// break, as a save joins them.
std::optional<std::string> DescriptionDocument(std::string_view header, const std::string& fileName,
                                               long long offset, long long length,
                                               const std::string& addFileName,
                                               const std::vector<UserTextPiece>& addition,
                                               std::string_view mainDescrFileName = MainDescrFileName,
                                               const HeldRegularFile* userFile = nullptr);
