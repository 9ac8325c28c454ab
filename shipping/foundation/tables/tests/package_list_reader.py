#!/usr/bin/env python3
"""Reads a package list ("XMIT.TMP"), written apart from the C++ code.

A list is a run of 24-byte records: the destination station (4 bytes of text), the grouping key
(11 bytes of text), the MSN (4 bytes, little-endian), the record's position in the day's file
(4 bytes, little-endian) and one zero byte. The texts end at their first NUL and must be NUL
after it. The records must stand in ascending order of station, key, MSN and position.

  package_list_reader.py FILE

Prints one line per record, "station|key|msn|position"; on the first fault it names it and exits
with 1.
"""
import struct
import sys

RECORD = struct.Struct("<4s11sIIB")


def text(field, what, number):
    head, _, tail = field.partition(b"\0")
    if tail.strip(b"\0"):
        fail("record %d: bytes after the end of the %s" % (number, what))
    return head.decode("latin-1")


def fail(message):
    sys.stdout.write(message + "\n")
    sys.exit(1)


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    if RECORD.size != 24 or len(data) % RECORD.size:
        fail("%d bytes are no whole number of 24-byte records" % len(data))
    records = []
    for number in range(len(data) // RECORD.size):
        station, key, msn, position, zero = RECORD.unpack_from(data, number * RECORD.size)
        if zero != 0:
            fail("record %d: the last byte is %d" % (number, zero))
        records.append((station, key, msn, position))
        line = (text(station, "station", number), text(key, "key", number), msn, position)
        sys.stdout.write("%s|%s|%d|%d\n" % line)
    if records != sorted(records):
        fail("the records are not in order")


if __name__ == "__main__":
    main()
