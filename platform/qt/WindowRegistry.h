#pragma once
// Top-level windows that other programs of the same user can find by their
// caption and ask to quit: the desktop has no window list that a program may
// search by caption, so each registered window keeps a record of its current
// caption, and the program folder it runs from, in a per-user folder that
// only its owner can enter ($XDG_RUNTIME_DIR/norvika-windows, mode 0700) and
// answers on a local socket beside it. Without a runtime folder the records
// lie in the temporary folder ($TMPDIR, else /tmp): in norvika-<uid> when
// that is a folder of this user's with mode 0700, else in one of this user's
// named norvika-<uid>-XXXXXX by mkdtemp, which every copy finds by its
// pattern, its owner and its mode. A quit request names the caption it was
// meant for; a window whose caption has changed meanwhile refuses it.
// Requests from another user are refused as well, whatever reaches the
// socket; a peer that is slow to send its request gives its place up to the
// next, so that idle peers never keep a request from being heard, and a
// peer let go is hung up on at once, so that a crowd of them coming and
// going never runs the window out of descriptors. A request sent whole is
// always answered; one that a window in such a crowd let go before it came
// is sent again.
#include <QString>
#include <string>

class QWidget;

namespace winreg {

// The per-user folder this program registers in, made (mode 0700) when
// missing. Empty when it cannot be made, or exists but is not a folder of
// this user's with mode 0700; nothing is then registered.
std::string RegistryFolder();

// Registers a top-level window under its caption, following every change of
// it, and under the program folder `folder` its program runs from. The
// registration lasts as long as the window; a quit request that matches ends
// the application's message loop. False when the folder or the socket cannot
// be made (the window then simply cannot be found).
bool RegisterWindow(QWidget* window, const std::string& folder = {});

// The socket of a running window whose caption is exactly `caption`, empty
// when there is none. Only a record whose socket takes a connection is a
// running window: one left by a program that ended without tidying up is
// passed by, also where its process id belongs to a live process again.
QString FindWindowByCaption(const QString& caption);

// The same for the window whose program folder is `folder` as well (the same
// folder, however its name is written): two copies of a program may run
// under the same caption from different folders.
QString FindWindowByCaption(const QString& caption, const std::string& folder);

// Asks the window at `socket` to quit, provided its caption is still
// `caption`. True when it agreed. Waits at most `timeoutMs` for the answer,
// asking again while the window hangs up on the request unheard.
bool PostQuit(const QString& socket, const QString& caption, int timeoutMs = 2000);

}  // namespace winreg
