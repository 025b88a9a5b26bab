#!/usr/bin/env python3
"""Vim's own syntax engine on the shared table of lines (syntax_cases.py).

Starts vim -N -u NONE -es with the definition's folder first on the runtime
path, lets the file-type detection name each file, and asks
synIDattr(synID(line, col, 1), "name") at every character; then checks that
the names the open dialog lists, and only those, are kvt23 files, and that
:make runs the checker and jumps to the first line it names, :cnext to the next.
Usage: vim_syntax.py VIMFILES_DIR KVT23_CHECK
"""
import os
import subprocess
import sys
import tempfile

from syntax_cases import FILES, check_names, compare, report, write_case

GROUPS = {
    "kvt23Comment": "comment", "kvt23RightMark": "right-mark", "kvt23RightPhrase": "right-phrase",
    "kvt23WrongMark": "wrong-mark", "kvt23WrongPhrase": "wrong-phrase", "kvt23Bar": "bar",
    "kvt23Explanation": "explanation", "kvt23Marker": "marker", "kvt23Key": "key",
    "kvt23Coded": "coded", "kvt23NeverShown": "never-shown", "": "none", "kvt23Blank": "none",
}

# Writes, for the file given as v:argv's last, its filetype, then one line per line of
# the file with the syntax group of each byte, blank-separated ("-" for none).
SCRIPT = r"""
let s:out = [&filetype]
for s:l in range(1, line('$'))
  let s:names = []
  for s:c in range(1, col([s:l, '$']) - 1)
    let s:name = synIDattr(synID(s:l, s:c, 1), 'name')
    call add(s:names, empty(s:name) ? '-' : s:name)
  endfor
  call add(s:out, join(s:names, ' '))
endfor
call writefile(s:out, $KVT23_SYNTAX_OUT)
qall!
"""


def vim_view(vimfiles, path, folder):
    """The filetype vim gives `path`, and the groups of each of its lines."""
    script = os.path.join(folder, "ask.vim")
    with open(script, "w") as f:
        f.write(SCRIPT)
    out = os.path.join(folder, "groups.txt")
    env = dict(os.environ, KVT23_SYNTAX_OUT=out)
    subprocess.run(["vim", "-N", "-u", "NONE", "-i", "NONE", "-es",
                    "--cmd", "set runtimepath^=" + vimfiles.replace(" ", "\\ "),
                    "-c", "filetype on", "-c", "syntax on", "-c", "edit " + path.replace(" ", "\\ "),
                    "-S", script],
                   check=False, env=env, timeout=60, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL)
    with open(out, encoding="utf-8") as f:
        lines = f.read().split("\n")[:-1]
    groups = [[] if not line else [name if name != "-" else "" for name in line.split(" ")]
              for line in lines[1:]]
    return lines[0], groups


# Runs :make on the file (the file-type plugin sets the checker up), then :cnext, and
# writes where the cursor stands after each, then each quickfix entry's line and text.
MAKE_SCRIPT = r"""
silent make
let s:out = [bufname('%') . ':' . line('.')]
cnext
call add(s:out, bufname('%') . ':' . line('.'))
for s:entry in getqflist()
  call add(s:out, s:entry.lnum . ' ' . s:entry.text)
endfor
call writefile(s:out, $KVT23_SYNTAX_OUT)
qall!
"""

# A set with findings on line 4 (a parked line), then on line 2 (never the answer).
MAKE_SET = "; a set with a parked line\nrA|a\nwB|b\nRParked.\nwC|c\nwD|d\nrE|e\n"


def make_jumps(vimfiles, checker, folder):
    """The failures of :make and :cnext on MAKE_SET."""
    path = os.path.join(folder, "KVT23-make.txt")
    with open(path, "w") as f:
        f.write(MAKE_SET)
    script = os.path.join(folder, "make.vim")
    with open(script, "w") as f:
        f.write(MAKE_SCRIPT)
    out = os.path.join(folder, "make.txt")
    env = dict(os.environ, KVT23_SYNTAX_OUT=out,
               PATH=os.path.dirname(os.path.abspath(checker)) + os.pathsep + os.environ["PATH"])
    subprocess.run(["vim", "-N", "-u", "NONE", "-i", "NONE", "-es",
                    "--cmd", "set runtimepath^=" + vimfiles.replace(" ", "\\ "),
                    "-c", "filetype plugin on", "-c", "edit " + path.replace(" ", "\\ "),
                    "-S", script],
                   check=False, env=env, timeout=60, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, cwd=folder)
    with open(out, encoding="utf-8") as f:
        lines = f.read().split("\n")[:-1]
    failures = []
    listed = "\n".join(lines[2:])
    if lines[:2] != [path + ":4", path + ":2"]:
        failures.append(f"vim: :make and :cnext went to {lines[:2]}, not to lines 4 and 2; "
                        "the list:\n" + listed)
    if [line.split(" ", 1)[0] for line in lines[2:]] != ["4", "2"]:
        failures.append("vim: :make lists more than the findings on lines 4 and 2:\n" + listed)
    return failures


def main():
    vimfiles = os.path.abspath(sys.argv[1])
    checker = sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, pieces in FILES.items():
            path = write_case(folder, name, pieces)
            filetype, groups = vim_view(vimfiles, path, folder)
            if filetype != "kvt23":
                failures.append(f"vim: {path} has the filetype {filetype!r}")
            found = [[GROUPS.get(group, group) for group in line] for line in groups]
            failures += compare("vim", name, pieces, found)

        def takes(name):
            path = os.path.join(folder, name)
            with open(path, "w") as f:
                f.write("rA|a\n")
            return vim_view(vimfiles, path, folder)[0] == "kvt23"

        failures += check_names("vim", takes)
        failures += make_jumps(vimfiles, checker, folder)
    return report("vim", failures)


if __name__ == "__main__":
    sys.exit(main())
