#!/usr/bin/env python3
"""Writes out_codes.json: for a few cameras, the out codes of points and whether boxes are in
view, plain and with widened sides, computed in float64 with numpy apart from the C++ code.

A point's clip coordinates are projection x world-to-camera x (x, y, z, 1) (camera space looks
along -Z; the engine's Euler rotation R = Ry * Rx * Rz). Out-code bits: 1 x < -w, 2 x > w,
4 y < -w, 8 y > w, 16 z < -w, 32 z > w; widened, the side limits are (leftex - 1) w,
(rightex + 1) w, (downex - 1) w and (upex + 1) w. A box is in view unless the AND of its eight
corners' codes is non-zero. Only points whose every comparison is clear of float32 rounding
are written.

Usage: out_codes.py [OUT]   (default: out_codes.json beside this script)
"""
import json
import math
import os
import random
import sys

import numpy as np


def rot(euler):
    x, y, z = (math.radians(a) for a in euler)
    rx = np.array([[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]])
    ry = np.array([[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]])
    rz = np.array([[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]])
    return ry @ rx @ rz


def culling(cam):
    pose = np.eye(4)
    pose[:3, :3] = rot(cam["euler"])
    pose[:3, 3] = cam["position"]
    view = np.diag([1.0, 1.0, -1.0, 1.0]) @ np.linalg.inv(pose)
    n, f, a = cam["near"], cam["far"], cam["aspect"]
    p = np.zeros((4, 4))
    if cam["orthographic"]:
        s = cam["size"]
        p[0, 0], p[1, 1], p[2, 2], p[2, 3], p[3, 3] = 1 / (a * s), 1 / s, -2 / (f - n), -(f + n) / (f - n), 1
    else:
        t = 1 / math.tan(math.radians(cam["fov"]) / 2)
        p[0, 0], p[1, 1], p[2, 2], p[2, 3], p[3, 2] = t / a, t, -(f + n) / (f - n), -2 * f * n / (f - n), -1
    return p @ view


def limits(widen):
    left, right, down, up = widen
    return left - 1, right + 1, down - 1, up + 1


def code_of(c, widen):
    """The code and whether every comparison is clear of rounding."""
    lo_x, hi_x, lo_y, hi_y = limits(widen)
    tests = [(1, c[0] - lo_x * c[3], -1), (2, c[0] - hi_x * c[3], 1), (4, c[1] - lo_y * c[3], -1),
             (8, c[1] - hi_y * c[3], 1), (16, c[2] + c[3], -1), (32, c[2] - c[3], 1)]
    margin = 1e-4 * (abs(c[0]) + abs(c[1]) + abs(c[2]) + abs(c[3]) + 1)
    code = 0
    clear = True
    for bit, d, sign in tests:
        if abs(d) < margin:
            clear = False
        if d * sign > 0:
            code |= bit
    return code, clear


def sample_point(cam, rng):
    """Around the view volume: device-like u, v beyond the edges, depths behind the camera to past far."""
    u, v = rng.uniform(-1.6, 1.6), rng.uniform(-1.6, 1.6)
    d = rng.uniform(-0.2 * cam["far"], 1.3 * cam["far"])
    if cam["orthographic"]:
        local = [u * cam["size"] * cam["aspect"], v * cam["size"], d]
    else:
        t = math.tan(math.radians(cam["fov"]) / 2) * abs(d)
        local = [u * t * cam["aspect"], v * t, d]
    return rot(cam["euler"]) @ np.array(local) + np.array(cam["position"], dtype=float)


CAMERAS = [
    {"name": "perspective map camera", "orthographic": False, "position": [1040, 600, 200],
     "euler": [50, 0, 0], "fov": 40, "size": 5, "aspect": 0.5625, "near": 1, "far": 3000,
     "widen": [-0.3, 0.2, -0.1, 0.4]},
    {"name": "perspective yawed and rolled", "orthographic": False, "position": [-4, 2, 1],
     "euler": [10, -135, 20], "fov": 75, "size": 5, "aspect": 2, "near": 0.5, "far": 200,
     "widen": [-0.5, 0.0, 0.0, 0.25]},
    {"name": "orthographic top view", "orthographic": True, "position": [0, 50, 0],
     "euler": [90, 0, 0], "fov": 60, "size": 8, "aspect": 2, "near": 0.3, "far": 100,
     "widen": [0.0, 0.6, -0.2, 0.0]},
]


def f32(v):
    """Rounds to float32, as the C++ side reads the numbers."""
    return [float(np.float32(x)) for x in v]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "out_codes.json")
    rng = random.Random(1229)
    cases = []
    for cam in CAMERAS:
        m = culling(cam)
        scale = cam["far"] / 20
        points = []
        while len(points) < 200:
            p = np.array(f32(sample_point(cam, rng)))
            c = m @ np.append(p, 1.0)
            code, clear = code_of(c, [0, 0, 0, 0])
            code_ex, clear_ex = code_of(c, cam["widen"])
            if clear and clear_ex:
                points.append({"p": [float(x) for x in p], "code": code, "codeEx": code_ex})
        boxes = []
        while len(boxes) < 200:
            centre = np.array(f32(sample_point(cam, rng)))
            size = np.array(f32([rng.uniform(0.01, 1) * scale for _ in range(3)]))
            all_codes, all_ex, clear = 0x3F, 0x3F, True
            for k in range(8):
                corner = centre + np.array([(1 if k & 4 else -1), (1 if k & 2 else -1), (1 if k & 1 else -1)]) * size / 2
                c = m @ np.append(corner, 1.0)
                code, ok = code_of(c, [0, 0, 0, 0])
                code_ex, ok_ex = code_of(c, cam["widen"])
                all_codes &= code
                all_ex &= code_ex
                clear = clear and ok and ok_ex
            if clear:
                boxes.append({"center": [float(x) for x in centre], "size": [float(x) for x in size],
                              "inView": all_codes == 0, "inViewEx": all_ex == 0})
        case = dict(cam)
        case["points"] = points
        case["boxes"] = boxes
        cases.append(case)
    with open(out, "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(c) for c in cases) + "\n]\n")


if __name__ == "__main__":
    main()
