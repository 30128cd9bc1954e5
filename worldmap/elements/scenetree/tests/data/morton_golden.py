#!/usr/bin/env python3
"""Writes the golden cell-key tables, interleaving bits one at a time (no shift-and-mask tricks):

  part1by1_16bit.bin  Part1By1(n) for n = 0 .. 65535: bit i of n goes to bit 2i
  part1by2_10bit.bin  Part1By2(n) for n = 0 .. 1023: bit i of n goes to bit 3i

each an array of unsigned 32-bit little-endian values in input order.

Usage: morton_golden.py [OUT_DIR]   (default: beside this script)
"""
import os
import struct
import sys


def spread(n, bits, stride):
    out = 0
    for i in range(bits):
        if n >> i & 1:
            out |= 1 << (stride * i)
    return out


def write(path, values):
    with open(path, "wb") as f:
        f.write(struct.pack("<%dI" % len(values), *values))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(out, "part1by1_16bit.bin"), [spread(n, 16, 2) for n in range(1 << 16)])
    write(os.path.join(out, "part1by2_10bit.bin"), [spread(n, 10, 3) for n in range(1 << 10)])


if __name__ == "__main__":
    main()
