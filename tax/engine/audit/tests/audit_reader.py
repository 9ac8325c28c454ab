#!/usr/bin/env python3
"""Reads an audit file as the audit reports do, by offset, and prints one line per record.

Written apart from the engine: the offsets are those the summary and detail reports read.
Each record is 1368 bytes of text whose last byte is a line feed, stored as CR LF.

  audit_reader.py FILE
prints per record: company|invoice|date|state|calc type|credit|gross|state tax|county tax|
city tax|state exempt|state taxable|code|basis|state type|user product
"""
import sys

RECORD = 1369


def amount(text):
    """Thirteen characters of hundredths, the sign in the first one."""
    if len(text) != 13 or not (text.isdigit() or (text[0] == "-" and text[1:].isdigit())):
        raise ValueError("bad amount %r" % text)
    return "%.2f" % (int(text) / 100)


def main():
    data = open(sys.argv[1], "rb").read()
    if len(data) % RECORD:
        raise SystemExit("file size %d is not a whole number of records" % len(data))
    for at in range(0, len(data), RECORD):
        raw = data[at:at + RECORD]
        if raw[-2:] != b"\r\n" or b"\0" in raw:
            raise SystemExit("record %d is not a text line" % (at // RECORD))
        r = raw[:-2].decode("latin-1")
        date = r[65:73]
        if not date.isdigit():
            raise SystemExit("bad invoice date %r" % date)
        state = r[76:78]
        if not state.isdigit():
            raise SystemExit("bad state %r" % state)
        basis = r[532:538]
        if not basis.isdigit():
            raise SystemExit("bad basis %r" % basis)
        fields = [r[0:20].strip(), r[40:50].strip(), date, state, r[144], r[145], amount(r[146:159]),
                  amount(r[193:206]), amount(r[206:219]), amount(r[219:232]), amount(r[337:350]),
                  amount(r[441:454]), r[538:540], basis, r[173], r[681:686].strip()]
        print("|".join(fields))


if __name__ == "__main__":
    main()
