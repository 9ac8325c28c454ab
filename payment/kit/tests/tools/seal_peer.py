#!/usr/bin/env python3
"""An independent peer for sealed blocks, written apart from the C++ code.

Digests with hashlib, the cipher with the `openssl` command, everything through files. It plays
either side: the merchant seals requests and opens replies; the gateway opens requests and seals
replies. The fixed derivation inputs are read from the kit's header seal_constants.h.

usage: seal_peer.py HEADER OPENSSL (seal-request|seal-reply|open-request|open-reply) DIR
DIR holds: merchant_key, in (the text to seal or open), and for sealing session_key and optionally
key_id. The result goes to DIR/out; a failure writes its reason to DIR/error and exits with 1.
"""
import base64
import hashlib
import os
import re
import subprocess
import sys


def constants(header_path):
    text = open(header_path, encoding="ascii").read()
    found = dict(re.findall(r'(kSeal\w+) = "([^"]*)"', text))
    return {name: value.encode("ascii") for name, value in found.items()}


def d(key, message):
    """HMAC over SHA-1 with an 80-byte pad block; the key is zero-padded, never hashed."""
    if len(key) > 80:
        raise ValueError("digest key longer than 80 bytes")
    padded = key + bytes(80 - len(key))
    inner = hashlib.sha1(bytes(b ^ 0x36 for b in padded) + message).digest()
    return hashlib.sha1(bytes(b ^ 0x5C for b in padded) + inner).digest()


def merchant_digest(c, k):
    return d(c["kSealC4"], k) + d(c["kSealC3"], k)


def request_key(c, m, s):
    p = d(c["kSealC1"], s)
    q = d(c["kSealC2"], c["kSealDirectionLabel"]) + b"\0"
    return bytes(p[i % 20] ^ q[(i + 4) % 21] ^ m[i % 40] for i in range(32))


def reply_key(c, m, s):
    r = d(c["kSealC5"], s)
    return bytes(m[i % 40] ^ r[i % 20] for i in range(32))


def request_mac_key(c, m, s):
    return d(s, d(m, c["kSealTextA"]))


def reply_mac_key(c, m, s):
    return d(d(s, m), c["kSealTextB"])


def openssl(tool, material, data, decrypt):
    command = [tool, "enc", "-des-ede3-cbc", "-K", material[8:32].hex(), "-iv", material[:8].hex()]
    if decrypt:
        command.append("-d")
    done = subprocess.run(command, input=data, capture_output=True)
    if done.returncode != 0:
        raise ValueError("openssl: " + done.stderr.decode(errors="replace").strip())
    return done.stdout


SAFE = set(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-._")


def url_encode(raw):
    out = []
    for b in raw:
        if b in SAFE:
            out.append(chr(b))
        elif b == 0x20:
            out.append("+")
        else:
            out.append("%%%02x" % (0 if b == 0x08 else b))
    return "".join(out)


def url_decode(text):
    raw = text.encode("latin-1")
    out = bytearray()
    i = 0
    while i < len(raw):
        b = raw[i]
        if b == ord("+"):
            out.append(0x20)
            i += 1
        elif b == ord("%") and raw[i + 1:i + 2] == b"%":
            out.append(ord("%"))
            i += 2
        elif b == ord("%") and re.fullmatch(rb"[0-9A-Fa-f]{2}", raw[i + 1:i + 3] or b""):
            value = int(raw[i + 1:i + 3], 16)
            out.append(0x08 if value == 0 else value)
            i += 3
        else:
            out.append(b)
            i += 1
    return bytes(out)


def seal(c, tool, directory, derive_key, derive_mac):
    k = read(directory, "merchant_key")
    s = read(directory, "session_key")
    plain = read(directory, "in") + b"\0"
    m = merchant_digest(c, k)
    cipher = openssl(tool, derive_key(c, m, s), plain, decrypt=False)
    mac = d(derive_mac(c, m, s), plain)
    items = []
    if os.path.exists(os.path.join(directory, "key_id")):
        items.append((b"key-id", read(directory, "key_id")))
    items += [(b"version", b"1.0"), (b"session-key", s), (b"mac", base64.b64encode(mac)),
              (b"message", base64.b64encode(cipher))]
    return "&".join(url_encode(n) + "=" + url_encode(v) for n, v in items).encode("latin-1")


def open_sealed(c, tool, directory, derive_key, derive_mac):
    k = read(directory, "merchant_key")
    items = {}
    for part in read(directory, "in").decode("latin-1").split("&"):
        if "=" in part:
            name, value = part.split("=", 1)
            items.setdefault(url_decode(name), url_decode(value))
    s = items[b"session-key"]
    if s.endswith(b"\n"):
        s = s[:-1]
    m = merchant_digest(c, k)
    plain = openssl(tool, derive_key(c, m, s), base64.b64decode(items[b"message"]), decrypt=True)
    if d(derive_mac(c, m, s), plain) != base64.b64decode(items[b"mac"]):
        raise ValueError("digest differs")
    return plain.split(b"\0", 1)[0]


def read(directory, name):
    with open(os.path.join(directory, name), "rb") as f:
        return f.read()


def main():
    header, tool, mode, directory = sys.argv[1:5]
    c = constants(header)
    actions = {
        "seal-request": lambda: seal(c, tool, directory, request_key, request_mac_key),
        "seal-reply": lambda: seal(c, tool, directory, reply_key, reply_mac_key),
        "open-request": lambda: open_sealed(c, tool, directory, request_key, request_mac_key),
        "open-reply": lambda: open_sealed(c, tool, directory, reply_key, reply_mac_key),
    }
    try:
        result = actions[mode]()
    except (KeyError, ValueError) as failure:
        with open(os.path.join(directory, "error"), "w") as f:
            f.write(str(failure))
        return 1
    with open(os.path.join(directory, "out"), "wb") as f:
        f.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
