#pragma once
// Times a program from its launch to its first painted window, watched from
// the X server's side: the program is started as a person starts it and
// nothing in it knows it is being timed. A window counts as painted once the
// drawing reported inside it covers nearly all of it.
#include <xcb/xcb.h>

#include <map>
#include <string>
#include <vector>

class FirstPaintWatch {
 public:
  explicit FirstPaintWatch(const std::string& display);
  ~FirstPaintWatch();
  FirstPaintWatch(const FirstPaintWatch&) = delete;
  FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

  // Empty when the watch works; else why it does not.
  const std::string& Problem() const { return problem_; }

  // Starts program in folder (its current folder), waits until its first
  // window has been painted, ends it and waits for it. Returns the
  // milliseconds from the launch to the paint, or a negative number with
  // *problem set when it ended or showed nothing within the time limit.
  double Launch(const std::string& program, const std::string& folder, std::string* problem);

 private:
  struct Window {
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
    double painted = 0;  // pixels reported drawn inside it
  };
  void Track(xcb_generic_event_t* e, bool* painted);
  void Drain();

  std::string display_, problem_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  uint8_t damageEvent_ = 0;
  std::map<xcb_window_t, Window> windows_;
};
