" A .bas file is velco's BASIC when its first line is a comment that names
" velco (' velco, or REM-style text such as "' Programm fuer velco") or the
" file itself ("' HALLO.BAS" in HALLO.BAS), when a project file .velco lies in
" its directory or a directory above it, or when a velco file opened before
" INCLUDEs it (whatever its extension).
" Other .bas files (other BASIC dialects) keep the file type Vim gives them.
function! s:DetectVelco() abort
  let l:first = getline(1)
  let l:name = expand('<afile>:t')
  if l:first =~? '^\s*''.*\<velco\>'
        \ || (l:first =~# '^\s*''' && stridx(toupper(l:first), toupper(l:name)) >= 0)
        \ || !empty(findfile('.velco', fnameescape(expand('<afile>:p:h')) . ';'))
    " Vim's own rule for .bas has run already; this one overrides it.
    set filetype=velco
  endif
endfunction

" The files velco files INCLUDE, by full path in lower case (see
" ftplugin/velco.vim), each with the main file that includes it.
if !exists('g:velco_included_files')
  let g:velco_included_files = {}
endif

function! s:DetectIncluded() abort
  if has_key(g:velco_included_files, tolower(expand('<afile>:p')))
    set filetype=velco
  endif
endfunction

autocmd BufNewFile,BufRead *.bas,*.BAS,*.Bas call s:DetectVelco()
autocmd BufNewFile,BufRead * if &filetype !=# 'velco' | call s:DetectIncluded() | endif
