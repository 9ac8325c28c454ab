#!/usr/bin/env python3
"""A client of PKGQUOTE for the tests, written apart from the C++ code.

It connects over the server's named pipe or over a loopback TCP port, sends each request in turn
as one framed token list (token_frames.py) on the one connection, and prints each reply on a line
of its own: its items as "id=text" joined by tabs.

  pkgquote_client.py (--pipe-dir DIR [--pipe NAME] | --port N) [--after FILE] REQUEST...

With --after it connects, then waits until FILE exists before the first request, so that several
clients can send at the same moment.

Each REQUEST is a JSON list of [id, text] pairs.
"""
import argparse
import json
import os
import sys
import time

# The shared frame code sits with the server tests; no byte-code cache is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../foundation/server/tests"))
import token_frames  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    token_frames.add_connection_arguments(parser, "PKGQUOTE")
    parser.add_argument("--after")
    parser.add_argument("requests", nargs="+")
    args = parser.parse_args()
    sock = token_frames.connect(args)
    if args.after:
        deadline = time.monotonic() + token_frames.TIMEOUT
        while not os.path.exists(args.after) and time.monotonic() < deadline:
            time.sleep(0.005)
    with sock:
        requests = [json.loads(request) for request in args.requests]
        replies = [token_frames.decode(payload) for payload in token_frames.exchange(sock, requests)]
    token_frames.write_replies(replies)


if __name__ == "__main__":
    main()
