" kvt23 question sets: :make runs kvt23-check on the set, shows its report
" and jumps to the first line it finds fault with; :cnext goes on to the
" next, and :copen lists them. What it says of the whole file (accepted or
" not, what each mode can deal) stands in the report alone.
if exists("b:did_ftplugin")
  finish
endif
let b:did_ftplugin = 1

setlocal makeprg=kvt23-check\ %
setlocal errorformat=%f:%l:\ %m,%-G%.%#
setlocal commentstring=;\ %s
let b:undo_ftplugin = "setlocal makeprg< errorformat< commentstring<"
