#!/usr/bin/env python3
"""Reads a DHL manifest file "<id>.SPS", written apart from the C++ code.

Checks that every line ends with a line feed alone, that the count line is eight characters of
count and one placeholder, and that each field of the record lines' fixed head fits its width and
carries no trailing blank (an empty field is one blank). Prints "count=N", "placeholder=XX" (its
code in hex), then "R<record>.<field>=<value>" and "T<line>.<field>=<value>" for every field
(both from 1), and exits 1 with a message on the first fault.

  sps_reader.py FILE (--ftp | --drive)
"""
import sys

# Widths of the record line's head, fields 1 to 57, then the ten empties, the ship date, "1200",
# two empties, the duties flag and text and the charge count.
HEAD = [10, 11, 3, 3, 9, 9, 30, 30, 30, 30, 30, 20, 9, 12, 30, 2, 36, 18, 18, 7, 7, 3, 1, 10, 9,
        30, 30, 30, 30, 30, 20, 9, 9, 30, 2, 18, 18, 7, 7, 4, 1, 12, 7, 1, 3, 6, 4, 6, 4, 4, 1,
        12, 12, 12, 12, 12, 12,
        2, 10, 2, 16, 6, 12, 2, 4, 2, 6, 6, 4, 6, 4, 3, 44, 3]
CHARGE = [1, 2, 3, 12, 12, 1]
BLOCK = [3, 1, 16, 16, 16, 16, 16]


def content(ftp):
    widths = [5, 8, 12, 8, 1, 12, 4, 4, 4, 3, 1, 12]
    if ftp:
        widths.append(2)
    return widths + [75, 15, 44, 44, 30, 30, 30, 20, 20, 12, 2, 18, 18, 7, 7]


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def check(fields, widths, at):
    for n, width in enumerate(widths):
        value = fields[at + n]
        if len(value) > width:
            fail("field %d is wider than %d: %r" % (at + n + 1, width, value))
        if value != " " and value != value.rstrip(" "):
            fail("field %d keeps a trailing blank: %r" % (at + n + 1, value))
        if value == "":
            fail("field %d is empty instead of one blank" % (at + n + 1))
    return at + len(widths)


def main():
    path, mode = sys.argv[1], sys.argv[2]
    ftp = mode == "--ftp"
    data = open(path, "rb").read()
    if b"\r" in data:
        fail("a carriage return in the file")
    if not data.endswith(b"\n"):
        fail("the last line has no line feed")
    lines = data[:-1].split(b"\n")
    head = lines[0]
    if len(head) != 9:
        fail("the count line is %d characters" % len(head))
    count = int(head[:8].decode("latin-1"))
    placeholder = head[8:9].decode("latin-1")
    body = lines[1:]
    trailer = []
    if ftp:
        trailer = [line.decode("latin-1").split("|")[:-1] for line in body[-2:]]
        body = body[:-2]
    records = []
    for line in body:
        text = line.decode("latin-1")
        if not text.endswith("|"):
            fail("a record line does not end with its separator")
        fields = text.split("|")[:-1]
        at = check(fields, HEAD, 0)
        for _ in range(int(fields[at - 1])):
            at = check(fields, CHARGE, at)
        lines_of_content = int(fields[at])
        at = check(fields, BLOCK, at)
        for _ in range(max(lines_of_content, 1)):
            at = check(fields, content(ftp), at)
        if ftp:
            at = check(fields, [3], at)
        if at != len(fields):
            fail("%d fields where %d were expected" % (len(fields), at))
        records.append(fields)
    print("count=%d" % count)
    print("placeholder=%02X" % ord(placeholder))
    for kind, rows in (("R", records), ("T", trailer)):
        for r, fields in enumerate(rows, 1):
            for n, value in enumerate(fields, 1):
                print("%s%d.%d=%s" % (kind, r, n, value))


main()
