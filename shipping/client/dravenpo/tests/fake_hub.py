#!/usr/bin/env python3
"""A small shipping server for tests, written apart from the C++ code.

It listens on a named pipe of the platform and, when asked, on a loopback TCP port, and answers
framed token lists (token_frames.py):

  REGISTER (297)          CODE (152) from --register-code, or no CODE at all with --no-code
  ENUM (72) SHIPPER (220) CODE 0 and one ID (118) and NAME (119) per --shipper ID:NAME
  QUERY (158) SYSNBR (84) CODE 0 and VALUE (166), counting up from --sysnbr
  LOCK (267)              CODE 0
  UNLOCK (268)            CODE 0
  anything else           CODE 3

Every request is appended to --log as one line of JSON: a list of [id, text] pairs. When it
listens, it writes its TCP port (0 without one) to --ready. It stops on SIGTERM.

  fake_hub.py --pipe-dir DIR --pipe NAME [--port 0] --ready FILE --log FILE [options]
"""
import argparse
import json
import os
import selectors
import signal
import socket
import sys
import threading

# The shared frame code sits with the server tests; no byte-code cache is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../foundation/server/tests"))
import token_frames  # noqa: E402

CODE, ID, NAME, VALUE = 152, 118, 119, 166
REGISTER, ENUM, SHIPPER, QUERY, SYSNBR, LOCK, UNLOCK = 297, 72, 220, 158, 84, 267, 268


class Hub:
    def __init__(self, args):
        self.args = args
        self.sysnbr = args.sysnbr
        self.lock = threading.Lock()

    def answer(self, items):
        ids = [i for i, _ in items]
        with self.lock:
            with open(self.args.log, "a") as log:
                log.write(json.dumps(items) + "\n")
        if ids and ids[0] == REGISTER:
            if self.args.no_code:
                return []
            return [(CODE, str(self.args.register_code))]
        if ids[:2] == [ENUM, SHIPPER]:
            reply = [(CODE, "0")]
            for shipper in self.args.shipper:
                number, _, name = shipper.partition(":")
                reply += [(ID, number), (NAME, name)]
            return reply
        if ids[:2] == [QUERY, SYSNBR]:
            with self.lock:
                self.sysnbr += 1
                return [(CODE, "0"), (VALUE, str(self.sysnbr))]
        if ids[:1] == [LOCK] or ids[:1] == [UNLOCK]:
            return [(CODE, "0")]
        return [(CODE, "3")]

    def serve(self, conn, send):
        frames = token_frames.FrameReader(conn, "the client")
        with conn:
            while True:
                try:
                    payload = frames.read_frame()
                except OSError:
                    return
                send(token_frames.encode(self.answer(token_frames.decode(payload))))

    def serve_pipe(self, conn):
        self.serve(conn, conn.send)

    def serve_stream(self, conn):
        self.serve(conn, conn.sendall)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pipe-dir", required=True)
    parser.add_argument("--pipe", default="SHIPHUB")
    parser.add_argument("--no-pipe", action="store_true")
    parser.add_argument("--port", type=int, default=-1)
    parser.add_argument("--ready", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--register-code", type=int, default=0)
    parser.add_argument("--no-code", action="store_true")
    parser.add_argument("--shipper", action="append", default=[])
    parser.add_argument("--sysnbr", type=int, default=1000)
    args = parser.parse_args()
    hub = Hub(args)

    selector = selectors.DefaultSelector()
    if not args.no_pipe:
        os.makedirs(args.pipe_dir, mode=0o700, exist_ok=True)
        path = token_frames.pipe_path(args.pipe_dir, args.pipe)
        if os.path.exists(path):
            os.unlink(path)
        pipe = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        pipe.bind(path)
        os.chmod(path, 0o660)
        pipe.listen(8)
        selector.register(pipe, selectors.EVENT_READ, hub.serve_pipe)
    port = 0
    if args.port >= 0:
        tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        tcp.bind(("127.0.0.1", args.port))
        tcp.listen(8)
        port = tcp.getsockname()[1]
        selector.register(tcp, selectors.EVENT_READ, hub.serve_stream)

    # A signal may land on a connection's thread; the wake-up socket ends the main thread's
    # select so that the handler runs there.
    wake_read, wake_write = socket.socketpair()
    wake_write.setblocking(False)
    signal.set_wakeup_fd(wake_write.fileno())
    selector.register(wake_read, selectors.EVENT_READ, None)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with open(args.ready + ".tmp", "w") as ready:
        ready.write(str(port))
    os.rename(args.ready + ".tmp", args.ready)
    while True:
        for key, _ in selector.select():
            if key.data is None:
                key.fileobj.recv(64)
                continue
            conn, _ = key.fileobj.accept()
            threading.Thread(target=key.data, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
