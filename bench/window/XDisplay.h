#pragma once
// The X display the start-up benchmark launches programs on: the one DISPLAY
// names, or else a private virtual X server started here and stopped again
// when this object goes.
#include <sys/types.h>

#include <string>

class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // ":N", or empty when there is no X to launch on; Problem() then says why.
  const std::string& Name() const { return name_; }
  const std::string& Problem() const { return problem_; }

 private:
  bool StartServer();
  std::string name_, problem_;
  pid_t server_ = -1;
};
