" :make with velco. --diagnostics=gnu writes FILE:LINE[:COLUMN]: Fehler: ...
" and FILE:LINE[:COLUMN]: Warnung: ...; lines that belong to no file start
" with velco: Fehler: (or velco084:).
if exists('current_compiler')
  finish
endif
let current_compiler = 'velco'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

CompilerSet makeprg=velco\ --diagnostics=gnu\ %:S
CompilerSet errorformat=
      \%E%f:%l:%c:\ Fehler:\ %m,
      \%W%f:%l:%c:\ Warnung:\ %m,
      \%E%f:%l:\ Fehler:\ %m,
      \%W%f:%l:\ Warnung:\ %m,
      \%Evelco:\ Fehler:\ %m,
      \%Evelco084:\ Fehler:\ %m,
      \%-G%.%#
