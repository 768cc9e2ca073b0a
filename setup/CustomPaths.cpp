/*
 * Defines the shared path globals and sets or empties the six user-file paths together;
 * SettingsFile and CustomFolder are only defined here, and no function in this file touches them.
 * SetCustomPathsFromProgramData sets anything only after ProgramDataCustomFolder finds the
 * description file.
 */
#include "setup/CustomPaths.h"

#include <filesystem>
#include <system_error>

#include "data/FileNames.h"

std::string SettingsFile;
std::string CustomFolder;
std::string CustomIndexFile;
std::string CustomGreekIndexFile;
std::string CustomDescrFile;
std::string TempIndexFile;
std::string TempGreekIndexFile;
std::string TempDescrFile;

void SetCustomPaths(const std::string& folder) {
  CustomDescrFile = folder + "/" + CustomDescrFileName;
  CustomIndexFile = folder + "/" + CustomIndexFileName;
  CustomGreekIndexFile = folder + "/" + CustomGreekIndexFileName;
  TempDescrFile = folder + "/" + TempDescrFileName;
  TempIndexFile = folder + "/" + TempIndexFileName;
  TempGreekIndexFile = folder + "/" + TempGreekIndexFileName;
}

void ClearCustomPaths() {
  CustomDescrFile.clear();
  CustomIndexFile.clear();
  CustomGreekIndexFile.clear();
  TempDescrFile.clear();
  TempIndexFile.clear();
  TempGreekIndexFile.clear();
}

std::string ProgramDataCustomFolder(const std::string& appDir) {
  std::error_code ec;
  // appDir and DataFolderName are joined with nothing between them, and a failed check counts as
  // no file, giving the empty result.
  if (!std::filesystem::is_regular_file(appDir + DataFolderName + "/" + CustomDescrFileName, ec)) return {};
  return appDir + DataFolderName;
}

bool SetCustomPathsFromProgramData(const std::string& appDir) {
  const std::string folder = ProgramDataCustomFolder(appDir);
  if (folder.empty()) return false;
  SetCustomPaths(folder);
  return true;
}
