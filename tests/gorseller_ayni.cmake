# The delivered icon and logos are exactly what the drawing tool writes today.
file(REMOVE_RECURSE ${HEDEF})
file(MAKE_DIRECTORY ${HEDEF})
execute_process(COMMAND ${ARAC} ${HEDEF} RESULT_VARIABLE sonuc)
if(NOT sonuc EQUAL 0)
  message(FATAL_ERROR "gorsel_uret failed: ${sonuc}")
endif()
foreach(ad icon.ico logo.png logo_light.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${KAYNAK}/${ad} ${HEDEF}/${ad}
                  RESULT_VARIABLE fark)
  if(NOT fark EQUAL 0)
    message(FATAL_ERROR "${ad} differs from the tool's output; rerun tools/gorsel_uret")
  endif()
endforeach()
