" velco's BASIC: comments start with an apostrophe; :make runs velco.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal comments=:' commentstring='\ %s
compiler velco

let b:undo_ftplugin = 'setlocal comments< commentstring< makeprg< errorformat<'
