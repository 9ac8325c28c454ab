#!/usr/bin/env python3
"""Counts the lines of the pages page_reader.py read, written apart from the C++ code.

The input is page_reader.py's output: a JSON list of pages, each a list of lines, print commands
written as "<cmd N>". A page may hold at most --lines text lines (print commands do not count).
On success it prints the pages as text: a line "=== page N" before each page, then its lines
with trailing blanks removed and print commands as "<cmd N>". On the first fault it names it and
exits with 1.

  page_lines.py --lines 58 PAGES.json
"""
import argparse
import json
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lines", type=int, required=True)
    parser.add_argument("pages")
    args = parser.parse_args()
    with open(args.pages, encoding="latin-1") as f:
        pages = json.load(f)
    out = []
    for number, page in enumerate(pages, 1):
        text = [line for line in page if not line.startswith("<cmd ")]
        if len(text) > args.lines:
            sys.stdout.write("page %d has %d lines\n" % (number, len(text)))
            sys.exit(1)
        out.append("=== page %d" % number)
        out.extend(line.rstrip() for line in page)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
