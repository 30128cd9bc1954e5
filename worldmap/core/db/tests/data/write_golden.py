#!/usr/bin/env python3
"""Writes the world-map database golden files with struct alone, from the byte layouts.

usage: write_golden.py OUT_DIR
  golden.bytes    slots (related and none), obstacles, roads, blocks, area colours, visions
  odd.bytes       the same tables, with non-zero colour padding and one byte after the obstacles
  empty.bytes     six empty sections: counted L = 4 (count 0), raw L = 0
  dup_raw.bytes   two obstacles of id 7 (the first is kept)
  dup_slot.bytes  two slots of id 3 (the read fails)
  grid.bytes      two terrain tiles, formation.bytes two formations
"""
import os
import struct
import sys


def slot(id_, type_, res, subtype, city, cx, cy, name, related):
    b = struct.pack('<iBHBiffi', id_, type_, res, subtype, city, cx, cy, name)
    return b + struct.pack('<H', len(related)) + b''.join(struct.pack('<i', r) for r in related)


def obstacle(id_, res, type_, cx, cy, angle):
    return struct.pack('<iHBffH', id_, res, type_, cx, cy, angle)


def road(id_, scale, w, h, center, points):
    b = struct.pack('<iBff', id_, scale, w, h) + struct.pack('<fff', *center)
    return b + struct.pack('<H', len(points)) + b''.join(struct.pack('<fff', *p) for p in points)


def block(id_, roads, obstacles):
    return (struct.pack('<iH', id_, len(roads)) + b''.join(struct.pack('<i', r) for r in roads) +
            struct.pack('<H', len(obstacles)) + b''.join(struct.pack('<H', o) for o in obstacles))


def area_color(id_, rgba, pad=b'\0\0\0'):
    return struct.pack('<B', id_) + pad + bytes(rgba)


def vision(id_, x, z, w, h, fog, area, isv):
    return struct.pack('<iffffBBB', id_, x, z, w, h, fog, area, isv)


def counted(records):
    return struct.pack('<I', len(records)) + b''.join(records)


def section(body):
    return struct.pack('<i', len(body)) + body


SLOTS = [slot(3, 1, 513, 4, 9, 1.5, -2.0, 100, [4, 5]), slot(4, 2, 7, 13, 0, 20.25, 30.5, 0, [])]
OBSTACLES = [obstacle(7, 9201, 3, 10.5, 20.0, 90), obstacle(8, 9202, 1, -1.0, 0.25, 359)]
ROADS = [road(120005, 1, 2.5, 3.0, (1.0, 0.0, -2.0), [(0.0, 45.0, 1.0), (2.0, 90.0, 3.0)])]
BLOCKS = [block(12, [3, 9], [1, 2, 5])]
COLORS = [(1, (255, 0, 0, 128)), (2, (0, 255, 0, 255))]
VISIONS = [vision(6, 1.0, 2.0, 30.0, 40.0, 1, 2, 1)]


def database(pad=b'\0\0\0', obstacle_tail=b''):
    return b''.join([
        section(counted(SLOTS)),
        section(b''.join(OBSTACLES) + obstacle_tail),
        section(counted(ROADS)),
        section(counted(BLOCKS)),
        section(b''.join(area_color(i, c, pad) for i, c in COLORS)),
        section(b''.join(VISIONS)),
    ])


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        'golden.bytes': database(),
        'odd.bytes': database(pad=b'\xab\xcd\xef', obstacle_tail=b'\x99'),
        'empty.bytes': b''.join(section(b) for b in [counted([]), b'', counted([]), counted([]), b'', b'']),
        'dup_raw.bytes': b''.join([
            section(counted([])),
            section(obstacle(7, 1, 1, 0, 0, 0) + obstacle(7, 2, 2, 0, 0, 0)),
            section(counted([])), section(counted([])), section(b''), section(b'')]),
        'dup_slot.bytes': section(counted([slot(3, 1, 0, 0, 0, 0, 0, 0, []), slot(3, 2, 0, 0, 0, 0, 0, 0, [])])),
        'grid.bytes': struct.pack('<iBBBBBBB', 211, 1, 2, 3, 4, 5, 6, 7) + struct.pack('<iBBBBBBB', 0, 0, 0, 0, 0, 9, 9, 9),
        'formation.bytes': (struct.pack('<Bii', 3, 3, 2) + bytes([1, 0, 3, 0, 0, 0, 0, 0, 0, 0]) +
                            struct.pack('<Bii', 1, 1, 1) + bytes([1] + [0] * 9)),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
