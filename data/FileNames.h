#pragma once
// The names of the dictionary's data files. The shipped files lie in the
// program folder's "Data" folder (one spelling: Linux names are
// case-sensitive); the user files lie in the user-entries folder.

inline constexpr const char* MainIndexFileName = "Data/NorvikaI.tbo";
inline constexpr const char* MainGreekIndexFileName = "Data/NorvikaHI.tbo";
inline constexpr const char* MainDescrFileName = "Data/Norvika.tbo";

// The shipped files' folder, relative to the program folder.
inline constexpr const char* DataFolderName = "Data";

inline constexpr const char* CustomIndexFileName = "NorvikaIC.tbo";
inline constexpr const char* CustomGreekIndexFileName = "NorvikaHIC.tbo";
inline constexpr const char* CustomDescrFileName = "NorvikaC.tbo";
inline constexpr const char* TempIndexFileName = "tempi.tbo";
inline constexpr const char* TempGreekIndexFileName = "tempigr.tbo";
inline constexpr const char* TempDescrFileName = "templex.tbo";
// Beside the user files: the file two running copies lock while one of
// them reads or rewrites them. It stays there between runs.
inline constexpr const char* UserLockFileName = "templock.tbo";
