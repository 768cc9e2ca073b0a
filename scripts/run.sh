#!/usr/bin/env bash
# Installs what is missing, builds, and starts Norvika from the distribution
# folder build/medium/ (the program folder is the current folder at start-up).
# On a machine without a display it runs the program under Xvfb, saves a
# screenshot of the screen and prints the screenshot's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
medium="$(pwd)/build/medium"
if [ ! -f "$medium/Norvika" ]; then
  echo "The build made no $medium/Norvika: see the build output above." >&2
  exit 1
fi
cd "$medium"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./Norvika
fi
echo "No display here: running Norvika under Xvfb and saving a screenshot."
shot="$medium/norvika-screenshot.png"
rm -f "$shot"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  ./Norvika & pid=$!
  # Give the window time to appear, then photograph the whole screen.
  for i in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
  done
  import -window root "$1" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$shot"
if [ -s "$shot" ]; then
  echo "Screenshot: $shot"
else
  echo "No screenshot could be taken (is ImageMagick installed?)." >&2
  exit 1
fi
