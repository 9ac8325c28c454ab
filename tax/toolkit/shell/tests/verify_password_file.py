#!/usr/bin/env python3
"""Checks a password file apart from the program's code: the layout, and each stored hash
against libsodium's own verifier, called through ctypes.

usage: verify_password_file.py FILE NAME PASSWORD
Prints one line per record ("name admin user use_passwords rights0..3 hash_ok") and exits 0
when the record named NAME verifies PASSWORD, 1 when it does not, 2 on a malformed file.
"""
import ctypes
import ctypes.util
import struct
import sys

MAGIC = b"TKOFNSU2"
RECORD = 178


def sodium():
    name = ctypes.util.find_library("sodium") or "libsodium.so.23"
    lib = ctypes.CDLL(name)
    if lib.sodium_init() < 0:
        raise SystemExit("sodium_init failed")
    lib.crypto_pwhash_str_verify.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulonglong]
    lib.crypto_pwhash_str_verify.restype = ctypes.c_int
    return lib


def main():
    path, wanted_name, password = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
    data = open(path, "rb").read()
    if not data.startswith(MAGIC):
        print("bad magic")
        return 2
    lib = sodium()
    verdict = 1
    body = data[len(MAGIC):]
    for offset in range(0, len(body) - RECORD + 1, RECORD):
        record = body[offset:offset + RECORD]
        in_use, admin, user, use_passwords = struct.unpack_from("<4h", record, 0)
        name = record[8:16]
        hash_field = record[16:144]
        if b"\0" not in hash_field:
            print("hash not terminated")
            return 2
        stored = hash_field.split(b"\0", 1)[0]
        if not stored.startswith(b"$argon2id$"):
            print("not an argon2id hash")
            return 2
        rights = struct.unpack_from("<17h", record, 144)
        if any(rights[4:]):
            print("rights past 3 stored")
            return 2
        ok = lib.crypto_pwhash_str_verify(stored, password.strip(b" "), len(password.strip(b" "))) == 0
        print(name.decode("latin-1"), in_use, admin, user, use_passwords, *rights[:4], ok)
        if name.strip(b" ") == wanted_name and ok:
            verdict = 0
    return verdict


if __name__ == "__main__":
    sys.exit(main())
