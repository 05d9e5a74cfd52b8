# cmake --install into PREFIX: the programs stripped, KORV.MNE under share/veltrix-tools,
# the manual pages under share/man/man1, the documentation and examples.
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/velco bin/velco084 bin/korv bin/velco-lsp share/veltrix-tools/KORV.MNE
             share/man/man1/velco.1.gz share/man/man1/velco084.1.gz share/man/man1/korv.1.gz
             share/man/man1/velco-lsp.1.gz
             share/doc/veltrix-tools/copyright share/doc/veltrix-tools/changelog.Debian.gz
             share/doc/veltrix-tools/docs/language.md share/doc/veltrix-tools/examples/LAUFLICHT.BAS
             share/doc/veltrix-tools/examples/STATION/PORTS.BAS
             share/vim/vimfiles/syntax/velco.vim share/vim/vimfiles/ftdetect/velco.vim
             share/nvim/site/ftdetect/velco.vim share/nvim/site/lua/velco.lua)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# The VS Code extension as the one package a user installs.
file(GLOB vsix ${PREFIX}/share/veltrix-tools/velco-basic-*.vsix)
if(NOT vsix)
  message(FATAL_ERROR "not installed: share/veltrix-tools/velco-basic-VERSION.vsix")
endif()
foreach(program velco velco084 korv velco-lsp)
  execute_process(COMMAND ${READELF} -S ${PREFIX}/bin/${program} OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${program}")
  endif()
  if(sections MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "${program} is installed with symbols or debug information")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf ${PREFIX})
