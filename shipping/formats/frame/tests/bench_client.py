#!/usr/bin/env python3
"""A client of the document bench for the tests, written apart from the C++ code.

It connects to the bench's named pipe (a SOCK_SEQPACKET socket named "fmtbench" in the pipe
directory), sends each request in turn as one framed token list (a 4-byte little-endian payload
length, then items of a signed 16-bit id and a NUL-ended text) on one connection, and writes the
replies on standard output, one line each: its items as "id=text" joined by tabs; with --save
it also writes them to FILE as one JSON list of replies, each a list of [id, text] pairs.

  bench_client.py --pipe-dir DIR [--save FILE] REQUEST...

Each REQUEST is a JSON list of [id, text] pairs.
"""
import argparse
import errno
import json
import os
import socket
import struct
import sys
import time

TIMEOUT = 60.0


def connect(path):
    deadline = time.monotonic() + TIMEOUT
    while True:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        try:
            sock.connect(path)
            sock.settimeout(TIMEOUT)
            return sock
        except OSError as error:
            sock.close()
            if error.errno not in (errno.EAGAIN, errno.ECONNREFUSED, errno.ENOENT) or time.monotonic() > deadline:
                raise
            time.sleep(0.01)


def encode(items):
    payload = b"".join(struct.pack("<h", int(i)) + str(t).encode("latin-1") + b"\0" for i, t in items)
    return struct.pack("<I", len(payload)) + payload


def decode(payload):
    items, offset = [], 0
    while offset < len(payload):
        if offset + 2 > len(payload):
            raise ValueError("item cut short")
        (token_id,) = struct.unpack_from("<h", payload, offset)
        end = payload.index(b"\0", offset + 2)
        items.append([token_id, payload[offset + 2:end].decode("latin-1")])
        offset = end + 1
    return items


def read_frame(sock, pending):
    while True:
        if len(pending) >= 4:
            (length,) = struct.unpack_from("<I", pending, 0)
            if len(pending) >= 4 + length:
                return pending[4:4 + length], pending[4 + length:]
        part = sock.recv(65536)
        if not part:
            raise ConnectionError("the bench closed the connection")
        pending += part


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pipe-dir", required=True)
    parser.add_argument("--save")
    parser.add_argument("requests", nargs="+")
    args = parser.parse_args()
    sock = connect(os.path.join(args.pipe_dir, "fmtbench"))
    replies, pending = [], b""
    with sock:
        for request in args.requests:
            sock.sendall(encode(json.loads(request)))
            payload, pending = read_frame(sock, pending)
            replies.append(decode(payload))
    if args.save:
        with open(args.save, "w", encoding="latin-1") as f:
            json.dump(replies, f)
    for reply in replies:
        sys.stdout.write("\t".join("%d=%s" % (i, t) for i, t in reply) + "\n")


if __name__ == "__main__":
    main()
