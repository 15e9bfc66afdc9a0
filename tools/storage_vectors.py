#!/usr/bin/env python3
"""Prints the encrypted-store test vectors as C++ table rows.

The vectors come from tools that share no code with the engine: Python's hashlib for the
PBKDF2 key and the openssl command line for DES-CBC, so a fault in our Nettle use cannot
hide by agreeing with itself. Run once and paste the output into
tests/engine/storage/EncryptedPrefs_test.cpp.
"""
import base64
import hashlib
import subprocess

PASSWORD = "Tarw5kup"
SAVE_SLOT = "HoldSlot"
COMMON = "7opa459ruli"

CASES = [
    (PASSWORD, SAVE_SLOT, "Lives"),
    (PASSWORD, SAVE_SLOT, "2"),
    (PASSWORD, COMMON, "Lives"),
    (PASSWORD, COMMON, "map1beat"),
    (PASSWORD, SAVE_SLOT, "MissilesfillAmount"),  # more than two blocks
    (PASSWORD, SAVE_SLOT, "12345678"),  # a whole block: a full block of padding follows
    (PASSWORD, SAVE_SLOT, ""),  # empty text is one block of padding
    (PASSWORD, SAVE_SLOT, "0.1"),
    (PASSWORD, SAVE_SLOT, "-2147483648"),
    (PASSWORD, SAVE_SLOT, "H\u00e9lico \u2708"),  # UTF-8 text of several bytes a letter
    ("another", "SaltSaltSalt", "Score"),
    ("", SAVE_SLOT, "Score"),
]


def derived_key(password: str, salt: str) -> bytes:
    return hashlib.pbkdf2_hmac("sha1", password.encode(), salt.encode(), 555)[:8]


def encrypt(password: str, salt: str, text: str) -> str:
    key = derived_key(password, salt)
    iv = salt.encode()[:8]
    cipher = subprocess.run(
        ["openssl", "enc", "-des-cbc", "-K", key.hex(), "-iv", iv.hex(),
         "-provider", "legacy", "-provider", "default"],
        input=text.encode(), capture_output=True, check=True).stdout
    return base64.b64encode(salt.encode() + cipher).decode()


def cpp(text: str) -> str:
    out = ""
    escaped = False
    for byte in text.encode():
        if 32 <= byte < 127 and chr(byte) not in '"\\':
            # A hex escape would swallow a following hex digit: close the literal first.
            if escaped and chr(byte) in "0123456789abcdefABCDEF":
                out += '""'
            out += chr(byte)
            escaped = False
        else:
            out += "\\x%02x" % byte
            escaped = True
    return '"' + out + '"'


for password, salt, text in CASES:
    print("    {%s, %s, %s, \"%s\", \"%s\"}," % (
        cpp(password), cpp(salt), cpp(text), derived_key(password, salt).hex(),
        encrypt(password, salt, text)))
