#!/usr/bin/env python3
"""Writes gpu_culling.json: for a few camera poses, which grid cells and road points lie in the
camera's view volume, computed in float64 with numpy apart from the C++ code.

The view volume is built from the camera's own axes: rotation R = Ry * Rx * Rz of its Euler
angles (degrees), forward R (0, 0, 1), right R (1, 0, 0), up R (0, 1, 0); a point at d from the
camera, z = d . forward, is inside when near <= z <= far, |d . right| <= z tan(fov / 2) aspect and
|d . up| <= z tan(fov / 2). A cell (x, y) of size S is the box from (x S, ymin, -(y + 1) S) to
((x + 1) S, ymax, -y S); it is culled when all its corners lie outside one of the six planes.
A road point (px, py, pz) is tested at (px, 0, pz). Only cells and points clear of the planes by
more than a margin are written, as "in" or "out"; the others may go either way in float32.

Usage: gpu_culling.py [OUT]   (default: gpu_culling.json beside this script)
"""
import json
import math
import os
import random
import sys

import numpy as np

GRID_W, GRID_H, CELL = 32, 48, 20.0
BOX_Y = (-1.0, 4.0)
MARGIN = 0.05
CAMERAS = [
    {"position": [320.0, 300.0, -100.0], "euler": [50.0, 10.0, 0.0], "fov": 60.0, "aspect": 16.0 / 9.0,
     "near": 1.0, "far": 2000.0},
    {"position": [100.0, 180.0, -700.0], "euler": [35.0, 120.0, 0.0], "fov": 45.0, "aspect": 1.5,
     "near": 0.5, "far": 600.0},
    {"position": [500.0, 80.0, -400.0], "euler": [80.0, -30.0, 5.0], "fov": 70.0, "aspect": 0.75,
     "near": 2.0, "far": 300.0},
]


def rotation(euler):
    x, y, z = (math.radians(a) for a in euler)
    rx = np.array([[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]])
    ry = np.array([[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]])
    rz = np.array([[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]])
    return ry @ rx @ rz


def planes(cam):
    """Inward planes (normal, offset): inside when normal . q + offset >= 0, normals unit length."""
    p = np.array(cam["position"])
    r = rotation(cam["euler"])
    right, up, fwd = r[:, 0], r[:, 1], r[:, 2]
    t = math.tan(math.radians(cam["fov"]) / 2)
    a = cam["aspect"]
    out = []
    for n, through in [(right + t * a * fwd, p), (-right + t * a * fwd, p), (up + t * fwd, p),
                       (-up + t * fwd, p), (fwd, p + cam["near"] * fwd), (-fwd, p + cam["far"] * fwd)]:
        n = n / np.linalg.norm(n)
        out.append((n, -float(n @ through)))
    return out


def cell_state(cam_planes, x, y):
    lo = np.array([x * CELL, BOX_Y[0], -(y + 1) * CELL])
    hi = np.array([(x + 1) * CELL, BOX_Y[1], -y * CELL])
    corners = np.array([[cx, cy, cz] for cx in (lo[0], hi[0]) for cy in (lo[1], hi[1]) for cz in (lo[2], hi[2])])
    worst = math.inf  # how far the box is from being culled by some plane
    for n, d in cam_planes:
        best = float(np.max(corners @ n + d))  # the corner farthest inside
        worst = min(worst, best)
    if worst > MARGIN:
        return "in"
    if worst < -MARGIN:
        return "out"
    return None


def point_state(cam_planes, q):
    v = min(float(n @ q + d) for n, d in cam_planes)
    if v > MARGIN:
        return "in"
    if v < -MARGIN:
        return "out"
    return None


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "gpu_culling.json")
    rng = random.Random(94)
    points = [[round(rng.uniform(0, GRID_W * CELL), 2), round(rng.uniform(-180, 180), 1),
               round(-rng.uniform(0, GRID_H * CELL), 2)] for _ in range(1000)]
    cases = []
    for cam in CAMERAS:
        pl = planes(cam)
        cells_in, cells_out, pts_in, pts_out = [], [], [], []
        for cid in range(GRID_W * GRID_H):
            s = cell_state(pl, cid % GRID_W, cid // GRID_W)
            (cells_in if s == "in" else cells_out if s == "out" else []).append(cid)
        for pid, q in enumerate(points):
            s = point_state(pl, np.array([q[0], 0.0, q[2]]))
            (pts_in if s == "in" else pts_out if s == "out" else []).append(pid)
        cases.append({"camera": cam, "cellsIn": cells_in, "cellsOut": cells_out, "pointsIn": pts_in,
                      "pointsOut": pts_out})
    doc = {"grid": [GRID_W, GRID_H], "cell": CELL, "boxY": list(BOX_Y), "points": points, "cases": cases}
    with open(out, "w") as f:
        json.dump(doc, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
