#!/usr/bin/env python3
"""Runs every example of the authoring tools in the user documents.

Takes the example commands, and the output they quote, from the README's code
blocks, the help file's <pre> blocks and the .nf blocks of the manual pages'
include files (--help quotes no example); runs
each document's commands in order in a scratch folder of its own, which holds
the question files the examples name; and compares the exit status and the
quoted lines with what the built tools do. In a transcript ("$ command" and
the lines it prints) the quoted lines must be the whole output (a command
with no line after it quotes none, and only its status counts); a line "..."
stands for any number of lines, and a line ending in "..." for any ending.
The status expected is 1 where the quoted output holds an error, else 0.

It then tries statements of the documents that are not examples, each against
what the built programs do, and holds every copy of the statement to it: the
rule for Debug IDs in a coded file, the errors of kvt23-check on a machine short
of memory, and how kvt23 ends without a display (when KVT23 is given).

Usage: documented_examples.py SOURCE_DIR KVT23_CHECK KVT23_CODE [KVT23_EXAM KVT23]
"""
import html
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile

TOOLS = ("kvt23-check", "kvt23-code", "kvt23-exam")

# The question files the examples name. Each is written so that the tools
# print what the documents quote about it.
FIXTURES = {
    # 2 right and 3 wrong lines: ClickWrong cannot deal; line 4 has no
    # explanation, line 7 an upper-case mark.
    "KVT23-myset.txt": "; My set\n"
                 "rThe cat sat on the mat.|Nothing wrong here.\n"
                 "wThe cat sat on a mats.|One mat: on a mat.\n"
                 "wThe dogs barks.\n"
                 "rThe dogs bark.|Nothing wrong here: plural subject, plural verb.\n"
                 "wShe go home at six.|She goes home.\n"
                 "RParked for now.\n",
    # Three right lines, then three wrong, a right and a wrong: dealt unevenly
    # in both modes.
    "KVT23-unit3.txt": "; Unit 3\n"
                       "rIt's raining.|Nothing wrong here: it is raining.\n"
                       "rIts roof leaks.|Nothing wrong here: the possessive.\n"
                       "rWho's there?|Nothing wrong here: who is there.\n"
                       "wWhose there?|Who is: who's.\n"
                       "wThere coming.|They are: they're.\n"
                       "wYour late.|You are: you're.\n"
                       "rThey're here.|Nothing wrong here: they are here.\n"
                       "wIt's roof leaks.|The possessive is its.\n",
    "KVT23-unit4.txt": "; Unit 4\n"
                       "rI have lived here since 2010.|Nothing wrong here.\n"
                       "wI live here since 2010.|Use the present perfect: have lived.\n"
                       "rShe has just left.|Nothing wrong here.\n"
                       "wShe has left yesterday.|A finished time takes the past: left.\n"
                       "rWe met last week.|Nothing wrong here.\n"
                       "wWe have met last week.|A finished time takes the past: met.\n",
    # Two comment lines, then right lines on file lines 3 and 4.
    "KVT23-unit5.txt": "; Unit 5\n"
                 "; confused words\n"
                 "rThe rules affect us.|Nothing wrong here: the verb.\n"
                 "rThe rules had an effect.|Nothing wrong here: the noun.\n"
                 "wThe rules effect us.|The verb is affect.\n"
                 "wShe is taller then me.|Comparisons take than.\n"
                 "rShe is taller than me.|Nothing wrong here.\n"
                 "wDon't loose it.|The verb is lose.\n",
}
# Coded copies the examples check, made from their plain files.
CODED_FIXTURES = {"KVT23-unit5c.txt": "KVT23-unit5.txt"}


def unescape_roff(line):
    for escape, text in (("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\e", "\\"),
                         ("\\(bu", "*"), ("\\&", "")):
        line = line.replace(escape, text)
    return line


def report(failures, summary):
    """Prints each failure and the summary; the exit status."""
    for failure in failures:
        print(f"FAIL {failure}")
    print(summary)
    return 1 if failures else 0


def readme_blocks(text):
    return [block.split("\n") for block in re.findall(r"^```[a-z]*\n(.*?)^```", text, re.M | re.S)]


def help_blocks(text):
    return [html.unescape(block).split("\n") for block in re.findall(r"<pre>\n?(.*?)</pre>", text, re.S)]


def man_blocks(text):
    blocks = []
    for block in re.findall(r"^\.nf\n(.*?)^\.fi", text, re.M | re.S):
        blocks.append([unescape_roff(line) for line in block.split("\n") if not line.startswith(".")])
    return blocks


def is_tool_command(line):
    return line.split(" ", 1)[0] in TOOLS


def is_synopsis(line):
    # "kvt23-check [--print] ... FILE...": the form of a command, not an example.
    return bool(re.search(r"\[|\bN?E?W?FILE\b|\bKEY\b|global\|2009", line))


