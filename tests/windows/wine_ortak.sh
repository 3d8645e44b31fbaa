# Shared by the Windows program's tests under Wine. Sourced, not run; expects WINEPREFIX and HOME.

. "$(dirname "${BASH_SOURCE[0]}")/../ortak/kabuk_ortak.sh"

# The store's answer to one SQL statement; waits out the program's own writes.
sql() { sqlite3 -cmd ".timeout 10000" "$1" "$2"; }

# Every default setting written (19); the clock check adds the date of the last run besides.
ayar_sayisi_tamam() { [ "$(sql "$1" 'SELECT count(*) FROM ayarlar' 2>/dev/null || echo 0)" -ge 19 ]; }

# Wine's process carries the path it was started with, a Linux or a Windows one.
program_calisiyor() { pgrep -f '^([A-Za-z]:|/).*velmora-zil\.exe( --minimized)?$' >/dev/null; }
program_bitti() { ! program_calisiyor; }
program_sayisi() { pgrep -fc '^([A-Za-z]:|/).*velmora-zil\.exe( --minimized)?$' || true; }

# Ends the program as a user does with the tray off: the window's close (taskkill without /F
# sends WM_CLOSE), then waits for the process to end. The close is repeated, as a user would click
# again, while the window may not be up yet.
programi_kapat() {
  sql "$1" "UPDATE ayarlar SET deger='0' WHERE anahtar='tepsiye_kapat'"
  kapat_ve_bak() {
    wine taskkill /IM velmora-zil.exe >/dev/null 2>&1 || true
    local son=$(($(date +%s) + 5))
    while [ "$(date +%s)" -lt "$son" ]; do
      program_bitti && return 0
      sleep 0.2
    done
    return 1
  }
  bekle 90 "the program did not end after its window was closed" kapat_ve_bak
}

# A picture of the program's window; prints the number of colours in it.
pencere_resmi() {
  local cikti=$1 kimlik
  kimlik=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Velmora Zil.*/\1/p' | head -1)
  [ -n "$kimlik" ] || return 1
  xwd -silent -id "$kimlik" | convert xwd:- "png:$cikti" || return 1
  identify -format '%k' "$cikti"
}
