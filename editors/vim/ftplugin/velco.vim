" velco's BASIC: comments start with an apostrophe; :make runs velco on the
" program the file belongs to.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal comments=:' commentstring='\ %s
compiler velco

" The files this one INCLUDEs are velco files too: noted with the main file
" they belong to, so that the detection gives them the file type and :make
" in them compiles that program. Names are found as velco finds them: beside
" the main file, or from the current directory.
function! s:NoteIncludes() abort
  let l:main = get(g:velco_included_files, tolower(expand('%:p')), expand('%:p'))
  let l:folder = fnamemodify(l:main, ':h')
  for l:line in getline(1, '$')
    let l:name = matchstr(substitute(l:line, '^\%([^"'']\|"[^"]*"\)*\zs''.*', '', ''),
          \ '\c\<INCLUDE\s*"\zs[^"]\+\ze"')
    if empty(l:name)
      continue
    endif
    let l:name = substitute(l:name, '\\', '/', 'g')
    for l:candidate in [l:folder . '/' . l:name, fnamemodify(l:name, ':p')]
      let l:found = s:FindIgnoringCase(l:candidate)
      if !empty(l:found)
        let g:velco_included_files[tolower(fnamemodify(l:found, ':p'))] = l:main
        break
      endif
    endfor
  endfor
endfunction

" The existing file whose path matches regardless of case (each folder and
" the name, as velco finds files), or ''.
function! s:FindIgnoringCase(path) abort
  if filereadable(a:path)
    return a:path
  endif
  let l:path = simplify(fnamemodify(a:path, ':p'))
  let l:found = ''
  for l:part in split(l:path, '/')
    let l:next = l:found . '/' . l:part
    if l:part ==# '.' || l:part ==# '..' || isdirectory(l:next) || filereadable(l:next)
      let l:found = l:next
      continue
    endif
    let l:matches = filter(glob(l:found . '/*', 1, 1), 'tolower(fnamemodify(v:val, ":t")) ==# tolower(l:part)')
    if empty(l:matches)
      return ''
    endif
    let l:found = l:matches[0]
  endfor
  return filereadable(l:found) ? l:found : ''
endfunction

if !exists('g:velco_included_files')
  let g:velco_included_files = {}
endif
call s:NoteIncludes()
" An INCLUDE file compiles as part of the program that includes it.
if has_key(g:velco_included_files, tolower(expand('%:p')))
  let &l:makeprg = 'velco --diagnostics=gnu --column-unit=byte '
        \ . shellescape(g:velco_included_files[tolower(expand('%:p'))])
endif

let b:undo_ftplugin = 'setlocal comments< commentstring< makeprg< errorformat<'
