" A .bas file is velco's BASIC when its first line is a comment that names
" velco (' velco, or REM-style text such as "' Programm fuer velco"), or when
" a project file .velco lies in its directory or a directory above it.
" Other .bas files (other BASIC dialects) keep the file type Vim gives them.
function! s:DetectVelco() abort
  if getline(1) =~? '^\s*''.*\<velco\>'
        \ || !empty(findfile('.velco', fnameescape(expand('<afile>:p:h')) . ';'))
    " Vim's own rule for .bas has run already; this one overrides it.
    set filetype=velco
  endif
endfunction

autocmd BufNewFile,BufRead *.bas,*.BAS,*.Bas call s:DetectVelco()
