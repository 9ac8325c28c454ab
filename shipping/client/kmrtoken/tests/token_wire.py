#!/usr/bin/env python3
"""Token list messages on the wire, written apart from the library as a check of its bytes.

A message is a 4-byte little-endian payload length, then items: a signed 16-bit little-endian
id and a text ended by a NUL.

  token_wire.py decode FILE          prints one item a line: id, a blank, the text in hex
  token_wire.py encode FILE          reads such lines from standard input, writes the message
  token_wire.py encode-cut FILE      the same, but the last item loses its NUL (the announced
                                     length still covers all the bytes that remain)
"""
import struct
import sys


def decode(data):
    (length,) = struct.unpack_from("<I", data, 0)
    if length != len(data) - 4:
        raise ValueError("length %d announced, %d bytes follow" % (length, len(data) - 4))
    items, offset = [], 4
    while offset < len(data):
        (token_id,) = struct.unpack_from("<h", data, offset)
        end = data.index(b"\0", offset + 2)
        items.append((token_id, data[offset + 2:end]))
        offset = end + 1
    return items


def encode(items, cut_last_nul=False):
    payload = b"".join(struct.pack("<h", token_id) + text + b"\0" for token_id, text in items)
    if cut_last_nul:
        payload = payload[:-1]
    return struct.pack("<I", len(payload)) + payload


def read_items(lines):
    items = []
    for line in lines:
        token_id, _, text = line.strip().partition(" ")
        items.append((int(token_id), bytes.fromhex(text)))
    return items


def main(argv):
    command, path = argv[1], argv[2]
    if command == "decode":
        with open(path, "rb") as f:
            for token_id, text in decode(f.read()):
                print(token_id, text.hex())
    elif command in ("encode", "encode-cut"):
        with open(path, "wb") as f:
            f.write(encode(read_items(sys.stdin), command == "encode-cut"))
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
