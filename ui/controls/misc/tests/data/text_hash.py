#!/usr/bin/env python3
"""The 32-bit text hash of each argument (UTF-16 code units in pairs), one signed number a line;
with --code first, the localization key code of each (unsigned 64-bit).

h1 = h2 = 5381; h1 = h1 * 33 ^ first unit, h2 = h2 * 33 ^ second unit, until the end or a unit
of value 0; the result is h1 + h2 * 1566083941 as a signed 32-bit number.
"""
import struct
import sys


def text_hash(text):
    data = text.encode("utf-16-le", "surrogatepass")
    units = struct.unpack("<%dH" % (len(data) // 2), data)
    h1 = h2 = 5381
    i = 0
    while i < len(units):
        if units[i] == 0:
            break
        h1 = ((h1 * 33) ^ units[i]) & 0xFFFFFFFF
        if i + 1 >= len(units) or units[i + 1] == 0:
            break
        h2 = ((h2 * 33) ^ units[i + 1]) & 0xFFFFFFFF
        i += 2
    v = (h1 + h2 * 1566083941) & 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def trans_code(text):
    """The localization key code: the hash above, then the length (mod 256) mixed with characters."""
    data = text.encode("utf-16-le", "surrogatepass")
    units = struct.unpack("<%dH" % (len(data) // 2), data)
    n = len(units) % 256
    low = 0
    if n:
        low = n
        for i in range(n):
            low |= (units[i] << ((i + 3) % 32)) & 0xFFFFFFFF
    return ((text_hash(text) & 0xFFFFFFFF) << 32) | low


if __name__ == "__main__":
    codes = len(sys.argv) > 1 and sys.argv[1] == "--code"
    for arg in sys.argv[2 if codes else 1:]:
        print(trans_code(arg) if codes else text_hash(arg))
