# The golden update tool on a copy of the golden files: with one expected
# output spoilt and one .dat removed, it rewrites exactly those two and names
# them; on the files as recorded it rewrites nothing.
# Usage: cmake -DTOOL=velco_update_golden -DGOLDEN=dir -DWORK=dir -P update_golden_check.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${GOLDEN}/ DESTINATION ${WORK})
file(WRITE ${WORK}/blink.out "spoilt\n")
file(REMOVE ${WORK}/blink.dat)

execute_process(COMMAND ${TOOL} ${WORK} OUTPUT_VARIABLE first RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tool failed:\n${first}")
endif()
if(NOT first STREQUAL "rewritten: blink.out\nrewritten: blink.dat\n2 files rewritten in ${WORK}\n")
  message(FATAL_ERROR "unexpected report:\n${first}")
endif()
foreach(name blink.out blink.dat)
  file(READ ${GOLDEN}/${name} recorded)
  file(READ ${WORK}/${name} rewritten)
  if(NOT recorded STREQUAL rewritten)
    message(FATAL_ERROR "${name} was not rewritten to what the compiler gives")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} ${WORK} OUTPUT_VARIABLE second)
if(NOT second STREQUAL "0 files rewritten in ${WORK}\n")
  message(FATAL_ERROR "a second run rewrote files:\n${second}")
endif()
file(REMOVE_RECURSE ${WORK})
