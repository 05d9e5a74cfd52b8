# Compiles, with the include directories the build gives the library of one
# compiler layer, a line that includes a header of that layer (which must
# compile) and, one at a time, a header of each layer above it (each of
# which must fail as not found).
# -DCXX=compiler -DLAYER=name -DABOVE=a|b|... -DINCLUDES=dir|dir|... -DSOURCE_DIR=compiler/ -DWORK=dir
string(REPLACE "|" ";" above "${ABOVE}")
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")

function(first_header layer out)
  file(GLOB headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.h")
  list(SORT headers)
  list(GET headers 0 header)
  set(${out} "${header}" PARENT_SCOPE)
endfunction()

function(compile header result output)
  string(REPLACE "/" "_" probe_name "${LAYER}")
  set(probe "${WORK}/${probe_name}_includes.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(COMMAND "${CXX}" ${flags} "${probe}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} "${status}" PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

first_header(${LAYER} own)
compile("${own}" status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${LAYER} cannot include its own ${own}:\n${out}")
endif()
foreach(layer IN LISTS above)
  first_header(${layer} header)
  compile("${header}" status out)
  if(status EQUAL 0)
    message(FATAL_ERROR "${LAYER} can include ${header} of the layer above it")
  endif()
  if(NOT out MATCHES "${header}")
    message(FATAL_ERROR "${LAYER} including ${header} fails, but not because it is not found:\n${out}")
  endif()
endforeach()
