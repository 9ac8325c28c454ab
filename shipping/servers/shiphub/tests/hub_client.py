#!/usr/bin/env python3
"""A client of the shipping server for the tests, written apart from the C++ code.

It connects over a named pipe of the platform (a SOCK_SEQPACKET socket in the pipe directory named
by the pipe's name in lower case) or over a loopback TCP port, sends each request in turn as one
framed token list (a 4-byte little-endian payload length, then items of a signed 16-bit id and a
NUL-ended text) on the one connection, and prints each reply on a line of its own: its items as
"id=text" joined by tabs, the texts' bytes as they came with backslash, tab, carriage return and
line feed written as \\\\, \\t, \\r and \\n.

  hub_client.py (--pipe-dir DIR [--pipe NAME] | --port N) REQUEST...

Each REQUEST is a JSON list of [id, text] pairs; a text's characters below 256 are its bytes.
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
BUSY = (errno.EAGAIN, errno.ECONNREFUSED)
ESCAPES = {b"\\": b"\\\\", b"\t": b"\\t", b"\r": b"\\r", b"\n": b"\\n"}


def encode(items):
    payload = b"".join(struct.pack("<h", int(i)) + str(t).encode("latin-1") + b"\0" for i, t in items)
    return struct.pack("<I", len(payload)) + payload


def decode(payload):
    items, offset = [], 0
    while offset < len(payload):
        (token_id,) = struct.unpack_from("<h", payload, offset)
        end = payload.index(b"\0", offset + 2)
        items.append((token_id, payload[offset + 2:end]))
        offset = end + 1
    return items


def escaped(text):
    return b"".join(ESCAPES.get(bytes([b]), bytes([b])) for b in text)


def connect_pipe(path):
    """Connects to the pipe, waiting while every instance is taken."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        try:
            sock.connect(path)
            sock.settimeout(TIMEOUT)
            return sock
        except OSError as error:
            sock.close()
            if error.errno not in BUSY or time.monotonic() > deadline:
                raise
            time.sleep(0.005)


def read_frame(sock, buffer):
    while True:
        if len(buffer) >= 4:
            (length,) = struct.unpack_from("<I", buffer, 0)
            if len(buffer) >= 4 + length:
                return buffer[4:4 + length], buffer[4 + length:]
        part = sock.recv(65536)
        if not part:
            raise ConnectionError("the server closed the connection")
        buffer += part


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pipe-dir")
    parser.add_argument("--pipe", default="SHIPHUB")
    parser.add_argument("--port", type=int)
    parser.add_argument("requests", nargs="+")
    args = parser.parse_args()
    if args.port is not None:
        sock = socket.create_connection(("127.0.0.1", args.port), timeout=TIMEOUT)
    else:
        sock = connect_pipe(os.path.join(args.pipe_dir, args.pipe.lower()))
    out = sys.stdout.buffer
    buffer = b""
    with sock:
        for request in args.requests:
            sock.sendall(encode(json.loads(request)))
            payload, buffer = read_frame(sock, buffer)
            out.write(b"\t".join(b"%d=%s" % (i, escaped(t)) for i, t in decode(payload)) + b"\n")
            out.flush()


if __name__ == "__main__":
    main()
