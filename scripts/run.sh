#!/usr/bin/env bash
# Installs, builds and runs Norvika on the bundled sample dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
medium=build/medium
if [ -x "$medium/Norvika" ] || [ -f "$medium/Norvika" ]; then
  cd "$medium"
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./Norvika
  fi
  echo "No display: running Norvika under Xvfb and saving a screenshot."
  shot="$(pwd)/norvika-screenshot.png"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "./Norvika & pid=\$!; sleep 4; import -window root '$shot'; kill \$pid" || true
  echo "Screenshot: $shot"
else
  ./build/tools/norvika-smoke "$medium"
fi
