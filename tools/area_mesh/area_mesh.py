#!/usr/bin/env python3
"""Writes an area mesh file (the mesh byte form, byte for byte as SerializeHelp::Serialize writes
it): a flat rectangle on the ground.

usage: area_mesh.py OUT x0 z0 x1 z1
"""
import struct
import sys


def area_mesh(x0, z0, x1, z1):
    vertices = [(x0, 0.0, z0), (x1, 0.0, z0), (x1, 0.0, z1), (x0, 0.0, z1)]
    triangles = [0, 2, 1, 0, 3, 2]
    out = bytearray(b"\x00")  # not empty
    out += b"\x00" + struct.pack("<i", len(vertices))
    for v in vertices:
        out += struct.pack("<3f", *v)
    out += b"\x00" + struct.pack("<i", len(triangles))
    out += struct.pack("<%di" % len(triangles), *triangles)
    # Normals, tangents, colours and the eight uv channels: present and empty, as the mesh writer
    # (SerializeHelp::Serialize) stores them.
    out += (b"\x00" + struct.pack("<i", 0)) * 11
    return bytes(out)


if __name__ == "__main__":
    path = sys.argv[1]
    x0, z0, x1, z1 = (float(a) for a in sys.argv[2:6])
    with open(path, "wb") as f:
        f.write(area_mesh(x0, z0, x1, z1))
