#!/usr/bin/env python3
"""Peak memory and time of the authoring tools on files that are hard on memory.

Writes, into a scratch folder, files of bare CR bytes (one empty line per
byte) of 64 and 256 MiB, a 256 MiB file of 16-byte lines and an 80 MiB file
of 5-byte lines (16.7 million lines), and runs on each, under
/usr/bin/time -v: kvt23-check, kvt23-check --odds, kvt23-check --reorder
(whose copy is removed after each run) and kvt23-code in both
schemes. For each run it prints the peak resident memory, the time, the exit
status and the first line of what the tool wrote (the errors of a quiet
check, or the first row of a table or coded copy, which are counted and
thrown away as they come). Every run must stay within the checker's budget,
2.25 times the largest file a load takes; a run beyond it is marked.
Usage: check_peak_memory.py KVT23_CHECK [KVT23_CODE]
"""
import os
import re
import subprocess
import sys
import tempfile

MIB = 1024 * 1024
CAPACITY = 256 * MIB
BUDGET = CAPACITY * 9 // 4


def write_crs(path, size):
    with open(path, "wb") as f:
        block = b"\r" * MIB
        for _ in range(size // MIB):
            f.write(block)


def write_lines(path, size, width):
    # Right and wrong lines in turn, each `width` - 1 bytes and an LF.
    with open(path, "wb") as f:
        lines = size // width
        for start in range(0, lines, 65536):
            f.write(b"".join(b"%c%0*d\n" % (b"rw"[i % 2], width - 2, i % 10 ** (width - 2))
                             for i in range(start, min(start + 65536, lines))))


def measure(command):
    """Peak KiB, wall time, exit status, the first output line and the lines written."""
    with tempfile.TemporaryFile() as stderr:
        run = subprocess.Popen(["/usr/bin/time", "-v"] + command,
                               stdout=subprocess.PIPE, stderr=stderr)
        first = None
        lines = 0
        pending = b""
        for chunk in iter(lambda: run.stdout.read(MIB), b""):
            lines += chunk.count(b"\n")
            if first is None:
                pending += chunk
                if b"\n" in pending:
                    first = pending.split(b"\n", 1)[0]
        status = run.wait()
        stderr.seek(0)
        err = stderr.read().decode(errors="replace")
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", err).group(1))
    elapsed = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", err).group(1)
    if first is None:
        first = pending
    if not first:
        # A tool that wrote nothing to standard output said why on standard error.
        told = [line for line in err.splitlines()
                if line and not line.startswith(("\t", "Command being timed"))]
        first = told[0].encode() if told else b"(nothing written)"
    return peak, elapsed, status, first.decode(errors="replace"), lines


def main():
    check = sys.argv[1]
    code = sys.argv[2] if len(sys.argv) > 2 else None
    files = [("crs_64_mib", lambda p: write_crs(p, 64 * MIB)),
             ("crs_256_mib", lambda p: write_crs(p, 256 * MIB)),
             ("lines_16_bytes_256_mib", lambda p: write_lines(p, 256 * MIB, 16)),
             ("lines_5_bytes_80_mib", lambda p: write_lines(p, 80 * MIB, 5))]
    copy = os.path.join(tempfile.gettempdir(), "kvt23-reordered-copy")
    modes = [("check", lambda p: [check, "--quiet", p]),
             ("check --odds", lambda p: [check, "--quiet", "--odds", p]),
             ("check --reorder", lambda p: [check, "--quiet", "--reorder", copy, p])]
    if code:
        modes += [("code global", lambda p: [code, "--scheme", "global", "--key", "k", p]),
                  ("code 2009-08", lambda p: [code, "--scheme", "2009-08", "--key", "k", p])]
    print(f"budget: {BUDGET / 1e6:.0f} MB (2.25 x {CAPACITY // MIB} MiB)")
    print(f"{'file':24} {'mode':14} {'peak MB':>8} {'time':>8} {'exit':>4} {'lines out':>10}  "
          "first line")
    with tempfile.TemporaryDirectory() as folder:
        for name, write in files:
            path = os.path.join(folder, name)
            write(path)
            for mode, command in modes:
                peak, elapsed, status, first, lines = measure(command(path))
                if os.path.exists(copy):
                    os.remove(copy)
                over = "  OVER BUDGET" if peak * 1024 > BUDGET else ""
                print(f"{name:24} {mode:14} {peak * 1024 / 1e6:8.0f} {elapsed:>8} {status:>4} "
                      f"{lines:>10}  {first.replace(path, name)[:90]}{over}", flush=True)
            os.remove(path)


if __name__ == "__main__":
    main()
