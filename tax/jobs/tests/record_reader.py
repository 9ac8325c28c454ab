#!/usr/bin/env python3
"""Decodes product taxability and tax master records from their published offset tables.

Input: a file of records, each one kind letter followed by the record's bytes: 'S', 'C', 'L'
the state, county and local product records (112, 112, 120 bytes); 's', 'c', 'l' the state,
county and local tax master records (188, 184, 204 bytes). Output: per record a line
"record <kind>" and one "name=value" line per field; texts between slashes, rates as float32
with six significant digits, amounts with two decimals, flag bytes and gaps as hex.
"""
import struct
import sys

TEXT, RATE, AMOUNT, BYTE, GAP = "text", "rate", "amount", "byte", "gap"

PRODUCT_TAIL = [  # from the current rate on, at the level's own offsets
    ("current_rate", RATE, 4), ("prior_rate", RATE, 4), ("effective_date", TEXT, 8),
    ("max_tax", AMOUNT, 8), ("prior_max_tax", AMOUNT, 8), ("max_taxable", AMOUNT, 8),
    ("prior_max_taxable", AMOUNT, 8), ("max_rate_1", RATE, 4), ("prior_max_rate_1", RATE, 4),
    ("max_rate_2", RATE, 4), ("prior_max_rate_2", RATE, 4), ("max_effective_date", TEXT, 8),
    ("max_tax_code", TEXT, 2), ("prior_max_tax_code", TEXT, 2), ("gap2", GAP, 4),
    ("description", TEXT, 12), ("gap3", GAP, 4),
]

LAYOUTS = {
    "S": (112, [("product_code", TEXT, 5), ("state_code", TEXT, 2), ("gap1", GAP, 1)] + PRODUCT_TAIL + [
        ("max_record", BYTE, 1), ("city_records", BYTE, 1), ("county_records", BYTE, 1),
        ("state_taxability", TEXT, 1), ("city_taxability", TEXT, 1), ("county_taxability", TEXT, 1),
        ("special_taxability", TEXT, 1), ("gap4", GAP, 1)]),
    "C": (112, [("product_code", TEXT, 5), ("state_code", TEXT, 2), ("county_code", TEXT, 3),
                ("gap1", GAP, 6)] + PRODUCT_TAIL),
    "L": (120, [("product_code", TEXT, 5), ("state_code", TEXT, 2), ("location", TEXT, 14),
                ("gap1", GAP, 3)] + PRODUCT_TAIL),
    "s": (188, [("state_code", TEXT, 2), ("state_name", TEXT, 26), ("county_indicator", BYTE, 1),
                ("local_indicator", BYTE, 1), ("county_transit", TEXT, 1), ("local_transit", TEXT, 1),
                ("effective_date", TEXT, 8), ("sales_rate", RATE, 4), ("use_rate", RATE, 4),
                ("special_rate", RATE, 4), ("prior_effective_date", TEXT, 8), ("prior_sales_rate", RATE, 4),
                ("prior_use_rate", RATE, 4), ("prior_special_rate", RATE, 4), ("max_rate", RATE, 4),
                ("state_tax_code", TEXT, 1), ("administration_code", TEXT, 1), ("blanks", TEXT, 107),
                ("gap", GAP, 3)]),
    "c": (184, [("state_code", TEXT, 2), ("county_code", TEXT, 3), ("county_name", TEXT, 26), ("gap", GAP, 1),
                ("effective_date", TEXT, 8), ("sales_rate", RATE, 4), ("use_rate", RATE, 4),
                ("special_rate", RATE, 4), ("prior_effective_date", TEXT, 8), ("prior_sales_rate", RATE, 4),
                ("prior_use_rate", RATE, 4), ("prior_special_rate", RATE, 4), ("administration_code", TEXT, 1),
                ("tax_code", TEXT, 10), ("exception_code", TEXT, 1), ("extension_a", TEXT, 8),
                ("extension_b", TEXT, 6), ("extension_c", TEXT, 6), ("extension_d", TEXT, 1),
                ("extension_e", TEXT, 8), ("extension_f", TEXT, 1), ("blanks", TEXT, 70)]),
    "l": (204, [("state_code", TEXT, 2), ("zip_code", TEXT, 5), ("geo_code", TEXT, 2), ("city_name", TEXT, 26),
                ("county_code", TEXT, 3), ("duplicate_city", BYTE, 1), ("gap", GAP, 1),
                ("effective_date", TEXT, 8), ("sales_rate", RATE, 4), ("use_rate", RATE, 4),
                ("special_rate", RATE, 4), ("prior_effective_date", TEXT, 8), ("prior_sales_rate", RATE, 4),
                ("prior_use_rate", RATE, 4), ("prior_special_rate", RATE, 4), ("local_indicator", BYTE, 1),
                ("first_zip_ext", TEXT, 4), ("last_zip_ext", TEXT, 4), ("administration_code", TEXT, 1),
                ("tax_code", TEXT, 10), ("exception_code", TEXT, 1), ("extension_a", TEXT, 8),
                ("extension_b", TEXT, 6), ("extension_c", TEXT, 6), ("extension_d", TEXT, 1),
                ("extension_e", TEXT, 8), ("extension_f", TEXT, 1), ("blanks", TEXT, 70), ("gap_end", GAP, 3)]),
}


def decode(kind, record):
    length, fields = LAYOUTS[kind]
    assert len(record) == length
    offset = 0
    lines = ["record " + kind]
    for name, form, width in fields:
        raw = record[offset:offset + width]
        if form == TEXT:
            value = "/" + raw.decode("latin-1") + "/"
        elif form == RATE:
            value = "%.6g" % struct.unpack("<f", raw)[0]
        elif form == AMOUNT:
            value = "%.2f" % struct.unpack("<d", raw)[0]
        else:
            value = raw.hex()
        lines.append("%s=%s" % (name, value))
        offset += width
    assert offset == length, (kind, offset)
    return lines


def main():
    data = open(sys.argv[1], "rb").read()
    at = 0
    out = []
    while at < len(data):
        kind = chr(data[at])
        length = LAYOUTS[kind][0]
        out.extend(decode(kind, data[at + 1:at + 1 + length]))
        at += 1 + length
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
