#!/usr/bin/env python3
"""A client of the IPC echo peer, written apart from the library: the frame on the wire.

Usage: ipc_frame_client.py PIPE_SOCKET_FILE PORT

A message is a 4-byte little-endian payload length, then the items: a signed 16-bit
little-endian id and a text ended by a NUL. The peer answers a request with its items and then
item 1 holding their count. Over the pipe (a Unix seqpacket socket, one message per write) and
over TCP on 127.0.0.1 this sends a request in small pieces, checks the answer, then announces a
length no server should take and expects the connection to be closed. Prints "pipe ok" and
"socket ok".
"""
import socket
import struct
import sys
import time


def encode(items):
    payload = b"".join(struct.pack("<h", token_id) + text + b"\0" for token_id, text in items)
    return struct.pack("<I", len(payload)) + payload


def decode(payload):
    items, offset = [], 0
    while offset < len(payload):
        (token_id,) = struct.unpack_from("<h", payload, offset)
        end = payload.index(b"\0", offset + 2)
        items.append((token_id, payload[offset + 2:end]))
        offset = end + 1
    return items


def receive_message(receive):
    data = b""
    while len(data) < 4 or len(data) < 4 + struct.unpack_from("<I", data)[0]:
        chunk = receive()
        if not chunk:
            raise RuntimeError("closed after %d bytes" % len(data))
        data += chunk
    (length,) = struct.unpack_from("<I", data)
    if len(data) != 4 + length:
        raise RuntimeError("%d bytes beyond the message" % (len(data) - 4 - length))
    return decode(data[4:])


def check(items, answer):
    expected = items + [(1, str(len(items)).encode())]
    if answer != expected:
        raise RuntimeError("answer %r, expected %r" % (answer, expected))


def request_items():
    return [(100, b"hello"), (-5, b""), (32000, b"x" * 3000), (200, bytes(range(1, 256)))]


def closes_on_huge_length(connection):
    connection.sendall(struct.pack("<I", 0xFFFFFFF0) + b"abc")
    connection.settimeout(10)
    try:
        return connection.recv(16) == b""
    except ConnectionResetError:
        return True


def over_pipe(path):
    items = request_items()
    message = encode(items)
    with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as pipe:
        pipe.connect(path)
        pipe.send(message[:4])
        for at in range(4, len(message), 1000):
            pipe.send(message[at:at + 1000])
        check(items, receive_message(lambda: pipe.recv(1 << 20)))
        pipe.send(encode([]))
        check([], receive_message(lambda: pipe.recv(1 << 20)))
    with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as pipe:
        pipe.connect(path)
        if not closes_on_huge_length(pipe):
            raise RuntimeError("pipe server took a huge length")


def over_tcp(port):
    items = request_items()
    message = encode(items)
    with socket.create_connection(("127.0.0.1", port)) as connection:
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        for at in range(0, 7):
            connection.sendall(message[at:at + 1])
            time.sleep(0.01)
        connection.sendall(message[7:])
        check(items, receive_message(lambda: connection.recv(1 << 16)))
    with socket.create_connection(("127.0.0.1", port)) as connection:
        if not closes_on_huge_length(connection):
            raise RuntimeError("socket server took a huge length")


def main(argv):
    over_pipe(argv[1])
    print("pipe ok")
    over_tcp(int(argv[2]))
    print("socket ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
