# Fails when a test of the build has a name that is no use on the command line:
# a raw object dump of its parameter (it changes from build to build), or only
# the number of its case, where a parametrised suite lacks a name generator.
# Usage: cmake -DBUILD_DIR=dir -P test_names_check.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N --test-dir ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "no tests listed in ${BUILD_DIR}")
endif()
set(bad "")
foreach(line IN LISTS tests)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "byte object|GetParam\\(\\)|/[0-9]+$")
    list(APPEND bad "${name}")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " shown)
  message(FATAL_ERROR "test names without a readable case name (give the suite a name generator, and gtest_discover_tests NO_PRETTY_VALUES):\n  ${shown}")
endif()
message(STATUS "${count} test names checked")
