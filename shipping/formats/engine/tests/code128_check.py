#!/usr/bin/env python3
"""Checks the Code 128 fields of label command texts, written apart from the engine.

Each input line is "<family> <hex of one barcode's command text>". The checker finds the field's
data, follows the family's start code and its subset switches, and checks that every character is
one the current subset can encode (A: blank to underscore, B: blank to DEL, C: digit pairs).
Prints one line per bad field and exits 1 when there is any.
"""
import sys

SUBSET_A = {chr(c) for c in range(0x20, 0x60)}
SUBSET_B = {chr(c) for c in range(0x20, 0x80)}

# family -> (start codes, switch codes to a subset, FNC1 code)
CODES = {
    "DPL": ({"A": "A", "B": "B", "C": "C"}, {"&F": "A", "&E": "B", "&D": "C"}, "&G"),
    "ZPL": ({">9": "A", ">:": "B", ">;": "C"}, {">7": "A", ">6": "B", ">5": "C"}, ">8"),
    "SBPL": ({">G": "A", ">H": "B", ">I": "C"}, {">E": "A", ">D": "B", ">C": "C"}, ">F"),
    "EXCL": ({}, {"^37": "A", "^36": "B", "^35": "C"}, "^38"),
}


def field_data(family, text):
    """The subset the symbol starts in (None: from the data) and its data."""
    if family == "DPL":
        if text[1] != "e":
            raise ValueError("not a Code 128 record")
        return None, text[15:].rstrip("\r")
    if family == "ZPL":
        if "^BC" not in text:
            raise ValueError("not a ^BC field")
        data = text[text.index("^FD", text.index("^BC")) + 3:]
        return None, data[: data.index("^FS")]
    if family == "SBPL":
        at = text.index("\x1bBG") + 3 + 5
        return None, text[at:].rstrip("\r")
    if family == "EXCL":
        at = text.index("CODE128") + 7
        start = text[at]
        rest = text[at + 1:].rstrip("\r")
        rest = rest[rest.index(" ") + 1:] if rest.startswith("-(") else rest[len("WX- "):]
        data = rest.split(" ", 3)[3]
        return start, data
    raise ValueError("unknown family " + family)


def problems(family, text):
    starts, switches, fnc1 = CODES[family]
    subset, data = field_data(family, text)
    if subset is None:
        for code, target in starts.items():
            if data.startswith(code):
                subset, data = target, data[len(code):]
                break
        else:
            return ["no start code in %r" % data]
    found = []
    if data.startswith(fnc1):
        if subset != "C":
            found.append("FNC1 outside subset C")
        data = data[len(fnc1):]
    digits = ""
    while data:
        code = next((c for c in switches if data.startswith(c)), None)
        if code is not None:
            if len(digits) % 2:
                found.append("odd digits %r in subset C" % digits)
            digits = ""
            subset, data = switches[code], data[len(code):]
            continue
        char, data = data[0], data[1:]
        if subset == "C":
            if not char.isdigit():
                found.append("%r in subset C" % char)
            digits += char
        elif char not in (SUBSET_A if subset == "A" else SUBSET_B):
            found.append("%r in subset %s" % (char, subset))
    if len(digits) % 2:
        found.append("odd digits %r in subset C" % digits)
    return found


def main(path):
    bad = 0
    with open(path) as records:
        for number, line in enumerate(records, 1):
            family, hex_text = line.split()
            text = bytes.fromhex(hex_text).decode("latin-1")
            try:
                found = problems(family, text)
            except (ValueError, IndexError) as error:
                found = [str(error)]
            for problem in found:
                print("field %d (%s): %s" % (number, family, problem))
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
