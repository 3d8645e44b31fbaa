#!/usr/bin/env bash
# Runs the real-tray test inside its own X server with trayer as the tray host.
set -u
program=$1

gecici=$(mktemp -d)
xvfb=""
trayer_pid=""
trap 'kill $trayer_pid $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$gecici"' EXIT

# The server takes a free display itself and writes its number once it accepts connections, so
# runs side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$gecici/ekran" >"$gecici/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do
  [ -s "$gecici/ekran" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$gecici/ekran" ]; then
  echo "Xvfb did not start"
  cat "$gecici/xvfb.log"
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$gecici/ekran")"

# The test waits until trayer has taken the tray.
trayer --edge top --align right --widthtype request --height 24 >"$gecici/trayer.log" 2>&1 &
trayer_pid=$!

env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$gecici" VELMORA_ZIL_KILIDI="tepsi-testi-$$" \
  "$program" "${@:2}"
