#!/usr/bin/env python3
"""Checks ISO country rows ("alpha3 numeric" per line on stdin) against Debian's iso-codes.

Every pair must be an entry of ISO 3166-1, or a withdrawn one of ISO 3166-3, except the pairs
named as arguments ("ROM:642"). Prints the pairs that fail and exits 1 when there are any.
"""
import json
import sys

BASE = "/usr/share/iso-codes/json/"


def pairs(name, key):
    with open(BASE + name, encoding="utf-8") as f:
        return {(e["alpha_3"], e["numeric"]) for e in json.load(f)[key] if "alpha_3" in e and "numeric" in e}


known = pairs("iso_3166-1.json", "3166-1") | pairs("iso_3166-3.json", "3166-3")
allowed = {tuple(a.split(":")) for a in sys.argv[1:]}
failed = []
seen_allowed = set()
for line in sys.stdin:
    alpha3, numeric = line.split()
    if (alpha3, numeric) in allowed:
        seen_allowed.add((alpha3, numeric))
    elif (alpha3, numeric) not in known:
        failed.append(f"{alpha3} {numeric}")
for pair in sorted(allowed - seen_allowed):
    failed.append("expected but absent: %s %s" % pair)
print("\n".join(failed))
sys.exit(1 if failed else 0)
