" Vim syntax file for kvt23 question sets, after the rules the drill loads
" them by:
" - a comment line's first character above code 32 is ';'; a blank line has
"   none (both are dropped on loading);
" - a phrase line begins with the mark 'r' (right) or 'w' (wrong), nothing
"   before it; the phrase runs to the first '|', the explanation after it;
" - every other line is never shown (an upper-case mark, a blank before the
"   mark, any other first character);
" - the first line that begins with a coding marker makes the file coded: the
"   line after it is the key line, and every later line is coded text.
" ftplugin/kvt23.vim beside it runs the checker with :make.
if exists("b:current_syntax")
  finish
endif

" Later items win where two begin at the same place: the never-shown line
" comes first, as what is left when no other kind of line matches.
syntax match kvt23NeverShown /^.\+$/
syntax match kvt23Blank /^[\x01-\x20]\+$/
syntax match kvt23Comment /^[\x01-\x20]*;.*$/

syntax match kvt23RightLine /^r.*$/ contains=kvt23RightMark
syntax match kvt23RightMark /^r/ contained nextgroup=kvt23RightPhrase,kvt23Bar
syntax match kvt23RightPhrase /[^|]\+/ contained nextgroup=kvt23Bar
syntax match kvt23WrongLine /^w.*$/ contains=kvt23WrongMark
syntax match kvt23WrongMark /^w/ contained nextgroup=kvt23WrongPhrase,kvt23Bar
syntax match kvt23WrongPhrase /[^|]\+/ contained nextgroup=kvt23Bar
syntax match kvt23Bar /|/ contained nextgroup=kvt23Explanation
syntax match kvt23Explanation /.\+/ contained

" The marker line, the key line after it, and the coded rest of the file,
" where a second marker is coded text like any other line.
syntax match kvt23Marker /^;\%(Global coded file\|File code scheme 2009-08\).*$/
      \ nextgroup=kvt23Key skipnl
syntax match kvt23Key /.*$/ contained nextgroup=kvt23Coded skipnl
syntax region kvt23Coded start=/^/ end=/\%$/ contained

" A marker may stand far above the line shown.
syntax sync fromstart

highlight default link kvt23NeverShown Error
highlight default link kvt23Comment Comment
highlight default link kvt23RightMark Statement
highlight default link kvt23RightPhrase Constant
highlight default link kvt23WrongMark Statement
highlight default link kvt23WrongPhrase Identifier
highlight default link kvt23Bar Delimiter
highlight default link kvt23Explanation String
highlight default link kvt23Marker PreProc
highlight default link kvt23Key Special
highlight default link kvt23Coded Comment

let b:current_syntax = "kvt23"
