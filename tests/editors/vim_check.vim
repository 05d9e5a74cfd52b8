" Headless check of editors/vim: file type detection, syntax groups at given
" places of a sample, and the compiler plugin's makeprg and errorformat read
" back through the quickfix list. Run by ctest as
"   vim -Nu NONE -i NONE -n -es -S vim_check.vim -- SOURCE_DIR WORK_DIR VELCO_DIR
" where VELCO_DIR holds the velco program that :make runs at the end.
" Writes each failure to WORK_DIR/vim_failures.txt and exits with an error
" status when there is one.
" Vim shortens the argument names; the script changes directory later.
let s:source = substitute(fnamemodify(argv(0), ':p'), '/$', '', '')
let s:work = substitute(fnamemodify(argv(1), ':p'), '/$', '', '')
let s:velco_dir = substitute(fnamemodify(argv(2), ':p'), '/$', '', '')
let s:failures = []

function! s:Expect(what, actual, expected) abort
  if a:actual !=# a:expected
    call add(s:failures, a:what . ': ' . string(a:actual) . ' statt ' . string(a:expected))
  endif
endfunction

execute 'set runtimepath^=' . fnameescape(s:source . '/editors/vim')
filetype plugin on
syntax on

" --- file type detection ---
call mkdir(s:work . '/project/lib', 'p')
call mkdir(s:work . '/other', 'p')
call writefile(["' velco: Lauflicht", 'TOG LED'], s:work . '/other/marked.bas')
call writefile(['10 PRINT "HELLO"'], s:work . '/other/plain.bas')
call writefile([], s:work . '/project/.velco')
call writefile(['DEFINE X BYTE'], s:work . '/project/lib/UTILS.BAS')
call writefile(["' HALLO.BAS", 'PRINT "Hallo"'], s:work . '/other/HALLO.BAS')
call writefile(["' OTHER.BAS", '10 PRINT "HELLO"'], s:work . '/other/named.bas')
for [file, expected] in [['other/marked.bas', 1], ['other/plain.bas', 0], ['project/lib/UTILS.BAS', 1],
      \ ['other/HALLO.BAS', 1], ['other/named.bas', 0]]
  execute 'edit ' . fnameescape(s:work . '/' . file)
  call s:Expect('filetype of ' . file, &filetype ==# 'velco', expected)
  bwipeout!
endfor

" --- syntax groups: [line, column, group] in the sample below ---
let s:sample = [
      \ "' velco: Beispiel",
      \ 'DEFINE LED PORT[1] : DIM N AS WORD',
      \ '#START',
      \ 'PRINT "Hallo ''Welt''" '' Gruss',
      \ 'N = $1F + &H1F + &B101 + 12',
      \ 'BAUD R9600 : IF N > 3 THEN GOTO START',
      \ '! LDA #$10',
      \ 'OPEN# FOR WRITE : X = SQR(N) AND TICKS',
      \ 'PRINT "offen',
      \ ]
call writefile(s:sample, s:work . '/sample.bas')
execute 'edit ' . fnameescape(s:work . '/sample.bas')
call s:Expect('filetype of sample.bas', &filetype, 'velco')
for [line, column, group] in [
      \ [1, 1, 'velcoComment'],
      \ [2, 1, 'velcoDefine'], [2, 12, 'velcoType'], [2, 17, 'velcoNumber'], [2, 22, 'velcoDefine'],
      \ [2, 31, 'velcoType'],
      \ [3, 1, 'velcoLabel'], [3, 6, 'velcoLabel'],
      \ [4, 1, 'velcoStatement'], [4, 7, 'velcoString'], [4, 14, 'velcoString'], [4, 23, 'velcoComment'],
      \ [5, 5, 'velcoNumber'], [5, 11, 'velcoNumber'], [5, 18, 'velcoNumber'], [5, 26, 'velcoNumber'],
      \ [6, 1, 'velcoStatement'], [6, 6, 'velcoConstant'], [6, 14, 'velcoConditional'],
      \ [6, 23, 'velcoConditional'], [6, 28, 'velcoJump'],
      \ [7, 1, 'velcoAsmBang'], [7, 3, 'velcoAsmMnemonic'], [7, 7, 'velcoAsmOperand'],
      \ [8, 1, 'velcoStatement'], [8, 7, 'velcoRepeat'], [8, 11, 'velcoStatement'],
      \ [8, 23, 'velcoFunction'], [8, 30, 'velcoOperator'], [8, 34, 'velcoPredefined'],
      \ [9, 12, 'velcoString'],
      \ ]
  call s:Expect('syntax at ' . line . ':' . column . ' (' . strpart(s:sample[line - 1], column - 1, 6) . ')',
        \ synIDattr(synID(line, column, 1), 'name'), group)
endfor

" --- the compiler plugin: makeprg and errorformat through the quickfix list ---
call s:Expect('makeprg', &l:makeprg, 'velco --diagnostics=gnu --column-unit=byte --project %:S')
" :make reads the program's output with the buffer's errorformat; a stand-in
" program prints the lines velco writes.
call writefile([
      \ '',
      \ 'Veltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei',
      \ 'sample.bas:5:5: Fehler: fehlender Operator bei Zuweisung',
      \ 'lib/UTILS.BAS:2: Warnung: Bezeichner ''WAIT'' heisst wie ein reserviertes Wort',
      \ 'velco: Fehler: Datei ''X.BAS'' nicht gefunden.',
      \ 'sample.bas:6:1: Hinweis: Meinten Sie PRINT?',
      \ '1 Fehler gefunden',
      \ ], s:work . '/diagnostics.txt')
execute 'cd ' . fnameescape(s:work)
let &l:makeprg = 'cat diagnostics.txt'
silent make!
let s:list = filter(getqflist(), 'v:val.valid')
call s:Expect('number of quickfix entries', len(s:list), 4)
if len(s:list) == 4
  call s:Expect('entry 1 file', bufname(s:list[0].bufnr), 'sample.bas')
  call s:Expect('entry 1 place', [s:list[0].lnum, s:list[0].col, s:list[0].type], [5, 5, 'E'])
  call s:Expect('entry 1 text', s:list[0].text, 'fehlender Operator bei Zuweisung')
  call s:Expect('entry 2 file', bufname(s:list[1].bufnr), 'lib/UTILS.BAS')
  call s:Expect('entry 2 place', [s:list[1].lnum, s:list[1].col, s:list[1].type], [2, 0, 'W'])
  call s:Expect('entry 3 no file', [s:list[2].bufnr, s:list[2].type], [0, 'E'])
  call s:Expect('entry 3 text', s:list[2].text, 'Datei ''X.BAS'' nicht gefunden.')
  call s:Expect('entry 4 hint', [bufname(s:list[3].bufnr), s:list[3].lnum, s:list[3].col, s:list[3].type,
        \ s:list[3].text], ['sample.bas', 6, 1, 'I', 'Meinten Sie PRINT?'])
endif

" --- the real compiler through the plugin's own makeprg: faults in the main
" file and in a nested INCLUDE file land on their files and lines ---
call mkdir(s:work . '/real/LIB', 'p')
call writefile(["' velco: Hauptprogramm", 'DEFINE X BYTE', 'INCLUDE "LIB/EINS.BAS"', 'X = '],
      \ s:work . '/real/HAUPT.BAS')
call writefile(['INCLUDE "LIB/ZWEI.BAS"'], s:work . '/real/LIB/EINS.BAS')
call writefile(["' zweite Ebene", 'FOR X = 1 BIS 3'], s:work . '/real/LIB/ZWEI.BAS')
let $PATH = s:velco_dir . ':' . $PATH
execute 'cd ' . fnameescape(s:work . '/real')
edit HAUPT.BAS
call s:Expect('makeprg of HAUPT.BAS', &l:makeprg, 'velco --diagnostics=gnu --column-unit=byte --project %:S')
silent make!
let s:real = map(filter(getqflist(), 'v:val.valid'),
      \ '[bufname(v:val.bufnr), v:val.lnum, v:val.type, v:val.text]')
call s:Expect('quickfix list of a real run', s:real, [
      \ ['LIB/ZWEI.BAS', 2, 'E', 'TO erwartet bei FOR'],
      \ ['HAUPT.BAS', 4, 'E', 'fehlender Operator bei Zuweisung'],
      \ ])

" --- a file INCLUDEd by a velco file is one too, whatever its name, and
" :make in it compiles the program that includes it ---
call mkdir(s:work . '/inc/Teile', 'p')
call writefile(["' velco: Haupt", 'INCLUDE "TEILE\PORTS.INC" '' die Ports', 'PRINT 1'], s:work . '/inc/HAUPT.BAS')
call writefile(['DEFINE I BYTE', 'I = ZAHK'], s:work . '/inc/Teile/Ports.inc')
execute 'cd ' . fnameescape(s:work . '/inc')
edit HAUPT.BAS
edit Teile/Ports.inc
call s:Expect('filetype of an INCLUDE file', &filetype, 'velco')
silent make!
let s:included = map(filter(getqflist(), 'v:val.valid'), '[bufname(v:val.bufnr), v:val.lnum, v:val.col, v:val.type]')
call s:Expect(':make in an INCLUDE file', s:included, [['Teile/Ports.inc', 2, 5, 'E'], ['Teile/Ports.inc', 2, 5, 'I']])
call s:Expect('no .dat of the INCLUDE file', filereadable('Teile/Ports.dat'), 0)
bwipeout!

" --- columns on lines with umlauts and a tab, in a UTF-8 file and in a code
" page 437 one (which Vim reads as Latin-1): each entry lands on the word ---
call mkdir(s:work . '/umlaut', 'p')
let s:umlaut_lines = ["' velco: Umlaute", "PRINT \"Gr\u00fc\u00dfe\"\t: BAUD X", "\tPRINT \"\u00e4\u00f6\u00fc\" : I = \u00c4RGER"]
call writefile(s:umlaut_lines, s:work . '/umlaut/UTF.BAS')
call writefile(map(copy(s:umlaut_lines), 'iconv(v:val, "utf-8", "cp437")'), s:work . '/umlaut/CP.BAS')
execute 'cd ' . fnameescape(s:work . '/umlaut')
for s:file in ['UTF.BAS', 'CP.BAS']
  execute 'edit ' . s:file
  silent make!
  let s:landed = map(filter(getqflist(), 'v:val.valid && v:val.type ==# "E"'), '[v:val.lnum, v:val.col]')
  " Where the words are in the buffer as Vim holds it (the code page 437
  " file's umlauts as Latin-1 characters, two bytes each).
  call s:Expect('columns of the errors of ' . s:file, s:landed,
        \ [[2, matchend(getline(2), 'BAUD ') + 1], [3, matchend(getline(3), 'I = ') + 1]])
  " The umlauts before the word put its byte column behind its character column.
  let s:byte = matchend(getline(3), 'I = ') + 1
  call s:Expect('byte and character column of line 3 of ' . s:file, [s:byte, strchars(strpart(getline(3), 0, s:byte - 1)) + 1], [23, 20])
  bwipeout!
endfor

call writefile(s:failures, s:work . '/vim_failures.txt')
if empty(s:failures)
  qall!
endif
cquit!
