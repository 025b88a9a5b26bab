"""The lines every editor's definition is tested on, and the class expected
at each character, shared by the tests of the three engines.

Each file is a list of lines; each line a list of (class, text) pieces whose
texts, joined, are the line. The classes:
  comment, right-mark, right-phrase, wrong-mark, wrong-phrase, bar,
  explanation, marker, key, coded, never-shown,
  and none (a blank line, which loading drops and nothing marks).
"""
import os

FILES = {
    "plain": [
        [("comment", "; Unit 3: its and it's")],
        [("comment", "  ; a comment with blanks before it")],
        [("comment", "\t;\ta comment after a tab")],
        [("comment", " ;Global coded file, but not at the start: a comment")],
        [("comment", ";global coded file, in lower case: a comment")],
        [],
        [("none", "   ")],
        [("right-mark", "r"), ("right-phrase", "Its lid is loose."), ("bar", "|"),
         ("explanation", "Nothing wrong here: the possessive.")],
        [("wrong-mark", "w"), ("wrong-phrase", "It's lid is loose."), ("bar", "|"),
         ("explanation", "The possessive is its.")],
        [("wrong-mark", "w"), ("wrong-phrase", "A wrong phrase without an explanation.")],
        [("right-mark", "r"), ("bar", "|"), ("explanation", "Only an explanation.")],
        [("right-mark", "r"), ("right-phrase", "Two bars "), ("bar", "|"),
         ("explanation", " the second | is the explanation's")],
        [("wrong-mark", "w"), ("wrong-phrase", "A bar at the end."), ("bar", "|")],
        [("right-mark", "r")],
        [("never-shown", "RAn upper-case mark.|Never shown.")],
        [("never-shown", "WAn upper-case mark.")],
        [("never-shown", " rA blank before the mark.")],
        [("never-shown", "xAny other first character.")],
        [("never-shown", "|A bar first.")],
        [("right-mark", "r"), ("right-phrase", "The last line.")],
    ],
    "coded_2009_08_below_plain_lines": [
        [("comment", "; Unit 5, coded")],
        [("right-mark", "r"), ("right-phrase", "A plain line above the marker."), ("bar", "|"),
         ("explanation", "Plain.")],
        [("never-shown", "Rparked")],
        [("marker", ";File code scheme 2009-08 and what follows it")],
        [("key", "Key with ; and |, r and w")],
        [("coded", "}x3^P|r!k")],
        [("coded", "rlooks like a phrase|but is coded")],
        [("coded", "; looks like a comment")],
        [("coded", ";Global coded file")],
        [("coded", "after a second marker")],
        [("coded", "   ")],
        [],
        [("coded", "wlast")],
    ],
    "coded_global_on_the_first_line": [
        [("marker", ";Global coded file")],
        [("key", "; a key that looks like a comment")],
        [("coded", "Wq\\x!%")],
    ],
}

# The file names the open dialog lists under "KVT23*.T* files", and some it does not.
NAMES_RECOGNISED = ["KVT23-unit3.txt", "kvt23-unit3.TXT", "Kvt23Q1d.TXT", "kVt23.t",
                    "KVT23.a.Tab"]
NAMES_NOT_RECOGNISED = ["Unit3.txt", "KVT2-unit3.txt", "KVT23-unit3.csv", "my-KVT23.txt"]


def lines_of(pieces_per_line):
    """The text of each line."""
    return ["".join(text for _, text in pieces) for pieces in pieces_per_line]


def write_case(folder, name, pieces_per_line):
    """Writes the lines of a file of the table into `folder`, under a name the
    open dialog lists; gives its path."""
    path = os.path.join(folder, f"KVT23-{name}.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines_of(pieces_per_line)) + "\n")
    return path


def classes_of(pieces):
    """The class at each character of a line."""
    return [cls for cls, text in pieces for _ in text]


def compare(engine, file_name, pieces_per_line, found_per_line):
    """The differences between the expected classes and what the engine found
    (a list of classes per line), as messages."""
    failures = []
    for number, (pieces, found) in enumerate(zip(pieces_per_line, found_per_line), 1):
        expected = classes_of(pieces)
        if expected != found:
            text = "".join(t for _, t in pieces)
            failures.append(f"{engine}: {file_name} line {number} {text!r}:\n"
                            f"  expected {squeeze(expected)}\n  found    {squeeze(found)}")
    if len(found_per_line) != len(pieces_per_line):
        failures.append(f"{engine}: {file_name}: {len(found_per_line)} lines read back, "
                        f"{len(pieces_per_line)} written")
    return failures


def squeeze(classes):
    """Runs of one class as class*count."""
    runs = []
    for cls in classes:
        if runs and runs[-1][0] == cls:
            runs[-1][1] += 1
        else:
            runs.append([cls, 1])
    return " ".join(f"{cls}*{count}" for cls, count in runs)


def check_names(engine, takes):
    """The failures of `engine` on the names the open dialog lists and some it
    does not: takes(name) says whether the engine takes a file of that name
    for a kvt23 set."""
    failures = []
    for name in NAMES_RECOGNISED + NAMES_NOT_RECOGNISED:
        taken = takes(name)
        if taken != (name in NAMES_RECOGNISED):
            failures.append(f"{engine}: {name} is {'' if taken else 'not '}taken for a kvt23 set")
    return failures


def report(engine, failures):
    """Prints the failures and a summary; the exit status."""
    for failure in failures:
        print("FAIL " + failure)
    print(f"{engine}: {len(FILES)} files and {len(NAMES_RECOGNISED + NAMES_NOT_RECOGNISED)} "
          f"names, {len(failures)} failures")
    return 1 if failures else 0
