#pragma once
// Working the user-entry commands as a person would: the entry editor filled
// and closed once it is up, typing into its fields, a search, a listed row
// shown, and the description as it reads on the screen.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "tests/window/WindowFixture.h"
#include "window/InsertEntryfrmU.h"
#include "window/MainLexU.h"

namespace wf {

inline QString Q(const std::string& cp1253) { return ToQ(cp1253); }

// What the program says in message boxes (Windows-1253) since the last
// ListenToMessages, which answers each with `answer` in place of a box.
inline std::vector<std::string>& Said() {
  static std::vector<std::string> said;
  return said;
}
inline void ListenToMessages(int answer = mrOk) {
  static int given;
  given = answer;
  Said().clear();
  SetMessageResponder([](std::string_view text, unsigned) {
    Said().emplace_back(text);
    return given;
  });
}
// ListenToMessages while it lives; the boxes show again once it ends.
struct ListeningToMessages {
  explicit ListeningToMessages(int answer = mrOk) { ListenToMessages(answer); }
  ~ListeningToMessages() { SetMessageResponder(nullptr); }
  ListeningToMessages(const ListeningToMessages&) = delete;
  ListeningToMessages& operator=(const ListeningToMessages&) = delete;
};

// Works the editor once it is up: `act` fills it and closes it.
inline void WhenEditorOpens(std::function<void(TInsertEntryFrm*)> act) {
  QTimer::singleShot(0, [act] {
    auto* f = qobject_cast<TInsertEntryFrm*>(QApplication::activeModalWidget());
    QVERIFY(f);
    act(f);
    if (f->isVisible()) f->InsertCancel_Button->click();  // never leave a test hanging
  });
}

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

inline void TypeInto(QWidget* w, const QString& text) {
  QApplication::setActiveWindow(w->window());
  w->setFocus();
  QCoreApplication::processEvents();
  Type(w, text);
}

inline void Search(TMainLex* w, const std::string& cp1253) {
  w->Entry_Text->SetText("");
  w->Entry_Text->SetText(cp1253);
}

// The row of `headword` in the list, shown; -1 when it is not listed.
inline int Show(TMainLex* w, const std::string& row) {
  const auto& items = w->Entries_List->Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == row) {
      w->Entries_List->SetItemIndex(static_cast<int>(i));
      w->Entries_ListClick();
      return static_cast<int>(i);
    }
  return -1;
}

inline QString Shown(TMainLex* w) { return Q(w->Description_Text->Text()).remove(QLatin1Char('\r')).trimmed(); }

}  // namespace wf
