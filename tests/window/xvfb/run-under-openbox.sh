#!/usr/bin/env bash
# Runs a window test on a virtual X display of its own with openbox as the
# window manager; exit 77 (skipped) when a tool is missing (NORVIKA_X11_TOOLS
# names the test's own besides these).
if [ -z "$NORVIKA_UNDER_XVFB" ]; then
  for tool in xvfb-run Xvfb xauth openbox xprop xdotool $NORVIKA_X11_TOOLS; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
  export NORVIKA_UNDER_XVFB=1 QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi
# Inside the display: a window manager of our own, ready before the test.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
wm=$!
# A loaded machine may take a while; openbox says when it is ready by
# naming itself on the root window.
for _ in $(seq 1 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "openbox did not start:"
  cat "$config/openbox.log"
  kill "$wm" 2>/dev/null
  exit 1
fi
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
