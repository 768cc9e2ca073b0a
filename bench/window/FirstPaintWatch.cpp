#include "bench/window/FirstPaintWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The launched program's environment: this one's, on the watched display
// through the ordinary X platform, with a private runtime folder when none
// is set.
std::vector<std::string> ChildEnvironment(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "QT_QPA_PLATFORM=", 16) == 0 ||
        std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0)
      continue;
    env.emplace_back(*e);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  return env;
}

}  // namespace

FirstPaintWatch::FirstPaintWatch(const std::string& display) : display_(display) {
  // An Xvfb just left by another client (the display probe a moment ago) now
  // and then drops the next connection at once; a few more tries get one.
  for (int attempt = 0; attempt < 5; ++attempt) {
    c_ = xcb_connect(display.c_str(), nullptr);
    if (!xcb_connection_has_error(c_)) break;
    xcb_disconnect(c_);
    c_ = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!c_) {
    problem_ = "cannot connect to X display " + display;
    return;
  }
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
  if (!ext || !ext->present) {
    problem_ = "the X server on " + display + " has no DAMAGE extension";
    return;
  }
  damageEvent_ = ext->first_event;
  xcb_damage_query_version_reply_t* v =
      xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr);
  free(v);
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  // Top-level windows appear, move and show as children of the root; every
  // drawing on the screen is reported against the root.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_damage_create(c_, xcb_generate_id(c_), root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // The pointer out of the way, so that a cursor drawn over a new window is
  // not taken for the window's own drawing.
  xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, 0, 0);
  Drain();
}

FirstPaintWatch::~FirstPaintWatch() {
  if (c_) xcb_disconnect(c_);
}

// Waits until the server has answered everything sent so far, and drops
// every event that came meanwhile.
void FirstPaintWatch::Drain() {
  free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) free(e);
}

void FirstPaintWatch::Track(xcb_generic_event_t* e, bool* painted) {
  const uint8_t type = e->response_type & 0x7f;
  if (type == XCB_CREATE_NOTIFY) {
    const auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
    if (ev->parent == root_ && !ev->override_redirect) windows_[ev->window] = {ev->x, ev->y, ev->width, ev->height};
  } else if (type == XCB_CONFIGURE_NOTIFY) {
    const auto* ev = reinterpret_cast<xcb_configure_notify_event_t*>(e);
    if (auto it = windows_.find(ev->window); it != windows_.end()) {
      it->second.x = ev->x;
      it->second.y = ev->y;
      it->second.width = ev->width;
      it->second.height = ev->height;
    }
  } else if (type == XCB_MAP_NOTIFY) {
    const auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
    if (auto it = windows_.find(ev->window); it != windows_.end()) it->second.mapped = true;
  } else if (type == XCB_DESTROY_NOTIFY) {
    windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
  } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
    const auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
    const xcb_rectangle_t& a = ev->area;
    for (auto& [id, w] : windows_) {
      if (!w.mapped || w.width * w.height < 64 * 64) continue;
      const int l = std::max<int>(a.x, w.x), t = std::max<int>(a.y, w.y);
      const int r = std::min<int>(a.x + a.width, w.x + w.width), b = std::min<int>(a.y + a.height, w.y + w.height);
      if (r <= l || b <= t) continue;
      w.painted += static_cast<double>(r - l) * (b - t);
      if (w.painted >= 0.9 * w.width * w.height) *painted = true;
    }
  }
}

double FirstPaintWatch::Launch(const std::string& program, const std::string& folder, std::string* problem) {
  windows_.clear();
  Drain();
  std::vector<std::string> env = ChildEnvironment(display_);
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const Clock::time_point t0 = Clock::now();
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    *problem = "cannot start " + program + ": " + std::strerror(rc);
    return -1;
  }
  double ms = -1;
  bool painted = false, ended = false;
  const int fd = xcb_get_file_descriptor(c_);
  while (!painted) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      Track(e, &painted);
      free(e);
      if (painted) break;
    }
    if (painted) {
      ms = MsSince(t0);
      break;
    }
    if (xcb_connection_has_error(c_)) {
      *problem = "the connection to the X server broke";
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      *problem = program + " ended before it showed a painted window";
      break;
    }
    if (MsSince(t0) > 20000) {
      *problem = program + " showed no painted window within 20 s";
      break;
    }
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 20);
  }
  if (!ended) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  // Let the server take the ended program's windows away before the next
  // launch, so none of its drawing is counted for the next program.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Drain();
  return ms;
}
