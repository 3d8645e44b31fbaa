# The guide quotes the program's own texts (buttons, pages, messages) between double quotes, and
# each must be what the program shows: a text renamed in the code and not in the guide fails here.
# A quoted text is looked for in the sources of the program, its installer and its desktop entry,
# with adjacent C++ string literals joined and runs of spaces taken as one. Whole-line // comments
# are left out: a comment that still names a renamed text must not keep the guide's quote alive.
#   cmake -DKILAVUZ=<docs/kilavuz> -DKOK=<source folder> -P kilavuz_metinleri.cmake

# Lists split at semicolons, except between square brackets: all three are kept out of the way.
function(duzle girdi cikti)
  string(REPLACE ";" "¦" metin "${girdi}")
  string(REPLACE "[" "‹" metin "${metin}")
  string(REPLACE "]" "›" metin "${metin}")
  string(REGEX REPLACE "[ \t\r\n]+" " " metin "${metin}")
  set(${cikti} "${metin}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE dosyalar ${KOK}/src/*.cpp ${KOK}/src/*.h ${KOK}/src/*.in)
list(APPEND dosyalar ${KOK}/assets/sounds/manifest.json ${KOK}/packaging/windows/velmora-zil.nsi
     ${KOK}/packaging/linux/velmora-zil.desktop)
set(kaynak "")
foreach(dosya ${dosyalar})
  file(READ ${dosya} metin)
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "\n" metin "\n${metin}")
  # "abc " "def" in C++ is "abc def".
  string(REGEX REPLACE "\"[ \t\r\n]*\"" "" metin "${metin}")
  string(APPEND kaynak "${metin}\n")
endforeach()
string(REPLACE "\${PROGRAM}" "Velmora Zil" kaynak "${kaynak}")
duzle("${kaynak}" kaynak)

file(GLOB bolumler ${KILAVUZ}/*.md)
set(bulunmayan 0)
set(alinti_sayisi 0)
foreach(bolum ${bolumler})
  file(READ ${bolum} metin)
  # Code (file names, commands) is no text of the program.
  string(REGEX REPLACE "```[^`]*```" "" metin "${metin}")
  string(REGEX REPLACE "`[^`\n]*`" "" metin "${metin}")
  duzle("${metin}" metin)
  string(REGEX MATCHALL "\"[^\"]+\"" alintilar "${metin}")
  foreach(alinti ${alintilar})
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" ic "${alinti}")
    math(EXPR alinti_sayisi "${alinti_sayisi} + 1")
    string(FIND "${kaynak}" "${ic}" yer)
    if(yer EQUAL -1)
      get_filename_component(ad ${bolum} NAME)
      string(REPLACE "¦" ";" ic "${ic}")
      message(SEND_ERROR "${ad}: \"${ic}\" is not a text of the program")
      math(EXPR bulunmayan "${bulunmayan} + 1")
    endif()
  endforeach()
endforeach()
if(alinti_sayisi LESS 50)
  message(FATAL_ERROR "only ${alinti_sayisi} quoted texts found in ${KILAVUZ}")
endif()
if(bulunmayan GREATER 0)
  message(FATAL_ERROR "${bulunmayan} of ${alinti_sayisi} quoted texts are not the program's")
endif()
message(STATUS "${alinti_sayisi} quoted texts, all the program's own")
