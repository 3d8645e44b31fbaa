; The Windows installer of Velmora Zil, made by ./package.sh windows with Debian's NSIS:
;   makensis -INPUTCHARSET UTF8 -DSURUM=1.0.0 -DKAYNAK=<installed files> -DCIKTI=<setup.exe>
;            -DSIMGE=<icon.ico> -DYAYINCI=<publisher> velmora-zil.nsi
; KAYNAK also holds dosyalar.nsh, the list of the installed files, so that uninstalling removes
; exactly those and never a folder the user chose to install into, and Lisanslar.txt, the program's
; notice and the licences of what it ships, which the licence page shows. The pictures beside this
; script (makensis reads from its folder) are drawn by tools/gorsel_uret.
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it too).
Target amd64-unicode

!ifndef SURUM | KAYNAK | CIKTI | SIMGE | YAYINCI
  !error "SURUM, KAYNAK, CIKTI, SIMGE and YAYINCI must be given with -D"
!endif
!if /FileExists "${KAYNAK}/Lisanslar.txt"
!else
  !error "${KAYNAK}/Lisanslar.txt is missing: the installer must show the licences of what it ships"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include x64.nsh

!define PROGRAM "Velmora Zil"
!define EXE "velmora-zil.exe"
!define KALDIRICI "Kaldir.exe"
; The user's guide, installed by the build into Kılavuz\ beside the program.
!define KILAVUZ "Kullanım Kılavuzu"
!define KALDIR_ANAHTARI "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraZil"
; The program's own start-with-Windows value: the same name and command its settings page writes.
!define RUN_ANAHTARI "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${PROGRAM}"
OutFile "${CIKTI}"
InstallDir "$PROGRAMFILES64\${PROGRAM}"
InstallDirRegKey HKLM "${KALDIR_ANAHTARI}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "${PROGRAM} ${SURUM}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${SURUM}.0"
VIAddVersionKey /LANG=1055 "ProductName" "${PROGRAM}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${SURUM}"
VIAddVersionKey /LANG=1055 "FileVersion" "${SURUM}"
VIAddVersionKey /LANG=1055 "CompanyName" "${YAYINCI}"
VIAddVersionKey /LANG=1055 "FileDescription" "${PROGRAM} Kurulumu"
VIAddVersionKey /LANG=1055 "LegalCopyright" "${YAYINCI}"

!define MUI_ICON "${SIMGE}"
!define MUI_UNICON "${SIMGE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP sihirbaz.bmp
!define MUI_UNWELCOMEFINISHPAGE_BITMAP sihirbaz.bmp
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP baslik.bmp
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Bu sihirbaz ${PROGRAM} ${SURUM} sürümünü bilgisayarınıza kuracak.$\r$\n$\r$\nVelmora Zil okulun zillerini ders programına göre bu bilgisayardan çalar. Windows 8 veya daha yeni, 64 bit bir Windows gerektirir.$\r$\n$\r$\nDaha önce kurulmuş bir sürüm varsa zil programınız, ayarlarınız ve eklediğiniz sesler korunur. Program açıksa kurulum onu kapatır ve bitince tepside yeniden başlatır."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "${PROGRAM}'i şimdi başlat"

; The descriptions go under the list, so the list is wide enough for every component's name.
!define MUI_COMPONENTSPAGE_SMALLDESC
; NSIS's own Turkish lacks letters in a few texts ("istediginiz", "bilgisayariniza", "Litfen"):
; those pages get their texts here.
!define MUI_FINISHPAGE_TEXT "${PROGRAM} bilgisayarınıza kuruldu.$\r$\n$\r$\nKurulumu sonlandırmak için 'Bitir'e basın."

!insertmacro MUI_PAGE_WELCOME
; Information, not an agreement to accept: the program's own notice and the licences of the
; components it ships, which ask nothing of the one who installs them.
!define MUI_PAGE_HEADER_TEXT "Lisans Bilgileri"
!define MUI_PAGE_HEADER_SUBTEXT "${PROGRAM}'in kullanım koşulları ve programla gelen bileşenlerin lisansları."
!define MUI_LICENSEPAGE_TEXT_TOP "Metnin devamını okumak için Page Down tuşuna basın."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Bu metin kurulumdan sonra da program klasöründeki Lisanslar.txt dosyasındadır. Devam etmek için 'İleri'ye basın."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${KAYNAK}/Lisanslar.txt"
!define MUI_PAGE_HEADER_SUBTEXT "Lütfen ${PROGRAM} için kurmak istediğiniz bileşenleri seçin."
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_HEADER_SUBTEXT "${PROGRAM} programını kurmak istediğiniz klasörü seçin."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "Lütfen ${PROGRAM} bilgisayarınızdan kaldırılırken bekleyin."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Kaldırma İşlemi Tamamlandı"
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PROGRAM} bilgisayarınızdan kaldırıldı.$\r$\n$\r$\nSihirbazı kapatmak için 'Bitir'e basın."
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Turkish"

; Set when a running copy was ended, so that it is started again once its files are in place:
; a school's bells must not stop until the next logon because of an upgrade.
Var YenidenBaslat

