#!/usr/bin/env python3
"""Reads record files from their published layout alone and prints what they hold, one
"name=value" line per fact (lists as name.0, name.1, ...), for the tests to compare.

  recfile_reader.py header FILE      the header area: every field of every header slot
  recfile_reader.py slots FILE.dt    every slot: free (with its link) or serial and record bytes
  recfile_reader.py tree FILE.nx N   tree N walked from its root: entries in order, node shapes,
                                     and the B-tree rules it breaks (an empty list when sound)
  recfile_reader.py procid FILE      the counter of a process number file
"""
import struct
import sys

HEADER = struct.Struct("<IIIIHHHHIIIIIIHhHHHHHHHHHH")
LOCK = struct.Struct("<IHH")
FIELDS = ["magic", "header_size", "tree_count", "end_of_file", "user_header_size", "state",
          "max_trees", "spare22", "used_count", "free_count", "free_head", "key_count", "root",
          "last_serial", "has_tie_breaker", "direction", "key_length", "kind", "order",
          "block_size", "change_count", "spare62", "open_count", "owner", "lock_count", "spare70"]
FREE_MARK = b"\x1bdel\x1b"


def header_at(data, offset):
    values = HEADER.unpack_from(data, offset)
    h = dict(zip(FIELDS, values))
    h["locks"] = [list(LOCK.unpack_from(data, offset + 72 + 8 * i)) for i in range(30)]
    return h


def headers(data):
    master = header_at(data, 0)
    count = master["max_trees"] if master["kind"] != 6 else 1
    return [header_at(data, 312 * i) for i in range(count)]


def slots(data):
    m = header_at(data, 0)
    start, size = 312 + m["user_header_size"], m["block_size"]
    out = []
    offset = start
    while offset + size <= m["end_of_file"]:
        slot = data[offset:offset + size]
        if slot[:5] == FREE_MARK:
            out.append({"free": True, "next": struct.unpack_from("<I", slot, 5)[0]})
        else:
            out.append({"free": False, "serial": struct.unpack_from("<I", slot, 0)[0], "record": slot[4:].hex()})
        offset += size
    return out


def node(data, offset, k):
    n = data[offset]
    p0 = struct.unpack_from("<I", data, offset + 1)[0]
    entries = []
    for i in range(n):
        at = offset + 5 + i * (k + 8)
        key = data[at:at + k]
        child, value = struct.unpack_from("<II", data, at + k)
        entries.append((key, child, value))
    return p0, entries


def sort_key(t, key):
    """The tree's order as a Python value: key bytes by type, then the tie-breaker."""
    k = t["key_length"]
    kind = t["kind"]
    leading = bool(kind & 0x10)
    tie = None
    body = key
    if t["has_tie_breaker"]:
        if leading:
            tie, body = struct.unpack("<i", key[:4])[0], key[4:]
        else:
            tie, body = struct.unpack("<i", key[k - 4:])[0], key[:k - 4]
    kind &= 0x0F
    if kind == 1:
        value = body.split(b"\0", 1)[0]
    elif kind == 3:
        value = struct.unpack("<h", body[:2])[0]
    elif kind == 4:
        value = struct.unpack("<i", body[:4])[0]
    else:
        value = body
    return value, tie


def less(t, a, b):
    """a before b in tree order (direction applies to both parts)."""
    va, ta = sort_key(t, a)
    vb, tb = sort_key(t, b)
    if va != vb:
        return (va < vb) == (t["direction"] == 1)
    if ta is None or ta == tb:
        return False
    return (ta < tb) == (t["direction"] == 1)


def tree(data, number):
    hs = headers(data)
    t = hs[number]
    k, m = t["key_length"], t["order"]
    problems = []
    entries = []
    leaf_depths = set()
    nodes = []

    def walk(offset, depth, is_root):
        p0, es = node(data, offset, k)
        nodes.append({"offset": offset, "count": len(es), "depth": depth})
        if len(es) > 2 * m:
            problems.append(f"node {offset} holds {len(es)} entries, more than {2 * m}")
        if not is_root and len(es) < m:
            problems.append(f"node {offset} holds {len(es)} entries, fewer than {m}")
        children = [p0] + [c for _, c, _ in es]
        leaf = all(c == 0 for c in children)
        if not leaf and any(c == 0 for c in children):
            problems.append(f"node {offset} mixes empty and real children")
        if leaf:
            leaf_depths.add(depth)
        for i, child in enumerate(children):
            if child:
                walk(child, depth + 1, False)
            if i < len(es):
                entries.append(es[i])

    if t["root"]:
        walk(t["root"], 1, True)
    if len(leaf_depths) > 1:
        problems.append(f"leaves at depths {sorted(leaf_depths)}")
    for a, b in zip(entries, entries[1:]):
        if less(t, b[0], a[0]):
            problems.append(f"entries out of order: {a[0].hex()} before {b[0].hex()}")
    if len(entries) != t["key_count"]:
        problems.append(f"key_count {t['key_count']} but {len(entries)} entries")
    if len(nodes) != t["used_count"]:
        problems.append(f"used_count {t['used_count']} but {len(nodes)} nodes")
    free, at = 0, t["free_head"]
    while at and free <= len(data):
        if data[at:at + 5] != FREE_MARK:
            problems.append(f"free node {at} lacks the mark")
            break
        free += 1
        at = struct.unpack_from("<I", data, at + 5)[0]
    if free != t["free_count"]:
        problems.append(f"free_count {t['free_count']} but {free} free nodes")
    return {
        "entries": [{"key": e[0].hex(), "value": e[2]} for e in entries],
        "nodes": nodes,
        "problems": problems,
    }


def flatten(prefix, value):
    if isinstance(value, dict):
        for name, item in value.items():
            yield from flatten(f"{prefix}{name}.", item)
    elif isinstance(value, list):
        yield f"{prefix}count={len(value)}"
        for i, item in enumerate(value):
            yield from flatten(f"{prefix}{i}.", item)
    else:
        yield f"{prefix[:-1]}={value}"


def main():
    what, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        data = f.read()
    if what == "header":
        out = headers(data)
    elif what == "slots":
        out = slots(data)
    elif what == "tree":
        out = tree(data, int(sys.argv[3]))
    elif what == "procid":
        out = struct.unpack("<H", data[:2])[0]
    else:
        raise SystemExit(__doc__)
    for line in flatten("", out):
        print(line)


if __name__ == "__main__":
    main()
