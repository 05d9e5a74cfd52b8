# Installs korv into a directory of its own and runs it from elsewhere: the
# KORV.MNE installed under share/veltrix-tools is found (and so korv complains
# only about the binary file that is not there); a KORV.MNE beside the
# program comes first; without either, the message names the one beside it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component korv --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/korv share/veltrix-tools/KORV.MNE)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file} not installed in ${PREFIX}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/bin/KORV.MNE)
  message(FATAL_ERROR "KORV.MNE installed into bin/, which holds programs only")
endif()

function(run_korv wanted_output)
  execute_process(COMMAND env LC_ALL=C ${PREFIX}/bin/korv nix.bin
                  WORKING_DIRECTORY ${BUILD_DIR}
                  RESULT_VARIABLE code OUTPUT_VARIABLE output)
  string(FIND "${output}" "${wanted_output}" at)
  if(NOT code EQUAL 255 OR NOT at EQUAL 0)
    message(FATAL_ERROR "installed korv: exit ${code}, output: ${output}\nwanted: ${wanted_output}")
  endif()
endfunction()

# From share/veltrix-tools.
run_korv("\nIch konnte die Datei nix.bin nicht finden! \n")
# One beside the program wins: this one holds a single template.
file(WRITE ${PREFIX}/bin/KORV.MNE "9d       nop\n")
run_korv("\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\n")
# Neither: the message names the place beside the program.
file(REMOVE ${PREFIX}/bin/KORV.MNE ${PREFIX}/share/veltrix-tools/KORV.MNE)
execute_process(COMMAND env LC_ALL=C ${PREFIX}/bin/korv nix.bin
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE code OUTPUT_VARIABLE output)
string(REPLACE "\n" "" joined "${output}")
if(NOT code EQUAL 255 OR NOT joined MATCHES "Ich konnte die Datei .*/bin/KORV.MNE mit dem Mnemonic-Code nicht finden!")
  message(FATAL_ERROR "installed korv without KORV.MNE: exit ${code}, output: ${output}")
endif()
file(REMOVE_RECURSE ${PREFIX})
