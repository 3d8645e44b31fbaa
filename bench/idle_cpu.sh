#!/usr/bin/env bash
# Idle CPU of the running program hidden in the tray. Starts build/velmora-zil --minimized in a
# virtual X server with trayer as the tray, its data in a throwaway folder, waits 5 s, then samples
# utime+stime from /proc/<pid>/stat over 60 s.
#
# Printed: whether the window is hidden, the CPU of each thread and how often it woke up (context
# switches per second), and `idle_cpu_percent=X` (percent of one core).
#
# Usage: bench/idle_cpu.sh [seconds]   (PROGRAM=... picks another executable)
set -euo pipefail

kok=$(cd "$(dirname "$0")/.." && pwd)
program=${PROGRAM:-$kok/build/velmora-zil}
sure=${1:-60}

if [[ "${VZ_IDLE_ICERDE:-}" != 1 ]]; then
    gecici=$(mktemp -d /tmp/velmora-idle-XXXXXX)
    mkdir -m 700 "$gecici/run"
    # xvfb-run signals the X server when the inner run returns, however it returns, but does not
    # wait for it; the server is told by its authority file, which is ours alone.
    yetki="$gecici/Xauthority"
    # shellcheck disable=SC2317  # run by the trap
    sunucu_bitsin() {
        local p
        for _ in $(seq 50); do
            p=$(pgrep -f -- "-auth $yetki") || return 0
            sleep 0.1
        done
        # shellcheck disable=SC2086  # one pid a word
        kill -KILL $p 2>/dev/null || true
    }
    trap 'sunucu_bitsin; rm -rf "$gecici"' EXIT
    env -u QT_QPA_PLATFORM VZ_IDLE_ICERDE=1 APPDATA="$gecici" HOME="$gecici" \
        XDG_RUNTIME_DIR="$gecici/run" PROGRAM="$program" \
        xvfb-run -a -f "$yetki" -s "-screen 0 1280x800x24" "$0" "$sure"
    exit
fi

# Inside the X server from here on.
pidler=()
temizle() {
    for p in "${pidler[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pidler[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap temizle EXIT

trayer --edge bottom --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 &
pidler+=($!)
# The tray is up once trayer's panel window exists.
for _ in $(seq 50); do
    xwininfo -name panel >/dev/null 2>&1 && break
    sleep 0.1
done

"$program" --minimized >/dev/null 2>&1 &
app=$!
pidler+=("$app")
sleep 5
if ! kill -0 "$app" 2>/dev/null; then
    echo "velmora-zil ended before the measurement" >&2
    exit 1
fi

# The main window is the program's top-level window at least 940 px wide (its minimum); the tray
# icon's window carries the same name.
pencere=$(xwininfo -root -children 2>/dev/null | awk '/"Velmora Zil": \("velmora-zil"/ {
    for (i = 1; i <= NF; i++) if (split($i, g, /[x+]/) >= 2 && g[1] + 0 >= 940) { print $1; exit } }')
durum=""
if [[ -n "$pencere" ]]; then durum=$(xwininfo -id "$pencere" | awk -F': ' '/Map State/ {print $2}'); fi
case "$durum" in
    IsUnMapped) echo "window: hidden (in the tray)" ;;
    IsViewable) echo "window: shown (no tray host found)" ;;
    *) echo "window: not found (${durum:-no X window})" ;;
esac

# utime+stime of the process, in clock ticks.
tik() {
    local alanlar
    read -r -a alanlar <<<"$(sed 's/^.*) //' "/proc/$app/stat")"
    echo $((alanlar[11] + alanlar[12]))
}

# Per thread: "tid name cpu_ns context_switches".
is_parcaciklari() {
    local t
    for t in /proc/"$app"/task/*; do
        local ad cpu gecis
        ad=$(tr ' ' '_' <"$t/comm")
        if [[ "${t##*/}" == "$app" ]]; then ad="$ad(main)"; fi
        read -r cpu _ <"$t/schedstat"
        gecis=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")
        echo "${t##*/} $ad $cpu $gecis"
    done
}

once=$(is_parcaciklari)
t0=$(tik)
b0=$(date +%s.%N)
sleep "$sure"
t1=$(tik)
b1=$(date +%s.%N)
sonra=$(is_parcaciklari)

gecen=$(echo "$b1 - $b0" | bc -l)
hz=$(getconf CLK_TCK)
echo "per thread over ${gecen%.*} s:"
join <(sort <<<"$once") <(sort <<<"$sonra") |
    awk -v s="$gecen" '{printf "  %-16s cpu=%8.3f ms  wakeups=%6.1f /s\n", $2, ($6 - $3) / 1e6, ($7 - $4) / s}'
echo "idle_cpu_percent=$(echo "($t1 - $t0) / $hz / $gecen * 100" | bc -l | xargs printf '%.3f')"
