#!/usr/bin/env python3
"""Column checker for PLD files, written from the record layouts alone.

Usage: pld_columns.py FILE

Checks every record's length, its fixed texts, that numeric columns hold digits, signed columns a
sign and digits, flag columns "1" or a blank, that columns no field fills are blank, that a
shipment's records come in their order with the counts its "*D" record announces, and that the
"*B" record counts the shipments. Prints one summary line per record on success and exits 0;
prints the first fault and exits 1 otherwise.
"""
import sys

LENGTHS = {"*D": 519, "*E": 272, "*I": 287, "*K": 457, "*L": 589}
SERVICE_CODES = {"03", "01", "13", "02", "12", "14", "59", "11", "07", "08"}
PACKAGING = {"04", "21", "03", "01", "02"}


class Fault(Exception):
    pass


def digits(rec, start, width, what):
    text = rec[start:start + width]
    if len(text) != width or not text.isdigit():
        raise Fault(f"{what} at {start} is not {width} digits: {text!r}")
    return int(text)


def signed(rec, start, width, what):
    text = rec[start:start + width]
    if len(text) != width or text[0] not in "+-" or not text[1:].isdigit():
        raise Fault(f"{what} at {start} is not a signed number of {width}: {text!r}")
    return int(text)


def literal(rec, start, text, what):
    if rec[start:start + len(text)] != text:
        raise Fault(f"{what} at {start} is {rec[start:start + len(text)]!r}, not {text!r}")


def flag(rec, start, what, allowed=" 1"):
    if rec[start] not in allowed:
        raise Fault(f"flag {what} at {start} is {rec[start]!r}")
    return rec[start]


def blank(rec, start, end, what):
    if rec[start:end].strip(" "):
        raise Fault(f"{what}: columns {start}-{end - 1} should be blank: {rec[start:end]!r}")


def text(rec, start, width):
    return rec[start:start + width].rstrip(" ")


def header(rec):
    literal(rec, 0, "0003", "header")
    literal(rec, 4, "49", "header")
    mailbox = text(rec, 6, 24)
    if mailbox != mailbox.upper():
        raise Fault("mail box id is not upper case")
    literal(rec, 30, "3.1.93    ", "library version")
    day = digits(rec, 40, 8, "close-out date")
    sequence = digits(rec, 48, 15, "PLD sequence")
    literal(rec, 63, "00001", "header")
    return f"H {mailbox} {day} {sequence}"


def shipper(rec):
    literal(rec, 0, "*A", "shipper record")
    blank(rec, 30, 52, "*A")
    literal(rec, 52, "0001", "shipper record")
    return f"A {text(rec, 2, 10)} {text(rec, 12, 3)} {text(rec, 15, 15)}"


def shipment(rec):
    if rec[37:40] not in ("CBS", "COL", "TPB", "PRE", "SDT"):
        raise Fault(f"payment {rec[37:40]!r}")
    literal(rec, 40, "LBS", "*D")
    literal(rec, 43, "USD", "*D")
    packages = digits(rec, 46, 5, "package count")
    if signed(rec, 51, 17, "*D zero") != 0:
        raise Fault("*D column 51 is not zero")
    weight = signed(rec, 68, 17, "total weight")
    literal(rec, 85, "IN", "*D")
    blank(rec, 87, 161, "*D")
    blank(rec, 196, 218, "*D")
    flag(rec, 218, "hundredweight")
    blank(rec, 219, 223, "*D")
    blank(rec, 465, 502, "*D")
    for at in (502, 503, 508):
        flag(rec, at, "*D")
    lines = digits(rec, 510, 3, "commodity lines")
    if digits(rec, 513, 6, "package count") != packages:
        raise Fault("the two package counts of *D differ")
    summary = (f"D {text(rec, 2, 35)} {rec[37:40]} {packages} {weight} lines={lines} intl={rec[503]} "
               f"tpb={rec[508]} to={text(rec, 263, 35)}|{text(rec, 403, 30)}|{text(rec, 433, 5)}|"
               f"{text(rec, 438, 9)}|{text(rec, 447, 3)}")
    return summary, packages, lines, rec[503] == "1", rec[508] == "1"


def international(rec):
    digits(rec, 13, 8, "ship date")
    flag(rec, 21, "waybill")
    value = signed(rec, 22, 19, "commodity value")
    if (value != 0) != (rec[41:44] == "USD"):
        raise Fault("*E currency does not match the commodity value")
    declared = signed(rec, 44, 19, "declared value")
    literal(rec, 63, "00000", "*E")
    return f"E {value} {declared} {text(rec, 68, 3)} {text(rec, 152, 50)}"


