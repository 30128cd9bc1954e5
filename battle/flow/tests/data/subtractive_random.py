#!/usr/bin/env python3
"""Knuth's subtractive generator in its widely used seeded form, written apart from the C++ one:
a table of 55 values, lagged subtraction with the second index 21 places ahead, seed constant
161803398, modulus 2^31 - 1, 32-bit wrap-around arithmetic.

Usage: subtractive_random.py SEED COUNT [MIN MAX]
Prints COUNT raw values, then (with MIN MAX) the draw min + floor(sample * (max - min)) of a new
generator of the same seed, one number a line.
"""
import math
import sys

BIG = 2**31 - 1
MSEED = 161803398


def wrap(v):
    v &= 0xFFFFFFFF
    return v - 2**32 if v >= 2**31 else v


class Subtractive:
    def __init__(self, seed):
        subtraction = BIG if seed == -2**31 else abs(seed)
        mj = wrap(MSEED - subtraction)
        a = [0] * 56
        a[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            a[ii] = mk
            mk = wrap(mj - mk)
            if mk < 0:
                mk = wrap(mk + BIG)
            mj = a[ii]
        for _ in range(4):
            for i in range(1, 56):
                a[i] = wrap(a[i] - a[1 + (i + 30) % 55])
                if a[i] < 0:
                    a[i] = wrap(a[i] + BIG)
        self.a, self.inext, self.inextp = a, 0, 21

    def value(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        v = wrap(self.a[self.inext] - self.a[self.inextp])
        if v == BIG:
            v -= 1
        if v < 0:
            v = wrap(v + BIG)
        self.a[self.inext] = v
        return v


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    g = Subtractive(seed)
    for _ in range(count):
        print(g.value())
    if len(sys.argv) == 5:
        lo, hi = int(sys.argv[3]), int(sys.argv[4])
        sample = Subtractive(seed).value() * (1.0 / BIG)
        print(lo if hi <= lo else lo + math.floor(sample * (hi - lo)))


main()
