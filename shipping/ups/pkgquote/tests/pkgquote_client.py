#!/usr/bin/env python3
"""A client of PKGQUOTE for the tests, written apart from the C++ code.

It connects over the server's named pipe (a SOCK_SEQPACKET socket in the pipe directory named by
the pipe's name in lower case) or over a loopback TCP port, sends each request in turn as one
framed token list (a 4-byte little-endian payload length, then items of a signed 16-bit id and a
NUL-ended text) on the one connection, and prints each reply on a line of its own: its items as
"id=text" joined by tabs.

  pkgquote_client.py (--pipe-dir DIR [--pipe NAME] | --port N) [--after FILE] REQUEST...

With --after it connects, then waits until FILE exists before the first request, so that several
clients can send at the same moment.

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
BUSY = (errno.EAGAIN, errno.ECONNREFUSED)


def connect_pipe(path):
    """Connects to the pipe, waiting while every instance is taken (a full listen queue)."""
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


class Framed:
    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def read_frame(self):
        while True:
            if len(self.buffer) >= 4:
                (length,) = struct.unpack_from("<I", self.buffer, 0)
                if len(self.buffer) >= 4 + length:
                    payload = self.buffer[4:4 + length]
                    self.buffer = self.buffer[4 + length:]
                    return payload
            part = self.sock.recv(65536)
            if not part:
                raise ConnectionError("the server closed the connection")
            self.buffer += part


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pipe-dir")
    parser.add_argument("--pipe", default="PKGQUOTE")
    parser.add_argument("--port", type=int)
    parser.add_argument("--after")
    parser.add_argument("requests", nargs="+")
    args = parser.parse_args()
    if args.port is not None:
        sock = socket.create_connection(("127.0.0.1", args.port), timeout=TIMEOUT)
    else:
        sock = connect_pipe(os.path.join(args.pipe_dir, args.pipe.lower()))
    if args.after:
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(args.after) and time.monotonic() < deadline:
            time.sleep(0.005)
    framed = Framed(sock)
    replies = []
    with sock:
        for request in args.requests:
            sock.sendall(encode(json.loads(request)))
            replies.append(decode(framed.read_frame()))
    for reply in replies:
        sys.stdout.write("\t".join("%d=%s" % (i, t) for i, t in reply) + "\n")


if __name__ == "__main__":
    main()
