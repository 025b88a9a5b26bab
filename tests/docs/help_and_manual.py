#!/usr/bin/env python3
"""Checks that each tool's --help and its manual page say the same things.

For kvt23-check and kvt23-code: the options the manual page lists are the
options --help lists; both give the exit statuses 0, 1 and 2; and every
error, warning and note the manual page names (its DIAGNOSTICS) is named in
--help with the same words.

Usage: help_and_manual.py SOURCE_DIR KVT23_CHECK KVT23_CODE
"""
import os
import re
import subprocess
import sys

from documented_examples import report, unescape_roff


def roff_text(line):
    line = unescape_roff(re.sub(r"^\.(B|I|BI|BR|IR|RB)\s+", "", line))
    return line.replace('"', "") if line.count('"') == 2 and line.startswith('"') else line


def sections(page):
    """The text of each .SH section, by name."""
    found = {}
    for match in re.finditer(r"^\.SH ([^\n]+)\n(.*?)(?=^\.SH |\Z)", page, re.M | re.S):
        found[match.group(1).strip('"')] = match.group(2)
    return found


def tagged_labels(section):
    """The tag line after each .TP of a section, as plain text."""
    return [roff_text(tag) for tag in re.findall(r"^\.TP\n(.+)$", section, re.M)]


def options_of_help(help_text):
    return set(re.findall(r"^\s+(--?[a-z]+)\b", help_text, re.M))


def options_of_page(options_section):
    return {label.split()[0] for label in tagged_labels(options_section)}


def normal(text):
    return re.sub(r"\s+", " ", text).strip()


def main():
    source, check, code = sys.argv[1:4]
    failures = []
    for name, program in (("kvt23-check", check), ("kvt23-code", code)):
        page_path = os.path.join(source, "packaging", "man", name + ".1.in")
        with open(page_path, encoding="utf-8") as f:
            page = sections(f.read())
        help_text = subprocess.run([program, "--help"], capture_output=True, text=True,
                                   check=True).stdout
        in_help = options_of_help(help_text)
        in_page = options_of_page(page["OPTIONS"])
        if in_help != in_page:
            failures.append(f"{name}: options only in --help: {sorted(in_help - in_page)}; "
                            f"only in the manual page: {sorted(in_page - in_help)}")
        statuses = [label for label in tagged_labels(page["EXIT STATUS"])]
        if statuses != ["0", "1", "2"]:
            failures.append(f"{name}: the manual page gives the exit statuses {statuses}")
        if not re.search(r"Exit status: 0 when .* 1 when .* 2 when", normal(help_text)):
            failures.append(f"{name}: --help does not give the exit statuses 0, 1 and 2")
        for label in tagged_labels(page.get("DIAGNOSTICS", "")):
            # A tag may name two findings: "A, B".
            parts = [label] if normal(label) in normal(help_text) else label.split(", ")
            for part in parts:
                if normal(part) not in normal(help_text):
                    failures.append(f"{name}: the manual page names \"{part}\"; --help does not")
    return report(failures, f"{len(failures)} disagreements between --help and the manual pages")


if __name__ == "__main__":
    sys.exit(main())