; A running copy holds its files open: it is asked to quit through its own channel (the installed
; program's --kapat), as a user's quit ends it, and ended by force only when it does not quit (an
; older version without --kapat, or one that hangs). Its store survives either way (every change
; is a finished SQLite transaction).
!macro PROGRAMI_KAPAT
  StrCpy $YenidenBaslat 0
  ${If} ${FileExists} "$INSTDIR\${EXE}"
    DetailPrint "Açık olan ${PROGRAM} kapatılıyor..."
    nsExec::Exec '"$INSTDIR\${EXE}" --kapat'
    Pop $0
    ${If} $0 == 0
      StrCpy $YenidenBaslat 1
      DetailPrint "${PROGRAM} kapatıldı."
    ${ElseIf} $0 != 3
      nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM ${EXE}'
      Pop $0
      ${If} $0 == 0
        StrCpy $YenidenBaslat 1
        DetailPrint "${PROGRAM} yanıt vermediği için zorla kapatıldı."
      ${EndIf}
    ${EndIf}
    ; Windows lets go of the program's files a moment after its process ends.
    Sleep 500
  ${EndIf}
!macroend

Function .onInit
  ${IfNot} ${AtLeastWin8}
  ${OrIfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "${PROGRAM}, Windows 8 veya daha yeni, 64 bit bir Windows gerektirir. Kurulum yapılmadı." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ; One installer at a time: a second one (two silent upgrades started together) waits for the
  ; first, which would otherwise end the copy the first one has just started again.
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "VelmoraZilKurulum") p .r1'
  System::Call 'kernel32::WaitForSingleObject(p r1, i 600000) i .r2'
  ${If} $2 == 258 ; WAIT_TIMEOUT
    MessageBox MB_ICONSTOP|MB_OK "Başka bir ${PROGRAM} kurulumu on dakikadır sürüyor. O bittikten sonra kurulumu yeniden başlatın." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "${PROGRAM} (gerekli)" BolumProgram
  SectionIn RO
  SetShellVarContext all
  !insertmacro PROGRAMI_KAPAT
  SetOutPath "$INSTDIR"
  File /r /x dosyalar.nsh "${KAYNAK}\*.*"
  WriteUninstaller "$INSTDIR\${KALDIRICI}"

  CreateDirectory "$SMPROGRAMS\${PROGRAM}"
  CreateShortcut "$SMPROGRAMS\${PROGRAM}\${PROGRAM}.lnk" "$INSTDIR\${EXE}"
  CreateShortcut "$SMPROGRAMS\${PROGRAM}\${PROGRAM}'i Kaldır.lnk" "$INSTDIR\${KALDIRICI}"
  CreateShortcut "$SMPROGRAMS\${PROGRAM}\${KILAVUZ}.lnk" "$INSTDIR\Kılavuz\index.html"

  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "DisplayName" "${PROGRAM}"
  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "DisplayVersion" "${SURUM}"
  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "Publisher" "${YAYINCI}"
  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "UninstallString" '"$INSTDIR\${KALDIRICI}"'
  WriteRegStr HKLM "${KALDIR_ANAHTARI}" "QuietUninstallString" '"$INSTDIR\${KALDIRICI}" /S'
  WriteRegDWORD HKLM "${KALDIR_ANAHTARI}" "NoModify" 1
  WriteRegDWORD HKLM "${KALDIR_ANAHTARI}" "NoRepair" 1
  ; The section's own size, counted when the installer was made: a scan of the folder would print
  ; its English progress line ("Size: … Files: … Folders: …") on the page.
  SectionGetSize ${BolumProgram} $0
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${KALDIR_ANAHTARI}" "EstimatedSize" "$0"

  ; The copy ended above rings again, in the tray, as its start-with-Windows entry starts it.
  ${If} $YenidenBaslat == 1
    DetailPrint "${PROGRAM} tepside yeniden başlatılıyor."
    Exec '"$INSTDIR\${EXE}" --minimized'
  ${EndIf}
SectionEnd

Section "Masaüstü kısayolu" BolumMasaustu
  SetShellVarContext all
  CreateShortcut "$DESKTOP\${PROGRAM}.lnk" "$INSTDIR\${EXE}"
SectionEnd

Section "Windows açılışında otomatik başlat" BolumBaslangic
  WriteRegStr HKCU "${RUN_ANAHTARI}" "${PROGRAM}" '"$INSTDIR\${EXE}" --minimized'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${BolumProgram} "Programın kendisi."
  !insertmacro MUI_DESCRIPTION_TEXT ${BolumMasaustu} "Masaüstüne bir ${PROGRAM} kısayolu koyar."
  !insertmacro MUI_DESCRIPTION_TEXT ${BolumBaslangic} "Windows açıldığında ${PROGRAM} tepside başlar; ziller kimse açmadan çalar. Programın Ayarlar sayfasından değiştirilebilir."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  SetShellVarContext all
  !insertmacro PROGRAMI_KAPAT
  !include "${KAYNAK}\dosyalar.nsh"
  Delete "$INSTDIR\${KALDIRICI}"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PROGRAM}\${PROGRAM}.lnk"
  Delete "$SMPROGRAMS\${PROGRAM}\${PROGRAM}'i Kaldır.lnk"
  Delete "$SMPROGRAMS\${PROGRAM}\${KILAVUZ}.lnk"
  RMDir "$SMPROGRAMS\${PROGRAM}"
  Delete "$DESKTOP\${PROGRAM}.lnk"

  DeleteRegValue HKCU "${RUN_ANAHTARI}" "${PROGRAM}"
  DeleteRegKey HKLM "${KALDIR_ANAHTARI}"

  ; The school's timetable, settings and added sounds stay unless the user asks otherwise; a
  ; silent uninstall (an upgrade script, say) always keeps them.
  SetShellVarContext current
  IfFileExists "$APPDATA\VelmoraZil\*.*" 0 bitti
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Zil programınız, ayarlarınız ve eklediğiniz sesler de silinsin mi?$\r$\n$\r$\n($APPDATA\VelmoraZil)$\r$\n$\r$\nHayır derseniz bunlar korunur; program yeniden kurulduğunda kaldığı yerden devam eder." /SD IDNO IDNO bitti
  RMDir /r "$APPDATA\VelmoraZil"
  bitti:
SectionEnd
