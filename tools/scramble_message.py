#!/usr/bin/env python3
"""Prints the stored (scrambled) form of message pieces as C++ string literals.

Usage: scramble_message.py KEY < pieces.txt   (one plain piece per line)

The i-th character (from 1) of a piece pairs with key character (i mod m) + 1
and moves forward by that character's place in the ring of the 95 printable
characters; the program's DescrambleText moves it back.
"""
import sys


def scramble(key: str, plain: str) -> str:
    out = []
    for i, ch in enumerate(plain, start=1):
        p, k = ord(ch), ord(key[i % len(key)])
        if not (32 <= p <= 126):
            raise SystemExit(f"not printable: {plain!r}")
        out.append(chr(32 + ((p - 32) + (k - 32)) % 95))
    return "".join(out)


def literal(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main() -> None:
    key = sys.argv[1]
    for line in sys.stdin.read().split("\n"):
        if line == "":
            continue
        if len(line) > 255:
            raise SystemExit(f"piece longer than 255 characters: {line!r}")
        print(f"    {literal(scramble(key, line))},  // {len(line)}")


if __name__ == "__main__":
    main()
