#!/usr/bin/env python3
"""Reference values of the 36 eases (Robert Penner's published equations, in double precision)
at 0, 0.25, 0.5, 0.75 and 1, printed as the C++ table of tween_growth_test.cpp. The flash family
blinks between start and end: six equal slices, the even ones show the eased value (1 for Flash,
the quad curves for In/Out/InOutFlash), the odd ones the start."""
import math

def out_bounce(t):
    if t < 1 / 2.75: return 7.5625 * t * t
    if t < 2 / 2.75: t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75
    if t < 2.5 / 2.75: t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375
    t -= 2.625 / 2.75; return 7.5625 * t * t + 0.984375

def out_elastic(t):
    p = 0.3
    return 2 ** (-10 * t) * math.sin((t - p / 4) * 2 * math.pi / p) + 1

s = 1.70158
def flash(t, shaped):
    return shaped if int(t * 6) % 2 == 0 else 0.0

in_quad = lambda t: t * t
out_quad = lambda t: -t * (t - 2)
in_out_quad = lambda t: 2 * t * t if t < 0.5 else -1 + (4 - 2 * t) * t
E = [
    out_quad,  # Unset is the default, OutQuad
    lambda t: t,
    lambda t: 1 - math.cos(t * math.pi / 2),
    lambda t: math.sin(t * math.pi / 2),
    lambda t: -0.5 * (math.cos(math.pi * t) - 1),
    in_quad, out_quad, in_out_quad,
    lambda t: t ** 3,
    lambda t: (t - 1) ** 3 + 1,
    lambda t: 4 * t ** 3 if t < 0.5 else 0.5 * (2 * t - 2) ** 3 + 1,
    lambda t: t ** 4,
    lambda t: 1 - (t - 1) ** 4,
    lambda t: 8 * t ** 4 if t < 0.5 else 1 - 8 * (t - 1) ** 4,
    lambda t: t ** 5,
    lambda t: (t - 1) ** 5 + 1,
    lambda t: 16 * t ** 5 if t < 0.5 else 0.5 * (2 * t - 2) ** 5 + 1,
    lambda t: 2 ** (10 * (t - 1)),
    lambda t: 1 - 2 ** (-10 * t),
    lambda t: 0.5 * 2 ** (20 * t - 10) if t < 0.5 else 1 - 0.5 * 2 ** (-20 * t + 10),
    lambda t: 1 - math.sqrt(1 - t * t),
    lambda t: math.sqrt(1 - (t - 1) ** 2),
    lambda t: 0.5 * (1 - math.sqrt(1 - 4 * t * t)) if t < 0.5 else 0.5 * (math.sqrt(1 - (2 * t - 2) ** 2) + 1),
    lambda t: 1 - out_elastic(1 - t),
    out_elastic,
    lambda t: 0.5 * (1 - out_elastic(1 - 2 * t)) if t < 0.5 else 0.5 * out_elastic(2 * t - 1) + 0.5,
    lambda t: t * t * ((s + 1) * t - s),
    lambda t: (t - 1) ** 2 * ((s + 1) * (t - 1) + s) + 1,
    lambda t: 0.5 * ((2 * t) ** 2 * ((s * 1.525 + 1) * 2 * t - s * 1.525)) if t < 0.5
              else 0.5 * ((2 * t - 2) ** 2 * ((s * 1.525 + 1) * (2 * t - 2) + s * 1.525) + 2),
    lambda t: 1 - out_bounce(1 - t),
    out_bounce,
    lambda t: (1 - out_bounce(1 - 2 * t)) * 0.5 if t < 0.5 else out_bounce(2 * t - 1) * 0.5 + 0.5,
    lambda t: flash(t, 1.0),
    lambda t: flash(t, in_quad(t)),
    lambda t: flash(t, out_quad(t)),
    lambda t: flash(t, in_out_quad(t)),
]

def at(f, t):
    return 0.0 if t <= 0 else (1.0 if t >= 1 else f(t))

for n, f in enumerate(E):
    print("    {%d, {%s}}," % (n, ", ".join("%.9f" % at(f, k / 4) for k in range(5))))
