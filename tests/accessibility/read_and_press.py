#!/usr/bin/python3
"""Plays one click of the drill the way a screen reader sees it: through the
accessibility interface (AT-SPI), from this separate process.

Reads the four options and the verdict, presses the option the drill would
accept (its phrase starts with "Right", as in the fixture set), and reads the
new verdict and score. Exits non-zero on any mismatch.
"""
import sys
import time

import pyatspi


def find_app(name, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    raise SystemExit(f"application {name!r} not found on the accessibility bus")


def all_nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            stack.extend(node[i] for i in range(node.childCount))
        except Exception:
            pass


def named(app, prefix, role=None, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for node in all_nodes(app):
            if node.name.startswith(prefix) and (role is None or node.getRole() == role):
                return node
        time.sleep(0.2)
    raise SystemExit(f"nothing named {prefix!r}")


def wait_for_name(app, prefix, timeout=10.0):
    return named(app, prefix, timeout=timeout).name


def main():
    app = find_app(sys.argv[1] if len(sys.argv) > 1 else "kvt23")
    options = [named(app, f"Option {letter}: ", pyatspi.ROLE_PUSH_BUTTON) for letter in "ABCD"]
    phrases = [option.name.split(": ", 1)[1] for option in options]
    print("options:", phrases)
    print(wait_for_name(app, "Verdict: "))
    if wait_for_name(app, "Verdict: ") != "Verdict: Hi!":
        raise SystemExit("the verdict should read Hi! before any click")
    right = next(i for i, phrase in enumerate(phrases) if phrase.startswith("Right"))
    action = options[right].queryAction()
    press = next(i for i in range(action.nActions) if action.getName(i) in ("press", "Press"))
    action.doAction(press)
    deadline = time.time() + 10
    while time.time() < deadline and wait_for_name(app, "Verdict: ") != "Verdict: Yes!":
        time.sleep(0.2)
    verdict = wait_for_name(app, "Verdict: ")
    done = wait_for_name(app, "Problems Done: ")
    clicks = wait_for_name(app, "Clicks Used: ")
    print(verdict, "|", done, "|", clicks)
    if (verdict, done, clicks) != ("Verdict: Yes!", "Problems Done: 1", "Clicks Used: 1"):
        raise SystemExit("the click was not marked as expected")


if __name__ == "__main__":
    main()
