#!/usr/bin/env python3
"""Independent references for the projectile path tests.

casteljau: reads lines "x0 y0 z0 x1 y1 z1 ... | t" on stdin and prints the curve point of the
control points at t by de Casteljau's repeated interpolation, one "x y z" line each.
comb: prints "max index value" for 0 <= index <= max <= 29 from math.comb, then, for max 30..40,
the value of max * C(max - 1, index - 1) / index with each product wrapped to a signed 32-bit
integer and the division truncated towards zero.
"""
import math
import sys


def casteljau(points, t):
    while len(points) > 1:
        points = [[a + (b - a) * t for a, b in zip(p, q)] for p, q in zip(points, points[1:])]
    return points[0]


def wrap32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def wrapping_comb(m, i):
    if i == 0:
        return 1
    product = wrap32(m * wrapping_comb(m - 1, i - 1))
    q = abs(product) // i
    return q if product >= 0 else -q


def main():
    if sys.argv[1] == "casteljau":
        for line in sys.stdin:
            if not line.strip():
                continue
            coords, t = line.split("|")
            c = [float(v) for v in coords.split()]
            p = casteljau([c[k:k + 3] for k in range(0, len(c), 3)], float(t))
            print("%.9g %.9g %.9g" % tuple(p))
    else:
        for m in range(30):
            for i in range(m + 1):
                print(m, i, math.comb(m, i))
        for m in range(30, 41):
            for i in range(m + 1):
                print(m, i, wrapping_comb(m, i))


main()
