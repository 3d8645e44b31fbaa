# Lisanslar.txt: the program's own free-use notice, then every third-party component the Windows
# install ships, with its version, its licence and, at the end, the copyright file of the Debian
# package it was built from and the full texts of the licences those files only name. The
# installer shows it on its licence page and installs it beside the program.
#
# It is written when the build is configured (tools/windows_derle.sh configures every time), from
# the Debian packages on this machine: what is shipped is what these packages hold.

# "6.4.2+dfsg-10" -> "6.4.2": the upstream version a user can look up.
function(vz_ust_surum surum cikti)
  string(REGEX REPLACE "^[0-9]+:" "" surum "${surum}")
  string(REGEX REPLACE "[-+~].*$" "" surum "${surum}")
  set(${cikti} "${surum}" PARENT_SCOPE)
endfunction()

# One component: its name, the Debian package it comes from (version, source, copyright file), the
# shipped files and its licence in a few words. Appends to the caller's list and appendix.
function(vz_bilesen ad paket dosyalar lisans)
  execute_process(COMMAND dpkg-query -W "--showformat=\${Version}|\${source:Package} \${source:Version}"
                          ${paket}
                  RESULT_VARIABLE sonuc OUTPUT_VARIABLE bilgi ERROR_QUIET)
  set(belge /usr/share/doc/${paket}/copyright)
  if(NOT sonuc EQUAL 0 OR NOT EXISTS ${belge})
    message(FATAL_ERROR "The licence list needs the Debian package ${paket} and its ${belge}")
  endif()
  string(REPLACE "|" ";" bilgi "${bilgi}")
  list(GET bilgi 0 surum)
  list(GET bilgi 1 kaynak)
  vz_ust_surum("${surum}" surum)
  math(EXPR sira "${sira} + 1")
  file(READ ${belge} telif)
  string(APPEND liste "${sira}. ${ad} ${surum}\n"
                      "   Dosyalar: ${dosyalar}\n"
                      "   Lisans: ${lisans}\n"
                      "   Kaynak kodu: Debian kaynak paketi ${kaynak}\n\n")
  string(APPEND ekler "\n\n${sira}. ${ad}: Debian paketi ${paket}, telif ve lisans bilgisi\n"
                      "------------------------------------------------------------\n\n${telif}")
  set(sira ${sira} PARENT_SCOPE)
  set(liste "${liste}" PARENT_SCOPE)
  set(ekler "${ekler}" PARENT_SCOPE)
  set(belgeler ${belgeler} ${belge} PARENT_SCOPE)
endfunction()

function(vz_windows_lisanslari)
  set(cikti ${CMAKE_BINARY_DIR}/Lisanslar.txt)
  set(sira 0)
  set(liste)
  set(ekler)
  set(belgeler)

  vz_bilesen("Qt" qt6-base-dev
    "Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, Qt6Network.dll, platforms\\qwindows.dll, styles\\qwindowsvistastyle.dll, imageformats\\qico.dll"
    "GNU LGPL sürüm 3 (Qt ayrıca GNU GPL sürüm 2 ve 3 ile de sunulur). İçindeki üçüncü taraf kodu (zlib, libpng, FreeType, HarfBuzz, PCRE2, double-conversion, TinyCBOR, MD4C, BLAKE2, SHA-3 ve diğerleri) kendi lisanslarıyla, aşağıdaki telif bilgisinde sayıldığı gibi. Debian'ın kaynak paketinden, değiştirilmeden derlendi.")
  vz_bilesen("Qt Türkçe çevirisi" qt6-translations-l10n
    "translations\\qtbase_tr.qm"
    "GNU GPL sürüm 3, The Qt Company GPL istisnası 1.0 ile")
  vz_bilesen("GCC çalışma zamanı kitaplıkları (libstdc++, libgcc)" gcc-mingw-w64-x86-64-posix-runtime
    "libstdc++-6.dll, libgcc_s_seh-1.dll"
    "GNU GPL sürüm 3, GCC Çalışma Zamanı Kitaplığı İstisnası sürüm 3.1 ile")
  vz_bilesen("mingw-w64 (winpthreads ve C çalışma zamanı)" mingw-w64-x86-64-dev
    "libwinpthread-1.dll; programlara bağlanan başlangıç kodu"
    "winpthreads: MIT (Expat) ve BSD-3-Clause; başlangıç kodu: kamu malı, ZPL 2.1 ve telif bilgisinde sayılan diğer serbest lisanslar")
  vz_bilesen("SQLite" libsqlite3-dev
    "velmora-zil.exe içinde"
    "kamu malı (public domain)")
  vz_bilesen("SQLiteCpp" libsqlitecpp-dev
    "velmora-zil.exe içinde"
    "MIT")
  vz_bilesen("JSON for Modern C++ (nlohmann/json)" nlohmann-json3-dev
    "velmora-zil.exe içinde"
    "MIT")
  vz_bilesen("Open Sans yazı tipi" fonts-open-sans
    "assets\\yazi\\OpenSans-Regular.ttf, OpenSans-Semibold.ttf, OpenSans-Bold.ttf"
    "Apache Lisansı sürüm 2.0")
  vz_bilesen("DejaVu Sans yazı tipi" fonts-dejavu-core
    "assets\\yazi\\DejaVuSans.ttf, DejaVuSans-Bold.ttf"
    "Bitstream Vera yazı tipi lisansı, DejaVu değişiklikleri kamu malı")
  vz_bilesen("NSIS (kurulum ve kaldırma programı)" nsis
    "Kaldir.exe ve kurulum programının kendisi"
    "zlib/libpng lisansı; LZMA sıkıştırma kodu Common Public License 1.0, özel istisnayla")

  # Debian's copyright files name these licences and leave their texts in common-licenses.
  set(tam_metinler)
  foreach(lisans LGPL-3 GPL-3 Apache-2.0)
    file(READ /usr/share/common-licenses/${lisans} metin)
    string(APPEND tam_metinler "\n\n${lisans}: tam metin\n"
                               "------------------------------------------------------------\n\n"
                               "${metin}")
    list(APPEND belgeler /usr/share/common-licenses/${lisans})
  endforeach()

  string(CONCAT metin
    "Velmora Zil ${PROJECT_VERSION}\n"
    "${VZ_PUBLISHER}\n\n"
    "${VZ_LICENSE_NOTE}\n\n"
    "Programın sesleri, simgesi ve logoları programın kendi araçlarıyla (bir ses sentezleyici ve "
    "bir çizim aracı) yapılmıştır ve aynı koşullarla dağıtılır.\n\n\n"
    "Programla birlikte dağıtılan bileşenler\n"
    "=======================================\n\n"
    "Aşağıdaki bileşenler kendi lisanslarıyla dağıtılır. Her birinin telif ve lisans bilgisi, "
    "derlendiği Debian paketinin copyright dosyasından alınarak bu metnin sonuna eklenmiştir; "
    "bu dosyaların yalnızca adını verdiği GNU LGPL, GNU GPL ve Apache lisanslarının tam metinleri "
    "en sondadır. Kaynak kodları, adı ve sürümü verilen Debian kaynak paketlerindedir "
    "(https://sources.debian.org/src/<paket>/<sürüm>/).\n\n"
    "${liste}${ekler}${tam_metinler}")
  # The installer's licence page reads UTF-8 only with a byte order mark, and wants Windows' line
  # ends, as Notepad does.
  string(REPLACE "\n" "\r\n" metin "${metin}")
  string(ASCII 239 187 191 bom)
  file(WRITE ${cikti} "${bom}${metin}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${belgeler})
  install(FILES ${cikti} DESTINATION .)
endfunction()
