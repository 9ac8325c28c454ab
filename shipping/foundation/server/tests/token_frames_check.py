"""Checks that the tests' pipe client (token_frames.py) waits for a pipe that is not there yet.

The client is started on a pipe with no socket file; once its first connect has failed, a server
binds the pipe and sends one frame, which the client must then read. Exits 0 when it did.
"""
import os
import socket
import struct
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import token_frames  # noqa: E402

first_failure = threading.Event()


class WatchedSocket(socket.socket):
    """A socket that tells when one of its connects failed."""

    def connect(self, address):
        try:
            return super().connect(address)
        except OSError:
            first_failure.set()
            raise


def main():
    with tempfile.TemporaryDirectory() as directory:
        path = token_frames.pipe_path(directory, "LATE")
        outcome = {}

        def client():
            try:
                with token_frames.connect_pipe(path) as sock:
                    outcome["payload"] = token_frames.FrameReader(sock).read_frame()
            except OSError as error:
                outcome["error"] = error
            first_failure.set()

        socket.socket = WatchedSocket
        thread = threading.Thread(target=client)
        thread.start()
        if not first_failure.wait(token_frames.TIMEOUT):
            print("the client never tried to connect")
            return 1
        with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as server:
            server.bind(path)
            server.listen(1)
            server.settimeout(0.05)
            deadline = time.monotonic() + token_frames.TIMEOUT
            while True:
                try:
                    peer, _ = server.accept()
                    break
                except socket.timeout:
                    if not thread.is_alive() or time.monotonic() > deadline:
                        print("no client came:", outcome.get("error"))
                        return 1
            with peer:
                peer.sendall(token_frames.encode([(1, "late")]))
                thread.join()
    if outcome.get("payload") != struct.pack("<h", 1) + b"late\0":
        print("the client gave up:", outcome.get("error"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
