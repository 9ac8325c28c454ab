#!/usr/bin/env python3
"""Checks a page of a pre-printed form, written apart from the C++ code.

The input is a JSON list of replies (bench_client.py); the first holds the page: one 153 DATA per
row of the form, each after the 154 PRINTCMD items marked for that row. The page must have the
form's number of rows, no row may be longer than its columns or end in a blank, and each expected
text must stand at its row and column within its width (blanks after it up to the width), with
every other column of the page blank.

  grid_checker.py --rows R --columns C [--mark ROW:CODE]... REPLIES.json ROW:COLUMN:WIDTH:TEXT...

--mark lists the print commands expected before rows, in order; without any none may be sent.
"""
import argparse
import json
import sys

DATA, PRINTCMD = 153, 154


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, required=True)
    parser.add_argument("--columns", type=int, required=True)
    parser.add_argument("--mark", action="append", default=[])
    parser.add_argument("replies")
    parser.add_argument("fields", nargs="*")
    args = parser.parse_args()
    with open(args.replies, encoding="latin-1") as f:
        reply = json.load(f)[0]
    faults = []
    rows, marks = [], []
    for token, text in reply:
        if token == PRINTCMD:
            marks.append("%d:%s" % (len(rows) + 1, text))
        elif token == DATA:
            rows.append(text)
    if len(rows) != args.rows:
        faults.append("%d rows, not %d" % (len(rows), args.rows))
    if marks != args.mark:
        faults.append("marks %s, not %s" % (marks, args.mark))
    for number, row in enumerate(rows, 1):
        if len(row) > args.columns:
            faults.append("row %d has %d columns" % (number, len(row)))
        if row.endswith(" "):
            faults.append("row %d ends in a blank" % number)
    page = [list(row.ljust(args.columns)) for row in rows]
    for field in args.fields:
        row, column, width, text = field.split(":", 3)
        row, column, width = int(row), int(column), int(width)
        if row > len(page):
            faults.append("no row %d for %r" % (row, text))
            continue
        cells = page[row - 1][column - 1:column - 1 + width]
        found = "".join(cells)
        if found != text.ljust(width)[:width]:
            faults.append("row %d column %d: %r, not %r" % (row, column, found, text))
        for i in range(column - 1, min(column - 1 + width, args.columns)):
            page[row - 1][i] = " "
    for number, row in enumerate(page, 1):
        rest = "".join(row).strip()
        if rest:
            faults.append("row %d holds %r outside the fields" % (number, rest))
    for fault in faults:
        sys.stdout.write(fault + "\n")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
