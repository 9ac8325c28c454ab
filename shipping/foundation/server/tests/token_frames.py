"""Framed token lists for the tests' clients and peers, written apart from the C++ code.

A frame is a 4-byte little-endian payload length, then items of a signed 16-bit id and a NUL-ended
text. A named pipe of the platform is a SOCK_SEQPACKET socket in the pipe directory named by the
pipe's name in lower case; the other way in is a loopback TCP port.
"""
import errno
import os
import socket
import struct
import sys
import time

TIMEOUT = 60.0
# Tried again until the time-out, as the family's own clients do: every instance taken (a full
# listen queue), or no server on the pipe for a moment (between the last instance closing and the
# next one being made, the socket file is missing).
RETRIED = (errno.EAGAIN, errno.ECONNREFUSED, errno.ENOENT)


def encode(items):
    payload = b"".join(struct.pack("<h", int(i)) + str(t).encode("latin-1") + b"\0" for i, t in items)
    return struct.pack("<I", len(payload)) + payload


def decode_bytes(payload):
    """Splits a payload into (id, text) pairs, the texts left as the bytes that came."""
    items, offset = [], 0
    while offset < len(payload):
        if offset + 2 > len(payload):
            raise ValueError("item cut short")
        (token_id,) = struct.unpack_from("<h", payload, offset)
        end = payload.index(b"\0", offset + 2)
        items.append((token_id, payload[offset + 2:end]))
        offset = end + 1
    return items


def decode(payload):
    """Splits a payload into [id, text] pairs, each byte of a text one character."""
    return [[token_id, text.decode("latin-1")] for token_id, text in decode_bytes(payload)]


class FrameReader:
    """Reads whole frames from a socket, keeping what came past the end of one for the next."""

    def __init__(self, sock, peer="the server"):
        self.sock = sock
        self.peer = peer
        self.pending = b""

    def read_frame(self):
        """The next frame's payload; ConnectionError once the peer has closed."""
        while True:
            if len(self.pending) >= 4:
                (length,) = struct.unpack_from("<I", self.pending, 0)
                if len(self.pending) >= 4 + length:
                    payload = self.pending[4:4 + length]
                    self.pending = self.pending[4 + length:]
                    return payload
            part = self.sock.recv(65536)
            if not part:
                raise ConnectionError(self.peer + " closed the connection")
            self.pending += part


def pipe_path(pipe_dir, pipe):
    return os.path.join(pipe_dir, pipe.lower())


def connect_pipe(path):
    """Connects to the pipe, waiting while it is busy or not there."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        try:
            sock.connect(path)
            sock.settimeout(TIMEOUT)
            return sock
        except OSError as error:
            sock.close()
            if error.errno not in RETRIED or time.monotonic() > deadline:
                raise
            time.sleep(0.005)


def add_connection_arguments(parser, default_pipe):
    parser.add_argument("--pipe-dir")
    parser.add_argument("--pipe", default=default_pipe)
    parser.add_argument("--port", type=int)


def connect(args):
    """Connects to the loopback port with --port, otherwise to the pipe in --pipe-dir."""
    if args.port is not None:
        return socket.create_connection(("127.0.0.1", args.port), timeout=TIMEOUT)
    return connect_pipe(pipe_path(args.pipe_dir, args.pipe))


def exchange(sock, requests, peer="the server"):
    """Sends each request (a list of [id, text] pairs) in turn and yields each reply's payload."""
    frames = FrameReader(sock, peer)
    for request in requests:
        sock.sendall(encode(request))
        yield frames.read_frame()


def write_replies(replies):
    """Writes each reply on a line of its own: its items as "id=text" joined by tabs."""
    for reply in replies:
        sys.stdout.write("\t".join("%d=%s" % (i, t) for i, t in reply) + "\n")
