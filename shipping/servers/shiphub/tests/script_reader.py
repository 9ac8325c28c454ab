#!/usr/bin/env python3
"""Reads a stored script of the shipping server, written apart from the C++ code.

A sealed file: magic 0x4E89A012 and the total length (two little-endian 32-bit numbers), then 40
random bytes and the application, machine, script name and body, each ended by a NUL; every byte
from the ninth on is XORed with the 36-byte keystream below, starting at position length mod 36.

Prints a JSON object {"application", "machine", "name", "body"}; exits 1 for a file that is not
sealed so.

  script_reader.py FILE
"""
import json
import struct
import sys

MAGIC = 0x4E89A012
KEYSTREAM = bytes.fromhex(
    "5ac3179e44b12de8730fa639d26b851cf450"
    "2b97ce6108bd36e37a4f9215ac68d903b65e")


def read(path):
    data = open(path, "rb").read()
    if len(data) < 48:
        raise ValueError("too short")
    magic, length = struct.unpack_from("<II", data, 0)
    if magic != MAGIC or length != len(data):
        raise ValueError("not sealed")
    start = length % len(KEYSTREAM)
    plain = bytes(b ^ KEYSTREAM[(start + i) % len(KEYSTREAM)] for i, b in enumerate(data[8:]))
    texts = plain[40:].split(b"\0")
    if len(texts) != 5 or texts[4] != b"":
        raise ValueError("not four texts")
    names = ["application", "machine", "name", "body"]
    return {key: text.decode("latin-1") for key, text in zip(names, texts)}


def main():
    try:
        print(json.dumps(read(sys.argv[1])))
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
