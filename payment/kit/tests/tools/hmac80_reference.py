#!/usr/bin/env python3
"""Reference values of the kit's keyed digest, written apart from the C++ code.

HMAC over SHA-1 with an 80-byte pad block: the key is zero-padded to 80 bytes (never hashed),
inner = SHA1((key ^ 0x36) + message), result = SHA1((key ^ 0x5C) + inner).
Prints one line per case: key (hex), message (hex), digest (hex).
"""
import hashlib

BLOCK = 80


def hmac80_sha1(key: bytes, message: bytes) -> bytes:
    assert len(key) <= BLOCK
    padded = key + bytes(BLOCK - len(key))
    inner = hashlib.sha1(bytes(b ^ 0x36 for b in padded) + message).digest()
    return hashlib.sha1(bytes(b ^ 0x5C for b in padded) + inner).digest()


CASES = [
    (b"", b""),
    (b"key", b"The quick brown fox jumps over the lazy dog"),
    (b"\x0b" * 20, b"Hi There"),
    (b"Jefe", b"what do ya want for nothing?"),
    (bytes(range(64)), b"sixty-four byte key, where standard HMAC would differ least"),
    (bytes(range(80)), b"an eighty-byte key fills the pad block exactly"),
    (b"A" * 40, b"Sat Dec 05 21:49:02 2026 #1234"),
    (b"secret", bytes(range(256)) * 3),
]

if __name__ == "__main__":
    for key, message in CASES:
        print(key.hex(), message.hex(), hmac80_sha1(key, message).hex())
