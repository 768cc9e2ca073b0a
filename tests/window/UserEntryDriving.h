#pragma once
// Working the main window as a person does with the user's entries: showing
// a list row, reading the description shown, working the entry editor while
// a command has it up, and what the message boxes said meanwhile.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "window/InsertEntryfrmU.h"
#include "window/MainLexU.h"

namespace wf {

// Clicks the row that reads `row`; its index, -1 when it is not listed.
inline int ShowRow(TMainLex* w, const std::string& row) {
  const auto& items = w->Entries_List->Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == row) {
      w->Entries_List->SetItemIndex(static_cast<int>(i));
      w->Entries_ListClick();
      return static_cast<int>(i);
    }
  return -1;
}

// The description as shown, without its closing line breaks.
inline QString ShownText(TMainLex* w) { return ToQ(w->Description_Text->Text()).remove(QLatin1Char('\r')).trimmed(); }

// Works the editor with `act` when it comes up while `command` runs (and
// cancels it if `act` left it open); false when no editor came up.
inline bool WithEditor(const std::function<void()>& command, const std::function<void(TInsertEntryFrm*)>& act) {
  bool opened = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* f = qobject_cast<TInsertEntryFrm*>(QApplication::activeModalWidget());
    if (!f) return;
    opened = true;
    act(f);
    if (f->isVisible()) f->InsertCancel_Button->click();
  });
  timer.start(0);
  command();
  return opened;
}

// What the message boxes said since CollectMessages, each answered OK.
inline std::vector<std::string>& Said() {
  static std::vector<std::string> said;
  return said;
}
inline void CollectMessages() {
  Said().clear();
  SetMessageResponder([](std::string_view text, unsigned) {
    Said().emplace_back(text);
    return static_cast<int>(mrOk);
  });
}

}  // namespace wf
