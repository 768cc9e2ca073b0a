#pragma once
// The clipboard-viewer chain over the desktop's clipboard. A window that
// wants to hear of clipboard changes joins the chain and is told, as the
// chain's head, of every change of the clipboard made by any program; it
// passes the news on to the viewer that followed it when it joined. Leaving
// the chain tells the head, which passes the news along until the viewer
// before the leaving one has learnt its new follower.
//
// The desktop knows no such chain: the layer keeps it for the windows of this
// program, and while the chain has a head it watches Qt's clipboard, whose
// change of content (by this program or another) reaches the head as
// WM_DRAWCLIPBOARD. Tests take part with viewer windows of their own.
#include <QString>
#include <cstdint>
#include <functional>

namespace clipboard {

using WindowHandle = std::uintptr_t;

inline constexpr unsigned WM_DRAWCLIPBOARD = 0x0308;
inline constexpr unsigned WM_CHANGECBCHAIN = 0x030D;

struct Message {
  unsigned Msg = 0;
  WindowHandle WParam = 0;
  WindowHandle LParam = 0;
};

// A window that can receive the chain's messages. Its handle is never 0 and
// never reused while the program runs; destroying it leaves no trace.
class ViewerWindow {
 public:
  explicit ViewerWindow(std::function<void(Message&)> handler);
  ~ViewerWindow();
  ViewerWindow(const ViewerWindow&) = delete;
  ViewerWindow& operator=(const ViewerWindow&) = delete;

  WindowHandle Handle() const { return handle_; }

 private:
  WindowHandle handle_;
};

// Makes `viewer` the head of the chain and returns the head before it (0 for
// none), which the viewer must keep as its follower; the new head is then
// told once of the clipboard's content (WM_DRAWCLIPBOARD).
WindowHandle SetClipboardViewer(WindowHandle viewer);
// Takes `remove` out of the chain, `next` being the viewer that followed it.
// The head is told (WM_CHANGECBCHAIN, wParam `remove`, lParam `next`) unless it
// is the one leaving, in which case `next` becomes the head. True when the
// head was told or replaced.
bool ChangeClipboardChain(WindowHandle remove, WindowHandle next);
// Delivers a message to a window at once; a handle of no live window gets
// nothing.
void SendMessage(WindowHandle to, unsigned msg, WindowHandle wParam, WindowHandle lParam);
// The head of the chain, 0 when nobody watches.
WindowHandle ClipboardViewer();

// Whether this desktop tells an unfocused program of clipboard changes. On
// Wayland it does not (the clipboard's content is given only to the window
// that has the keyboard focus), so a watch there hears nothing of copies made
// in other programs.
bool ChangesOfOtherProgramsArrive();
bool ChangesOfOtherProgramsArriveOn(const QString& platformName);
// Tests pretend to run on another desktop; an empty name ends the pretence.
void PretendPlatform(const QString& platformName);

}  // namespace clipboard
