#pragma once
// Where the developer functions say what they found. The main window shows
// each message in a message box; the developer tool prints one per line.
#include <string>
#include <vector>

struct Reporter {
  virtual ~Reporter() = default;
  // One message, Windows-1253 text.
  virtual void Message(const std::string& cp1253Text) = 0;
};

// Keeps every message in order; for tests and for callers that show them later.
struct CollectingReporter : Reporter {
  std::vector<std::string> Messages;
  void Message(const std::string& cp1253Text) override { Messages.push_back(cp1253Text); }
};

// Swallows everything.
struct SilentReporter : Reporter {
  void Message(const std::string&) override {}
};
