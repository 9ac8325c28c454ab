#!/usr/bin/env python3
"""Lists the records of a resource file, written apart from the C++ code: one line per record,
"id size first-bytes-hex" with the data restored (every stored byte is inverted)."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
at = 0
while at < len(data):
    rid, size = struct.unpack_from("<hH", data, at)
    head = 4
    if size == 0xFFFF:
        (size,) = struct.unpack_from("<I", data, at + 4)
        head = 8
    body = bytes(255 - b for b in data[at + head:at + head + size])
    if len(body) != size:
        sys.exit("record %d runs past the end" % rid)
    print(rid, size, body[:4].hex())
    at += head + size
