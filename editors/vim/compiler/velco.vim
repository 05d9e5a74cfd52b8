" :make with velco. --diagnostics=gnu writes FILE:LINE[:COLUMN]: Fehler: ...
" and FILE:LINE[:COLUMN]: Warnung: ..., each error followed by its hints
" FILE:LINE:COLUMN: Hinweis: ...; lines that belong to no file start with
" velco: Fehler: (or velco084:). --column-unit=byte gives the columns as
" Vim counts them (bytes), so that a line with umlauts lands on its word.
if exists('current_compiler')
  finish
endif
let current_compiler = 'velco'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

" --project: in a file of a folder with a .velco, the program it names.
CompilerSet makeprg=velco\ --diagnostics=gnu\ --column-unit=byte\ --project\ %:S
CompilerSet errorformat=
      \%E%f:%l:%c:\ Fehler:\ %m,
      \%W%f:%l:%c:\ Warnung:\ %m,
      \%I%f:%l:%c:\ Hinweis:\ %m,
      \%E%f:%l:\ Fehler:\ %m,
      \%W%f:%l:\ Warnung:\ %m,
      \%Evelco:\ Fehler:\ %m,
      \%Evelco084:\ Fehler:\ %m,
      \%-G%.%#
