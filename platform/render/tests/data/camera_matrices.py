#!/usr/bin/env python3
"""Writes camera_matrices.json: the projection, world-to-camera and culling matrices of a few
camera poses, computed in float64 with numpy apart from the C++ camera.

The pose's rotation is the engine's Euler form, R = Ry(y) * Rx(x) * Rz(z) (degrees); camera space
is the pose's inverse with z flipped (it looks along -Z); the projection maps the view volume to
clip space -w..w on every axis. Matrices are written row by row.

Usage: camera_matrices.py [OUT]   (default: camera_matrices.json beside this script)
"""
import json
import math
import os
import sys

import numpy as np


def rot_x(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def rot_y(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def rot_z(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def world_to_camera(position, euler):
    r = rot_y(euler[1]) @ rot_x(euler[0]) @ rot_z(euler[2])
    pose = np.eye(4)
    pose[:3, :3] = r
    pose[:3, 3] = position
    return np.diag([1.0, 1.0, -1.0, 1.0]) @ np.linalg.inv(pose)


def projection(cam):
    n, f, aspect = cam["near"], cam["far"], cam["aspect"]
    p = np.zeros((4, 4))
    if cam["orthographic"]:
        size = cam["size"]
        p[0, 0] = 1.0 / (aspect * size)
        p[1, 1] = 1.0 / size
        p[2, 2] = -2.0 / (f - n)
        p[2, 3] = -(f + n) / (f - n)
        p[3, 3] = 1.0
    else:
        t = 1.0 / math.tan(math.radians(cam["fov"]) / 2.0)
        p[0, 0] = t / aspect
        p[1, 1] = t
        p[2, 2] = -(f + n) / (f - n)
        p[2, 3] = -2.0 * f * n / (f - n)
        p[3, 2] = -1.0
    return p


CAMERAS = [
    {"name": "perspective at the origin", "orthographic": False, "position": [0, 0, 0],
     "euler": [0, 0, 0], "fov": 60, "size": 5, "aspect": 1.5, "near": 0.3, "far": 1000},
    {"name": "perspective map camera", "orthographic": False, "position": [1040, 600, -1560],
     "euler": [50, 0, 0], "fov": 40, "size": 5, "aspect": 0.5625, "near": 1, "far": 3000},
    {"name": "perspective yawed and rolled", "orthographic": False, "position": [-4, 2, 1],
     "euler": [10, -135, 20], "fov": 75, "size": 5, "aspect": 2, "near": 0.5, "far": 200},
    {"name": "orthographic top view", "orthographic": True, "position": [0, 50, 0],
     "euler": [90, 0, 0], "fov": 60, "size": 8, "aspect": 2, "near": 0.3, "far": 100},
    {"name": "orthographic yawed", "orthographic": True, "position": [2, 3, 4],
     "euler": [20, 30, -10], "fov": 60, "size": 12.5, "aspect": 0.75, "near": 2, "far": 60},
]


def rows(m):
    return [float(v) for v in m.reshape(16)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "camera_matrices.json")
    cases = []
    for cam in CAMERAS:
        p = projection(cam)
        v = world_to_camera(np.array(cam["position"], dtype=float), cam["euler"])
        case = dict(cam)
        case["projection"] = rows(p)
        case["worldToCamera"] = rows(v)
        case["culling"] = rows(p @ v)
        cases.append(case)
    with open(out, "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(c) for c in cases) + "\n]\n")


if __name__ == "__main__":
    main()
