#pragma once
// What the developer checks need of a freshly built folder, read straight from
// its shipped files, without user entries: the English rows and the
// description header.
#include <filesystem>
#include <string>

#include "data/EntryTables.h"

// EntryTable rows 1..N from Data/NorvikaI.tbo (number, headword, description
// offset and length, kind 'L'), and "{" + the restored 511-byte header of
// Data/Norvika.tbo. False when either file cannot be read or a number field
// is not a number.
bool LoadShippedForChecks(const std::filesystem::path& folder, EntryTables& tables, std::string& descriptionHeader);
