#pragma once
// A main window over a small dictionary of our own: a program folder in a
// temporary directory with a description file scrambled as shipped (and a
// user description file when asked), and entry tables filled in memory.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "data/EntryTables.h"
#include "data/LetterTables.h"
#include "data/Scramblers.h"
#include "data/user/UserFilesView.h"
#include "platform/Cp1253.h"
#include "platform/qt/KeyboardLayouts.h"
#include "platform/qt/LayoutTyping.h"
#include "tests/richtext/RtfFixtures.h"
#include "setup/CustomPaths.h"
#include "window/MainLexU.h"
#include "setup/PelmarkLib.h"

// Reaches the window's private state where a test must set it up.
struct MainLexTestAccess {
  static std::vector<std::string>& Additions(TMainLex& w) { return w.AdditionsList; }
  // Tables a test sets itself come from no load: the user texts are read
  // from the files as they are named, and nothing counts as out of date.
  static void TablesSetByHand(TMainLex& w) { w.userView_.reset(); }
};

namespace wf {

inline std::string W(std::string_view utf8) { return cp1253::FromUtf8(utf8); }
inline std::string U(std::string_view cp) { return cp1253::ToUtf8(cp); }

// Every scan starts at row 1: a fixture has no letter ranges.
inline const LetterTables& WholeTableLetters() {
  static const LetterTables t = [] {
    LetterTables l;
    for (auto& r : l.English) r = {1, 1};
    for (auto& r : l.Greek) r = {1, 1};
    return l;
  }();
  return t;
}

// Types one character at a time, as a keyboard would: Qt's keyClicks cannot
// send Greek letters.
inline void Type(QWidget* w, const QString& text) {
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Saves what a person would see, as a PNG under the build's screens/ folder.
inline void Save(QWidget* w, const char* name) {
  const QString dir = QStringLiteral(NORVIKA_BINARY_DIR "/screens");
  QDir().mkpath(dir);
  QVERIFY(w->grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

// Every named control of a window with its geometry and, for a label, its
// text: what two ways of making one form must give alike.
inline QStringList ChildGeometries(const QWidget* window) {
  QStringList out;
  for (const QWidget* c : window->findChildren<QWidget*>()) {
    if (c->objectName().isEmpty()) continue;
    const QRect g = c->geometry();
    QString line = QStringLiteral("%1 %2,%3 %4x%5 %6")
                       .arg(c->objectName())
                       .arg(g.x())
                       .arg(g.y())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(c->isVisibleTo(window) ? QStringLiteral("shown") : QStringLiteral("hidden"));
    if (const auto* l = qobject_cast<const QLabel*>(c)) line += QLatin1Char(' ') + l->text();
    out << line;
  }
  out.sort();
  return out;
}

inline void ResetProcessState() {
  DescriptionHeader.clear();
  GreekKeyboardLayout = 0;
  EnglishKeyboardLayout = 0;
  FillMode.clear();
  SearchStart.clear();
  SearchContain.clear();
  SearchEnd.clear();
  ClearCustomPaths();
  SettingsFile.clear();
  CustomFolder.clear();
  keyboard::InstallLayouts(keyboard::DefaultLayouts());
  keyboard::ApplicationTyper().Reset();
}

class Dictionary {
 public:
  // A program folder with a description file holding only its header.
  Dictionary() {
    root_ = dir_.path().toStdString() + "/";
    std::filesystem::create_directories(root_ + "Data");
    header_ = fixtures::DescriptionHeader511();
    header_.resize(511, ' ');
    descr_ = header_ + "\r\n";
    WriteDescriptions();
  }
  const std::string& Root() const { return root_; }

  // Makes the window there, shows it, and gives it the fixture's tables.
  std::unique_ptr<TMainLex> Open() {
    ResetProcessState();
    QDir::setCurrent(QString::fromStdString(root_));
    auto w = std::make_unique<TMainLex>();
    w->show();
    w->Tables = tables_;
    MainLexTestAccess::TablesSetByHand(*w);
    w->Letters = &WholeTableLetters();
    MainLexTestAccess::Additions(*w) = additions_;
    window_ = w.get();
    return w;
  }

  // An English entry with its description (RTF fragment) and translation;
  // returns its EntryTable row. Kind 'C' keeps its text in the user file.
  int AddEntry(std::string_view headwordUtf8, std::string_view translationUtf8 = "",
               std::string_view descriptionUtf8 = "", char kind = 'L') {
    const int row = ++lastRow_;
    TEntryRec& e = Table().EntryTable[static_cast<size_t>(row)];
    e.Number = static_cast<uint16_t>(row);
    e.Headword = W(headwordUtf8);
    e.Kind = kind;
    e.MatchStart = 1;
    const std::string text = fixtures::HexUtf8(descriptionUtf8);
    if (kind == 'C') {
      e.DescrOffset = static_cast<int32_t>(user_.size()) + 1;
      const std::string group = "{" + text + "}";
      e.DescrLength = static_cast<uint16_t>(group.size());
      user_ += group;
      WriteUser();
    } else {
      e.DescrOffset = static_cast<int32_t>(descr_.size());
      e.DescrLength = static_cast<uint16_t>(text.size());
      descr_ += text + "\r\n";
      WriteDescriptions();
    }
    if (!translationUtf8.empty()) {
      const int slot = ++lastSlot_;
      Table().TranslationTexts[static_cast<size_t>(slot)] = W(translationUtf8);
      e.TranslationIndex = static_cast<uint16_t>(slot);
    }
    Sync();
    return row;
  }

  // A Greek headword of an English entry; the first one becomes its link.
  int AddGreek(int entryRow, std::string_view greekUtf8) {
    const int g = ++lastGreek_;
    TGreekRec& r = Table().GreekTable[static_cast<size_t>(g)];
    r.Number = Table().EntryTable[static_cast<size_t>(entryRow)].Number;
    r.Headword = W(greekUtf8);
    r.EntryLink = static_cast<uint16_t>(entryRow);
    TEntryRec& e = Table().EntryTable[static_cast<size_t>(entryRow)];
    if (e.GreekLink == 0) e.GreekLink = static_cast<uint16_t>(g);
    Sync();
    return g;
  }

  // Gives a dictionary entry a user addition.
  void AddAddition(int entryRow, std::string_view additionUtf8) {
    const std::string group = "{\\f60\\fs22 " + fixtures::HexUtf8(additionUtf8) + "}";
    const size_t pos = user_.size() + 1;
    user_ += group;
    WriteUser();
    char item[16];
    std::snprintf(item, sizeof item, "%08zu%05zu", pos, group.size());
    TEntryRec& e = Table().EntryTable[static_cast<size_t>(entryRow)];
    e.Kind = 'A';
    e.AdditionIndex = static_cast<int32_t>(additions_.size());
    additions_.push_back(item);
    if (window_) MainLexTestAccess::Additions(*window_) = additions_;
    Sync();
  }
  const std::vector<std::string>& AdditionItems() const { return additions_; }

 private:
  QTemporaryDir dir_;
  std::string root_, header_, descr_, user_;
  EntryTables tables_ = [] {
    EntryTables t;
    t.EntryTable.resize(EntryTableRows);
    t.GreekTable.resize(EntryTableRows);
    t.TranslationTexts.resize(TranslationSlots);
    return t;
  }();
  std::vector<std::string> additions_;
  int lastRow_ = 0, lastGreek_ = 0, lastSlot_ = 0;
  TMainLex* window_ = nullptr;

  EntryTables& Table() { return window_ ? window_->Tables : tables_; }
  void Sync() {
    if (window_) tables_ = window_->Tables;
  }
  void WriteDescriptions() {
    std::string out(descr_.size(), '\0');
    for (size_t i = 0; i < descr_.size(); ++i)
      out[i] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(i) + 1, static_cast<unsigned char>(descr_[i])));
    std::ofstream(root_ + "Data/Norvika.tbo", std::ios::binary) << out;
  }
  void WriteUser() { std::ofstream(root_ + "Data/NorvikaC.tbo", std::ios::binary) << ScrambledUser(); }
  std::string ScrambledUser() const {
    // Texts are restored one by one by the reader; scrambling per text keeps
    // every offset and length.
    std::string out;
    size_t i = 0;
    while (i < user_.size()) {
      // The fixture writes texts as balanced groups: find the end of this one.
      int depth = 0;
      size_t j = i;
      for (; j < user_.size(); ++j) {
        if (user_[j] == '{') ++depth;
        if (user_[j] == '}' && --depth == 0) break;
      }
      out += ScrambleUserText(std::string_view(user_).substr(i, j + 1 - i), false);
      i = j + 1;
    }
    return out;
  }

 public:
  // Points the window's user paths at the fixture's user files.
  void UseUserFiles() { SetCustomPaths(root_ + "Data"); }
};

}  // namespace wf
