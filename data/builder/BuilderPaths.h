#pragma once
// The builder's sources, intermediate files and reports, relative to the
// folder it works in (the program folder).
#include "data/FileNames.h"

inline constexpr const char* BuildSourceFile = "utils/Docs/OLO2.tbo";
inline constexpr const char* BuildGreekListFile = "utils/Docs/Greek.txt";
inline constexpr const char* BuildReportFolder = "utils/Docs";
inline constexpr const char* NotMatchedReportFile = "GRnotmatchedwithEN.txt";
inline constexpr const char* WithoutGreekReportFile = "ENwithoutGR.txt";

inline constexpr const char* PlainEnglishIndexFile = "Data/NorvikaI_un.tbo";
inline constexpr const char* PlainDescrFile = "Data/Norvika_un.tbo";
inline constexpr const char* PlainGreekIndexFile = "Data/NorvikaHI_un.tbo";

inline constexpr const char* ShippedEnglishIndexFile = MainIndexFileName;
inline constexpr const char* ShippedGreekIndexFile = MainGreekIndexFileName;
inline constexpr const char* ShippedDescrFile = MainDescrFileName;

// Every file a build puts into Data.
inline constexpr const char* BuiltDataFiles[] = {PlainEnglishIndexFile,   PlainDescrFile,        PlainGreekIndexFile,
                                                 ShippedEnglishIndexFile, ShippedGreekIndexFile, ShippedDescrFile};

inline constexpr const char* ByteRangeCheckFile = "Data/igr_.tbo";
