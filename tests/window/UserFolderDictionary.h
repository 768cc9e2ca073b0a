#pragma once
// A program folder whose shipped index and description files the window
// loads at its first show, with a user-entries folder "user" beside them
// that the settings file names (so the commands never ask for it), so that
// the user-entry commands really write files and move the table rows.
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/FileNames.h"
#include "data/Scramblers.h"
#include "setup/CustomPaths.h"
#include "tests/data/IndexFixtures.h"
#include "tests/richtext/RtfFixtures.h"
#include "tests/window/WindowFixture.h"
#include "window/MainLexU.h"

namespace wf {

struct ShippedEntry {
  std::string English;  // UTF-8
  std::string Text;     // its description, UTF-8
};

class UserFolderDictionary {
 public:
  // The English entries are numbered from 1 in their order; each Greek line
  // is (the number of the entry it translates, its UTF-8 headword), in the
  // order of the Greek index file.
  UserFolderDictionary(const std::vector<ShippedEntry>& english,
                       const std::vector<std::pair<long, std::string>>& greek) {
    root_ = dir_.path().toStdString() + "/";
    std::filesystem::create_directories(root_ + "Data");
    std::filesystem::create_directories(root_ + "user");
    std::string header = fixtures::DescriptionHeader511();
    header.resize(511, ' ');
    std::string descr = header + "\r\n";
    std::vector<std::string> englishLines, greekLines;
    for (size_t n = 1; n <= english.size(); ++n) {
      const std::string text = fixtures::HexUtf8(english[n - 1].Text);
      englishLines.push_back(fixtures::English(static_cast<long>(n), english[n - 1].English,
                                               static_cast<long>(descr.size()), static_cast<long>(text.size())));
      descr += text + "\r\n";
    }
    for (const auto& [number, headword] : greek) greekLines.push_back(fixtures::Greek(number, 0, W(headword)));
    std::ofstream(root_ + MainIndexFileName, std::ios::binary) << fixtures::ShippedFile(englishLines);
    std::ofstream(root_ + MainGreekIndexFileName, std::ios::binary) << fixtures::ShippedFile(greekLines);
    std::string out(descr.size(), '\0');
    for (size_t i = 0; i < descr.size(); ++i)
      out[i] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(i) + 1, static_cast<unsigned char>(descr[i])));
    std::ofstream(root_ + MainDescrFileName, std::ios::binary) << out;
  }
  const std::string& Root() const { return root_; }

  std::unique_ptr<TMainLex> Open() {
    ResetProcessState();
    QDir::setCurrent(QString::fromStdString(root_));
    auto w = std::make_unique<TMainLex>();
    SettingsFile = root_ + "Norvika.ini";
    std::ofstream(SettingsFile, std::ios::binary) << root_ << "user\r\n";
    SetCustomPaths(root_ + "user");
    w->Letters = &WholeTableLetters();
    w->show();
    return w;
  }

 private:
  QTemporaryDir dir_;
  std::string root_;
};

}  // namespace wf
