#pragma once
// What the developer checks need of a freshly built folder, read straight from
// its shipped files, without user entries: the English rows and the
// description header.
#include <filesystem>
#include <string>

#include "data/EntryTables.h"

// The entry tables as the program loads them from Data/NorvikaI.tbo and
// Data/NorvikaHI.tbo, and "{" + the restored 511-byte header of
// Data/Norvika.tbo. False when the English index or the description file is
// missing.
bool LoadShippedForChecks(const std::filesystem::path& folder, EntryTables& tables, std::string& descriptionHeader);
