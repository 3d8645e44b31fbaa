#!/usr/bin/env bash
# Idle CPU of the running program, hidden in the tray and then shown, on a store with a full
# 96-bell timetable and twenty years of holidays. Starts build/velmora-zil --minimized in a virtual
# X server with trayer as the tray, its data in a throwaway folder, waits 5 s, samples the CPU of
# its threads over the given time; then starts it a second time, which shows the first copy's
# window, and samples again. A `sleep` measured the same way alongside is the baseline: what the
# method itself reads for a process that does nothing.
#
# Printed: for each phase whether the window is hidden or shown, the CPU of each thread and how
# often it woke up (context switches per second); the baseline; last the line
# `idle_cpu hidden_pct=X shown_pct=Y` (percent of one core).
#
# Usage: bench/idle_cpu.sh [seconds per phase, 60]   (PROGRAM=..., IDLE_STORE=... pick others)
set -euo pipefail

kok=$(cd "$(dirname "$0")/.." && pwd)
program=${PROGRAM:-$kok/build/velmora-zil}
depo_araci=${IDLE_STORE:-$kok/build/bench/idle_store}
sure=${1:-60}

if [[ "${VZ_IDLE_ICERDE:-}" != 1 ]]; then
    gecici=$(mktemp -d /tmp/velmora-idle-XXXXXX)
    mkdir -m 700 "$gecici/run"
    "$depo_araci" "$gecici/VelmoraZil/velmora_zil.db"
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
pencere_durumu() {
    local pencere
    pencere=$(xwininfo -root -children 2>/dev/null | awk '/"Velmora Zil": \("velmora-zil"/ {
        for (i = 1; i <= NF; i++) if (split($i, g, /[x+]/) >= 2 && g[1] + 0 >= 940) { print $1; exit } }')
    if [[ -n "$pencere" ]]; then xwininfo -id "$pencere" | awk -F': ' '/Map State/ {print $2}'; fi
}

# Per thread: "tid name cpu_ns context_switches".
is_parcaciklari() {
    local t
    for t in /proc/"$1"/task/*; do
        local ad cpu gecis
        ad=$(tr ' ' '_' <"$t/comm")
        if [[ "${t##*/}" == "$1" ]]; then ad="$ad(main)"; fi
        read -r cpu _ <"$t/schedstat"
        gecis=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")
        echo "${t##*/} $ad $cpu $gecis"
    done
}

# Samples the program (and, when given, a second process) over the phase; prints each thread and
# leaves the program's percent of one core in `yuzde` and the second's in `yuzde2`. Nanosecond
# run times from schedstat, since the clock-tick totals of /proc/<pid>/stat are 10 ms coarse:
# a third of the whole budget.
olc() {
    local diger=${1:-} once sonra gecen d0=0 d1=0
    once=$(is_parcaciklari "$app")
    [[ -n "$diger" ]] && read -r d0 _ <"/proc/$diger/schedstat"
    local b0 b1
    b0=$(date +%s.%N)
    sleep "$sure"
    b1=$(date +%s.%N)
    sonra=$(is_parcaciklari "$app")
    [[ -n "$diger" ]] && read -r d1 _ <"/proc/$diger/schedstat"
    gecen=$(echo "$b1 - $b0" | bc -l)
    echo "per thread over ${gecen%.*} s:"
    join <(sort <<<"$once") <(sort <<<"$sonra") |
        awk -v s="$gecen" '{printf "  %-16s cpu=%8.3f ms  wakeups=%6.1f /s\n", $2, ($6 - $3) / 1e6, ($7 - $4) / s}'
    yuzde=$(join <(sort <<<"$once") <(sort <<<"$sonra") |
        awk -v s="$gecen" '{t += $6 - $3} END {printf "%.4f", t / 1e9 / s * 100}')
    yuzde2=$(echo "$d1 $d0 $gecen" | awk '{printf "%.4f", ($1 - $2) / 1e9 / $3 * 100}')
}

durum=$(pencere_durumu)
case "$durum" in
    IsUnMapped) echo "hidden phase: window hidden (in the tray)" ;;
    IsViewable) echo "hidden phase: window SHOWN (no tray host found)" ;;
    *) echo "hidden phase: window not found (${durum:-no X window})" ;;
esac
sleep $((sure + 30)) &
taban=$!
pidler+=("$taban")
olc "$taban"
gizli=$yuzde
echo "baseline: sleep $sure cpu_pct=$yuzde2"

# A second start shows the first copy's window and ends.
"$program" >/dev/null 2>&1 || true
for _ in $(seq 100); do
    [[ "$(pencere_durumu)" == IsViewable ]] && break
    sleep 0.1
done
durum=$(pencere_durumu)
echo "shown phase: window ${durum:-not found}"
sleep 3
olc
gosterilen=$yuzde
echo "idle_cpu hidden_pct=$gizli shown_pct=$gosterilen"
