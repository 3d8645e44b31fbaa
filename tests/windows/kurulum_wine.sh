#!/usr/bin/env bash
# The Windows installer under Wine: a silent install puts the program, its licences, its shortcuts,
# its entry in "Programs and Features" and its start-with-Windows value in place; the installed
# program starts and writes its store; installing again over it keeps the store; a silent uninstall
# removes the program, the shortcuts and the registry entries, and keeps the user's data. The user's
# guide is installed whole beside the program, with its own Start-menu shortcut.
# Usage: kurulum_wine.sh <VelmoraZil-...-Kurulum.exe>
# Expects WINEPREFIX, HOME, DISPLAY (an X server) and VZ_WINE_APPDATA (the prefix's APPDATA as a
# Linux path) from the caller.
set -euo pipefail
kurulum=$1
. "$(dirname "$0")/wine_ortak.sh"

klasor="$WINEPREFIX/drive_c/Program Files/Velmora Zil"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora Zil"
masaustu="$WINEPREFIX/drive_c/users/Public/Desktop/Velmora Zil.lnk"
db="$VZ_WINE_APPDATA/VelmoraZil/velmora_zil.db"
KALDIR='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraZil'
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

kayit() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
# Wine's reg.exe now and then prints nothing for a value that is there, on a busy machine: a
# value that must be there is asked for again until it answers, within a bound.
kayit_var() { [ -n "$(kayit "$1" "$2")" ]; }

# Wine's own helper processes end a few seconds after the last program; the uninstaller runs a
# copy of itself from the temporary folder, so waiting for all of them is waiting for it.
hepsi_bitsin() { timeout 300 wineserver -w || hata "Wine's processes did not end"; }

# Qt 6 needs Windows 8 or later: on an older system the installer stops and installs nothing.
wine winecfg /v win7 >/dev/null 2>&1
durum=0
wine "$kurulum" /S || durum=$?
hepsi_bitsin
[ "$durum" -ne 0 ] && [ ! -e "$klasor" ] || hata "the installer went on under Windows 7 (status $durum)"
wine winecfg /v win10 >/dev/null 2>&1

sure=$(date +%s)
wine "$kurulum" /S || hata "the silent install ended with status $?"
hepsi_bitsin
echo "silent install took $(($(date +%s) - sure)) s"

for dosya in velmora-zil.exe Kaldir.exe Qt6Core.dll Qt6Widgets.dll Qt6Network.dll libstdc++-6.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll \
  translations/qtbase_tr.qm assets/icon.ico assets/sounds/elektronik_zil.wav Kılavuz/index.html; do
  [ -f "$klasor/$dosya" ] || hata "the install lacks $dosya"
