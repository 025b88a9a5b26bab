#!/usr/bin/env python3
"""KSyntaxHighlighting's own engine on the shared table of lines
(syntax_cases.py), through kate-syntax-highlighter.

The definition's folder (the one holding org.kde.syntax-highlighting/) goes
first on XDG_DATA_DIRS; the highlighter picks the definition by the file's
name and, with --syntax-trace=format, writes under each line the name of the
format of each stretch of it, at the column where the stretch begins. Then
checks that the names the open dialog lists, and only those, get it.
Usage: kate_syntax.py DATA_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

from syntax_cases import FILES, check_names, compare, lines_of, report, write_case

FORMATS = {
    "Comment": "comment", "Right Mark": "right-mark", "Right Phrase": "right-phrase",
    "Wrong Mark": "wrong-mark", "Wrong Phrase": "wrong-phrase", "Bar": "bar",
    "Explanation": "explanation", "Marker": "marker", "Key": "key", "Coded Text": "coded",
    "Never Shown": "never-shown", "Normal Text": "none",
}

ESCAPE = re.compile(r"\x1b\[[0-9;]*[A-Za-z]")
# A format's name in the trace stands in reverse video.
NAME = "\x1b[7m"


def traced(data_dir, path):
    """For each line of `path`: the (column, format name) of each stretch;
    None when no definition takes the file."""
    env = dict(os.environ, XDG_DATA_DIRS=data_dir + os.pathsep +
               os.environ.get("XDG_DATA_DIRS", "/usr/local/share:/usr/share"),
               QT_QPA_PLATFORM="offscreen")
    run = subprocess.run(["kate-syntax-highlighter", "-f", "ansi", "--syntax-trace=format", path],
                         capture_output=True, text=True, env=env, timeout=60)
    if run.returncode != 0:
        if "Unknown syntax" in run.stderr:
            return None
        raise RuntimeError(f"kate-syntax-highlighter {path}: {run.stderr}")
    out = run.stdout
    lines = []
    current = None
    for row in out.split("\n"):
        if current is None:  # the text of the next line
            current = []
            lines.append(current)
        else:  # names that fit side by side share a row
            parts = row.split(NAME)
            for index in range(1, len(parts)):
                column = len(ESCAPE.sub("", NAME.join(parts[:index])))
                current.append((column, ESCAPE.split(parts[index])[0]))
        if row.endswith("\x1b[0m"):  # the trace of a line ends here
            current = None
    if lines and not lines[-1]:
        lines.pop()  # after the last line's trace
    return lines


def classes(stretches, length):
    found = ["none"] * length
    stretches = sorted(stretches)
    for index, (column, name) in enumerate(stretches):
        end = stretches[index + 1][0] if index + 1 < len(stretches) else length
        for at in range(column, min(end, length)):
            found[at] = FORMATS.get(name, name)
    return found


def main():
    data_dir = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, pieces in FILES.items():
            path = write_case(folder, name, pieces)
            texts = lines_of(pieces)
            stretches = traced(data_dir, path) or []
            found = [classes(line, len(text)) for line, text in zip(stretches, texts)]
            failures += compare("kate", name, pieces, found)

        def takes(name):
            path = os.path.join(folder, name)
            with open(path, "w") as f:
                f.write("rA|a\n")
            return any(format == "Right Mark" for line in traced(data_dir, path) or []
                       for _, format in line)

        failures += check_names("kate", takes)
    return report("kate", failures)

if __name__ == "__main__":
    sys.exit(main())
