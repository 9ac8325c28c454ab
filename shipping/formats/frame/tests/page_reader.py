#!/usr/bin/env python3
"""Reads the pages a page-printer document sent, written apart from the C++ code.

The input is a JSON list of replies (as bench_client.py writes them), the batches of one document
in order. Each batch may hold only text lines (153 DATA), print commands (154 PRINTCMD), the
continuation flag (9 MORE) and the status (152 CODE, 183 MESSAGE). Every line must fit the printer's width
plus the left margin and begin with the margin's blanks; every print command must be a whole
number among the allowed ones; the first batch must begin a page (command 1) and every batch but
the last must end with the command 1 that begins the next; MORE must be "True" on every batch but
the last and absent or "False" on the last.

  page_reader.py --width W --margin M --commands 1,6 REPLIES.json

On success it prints the pages as JSON: a list of pages, each a list of lines, a print command
written as "<cmd N>", the margin removed. On the first fault it names it and exits with 1.
"""
import argparse
import json
import sys

DATA, PRINTCMD, MORE, CODE, MESSAGE = 153, 154, 9, 152, 183


def fail(text):
    sys.stdout.write(text + "\n")
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--width", type=int, required=True)
    parser.add_argument("--margin", type=int, default=0)
    parser.add_argument("--commands", default="1")
    parser.add_argument("replies")
    args = parser.parse_args()
    allowed = {int(c) for c in args.commands.split(",") if c}
    with open(args.replies, encoding="latin-1") as f:
        batches = json.load(f)
    pages = []
    for number, batch in enumerate(batches):
        more = [text for token, text in batch if token == MORE]
        last = number == len(batches) - 1
        if last and more and more[0] != "False":
            fail("batch %d: the last batch says MORE %s" % (number, more[0]))
        if not last and more != ["True"]:
            fail("batch %d: MORE is %s before the last batch" % (number, more))
        items = [(token, text) for token, text in batch if token in (DATA, PRINTCMD)]
        if any(token not in (DATA, PRINTCMD, MORE, CODE, MESSAGE) for token, _ in batch):
            fail("batch %d: a token that is neither a line nor a print command" % number)
        if number == 0 and (not items or items[0] != (PRINTCMD, "1")):
            fail("the first batch does not begin a page")
        if not last and (not items or items[-1] != (PRINTCMD, "1")):
            fail("batch %d does not end at a new page" % number)
        for token, text in items:
            if token == PRINTCMD:
                if not text.isdigit() or int(text) not in allowed:
                    fail("batch %d: print command %r" % (number, text))
                if text == "1" or not pages:
                    pages.append([])
                pages[-1].append("<cmd %s>" % text)
                continue
            if not pages:
                pages.append([])
            if len(text) > args.width + args.margin:
                fail("batch %d: a line of %d characters: %r" % (number, len(text), text))
            if text and not text.startswith(" " * args.margin):
                fail("batch %d: a line without its margin: %r" % (number, text))
            pages[-1].append(text[args.margin:])
    json.dump(pages, sys.stdout)


if __name__ == "__main__":
    main()
