#!/usr/bin/env python3
"""Copies a UTF-8 source with every non-ASCII character turned into its CP932
bytes as three-digit octal escapes, for compilers without -fexec-charset=CP932.

    cp932_escape.py SOURCE COPY

Octal, not hexadecimal: an escape takes at most three digits, so a letter or
digit after it never becomes part of it. Comments are escaped the same way,
which is harmless; a character that CP932 lacks can only stand in a comment
(g++ would refuse it in a literal) and becomes "?". A #line directive keeps
diagnostics pointing at SOURCE.
"""
import os
import sys


def escape(text):
    out = []
    for ch in text:
        if ord(ch) < 0x80:
            out.append(ch)
            continue
        try:
            out.append("".join("\\%03o" % b for b in ch.encode("cp932")))
        except UnicodeEncodeError:
            # g++ rejects such a character in a literal, so it stands in a comment.
            out.append("?")
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, copy = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    escaped = escape(text)
    quoted = source.replace("\\", "\\\\").replace('"', '\\"')
    os.makedirs(os.path.dirname(os.path.abspath(copy)), exist_ok=True)
    with open(copy, "w", encoding="ascii", newline="") as f:
        f.write('#line 1 "%s"\n' % quoted)
        f.write(escaped)


if __name__ == "__main__":
    main()
