#!/usr/bin/env python3
"""Hash totals of a zip update file, worked out apart from the job.

usage: hash_totals.py ZIPUPDT ZIPSTAPD

Prints the eight sums (state, ZIP, geo, ZIP+4 low and high, county, part-of-city ZIP and geo),
each with leading zeros in its field's width, separated by blanks. Every record other than "H" and
"T" counts; a "T" record after an "A", "C" or "D" record counts that record once for every ZIP
after its own up to the "T" record's. A field counts only when all its characters are digits, the
state code only for a state of the table (1 to 99).
"""
import sys

FIELDS = [(1, 2), (3, 5), (8, 2), (10, 4), (14, 4), (44, 3), (49, 5), (54, 2)]


def main():
    records = [line.rstrip("\r\n").ljust(80) for line in open(sys.argv[1], encoding="latin-1")]
    states = set()
    for line in open(sys.argv[2], encoding="latin-1"):
        if line[:2].isdigit():
            states.add(int(line[:2]))
    sums = [0] * len(FIELDS)

    def add(record):
        for i, (at, width) in enumerate(FIELDS):
            text = record[at:at + width]
            if not (len(text) == width and all(c in "0123456789" for c in text)):
                continue
            value = int(text)
            if i == 0 and (value < 1 or value not in states):
                continue
            sums[i] = (sums[i] + value) % 10 ** width

    previous = None
    for record in records:
        code = record[0]
        if code == "H":
            break
        if code == "T":
            if previous is not None and previous[0] in "ACD":
                first, last = previous[3:8], record[3:8]
                if first.isdigit() and last.isdigit():
                    for zip_code in range(int(first) + 1, int(last) + 1):
                        add(previous[:3] + "%05d" % zip_code + previous[8:])
                previous = record
            continue
        add(record)
        previous = record
    print(" ".join("%0*d" % (width, s) for (at, width), s in zip(FIELDS, sums)))


main()
