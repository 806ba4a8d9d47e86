#!/usr/bin/python3
"""Waits until the accessibility bus shows an object of the trainer: a role, a name, and a text
that matches a regular expression (the whole text, lines joined by newlines); prints that text.

usage: atspi_find.py ROLE NAME TEXT_REGEX SECONDS
Exit 0 when found, 1 when the time ran out (the objects seen last are printed), 2 without pyatspi.
"""
import re
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.exit(2)


def text_of(obj):
    try:
        return obj.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def objects(obj, depth=0):
    # The trainer's tree is a few levels deep: a window, a menu bar, the client area.
    if obj is None or depth > 12:
        return
    yield obj
    for i in range(obj.childCount):
        yield from objects(obj.getChildAtIndex(i), depth + 1)


def main():
    role, name, pattern, seconds = sys.argv[1], sys.argv[2], re.compile(sys.argv[3], re.S), float(sys.argv[4])
    deadline = time.monotonic() + seconds
    seen = []
    while True:
        seen = []
        for app in pyatspi.Registry.getDesktop(0):
            for obj in objects(app):
                try:
                    found = (obj.getRoleName(), obj.name, text_of(obj))
                except Exception:  # an object gone while we read it
                    continue
                seen.append(found)
                if found[0] == role and found[1] == name and pattern.fullmatch(found[2]):
                    print(found[2])
                    return 0
        if time.monotonic() > deadline:
            for found in seen:
                print("seen: %r" % (found,), file=sys.stderr)
            return 1
        time.sleep(0.1)


sys.exit(main())
