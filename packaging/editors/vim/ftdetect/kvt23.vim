" kvt23 question sets: the names the drill's open dialog lists under
" "KVT23*.T* files", in any letter case. Set, not setfiletype: these names
" end in .txt, which Vim's own detection has already taken for text.
autocmd BufNewFile,BufRead [Kk][Vv][Tt]23*.[Tt]* set filetype=kvt23