def commodity(rec):
    number = digits(rec, 72, 3, "line number")
    literal(rec, 78, "USD", "*K")
    value = signed(rec, 96, 19, "line value")
    units = signed(rec, 115, 19, "unit count")
    weight = digits(rec, 134, 7, "unit weight")
    return number, f"K {number} {text(rec, 2, 35)} {value} {units} {weight} {text(rec, 141, 3)}"


def package(rec):
    dims = [signed(rec, at, 9, "dimension") for at in (2, 11, 20)]
    for at in (29, 30, 33):
        flag(rec, at, "*L")
    flag(rec, 31, "HAZ", "01")
    blank(rec, 34, 69, "*L")
    if rec[144:146] not in SERVICE_CODES:
        raise Fault(f"service code {rec[144:146]!r}")
    zone = digits(rec, 146, 3, "zone")
    dim_weight = signed(rec, 149, 8, "dimensional weight")
    weight = signed(rec, 157, 8, "weight")
    flag(rec, 165, "OVERSIZE")
    declared = signed(rec, 166, 19, "declared value")
    if rec[185] not in "123":
        raise Fault(f"package kind {rec[185]!r}")
    flag(rec, 186, "residential")
    flag(rec, 187, "AOD")
    if rec[187] == "1" and rec[188] not in "12":
        raise Fault("AOD signature kind")
    blank(rec, 305, 453, "*L")
    flag(rec, 453, "COD")
    if rec[453] == "1":
        signed(rec, 454, 12, "COD amount")
    else:
        blank(rec, 454, 478, "*L without COD")
    if rec[478:480] not in PACKAGING:
        raise Fault(f"packaging {rec[478:480]!r}")
    blank(rec, 480, 497, "*L")
    flag(rec, 497, "ADDHAND")
    flag(rec, 498, "CALLTAG")
    return (f"L {text(rec, 114, 30)} {rec[144:146]} {zone} {dims[0]}x{dims[1]}x{dims[2]} {dim_weight} {weight} "
            f"{declared} kind={rec[185]} pack={rec[478:480]} cod={rec[453]}")


def check(data):
    out = []
    if len(data) < 142:
        raise Fault("file shorter than its header records")
    out.append(header(data[0:68]))
    out.append(shipper(data[68:124]))
    book = data[124:142]
    literal(book, 0, "*B", "book record")
    b_book, b_page, b_count = digits(book, 2, 7, "book"), digits(book, 9, 3, "page"), digits(book, 12, 6, "count")
    out.append(f"B {b_book} {b_page} {b_count}")
    at, shipments = 142, 0
    while at < len(data):
        tag = data[at:at + 2]
        if tag != "*D":
            raise Fault(f"record {tag!r} at byte {at} where a shipment should start")
        rec = data[at:at + LENGTHS["*D"]]
        if len(rec) != LENGTHS["*D"]:
            raise Fault("short *D record")
        summary, packages, lines, intl, tpb = shipment(rec)
        out.append(summary)
        at += len(rec)
        shipments += 1
        for wanted, present in (("*E", intl), ("*I", tpb)):
            if present:
                rec = data[at:at + LENGTHS[wanted]]
                if rec[:2] != wanted or len(rec) != LENGTHS[wanted]:
                    raise Fault(f"{wanted} record expected at byte {at}")
                out.append(international(rec) if wanted == "*E" else f"I {text(rec, 2, 10)}")
                at += len(rec)
        for n in range(1, lines + 1):
            rec = data[at:at + LENGTHS["*K"]]
            if rec[:2] != "*K" or len(rec) != LENGTHS["*K"]:
                raise Fault(f"*K record {n} expected at byte {at}")
            number, summary = commodity(rec)
            if number != n:
                raise Fault(f"commodity line {number} where {n} was due")
            out.append(summary)
            at += len(rec)
        for n in range(packages):
            rec = data[at:at + LENGTHS["*L"]]
            if rec[:2] != "*L" or len(rec) != LENGTHS["*L"]:
                raise Fault(f"*L record {n + 1} expected at byte {at}")
            out.append(package(rec))
            at += len(rec)
    if b_count != shipments:
        raise Fault(f"*B counts {b_count} shipments, the file holds {shipments}")
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read().decode("latin-1")
    try:
        lines = check(data)
    except Fault as fault:
        print(f"FAULT: {fault}")
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
