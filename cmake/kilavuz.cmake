# The user's guide: the Markdown chapters of docs/kilavuz made into standalone Turkish HTML pages by
# Debian's pandoc, with copies of the screenshots they show, in <build>/kilavuz (<build>/Kılavuz
# in a Windows build, the folder's name in the Windows install). The program finds the guide beside
# its assets, so a build-folder run opens this very copy; the install rules are in
# linux_dagitim.cmake and windows_dagitim.cmake.

find_program(VZ_PANDOC pandoc)
if(NOT VZ_PANDOC)
  message(FATAL_ERROR "pandoc was not found. The user's guide (docs/kilavuz) is built to HTML with "
                      "Debian's pandoc: run tools/setup.sh, which installs it.")
endif()

set(VZ_KILAVUZ_KAYNAK ${CMAKE_SOURCE_DIR}/docs/kilavuz)
if(WIN32)
  set(VZ_KILAVUZ_ADI "Kılavuz")
else()
  set(VZ_KILAVUZ_ADI kilavuz)
endif()
set(VZ_KILAVUZ_CIKTI ${CMAKE_BINARY_DIR}/${VZ_KILAVUZ_ADI})

# The chapters in reading order: each page links the one before and the one after.
set(VZ_KILAVUZ_BOLUMLERI index kurulum-windows kurulum-linux ilk-acilis zil-programi plan-takvimi
                         sesler tatiller toren teneffus-muzigi anonslar tatbikat yedekleme uyarilar gecmis
                         sorun-giderme)

# A chapter left out of the order, a link to a chapter that is not there or a picture that is not
# there fails the configure step, before a broken page is built.
file(GLOB vz_kilavuz_md RELATIVE ${VZ_KILAVUZ_KAYNAK} CONFIGURE_DEPENDS ${VZ_KILAVUZ_KAYNAK}/*.md)
foreach(dosya ${vz_kilavuz_md})
  string(REGEX REPLACE "\\.md$" "" ad "${dosya}")
  if(NOT ad IN_LIST VZ_KILAVUZ_BOLUMLERI)
    message(FATAL_ERROR "docs/kilavuz/${dosya} is not in VZ_KILAVUZ_BOLUMLERI (cmake/kilavuz.cmake)")
  endif()
endforeach()

set(vz_kilavuz_resimleri)
set(vz_kilavuz_basliklari)
foreach(bolum ${VZ_KILAVUZ_BOLUMLERI})
  set(md ${VZ_KILAVUZ_KAYNAK}/${bolum}.md)
  if(NOT EXISTS ${md})
    message(FATAL_ERROR "The guide's chapter docs/kilavuz/${bolum}.md is missing")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${md})
  file(READ ${md} metin)
  if(NOT metin MATCHES "^# ([^\n]+)\n")
    message(FATAL_ERROR "docs/kilavuz/${bolum}.md must begin with its title: '# Title'")
  endif()
  list(APPEND vz_kilavuz_basliklari "${CMAKE_MATCH_1}")
  # A list does not split at a semicolon between square brackets: they are read as < and >.
  string(REPLACE "[" "<" metin "${metin}")
  string(REPLACE "]" ">" metin "${metin}")
  string(REGEX MATCHALL ">\\([^)# ]+\\.md[)#]" baglantilar "${metin}")
  foreach(baglanti ${baglantilar})
    string(REGEX REPLACE "^>\\((.+)\\.md.$" "\\1" hedef "${baglanti}")
    if(NOT hedef IN_LIST VZ_KILAVUZ_BOLUMLERI)
      message(FATAL_ERROR "docs/kilavuz/${bolum}.md links to ${hedef}.md, which is no chapter")
    endif()
  endforeach()
  string(REGEX MATCHALL "!<[^>]*>\\([^)]*\\)" resimler "${metin}")
  foreach(resim ${resimler})
    if(NOT resim MATCHES "\\(\\.\\./screenshots/([a-z0-9-]+\\.png)\\)$")
      message(FATAL_ERROR "docs/kilavuz/${bolum}.md: pictures come from docs/screenshots: ${resim}")
    endif()
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/docs/screenshots/${CMAKE_MATCH_1})
      message(FATAL_ERROR "docs/kilavuz/${bolum}.md shows docs/screenshots/${CMAKE_MATCH_1}, "
                          "which is missing")
    endif()
    list(APPEND vz_kilavuz_resimleri ${CMAKE_MATCH_1})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES vz_kilavuz_resimleri)

# What the install rules take: the pages built from this list and the pictures they show, and
# nothing else a former build left in the folder.
set(VZ_KILAVUZ_SAYFALARI)
set(VZ_KILAVUZ_RESIMLERI)
set(vz_kilavuz_ciktilari)
set(vz_kilavuz_ortak ${VZ_KILAVUZ_KAYNAK}/sablon.html ${VZ_KILAVUZ_KAYNAK}/kilavuz.lua)
list(LENGTH VZ_KILAVUZ_BOLUMLERI adet)
math(EXPR son "${adet} - 1")
foreach(sira RANGE ${son})
  list(GET VZ_KILAVUZ_BOLUMLERI ${sira} bolum)
  set(gezinti)
  if(sira EQUAL 0)
    list(APPEND gezinti -M ana=true)
  else()
    math(EXPR onceki "${sira} - 1")
    list(GET VZ_KILAVUZ_BOLUMLERI ${onceki} ad)
    list(GET vz_kilavuz_basliklari ${onceki} baslik)
    list(APPEND gezinti -M "onceki_adres=${ad}.html" -M "onceki_baslik=${baslik}")
  endif()
  if(sira LESS son)
    math(EXPR sonraki "${sira} + 1")
    list(GET VZ_KILAVUZ_BOLUMLERI ${sonraki} ad)
    list(GET vz_kilavuz_basliklari ${sonraki} baslik)
    list(APPEND gezinti -M "sonraki_adres=${ad}.html" -M "sonraki_baslik=${baslik}")
  endif()
  set(html ${VZ_KILAVUZ_CIKTI}/${bolum}.html)
  # Quotation marks stay as typed (no "smart" quotes): they quote the program's own texts.
  add_custom_command(
    OUTPUT ${html}
    COMMAND ${VZ_PANDOC} --from=markdown-smart --to=html5 --standalone
            --template=${VZ_KILAVUZ_KAYNAK}/sablon.html
            --lua-filter=${VZ_KILAVUZ_KAYNAK}/kilavuz.lua
            -M surum=${PROJECT_VERSION} ${gezinti}
            -o ${html} ${VZ_KILAVUZ_KAYNAK}/${bolum}.md
    DEPENDS ${VZ_KILAVUZ_KAYNAK}/${bolum}.md ${vz_kilavuz_ortak}
    COMMENT "Kılavuz: ${bolum}.html"
    VERBATIM)
  list(APPEND vz_kilavuz_ciktilari ${html})
  list(APPEND VZ_KILAVUZ_SAYFALARI ${html})
endforeach()

foreach(resim ${vz_kilavuz_resimleri})
  add_custom_command(
    OUTPUT ${VZ_KILAVUZ_CIKTI}/resimler/${resim}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/screenshots/${resim}
            ${VZ_KILAVUZ_CIKTI}/resimler/${resim}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/${resim}
    VERBATIM)
  list(APPEND vz_kilavuz_ciktilari ${VZ_KILAVUZ_CIKTI}/resimler/${resim})
  list(APPEND VZ_KILAVUZ_RESIMLERI ${VZ_KILAVUZ_CIKTI}/resimler/${resim})
endforeach()

add_custom_target(vz_kilavuz ALL DEPENDS ${vz_kilavuz_ciktilari})
