# The delivered bell sounds are exactly what the synthesis tool writes today.
file(REMOVE_RECURSE ${HEDEF})
file(MAKE_DIRECTORY ${HEDEF})
execute_process(COMMAND ${ARAC} ${HEDEF} RESULT_VARIABLE sonuc)
if(NOT sonuc EQUAL 0)
  message(FATAL_ERROR "ses_sentezi failed: ${sonuc}")
endif()
foreach(ad elektronik_zil.wav klasik_zil.wav melodik_carpan.wav)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${KAYNAK}/${ad} ${HEDEF}/${ad}
                  RESULT_VARIABLE fark)
  if(NOT fark EQUAL 0)
    message(FATAL_ERROR "${ad} differs from the tool's output; rerun tools/ses_sentezi")
  endif()
endforeach()
