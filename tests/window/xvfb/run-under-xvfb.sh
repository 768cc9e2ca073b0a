#!/usr/bin/env bash
# Runs a window test on a virtual X display of its own; exit 77 (skipped)
# when the machine has no Xvfb or no xclip to copy from another process, or
# lacks a tool that NORVIKA_X11_TOOLS names.
for tool in xvfb-run Xvfb xauth xclip $NORVIKA_X11_TOOLS; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
