#!/usr/bin/env python3
"""Time to make a 40-problem exam from the largest bundled set, whole process.

Runs kvt23-exam on the bundled set with the most bytes, 40 problems, RUNS
times (each with its own seed, so each deals afresh), and prints the median
and the fastest run, the exam's pages, and beside them the median of
kvt23-exam --version, the floor of starting the process at all.
Usage: exam_timing.py KVT23_EXAM SOURCE_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    exam, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    data = os.path.join(source, "data")
    largest = max((os.path.join(data, name) for name in os.listdir(data)), key=os.path.getsize)
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "exam.pdf")
        command = [exam, "--problems", "40", "-o", out, largest]
        timed(command[:1] + ["--seed", "0"] + command[1:])  # warm the caches
        times = [timed(command[:1] + ["--seed", str(seed)] + command[1:])
                 for seed in range(1, runs + 1)]
        floor = [timed([exam, "--version"]) for _ in range(runs)]
        pages = subprocess.run(["pdfinfo", out], check=True, capture_output=True,
                               text=True).stdout
        pages = next(line.split()[-1] for line in pages.splitlines() if line.startswith("Pages:"))
        size = os.path.getsize(out)
    print(f"set: {os.path.basename(largest)} ({os.path.getsize(largest)} bytes), 40 problems, "
          f"{runs} runs")
    print(f"exam: median {statistics.median(times) * 1000:.1f} ms, fastest "
          f"{min(times) * 1000:.1f} ms; {pages} pages, {size} bytes")
    print(f"kvt23-exam --version: median {statistics.median(floor) * 1000:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
