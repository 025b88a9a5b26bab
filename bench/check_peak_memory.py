#!/usr/bin/env python3
"""Peak memory and time of kvt23-check on files that are hard on memory.

Writes, into a scratch folder, files of bare CR bytes (one empty line per
byte) of 64 and 256 MiB and a 256 MiB file of 16-byte lines, runs
kvt23-check on each under /usr/bin/time -v, as a plain check, with --odds
and with --reorder (which writes a copy and checks it), and prints its peak
resident memory, its time and the first line of its report. Every mode must
stay within the checker's budget of 2.25 times the 256 MiB capacity (604 MB).
Usage: check_peak_memory.py KVT23_CHECK
"""
import os
import re
import subprocess
import sys
import tempfile

MIB = 1024 * 1024


def write_crs(path, size):
    with open(path, "wb") as f:
        block = b"\r" * MIB
        for _ in range(size // MIB):
            f.write(block)


def write_sixteen_byte_lines(path, size):
    # Right and wrong lines in turn, each 15 bytes and an LF.
    with open(path, "wb") as f:
        lines = size // 16
        for start in range(0, lines, 65536):
            f.write(b"".join(b"%c%014d\n" % (b"rw"[i % 2], i)
                             for i in range(start, min(start + 65536, lines))))


def measure(program, path, options):
    # The --odds table (a row per line) is thrown away, not held here.
    table = "--odds" in options
    run = subprocess.run(["/usr/bin/time", "-v", program, "--quiet", *options, path],
                         stdout=subprocess.DEVNULL if table else subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    elapsed = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)",
                        run.stderr).group(1)
    first = "(table not kept)" if table else (run.stdout.splitlines() or ["(no errors)"])[0]
    return peak, elapsed, run.returncode, first


def main():
    program = sys.argv[1]
    files = [("crs_64_mib", write_crs, 64 * MIB),
             ("crs_256_mib", write_crs, 256 * MIB),
             ("lines_16_bytes_200_mb", write_sixteen_byte_lines, 200 * 1000 * 1000),
             ("lines_16_bytes_256_mib", write_sixteen_byte_lines, 256 * MIB)]
    print(f"{'file':24} {'mode':8} {'peak MB':>8} {'time':>8} {'exit':>4}  report")
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "copy")
        modes = [("check", []), ("odds", ["--odds"]), ("reorder", ["--reorder", copy])]
        for name, write, size in files:
            path = os.path.join(folder, name)
            write(path, size)
            for mode, options in modes:
                peak, elapsed, status, first = measure(program, path, options)
                if os.path.exists(copy):
                    os.remove(copy)
                print(f"{name:24} {mode:8} {peak * 1024 / 1e6:8.0f} {elapsed:>8} {status:>4}  "
                      f"{first.replace(path, name).replace(copy, 'copy')}")
            os.remove(path)


if __name__ == "__main__":
    main()
