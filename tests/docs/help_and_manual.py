#!/usr/bin/env python3
"""Checks that each tool's manual page and its --help say the same things.

The pages of kvt23-check, kvt23-code and kvt23-exam (when it is built) are
made by help2man from --help and from packaging/man/TOOL.h2m. For each tool: the page's OPTIONS holds exactly
the options of --help, each tagged with the option and its value's name alone;
--help and the page give the exit statuses 0, 1 and 2; every line of the
include file stands in the page (so a paragraph it is placed after still
matches); and the include file restates nothing of --help: it has no section
or subsection of options, exit statuses or findings, names only options that
--help lists (an option that follows a tool's name, that tool's --help), and
names no error, warning or note of --help outside its examples, which
documented_examples.py runs. All the pages found, kvt23(1) too, carry one date.

Usage: help_and_manual.py SOURCE_DIR PAGE_DIR KVT23_CHECK KVT23_CODE [KVT23_EXAM]
"""
import os
import re
import subprocess
import sys

from documented_examples import report, unescape_roff

# Headings that would restate what --help says.
RESTATING = re.compile(r"option|synopsis|exit|status|diagnostic|error|warning|note", re.I)


def roff_text(line):
    return unescape_roff(re.sub(r"\\f[BIRP]|\\[,/]", "", line))


def sections(page):
    """The text of each .SH section, by name."""
    found = {}
    for match in re.finditer(r"^\.SH ([^\n]+)\n(.*?)(?=^\.SH |\Z)", page, re.M | re.S):
        found[match.group(1).strip('"')] = match.group(2)
    return found


def tagged_labels(text):
    """The tag line after each .TP, as plain text."""
    return [roff_text(tag) for tag in re.findall(r"^\.TP\n(.+)$", text, re.M)]


def help_blocks(help_text):
    """The lines under each heading of --help ("Options:", "Exit status:", ...)."""
    blocks = {}
    for match in re.finditer(r"^(\S[^\n]*):\n((?:(?: [^\n]*)?\n)*?)(?=\S|\Z)", help_text, re.M):
        blocks[match.group(1)] = match.group(2)
    return blocks


def tags_of_help(block):
    """The tags of a --help block: what stands at its left edge."""
    return [re.split(r"\s\s", line.strip())[0] for line in block.split("\n")
            if re.match(r"  \S", line)]


def include_sections(text):
    """The sections ([NAME], /pattern/, ...) of a help2man include file, by name."""
    found = {}
    for match in re.finditer(r"^(\[[^]\n]+\]|/.*/)\n(.*?)(?=^\[|^/.*/$|\Z)", text, re.M | re.S):
        found[match.group(1)] = match.group(2)
    return found


def without_examples(text):
    return re.sub(r"^\.nf\n.*?^\.fi\n", "", text, flags=re.M | re.S)


def options_of(blocks):
    return {tag.split()[0] for tag in tags_of_help(blocks.get("Options", ""))}


# An option's tag: the option and the name of its value, if it takes one.
OPTION_TAG = re.compile(r"--?[a-z]*( [A-Z]+)?")


# A tool's name followed by its options.
TOOL_RUN = re.compile(r"\b(kvt23-check|kvt23-code|kvt23-exam)((?: --?[a-z]+)+)")


def main():
    source, pages = sys.argv[1:3]
    programs = dict(zip(("kvt23-check", "kvt23-code", "kvt23-exam"), sys.argv[3:6]))
    helps = {name: subprocess.run([program, "--help"], capture_output=True, text=True,
                                  check=True).stdout
             for name, program in programs.items()}
    options = {name: options_of(help_blocks(text)) for name, text in helps.items()}
    failures = []
    for name, help_text in helps.items():
        with open(os.path.join(pages, name + ".1"), encoding="utf-8") as f:
            page_text = f.read()
        page = sections(page_text)
        include_path = os.path.join(source, "packaging", "man", name + ".h2m")
        with open(include_path, encoding="utf-8") as f:
            include = include_sections(f.read())
        blocks = help_blocks(help_text)

        in_help = set(tags_of_help(blocks.get("Options", "")))
        in_page = set(tagged_labels(page.get("OPTIONS", "")))
        if not in_help or in_help != in_page:
            failures.append(f"{name}: options only in --help: {sorted(in_help - in_page)}; "
                            f"only in the manual page's OPTIONS: {sorted(in_page - in_help)}")
        for tag in sorted(in_page):
            if not OPTION_TAG.fullmatch(tag):
                failures.append(f"{name}: the manual page's OPTIONS has the tag \"{tag}\"")

        statuses = tags_of_help(blocks.get("Exit status", ""))
        if statuses != ["0", "1", "2"]:
            failures.append(f"{name}: --help gives the exit statuses {statuses}")
        status_part = re.search(r'^\.SS "Exit status:"\n(.*?)(?=^\.S[HS] |\Z)',
                                page.get("DESCRIPTION", ""), re.M | re.S)
        page_statuses = tagged_labels(status_part.group(1)) if status_part else []
        if page_statuses != ["0", "1", "2"]:
            failures.append(f"{name}: the manual page gives the exit statuses {page_statuses}")

        page_lines = set(page_text.split("\n"))
        findings = [part for heading in ("Errors", "Warnings", "Notes")
                    for tag in tags_of_help(blocks.get(heading, ""))
                    for part in tag.split(", ")]
        for heading, text in include.items():
            where = f"{name}.h2m {heading}"
            if RESTATING.search(heading):
                failures.append(f"{where}: a section of its own for what --help says")
            for line in text.rstrip("\n").split("\n"):
                if line and line not in page_lines:
                    failures.append(f"{where}: not in the manual page: {line}")
            prose = without_examples(text)
            for sub in re.findall(r"^\.S[HS] (.+)$", prose, re.M):
                if RESTATING.search(sub):
                    failures.append(f"{where}: a heading of its own for what --help says: {sub}")
            # An option is the page's tool's, unless it follows the other tool's name.
            plain = roff_text(prose)
            named = [(tool, option) for tool, run in TOOL_RUN.findall(plain)
                     for option in run.split() if tool in options]
            rest = TOOL_RUN.sub("", plain)
            named += [(name, option) for option in re.findall(r"(?<![\w-])(--?[a-z]+)\b", rest)]
            for tool, option in named:
                if option not in options[tool]:
                    failures.append(f"{where}: names {option}, which {tool} --help does not list")
            for finding in findings:
                if finding in plain:
                    failures.append(f"{where}: restates the finding \"{finding}\"")
    # Every page of the release carries the same date (the drill's own page, where the
    # drill is built, is written by hand and dated by the build like the others).
    dates = {}
    for page_name in ("kvt23-check.1", "kvt23-code.1", "kvt23.1"):
        path = os.path.join(pages, page_name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                heading = re.search(r'^\.TH \S+ "?1"? "([^"]*)"', f.read(), re.M)
            dates[page_name] = heading.group(1) if heading else None
    if len(set(dates.values())) != 1 or None in dates.values():
        failures.append(f"the manual pages are dated differently: {dates}")
    return report(failures, f"{len(failures)} disagreements between --help and the manual pages")


if __name__ == "__main__":
    sys.exit(main())
