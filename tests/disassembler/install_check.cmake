# Installs korv into a directory of its own and runs it from elsewhere: it
# must find the KORV.MNE installed beside it (and so complain only about the
# binary file that is not there).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component korv --prefix ${PREFIX}
                RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file korv KORV.MNE)
  if(NOT EXISTS ${PREFIX}/bin/${file})
    message(FATAL_ERROR "${file} not installed in ${PREFIX}/bin")
  endif()
endforeach()
execute_process(COMMAND env LC_ALL=C ${PREFIX}/bin/korv nix.bin
                WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE code OUTPUT_VARIABLE output)
if(NOT code EQUAL 255 OR NOT output STREQUAL "\nIch konnte die Datei nix.bin nicht finden! \n")
  message(FATAL_ERROR "installed korv: exit ${code}, output: ${output}")
endif()
file(REMOVE_RECURSE ${PREFIX})