done
# The licence page's text, beside the program as the build wrote it: the program's notice first,
# then the shipped components, Qt's DLLs under the LGPL, whose full text follows.
lisanslar="$klasor/Lisanslar.txt"
derleme="$(dirname "$0")/../../build-windows"
cmp -s "$lisanslar" "$derleme/Lisanslar.txt" || hata "the installed Lisanslar.txt is not the build's"
[ "$(head -c 3 "$lisanslar" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  hata "Lisanslar.txt lacks the byte order mark the licence page reads UTF-8 by"
not=$(sed -n 's/^VZ_LICENSE_NOTE:STRING=//p' "$derleme/CMakeCache.txt")
head -4 "$lisanslar" | tr -d '\r' | grep -qxF "$not" || hata "Lisanslar.txt does not begin with the notice"
tr -d '\r' <"$lisanslar" | awk -v RS= '/Qt6Core\.dll/ && /Lisans: GNU LGPL/ { v = 1 } END { exit !v }' ||
  hata "Lisanslar.txt does not list Qt under the LGPL"
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$lisanslar" || hata "Lisanslar.txt lacks the LGPL's text"
# The user's guide beside the program, whole with its pictures.
cmake -DKLASOR="$klasor/Kılavuz" -P "$(dirname "$0")/../kilavuz/kilavuz_baglantilari.cmake" ||
  hata "the installed guide is not whole"
[ -f "$menu/Velmora Zil.lnk" ] || hata "no Start-menu shortcut"
[ -f "$menu/Velmora Zil'i Kaldır.lnk" ] || hata "no Start-menu shortcut to the uninstaller"
[ -f "$menu/Kullanım Kılavuzu.lnk" ] || hata "no Start-menu shortcut to the user's guide"
[ -f "$masaustu" ] || hata "no desktop shortcut"
bekle 30 "no entry in Programs and Features" kayit_var "$KALDIR" DisplayName
[ "$(kayit "$KALDIR" DisplayName)" = "Velmora Zil" ] || hata "no entry in Programs and Features"
for deger in DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
  bekle 30 "the Programs and Features entry lacks $deger" kayit_var "$KALDIR" "$deger"
done
bekle 30 "no start-with-Windows value" kayit_var "$RUN" "Velmora Zil"
run=$(kayit "$RUN" "Velmora Zil")
[ "$run" = '"C:\Program Files\Velmora Zil\velmora-zil.exe" --minimized' ] ||
  hata "the start-with-Windows value is '$run'"

# The installed program, started as the shortcut starts it.
wine "C:\\Program Files\\Velmora Zil\\velmora-zil.exe" >"$HOME/kurulu.log" 2>&1 </dev/null &
pid=$!
bekle 180 "the installed program's store at '$db'" ayar_sayisi_tamam "$db"
sql "$db" "UPDATE ayarlar SET deger='Kurulum Deneme Okulu' WHERE anahtar='okul_adi'"
# A silent upgrade over the running copy asks it to quit and starts it again, in the tray: the
# bells do not stop until the next logon. The installer's own process ends before its restarted
# program, so it is waited for, not all of Wine.
wine "$kurulum" /S || hata "the silent upgrade over a running copy ended with status $?"
wait "$pid" || hata "the running copy ended with status $? when the upgrade asked it to quit"
yeniden_calisiyor() { [ "$(program_sayisi)" -eq 1 ]; }
bekle 60 "the program running again after the silent upgrade" yeniden_calisiyor
echo "a silent upgrade ended the running copy and started it again"

# Two silent upgrades together: the second waits for the first and leaves one copy running.
wine "$kurulum" /S &
birinci=$!
wine "$kurulum" /S || hata "the second of two upgrades ended with status $?"
wait "$birinci" || hata "the first of two upgrades ended with status $?"
bekle 60 "one copy running after two upgrades together" yeniden_calisiyor
echo "two upgrades together left one copy running"

# An upgrade (the same installer again) keeps the school's data.
programi_kapat "$db"
wine "$kurulum" /S || hata "installing again ended with status $?"
hepsi_bitsin
[ "$(sql "$db" "SELECT deger FROM ayarlar WHERE anahtar='okul_adi'")" = "Kurulum Deneme Okulu" ] ||
  hata "installing again changed the school's settings"

wine "C:\\Program Files\\Velmora Zil\\Kaldir.exe" /S
hepsi_bitsin
[ ! -e "$klasor" ] || hata "the uninstall left $(find "$klasor" | head -5)"
[ ! -e "$menu" ] || hata "the uninstall left the Start-menu folder"
[ ! -e "$masaustu" ] || hata "the uninstall left the desktop shortcut"
[ -z "$(kayit "$KALDIR" DisplayName)" ] || hata "the uninstall left the Programs and Features entry"
[ -z "$(kayit "$RUN" "Velmora Zil")" ] || hata "the uninstall left the start-with-Windows value"
[ "$(sql "$db" "SELECT deger FROM ayarlar WHERE anahtar='okul_adi'")" = "Kurulum Deneme Okulu" ] ||
  hata "the silent uninstall did not keep the user's data"
echo "installed, started, upgraded and uninstalled; the user's data kept"
