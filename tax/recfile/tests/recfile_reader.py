#!/usr/bin/env python3
"""Reads record files from their published layout alone and prints what they hold, one
"name=value" line per fact (lists as name.0, name.1, ...), for the tests to compare.

  recfile_reader.py header FILE      the header area: every field of every header slot
  recfile_reader.py slots FILE.dt    every slot: free (with its link) or serial and record bytes
  recfile_reader.py tree FILE.nx N   tree N walked from its root: entries in order, node shapes,
                                     and the B-tree rules it breaks (an empty list when sound)
  recfile_reader.py procid FILE      the counter of a process number file
  recfile_reader.py check NAME       every rule of the keyed file NAME.dt / NAME.nx, as problems
                                     (an empty list when sound), and the records in use by number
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


JOURNAL_MAGIC = 0x4A524652


def key_description(dt):
    """The keys stored in the data file's user header: flags and (offset, length) segments."""
    words = struct.unpack_from("<512h", dt, 312)
    keys, at = [], 1
    for _ in range(words[0]):
        flags, at = words[at] & 0xFFFF, at + 1
        segments = []
        while words[at] != -1:
            segments.append((words[at], words[at + 1]))
            at += 2
        keys.append({"flags": flags, "segments": segments})
        at += 1
    return keys


def check(name):
    """Every rule that ties the data file, its free chain, the trees and their free chains together."""
    problems = []
    with open(name + ".dt", "rb") as f:
        dt = f.read()
    with open(name + ".nx", "rb") as f:
        nx = f.read()

    # The data file: its header, the slots, the free chain.
    m = header_at(dt, 0)
    start, size = 312 + m["user_header_size"], m["block_size"]
    if m["magic"] != 310 or m["kind"] != 6:
        problems.append("data file: not a data file header")
    if m["state"] != 42:
        problems.append(f"data file: state {m['state']}")
    if m["end_of_file"] > len(dt):
        problems.append(f"data file: end of file {m['end_of_file']} beyond its {len(dt)} bytes")
    if size < 9 or (m["end_of_file"] - start) % size:
        problems.append(f"data file: end of file {m['end_of_file']} not on a slot boundary")
        return {"problems": problems, "records": {}}
    count = (min(m["end_of_file"], len(dt)) - start) // size
    marked, records, serials = set(), {}, {}
    for n in range(1, count + 1):
        slot = dt[start + (n - 1) * size:start + n * size]
        if slot[:5] == FREE_MARK:
            marked.add(n)
        else:
            records[n] = slot
            serials.setdefault(struct.unpack_from("<I", slot)[0], []).append(n)
    if m["used_count"] != len(records):
        problems.append(f"data file: used_count {m['used_count']} but {len(records)} slots in use")
    chain, at = [], m["free_head"]
    while at:
        if at in chain:
            problems.append(f"data file: the free chain returns to slot {at}")
            break
        if at < 1 or at > count:
            problems.append(f"data file: the free chain leads to slot {at} outside the file")
            break
        chain.append(at)
        if at not in marked:
            problems.append(f"data file: free slot {at} without its mark")
            break
        at = struct.unpack_from("<I", dt, start + (at - 1) * size + 5)[0]
    if len(chain) != m["free_count"]:
        problems.append(f"data file: free_count {m['free_count']} but {len(chain)} slots on the chain")
    for n in sorted(marked - set(chain)):
        problems.append(f"data file: marked slot {n} is not on the free chain")
    for serial, ns in serials.items():
        if len(ns) > 1:
            problems.append(f"data file: serial {serial} in slots {ns}")
        if serial > m["last_serial"]:
            problems.append(f"data file: serial {serial} above last_serial {m['last_serial']}")
    if m["lock_count"] > 30:
        problems.append(f"data file: {m['lock_count']} record locks")

    # The index file: every tree against the records, and every node in one place only.
    keys = key_description(dt)
    hs = headers(nx)
    n_master = hs[0]
    if n_master["magic"] != 310 or n_master["state"] != 42:
        problems.append(f"index file: magic {n_master['magic']} state {n_master['state']}")
    if n_master["end_of_file"] > len(nx):
        problems.append(f"index file: end of file {n_master['end_of_file']} beyond its {len(nx)} bytes")
    if n_master["tree_count"] != len(keys):
        problems.append(f"index file: {n_master['tree_count']} trees for {len(keys)} keys")
    owner = {}  # node offset -> where it was met

    def claim(offset, length, what):
        if offset < n_master["header_size"] or offset + length > min(n_master["end_of_file"], len(nx)):
            problems.append(f"{what}: node {offset} outside the node area")
            return False
        if offset in owner:
            problems.append(f"{what}: node {offset} met again, first as {owner[offset]}")
            return False
        owner[offset] = what
        return True

    for number, key in enumerate(keys[:n_master["tree_count"]]):
        t = hs[number]
        what = f"tree {number}"
        repeats = bool(key["flags"] & 0x80)
        length = sum(l for _, l in key["segments"]) + (4 if repeats else 0)
        if (t["key_length"], bool(t["has_tie_breaker"]), t["direction"], t["kind"] & 0x0F) != \
                (length, repeats, -1 if key["flags"] & 0x40 else 1, key["flags"] & 0x0F):
            problems.append(f"{what}: header does not match its key")
            continue
        k, order, block = t["key_length"], t["order"], t["block_size"]
        entries, nodes, leaf_depths = [], [0], set()

        def walk(offset, depth, is_root):
            if depth > 64 or not claim(offset, block, what):
                return
            nodes[0] += 1
            p0, es = node(nx, offset, k)
            if len(es) > 2 * order:
                problems.append(f"{what}: node {offset} holds {len(es)} entries")
                return
            if not is_root and len(es) < order:
                problems.append(f"{what}: node {offset} holds {len(es)} entries, fewer than {order}")
            children = [p0] + [c for _, c, _ in es]
            if all(c == 0 for c in children):
                leaf_depths.add(depth)
            elif any(c == 0 for c in children):
                problems.append(f"{what}: node {offset} mixes empty and real children")
            for i, child in enumerate(children):
                if child:
                    walk(child, depth + 1, False)
                if i < len(es):
                    entries.append(es[i])

        if t["root"]:
            walk(t["root"], 1, True)
        if len(leaf_depths) > 1:
            problems.append(f"{what}: leaves at depths {sorted(leaf_depths)}")
        for a, b in zip(entries, entries[1:]):
            if not less(t, a[0], b[0]):
                problems.append(f"{what}: {a[0].hex()} is not before {b[0].hex()}")
                break
        if t["key_count"] != len(entries):
            problems.append(f"{what}: key_count {t['key_count']} but {len(entries)} entries")
        if t["used_count"] != nodes[0]:
            problems.append(f"{what}: used_count {t['used_count']} but {nodes[0]} nodes")
        free, at = 0, t["free_head"]
        while at:
            if not claim(at, block, what + " free chain"):
                break
            if nx[at:at + 5] != FREE_MARK:
                problems.append(f"{what}: free node {at} without its mark")
                break
            free += 1
            at = struct.unpack_from("<I", nx, at + 5)[0]
        if free != t["free_count"]:
            problems.append(f"{what}: free_count {t['free_count']} but {free} free nodes")
        # The entries are exactly the keys of the records in use.
        want = {}
        for n, slot in records.items():
            built = slot[:4] if repeats else b""
            for offset, l in key["segments"]:
                built += slot[4 + offset:4 + offset + l]
            want[(built, n)] = want.get((built, n), 0) + 1
        have = {}
        for key_bytes, _, value in entries:
            have[(key_bytes, value)] = have.get((key_bytes, value), 0) + 1
        for entry in sorted(set(want) | set(have)):
            if want.get(entry, 0) != have.get(entry, 0):
                problems.append(f"{what}: record {entry[1]} key {entry[0].hex()} "
                                f"{have.get(entry, 0)} times in the tree, {want.get(entry, 0)} in the data")

    for ext in (".dt-j", ".nx-j"):
        try:
            with open(name + ext, "rb") as f:
                head = f.read(6)
        except FileNotFoundError:
            continue
        if len(head) == 6 and struct.unpack("<IH", head) == (JOURNAL_MAGIC, 1):
            problems.append(f"{ext}: a journal left complete")
    return {"problems": problems, "records": {str(n): slot[4:].hex() for n, slot in records.items()}}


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
    if what == "check":
        for line in flatten("", check(path)):
            print(line)
        return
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