def examples_of(blocks):
    """(command, quoted lines or None) for each tool example in the blocks."""
    examples = []
    for lines in blocks:
        lines = [line.rstrip() for line in lines]
        # Join shell continuation lines.
        joined = []
        for line in lines:
            if joined and joined[-1].endswith("\\"):
                joined[-1] = joined[-1][:-1].rstrip() + " " + line.strip()
            else:
                joined.append(line)
        while joined and joined[-1] == "":
            joined.pop()
        if any(line.startswith("$ ") for line in joined):
            current = None
            for line in joined:
                if line.startswith("$ "):
                    command = line[2:]
                    current = (command, []) if is_tool_command(command) else None
                    if current:
                        examples.append(current)
                elif current is not None:
                    current[1].append(line)
            # A command with no line after it quotes no output.
            examples[:] = [(c, q if q else None) for c, q in examples]
        else:
            for line in joined:
                command = re.sub(r"\s+#.*$", "", line)
                if is_tool_command(command) and not is_synopsis(command):
                    examples.append((command, None))
    return examples


def pattern_of(quoted):
    parts = []
    for line in quoted:
        if line.strip() == "...":
            parts.append(r"(?:[^\n]*\n)*?")
        elif line.endswith("..."):
            parts.append(re.escape(line[:-3]) + r"[^\n]*\n")
        else:
            parts.append(re.escape(line) + r"\n")
    return "".join(parts)


def prepare(folder, source, tools, commands):
    bin_dir = os.path.join(folder, ".bin")
    os.mkdir(bin_dir)
    for name, path in tools.items():
        os.symlink(os.path.abspath(path), os.path.join(bin_dir, name))
    shutil.copytree(os.path.join(source, "data"), os.path.join(folder, "data"))
    # Files the examples write must not stand there beforehand.
    written = set()
    for command, _ in commands:
        written.update(re.findall(r"(?:--reorder|-o)\s+(\S+)", command))
    named = set(re.findall(r"[\w.-]+\.(?:txt|TXT)", " ".join(c for c, _ in commands)))
    for name in sorted(named - written):
        if name in FIXTURES:
            with open(os.path.join(folder, name), "w") as f:
                f.write(FIXTURES[name])
    for name, plain in CODED_FIXTURES.items():
        if name in named - written:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(subprocess.run([tools["kvt23-code"], "--scheme", "2009-08", "--key", "key",
                                        os.path.join(folder, plain)], check=True,
                                       capture_output=True).stdout)
    return bin_dir


def plain_words(document, text):
    """The running text of a document, its markup and comment signs taken out
    and every run of blanks made one blank, for looking up a statement."""
    if document.endswith(".TXT"):
        text = re.sub(r"^;", "", text, flags=re.M)
    elif document.endswith(".html"):
        text = html.unescape(re.sub(r"<[^>]*>", "", text))
    elif re.search(r"\.(?:1\.in|h2m)$", document):
        text = "\n".join(unescape_roff(line) for line in text.split("\n")
                         if not line.startswith(".") or line.startswith((".B ", ".I ")))
        text = re.sub(r"^\.[BI] ", "", text, flags=re.M)
    return " ".join(text.split())


def stated_in_every_copy(source, statement, copies, failures):
    """Each copy (document, or ("--help", its text)) states `statement` in its own words."""
    for document, words in copies:
        if document == "--help":
            text = " ".join(words.split())
        else:
            with open(os.path.join(source, document), encoding="utf-8") as f:
                text = plain_words(document, f.read())
        if " ".join(words.split()) not in text:
            failures.append(f"{document}: does not state {statement} as '{words}'")


def debug_ids_in_coded_files(source, tools, failures):
    """A coded file's marker and key lines are not among its Debug IDs: the phrase
    with ID n is line n+1 of what --print writes, for the plain set and its coded
    copy alike."""
    with tempfile.TemporaryDirectory() as folder:
        plain = os.path.join(folder, "KVT23-plain.txt")
        with open(plain, "w") as f:
            f.write(FIXTURES["KVT23-unit5.txt"])
        coded = subprocess.run([tools["kvt23-code"], "--scheme", "2009-08", "--key", "key", plain],
                               check=True, capture_output=True).stdout
        if b";File code scheme 2009-08\nkey\n" not in coded:
            failures.append("kvt23-code wrote no marker and key line")
        with open(os.path.join(folder, "KVT23-coded.txt"), "wb") as f:
            f.write(coded)
        printed = [subprocess.run([tools["kvt23-check"], "--print", os.path.join(folder, name)],
                                  capture_output=True, text=True).stdout
                   for name in ("KVT23-plain.txt", "KVT23-coded.txt")]
        if printed[0] != printed[1] or not printed[0].startswith("rThe rules affect us."):
            failures.append("the Debug IDs of a coded file are not those of its plain set:\n"
                            + "\n---\n".join(printed))
    stated_in_every_copy(source, "that a coded file's marker and key lines are no Debug IDs", [
        ("data/Kvt23Q1d.TXT", "lines never shown count; in a coded file, its marker and key "
                              "lines do not"),
        ("README.md", "(and, in a coded file, the marker and key lines) are taken out"),
        ("help/KVT23.html", "taken out (and, in a coded file, the marker and key lines)"),
        ("packaging/man/kvt23.1.in", "(and, in a coded file, the marker and key lines) are "
                                     "left out"),
    ], failures)


