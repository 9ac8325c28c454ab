#!/usr/bin/env python3
"""A client of the document bench for the tests, written apart from the C++ code.

It connects to the bench's named pipe ("fmtbench" in the pipe directory), sends each request in
turn as one framed token list (token_frames.py) on one connection, and writes the replies on
standard output, one line each: its items as "id=text" joined by tabs; with --save it also writes
them to FILE as one JSON list of replies, each a list of [id, text] pairs.

  bench_client.py --pipe-dir DIR [--save FILE] REQUEST...

Each REQUEST is a JSON list of [id, text] pairs.
"""
import argparse
import json
import os
import sys

# The shared frame code sits with the server tests; no byte-code cache is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../foundation/server/tests"))
import token_frames  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pipe-dir", required=True)
    parser.add_argument("--save")
    parser.add_argument("requests", nargs="+")
    args = parser.parse_args()
    # The bench may not have made its pipe yet.
    sock = token_frames.connect_pipe(token_frames.pipe_path(args.pipe_dir, "fmtbench"))
    with sock:
        requests = [json.loads(request) for request in args.requests]
        replies = [token_frames.decode(payload) for payload in token_frames.exchange(sock, requests, "the bench")]
    if args.save:
        with open(args.save, "w", encoding="latin-1") as f:
            json.dump(replies, f)
    token_frames.write_replies(replies)


if __name__ == "__main__":
    main()
