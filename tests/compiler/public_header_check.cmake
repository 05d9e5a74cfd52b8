# The programs that run the compiler in their own process (the language
# server, the compile benchmark, the fuzz targets of whole runs) include
# the compiler by its public header alone, driver/velco.h: an include of
# another compiler header fails this check with the file and the line.
# The build cannot refuse it: the public header needs the layers' include
# directories, and with them every header of the compiler is found.
# -DSOURCE_DIR=project root -DLAYERS=a|b|...
string(REPLACE "|" ";" layers "${LAYERS}")
list(JOIN layers "|" alternatives)
file(GLOB callers "${SOURCE_DIR}/lsp/*.h" "${SOURCE_DIR}/lsp/*.cpp" "${SOURCE_DIR}/bench/velco/*.cpp"
     "${SOURCE_DIR}/fuzz/velco_*_fuzzer.cpp")
if(NOT callers)
  message(FATAL_ERROR "no in-process caller found under ${SOURCE_DIR}")
endif()
set(faults "")
foreach(file IN LISTS callers)
  file(STRINGS "${file}" lines REGEX "^#include \"(${alternatives})/")
  foreach(line IN LISTS lines)
    if(NOT line STREQUAL "#include \"driver/velco.h\"")
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(APPEND faults "  ${name}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "in-process callers include the compiler only by \"driver/velco.h\":\n${faults}")
endif()