def sanitized(program):
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def errors_short_of_memory(source, tools, failures):
    """Under tighter and tighter memory limits kvt23-check reports a file too
    large for the memory left with one of the two errors its --help quotes."""
    check = tools["kvt23-check"]
    help_text = subprocess.run([check, "--help"], capture_output=True, text=True).stdout
    capacity = '"cannot be read: Text exceeds memo capacity"'
    checking = '"cannot be checked: out of memory"'
    stated_in_every_copy(source, "the errors short of memory",
                         [("--help", capacity), ("--help", checking)], failures)
    if sanitized(check):
        return  # the sanitizers reserve far more address space than any limit here
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "KVT23-large.txt")
        with open(path, "w") as f:
            f.write("rA right phrase.|Nothing wrong here.\nwA wrong phrase.|Wrong.\n" * 600000)
        seen = set()
        for megabytes in (20, 30, 40, 60, 80, 120):
            limit = megabytes << 20

            def limited(limit=limit):
                resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

            run = subprocess.run([check, "--quiet", path], capture_output=True, text=True,
                                 preexec_fn=limited, timeout=60)
            errors = [line for line in (run.stdout + run.stderr).splitlines() if ": error: " in line]
            for error in errors:
                said = '"' + error.split(": error: ", 1)[1] + '"'
                if said not in (capacity, checking):
                    failures.append(f"under {megabytes} MB kvt23-check says {said}, which "
                                    "--help does not give for a machine short of memory")
                seen.add(said)
            if run.returncode not in (0, 2) or (run.returncode == 2) != bool(errors):
                failures.append(f"under {megabytes} MB kvt23-check ended with status "
                                f"{run.returncode}:\n{run.stdout}{run.stderr}")
        if capacity not in seen:
            failures.append(f"no memory limit brought {capacity}")


def without_a_display(source, drill, failures):
    """kvt23 without a display: Qt's message, then the abort signal (134 in a shell)."""
    stated_in_every_copy(source, "how kvt23 ends without a display", [
        ("README.md", "Qt says on standard error that no Qt platform plugin could be initialized "
                      "and ends the program with the abort signal (status 134 in a shell)"),
        ("packaging/man/kvt23.1.in", "Qt says on standard error that no Qt platform plugin "
                                     "could be initialized and ends the program with the abort "
                                     "signal (status 134 in a shell)"),
    ], failures)
    if not drill:
        return
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    with tempfile.TemporaryDirectory() as folder:
        env["XDG_RUNTIME_DIR"] = folder
        run = subprocess.run(["bash", "-c", '"$0" QFD; echo "status $?"', drill], cwd=folder,
                             env=env, capture_output=True, text=True, timeout=60)
    if (not run.stdout.endswith("status 134\n") or
            "no Qt platform plugin could be initialized" not in run.stderr):
        failures.append(f"kvt23 without a display:\n{run.stdout}{run.stderr}")


def main():
    source = sys.argv[1]
    # kvt23-exam and kvt23 are built with the window only; without them, the exam's
    # examples and the statement about the drill are not tried.
    tools = dict(zip(TOOLS, sys.argv[2:5]))
    drill = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else ""
    documents = [
        ("README.md", readme_blocks),
        ("help/KVT23.html", help_blocks),
    ] + [(f"packaging/man/{tool}.h2m", man_blocks) for tool in tools]
    failures = []
    total = 0
    for document, blocks_of in documents:
        with open(os.path.join(source, document), encoding="utf-8") as f:
            commands = [(command, quoted) for command, quoted in examples_of(blocks_of(f.read()))
                        if command.split(" ", 1)[0] in tools]
        if not commands:
            failures.append(f"{document}: no example of {' or '.join(TOOLS)} found")
            continue
        with tempfile.TemporaryDirectory() as folder:
            bin_dir = prepare(folder, source, tools, commands)
            env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
            for command, quoted in commands:
                total += 1
                run = subprocess.run(["bash", "-c", command + " 2>&1"], cwd=folder, env=env,
                                     capture_output=True, text=True, errors="replace",
                                     timeout=60)
                expected = 1 if quoted and any(": error:" in line for line in quoted) else 0
                where = f"{document}: {command}"
                if run.returncode != expected:
                    failures.append(f"{where}\n  exit status {run.returncode}, the document "
                                    f"implies {expected}\n{run.stdout}")
                if quoted is not None and not re.fullmatch(pattern_of(quoted), run.stdout):
                    failures.append(f"{where}\n  the document quotes:\n" + "\n".join(quoted) +
                                    f"\n  the tool prints:\n{run.stdout}")
    examples_failed = len(failures)
    debug_ids_in_coded_files(source, tools, failures)
    errors_short_of_memory(source, tools, failures)
    without_a_display(source, drill, failures)
    return report(failures, f"{total} documented examples run, {examples_failed} failures; "
                            f"3 statements tried in every copy, {len(failures) - examples_failed} "
                            "failures")


if __name__ == "__main__":
    sys.exit(main())
