#!/usr/bin/env python3
"""Start-up time and peak memory of the drill beside a bare Qt window.

Runs bench_first_paint (drill: QFD on the bundled set, up to the first paint
with a problem on show; bare: a plain window up to its first paint) N times
each, alternating, under one virtual X server, and prints the medians, their
ratio and each one's peak resident memory.
Usage: startup.py BENCH_FIRST_PAINT SOURCE_DIR [RUNS]   (inside xvfb-run)
"""
import os
import statistics
import subprocess
import sys
import time


def run(program, mode, cwd):
    start = time.perf_counter()
    subprocess.run([program, mode], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    program, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    times = {"bare": [], "drill": []}
    rss = {}
    for mode in ("bare", "drill"):
        run(program, mode, source)  # warm the caches
    # The two alternate, so that a busy moment of the machine falls on both alike.
    for _ in range(runs):
        for mode in ("bare", "drill"):
            times[mode].append(run(program, mode, source))
    # RUSAGE_CHILDREN keeps the largest child seen so far: measure each in a fresh child.
    for mode in ("bare", "drill"):
        rss[mode] = subprocess.run(
            [sys.executable, "-c",
             "import resource, subprocess, sys; "
             "subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, "
             "stderr=subprocess.DEVNULL); "
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)",
             program, mode], cwd=source, check=True, capture_output=True, text=True).stdout
        rss[mode] = int(rss[mode])
    bare, drill = statistics.median(times["bare"]), statistics.median(times["drill"])
    print(f"bare window to first paint:    median {bare * 1000:.1f} ms")
    print(f"drill to first problem shown:  median {drill * 1000:.1f} ms")
    print(f"ratio: {drill / bare:.3f}")
    print(f"peak RSS bare {rss['bare'] / 1024:.1f} MB, drill {rss['drill'] / 1024:.1f} MB "
          f"(difference {(rss['drill'] - rss['bare']) / 1024:.1f} MB)")


if __name__ == "__main__":
    main()
