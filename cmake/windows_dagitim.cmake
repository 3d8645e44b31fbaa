# What a Windows install of the program holds besides the .exe: the compiler's runtime DLLs, Qt's
# DLLs and the plugins Qt loads from beside the program, and Qt's Turkish translation. The build
# tree gets the same layout (so the program and the tests run from it under Wine), and install()
# puts it into the folder the installer packs.

# The user's guide (cmake/kilavuz.cmake) in its "Kılavuz" folder beside the program, where the
# program looks for it and the Start menu's shortcut points.
install(FILES ${VZ_KILAVUZ_SAYFALARI} DESTINATION ${VZ_KILAVUZ_ADI})
install(FILES ${VZ_KILAVUZ_RESIMLERI} DESTINATION ${VZ_KILAVUZ_ADI}/resimler)

set(VZ_WINDOWS_CALISMA_DLLLERI)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE yol OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(yol "${yol}" ABSOLUTE)
  if(NOT EXISTS "${yol}")
    message(FATAL_ERROR "The compiler's runtime ${dll} was not found (asked: ${yol})")
  endif()
  list(APPEND VZ_WINDOWS_CALISMA_DLLLERI "${yol}")
endforeach()

# The runtime DLLs beside a built program, so Wine finds them when it starts it.
function(vz_windows_calisma_dllleri hedef)
  add_custom_command(TARGET ${hedef} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VZ_WINDOWS_CALISMA_DLLLERI}
                             $<TARGET_FILE_DIR:${hedef}>)
endfunction()

set(VZ_QT_TURKCE_CEVIRI /usr/share/qt6/translations/qtbase_tr.qm
    CACHE FILEPATH "Qt's Turkish translation (Debian's qt6-translations-l10n)")

set(VZ_WINDOWS_QT_EKLENTILERI platforms/qwindows.dll styles/qwindowsvistastyle.dll
                              imageformats/qico.dll)

function(vz_windows_qt_dllleri cikti)
  set(dller)
  foreach(modul Core Gui Widgets Network)
    if(TARGET Qt6::${modul})
      list(APPEND dller $<TARGET_FILE:Qt6::${modul}>)
    endif()
  endforeach()
  set(${cikti} ${dller} PARENT_SCOPE)
endfunction()

# What a Qt window needs beside its program in the build tree: the DLLs, plugins and translation.
function(vz_windows_qt_yanina hedef)
  vz_windows_calisma_dllleri(${hedef})
  vz_windows_qt_dllleri(dller)
  add_custom_command(TARGET ${hedef} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dller} $<TARGET_FILE_DIR:${hedef}>
                     COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${hedef}>/translations
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VZ_QT_TURKCE_CEVIRI}
                             $<TARGET_FILE_DIR:${hedef}>/translations)
  foreach(eklenti ${VZ_WINDOWS_QT_EKLENTILERI})
    get_filename_component(klasor ${eklenti} DIRECTORY)
    set(kaynak ${VZ_WINDOWS_QT}/plugins/${eklenti})
    if(NOT EXISTS ${kaynak})
      message(FATAL_ERROR "Qt's plugin ${eklenti} is missing from ${VZ_WINDOWS_QT}")
    endif()
    add_custom_command(TARGET ${hedef} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${hedef}>/${klasor}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${kaynak}
                               $<TARGET_FILE_DIR:${hedef}>/${klasor})
  endforeach()
endfunction()

# Everything the GUI program needs beside it, in the build tree and in the install.
function(vz_windows_qt_dagit hedef)
  vz_windows_qt_yanina(${hedef})
  vz_windows_qt_dllleri(dller)
  install(FILES ${VZ_WINDOWS_CALISMA_DLLLERI} ${dller} DESTINATION .)
  install(FILES ${VZ_QT_TURKCE_CEVIRI} DESTINATION translations)
  foreach(eklenti ${VZ_WINDOWS_QT_EKLENTILERI})
    get_filename_component(klasor ${eklenti} DIRECTORY)
    install(FILES ${VZ_WINDOWS_QT}/plugins/${eklenti} DESTINATION ${klasor})
  endforeach()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/windows_lisanslar.cmake)
