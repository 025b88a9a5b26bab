#!/usr/bin/python3
"""GtkSourceView's own engine, version 4 or 5, on the shared table of lines
(syntax_cases.py), through its Python binding (the system's python3-gi).

The definition's folder goes first on the language manager's search path;
the manager guesses the language from each file's name, a buffer
highlights the file, and the context classes (kvt23-...) at each character
say what the engine took it for. Then checks that the names the open dialog
lists, and only those, are taken for kvt23 sets.
Usage: gtksourceview_syntax.py 4|5 LANGUAGE_SPECS_DIR
"""
import os
import sys

import gi

VERSION = sys.argv[1]
gi.require_version("GtkSource", VERSION)
from gi.repository import GtkSource  # noqa: E402

from syntax_cases import FILES, check_names, compare, lines_of, report  # noqa: E402

PREFIX = "kvt23-"


def classes_by_line(language, text):
    buffer = GtkSource.Buffer(language=language)
    buffer.set_text(text)
    buffer.ensure_highlight(buffer.get_start_iter(), buffer.get_end_iter())
    lines = [[]]
    at = buffer.get_start_iter()
    while not at.is_end():
        if at.get_char() == "\n":
            lines.append([])
        else:
            ours = [c[len(PREFIX):] for c in buffer.get_context_classes_at_iter(at)
                    if c.startswith(PREFIX)]
            lines[-1].append(ours[0] if len(ours) == 1 else "+".join(ours) or "none")
        at.forward_char()
    return lines[:-1] if lines and not lines[-1] else lines


def main():
    GtkSource.init()
    manager = GtkSource.LanguageManager()
    manager.set_search_path([os.path.abspath(sys.argv[2])] + list(manager.get_search_path()))
    failures = []
    for name, pieces in FILES.items():
        file_name = f"KVT23-{name}.txt"
        language = manager.guess_language(file_name, None)
        if language is None or language.get_id() != "kvt23":
            failures.append(f"gtksourceview{VERSION}: {file_name} is not taken for a kvt23 set")
            continue
        found = classes_by_line(language, "\n".join(lines_of(pieces)) + "\n")
        failures += compare(f"gtksourceview{VERSION}", name, pieces, found)
    def takes(name):
        language = manager.guess_language(name, None)
        return language is not None and language.get_id() == "kvt23"

    failures += check_names(f"gtksourceview{VERSION}", takes)
    return report(f"gtksourceview{VERSION}", failures)

if __name__ == "__main__":
    sys.exit(main())
