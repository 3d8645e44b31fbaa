#!/usr/bin/env bash
# Runs the real-tray test inside its own X server with trayer as the tray host.
set -u
program=$1
ekran=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then ekran=":$n"; break; fi
done
[ -n "$ekran" ] || { echo "no free X display"; exit 1; }

gecici=$(mktemp -d)
Xvfb "$ekran" -screen 0 1280x800x24 -nolisten tcp >"$gecici/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $trayer_pid $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$gecici"' EXIT
export DISPLAY=$ekran
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

trayer --edge top --align right --widthtype request --height 24 >"$gecici/trayer.log" 2>&1 &
trayer_pid=$!
# The host owns the tray selection once its window exists.
for _ in $(seq 50); do xwininfo -root -tree 2>/dev/null | grep -qi panel && break; sleep 0.1; done
sleep 0.5

env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$gecici" "$program" "${@:2}"
