#!/usr/bin/env python3
"""A client of the shipping server for the tests, written apart from the C++ code.

It connects over a named pipe of the platform or over a loopback TCP port, sends each request in
turn as one framed token list (token_frames.py) on the one connection, and prints each reply on a
line of its own: its items as "id=text" joined by tabs, the texts' bytes as they came with
backslash, tab, carriage return and line feed written as \\\\, \\t, \\r and \\n.

  hub_client.py (--pipe-dir DIR [--pipe NAME] | --port N) REQUEST...

Each REQUEST is a JSON list of [id, text] pairs; a text's characters below 256 are its bytes.
"""
import argparse
import json
import os
import sys

# The shared frame code sits with the server tests; no byte-code cache is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../foundation/server/tests"))
import token_frames  # noqa: E402

ESCAPES = {b"\\": b"\\\\", b"\t": b"\\t", b"\r": b"\\r", b"\n": b"\\n"}


def escaped(text):
    return b"".join(ESCAPES.get(bytes([b]), bytes([b])) for b in text)


def main():
    parser = argparse.ArgumentParser()
    token_frames.add_connection_arguments(parser, "SHIPHUB")
    parser.add_argument("requests", nargs="+")
    args = parser.parse_args()
    sock = token_frames.connect(args)
    out = sys.stdout.buffer
    with sock:
        requests = (json.loads(request) for request in args.requests)
        for payload in token_frames.exchange(sock, requests):
            out.write(b"\t".join(b"%d=%s" % (i, escaped(t)) for i, t in token_frames.decode_bytes(payload)) + b"\n")
            out.flush()


if __name__ == "__main__":
    main()
