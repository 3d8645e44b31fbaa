#!/usr/bin/env bash
# The whole Windows program under Wine, as a school uses it. Started with its data folder at a
# path with Turkish letters, it shows its window and writes its store with every setting; a second
# start only shows the first one's window and ends; a bell stored for the coming minute is heard
# through winmm: Wine's sound goes through ALSA's file plugin into a file, silent before the
# minute and holding the bell's samples after it. A window close with the tray off ends the
# program.
# Usage: program_wine.sh <velmora-zil.exe> [folder for screenshots]
# Expects WINEPREFIX, HOME, DISPLAY (an X server) and VZ_WINE_APPDATA (the prefix's APPDATA as a
# Linux path, with Turkish letters) from the caller.
set -euo pipefail
program=$1
resimler=${2:-}
. "$(dirname "$0")/wine_ortak.sh"

veri="$VZ_WINE_APPDATA/VelmoraZil"
db="$veri/velmora_zil.db"
ses="$HOME/wine-ses.raw"
rm -f "$ses"
cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$ses"
  format "raw"
}
ASOUND

wine "$program" >"$HOME/program.log" 2>&1 </dev/null &
pid=$!
# What the program and Wine said, and which copies ran, when a check fails.
trap '[ $? -eq 0 ] || { tail -n 40 "$HOME/program.log"; pgrep -fa "velmora-zil"; } >&2' EXIT

bekle 180 "the store at '$db' with its 19 settings" ayar_sayisi_tamam "$db"
[ "$(sql "$db" "SELECT deger FROM ayarlar WHERE anahtar='okul_adi'")" = "Okulunuz" ] ||
  hata "the store does not read back its default school name"

resim=$(mktemp --suffix=.png)
renkler() { n=$(pencere_resmi "$resim" 2>/dev/null) && [ "$n" -gt 1 ]; }
bekle 120 "a window of the program that is not a single colour" renkler
echo "window drawn ($n colours)"
[ -z "$resimler" ] || cp "$resim" "$resimler/windows-wine-pano.png"

# A second start (a second click on the icon) asks the first to show its window and ends with
# status 0, leaving one copy to ring.
ikinci=0
timeout 120 wine "$program" >"$HOME/ikinci.log" 2>&1 </dev/null || ikinci=$?
[ "$ikinci" -eq 0 ] || hata "the second start ended with status $ikinci: $(cat "$HOME/ikinci.log")"
# Wine's launcher may return a moment before the second copy's process is gone.
tek_kopya() { [ "$(program_sayisi)" -eq 1 ]; }
bekle 30 "one copy of the program running after a second start" tek_kopya
echo "a second start ended with status 0; one copy runs"

# The bell for the coming minute, with at least 20 s to go so the silence before it is measured.
simdi=$(date +%s)
an=$(((simdi / 60 + 1) * 60))
[ $((an - simdi)) -ge 20 ] || an=$((an + 60))
saat=$(date -d "@$an" +%H:%M)
sql "$db" "INSERT INTO ziller (saat, etiket, gunler, ses, aktif, sira, tur, kapsam)
           VALUES ('$saat', 'Wine deneme zili', '1111111', 'elektronik_zil.wav', 1, 0, '', 'ici')"
echo "bell stored for $saat"

sessiz() { [ ! -s "$ses" ] || cmp -s -n "$(stat -c %s "$ses")" "$ses" /dev/zero; }
while [ "$(date +%s)" -lt $((an - 2)) ]; do sleep 0.5; done
sessiz || hata "sound was played before the bell's minute"

duyuldu() { [ -s "$ses" ] && [ "$(tr -d '\0' <"$ses" | head -c 100000 | wc -c)" -ge 10000 ]; }
bekle 90 "the bell's samples in Wine's sound output ($ses)" duyuldu
echo "bell heard: $(stat -c %s "$ses") bytes of sound written"
if [ -n "$resimler" ] && pencere_resmi "$resim" >/dev/null; then
  cp "$resim" "$resimler/windows-wine-calindi.png"
fi

# Ended by force, as a crash or taskkill /F ends it: its lock file stays and names its process. In a
# new Wine session the next copy may get that very number; it must start, not wait for itself.
wine taskkill /F /IM velmora-zil.exe >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w
[ -s "$veri/velmora_zil.kilit" ] || hata "the killed copy left no lock; nothing was tried"
echo "killed; its lock names process $(head -1 "$veri/velmora_zil.kilit" | tr -d '\r')"

# The new session has no sound driver at all: a bell rung now is not heard and must not be
# recorded as rung.
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
wine "$program" >"$HOME/yeniden.log" 2>&1 </dev/null &
pid=$!
calisiyor_ve_cizdi() {
  kill -0 "$pid" 2>/dev/null || hata "the new copy ended: $(cat "$HOME/yeniden.log")"
  renkler
}
bekle 120 "the new session's copy with its window" calisiyor_ve_cizdi
echo "a new session after a forced end starts the program"

simdi=$(date +%s)
an=$(((simdi / 60 + 1) * 60))
[ $((an - simdi)) -ge 5 ] || an=$((an + 60))
saat=$(date -d "@$an" +%H:%M)
sql "$db" "INSERT INTO ziller (saat, etiket, gunler, ses, aktif, sira, tur, kapsam)
           VALUES ('$saat', 'Wine aygitsiz zil', '1111111', 'elektronik_zil.wav', 1, 0, '', 'ici')"
kayitli() { [ -n "$(sql "$db" "SELECT durum FROM calma_gecmisi WHERE etiket='Wine aygitsiz zil'")" ]; }
bekle 150 "the history's row of the bell rung without a sound device" kayitli
sonuc=$(sql "$db" "SELECT durum || ' ' || neden FROM calma_gecmisi WHERE etiket='Wine aygitsiz zil'")
[ "${sonuc%% *}" = calinamadi ] || hata "a bell without a sound device was recorded as '$sonuc'"
echo "a bell without a sound device is recorded as not heard: $sonuc"
if [ -n "$resimler" ] && pencere_resmi "$resim" >/dev/null; then
  cp "$resim" "$resimler/windows-wine-aygitsiz.png"
fi
rm -f "$resim"

programi_kapat "$db"
durum=0
wait "$pid" || durum=$?
wine reg delete 'HKCU\Software\Wine\Drivers' /v Audio /f >/dev/null 2>&1 || true
[ "$durum" -eq 0 ] || hata "the program ended with status $durum after its window's close"
echo "the program ended on its window's close, with status 0"
