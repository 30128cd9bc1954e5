#!/usr/bin/env python3
"""Writes PNG files for the texture tests with nothing but zlib, so they don't come from libpng.

For each image <name>.png it also writes <name>.rgba: the pixels the file holds as 8-bit RGBA,
top row first, after a line "<width> <height>\\n".

Usage: make_test_pngs.py <output folder>
       make_test_pngs.py --blank-gray1 <width> <height> <file>   (one all-zero 1-bit grey image)
"""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, bit_depth, color_type, raw, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def filtered(rows, bpp):
    """Rows of bytes, each with a filter byte: None, Sub, Up, Average, Paeth in turn."""
    out = bytearray()
    previous = bytes(len(rows[0])) if rows else b""
    for i, row in enumerate(rows):
        kind = i % 5
        out.append(kind)
        for x, value in enumerate(row):
            left = row[x - bpp] if x >= bpp else 0
            up = previous[x]
            up_left = previous[x - bpp] if x >= bpp else 0
            if kind == 0:
                predictor = 0
            elif kind == 1:
                predictor = left
            elif kind == 2:
                predictor = up
            elif kind == 3:
                predictor = (left + up) // 2
            else:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
            out.append((value - predictor) & 0xFF)
        previous = row
    return bytes(out)


def pack_bits(values, depth):
    out = bytearray()
    per_byte = 8 // depth
    for i in range(0, len(values), per_byte):
        byte = 0
        group = values[i:i + per_byte]
        for j, v in enumerate(group):
            byte |= v << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


def rgb8(width, height):
    pixels = [[((x * 40) % 256, (y * 60) % 256, (x * y * 7 + 13) % 256, 255) for x in range(width)]
              for y in range(height)]
    rows = [bytes(c for p in row for c in p[:3]) for row in pixels]
    return png(width, height, 8, 2, filtered(rows, 3)), pixels


def rgba8(width, height):
    pixels = [[(x * 30 % 256, 255 - y * 20 % 256, (x + y) * 9 % 256, (x * 50 + y * 17) % 256) for x in range(width)]
              for y in range(height)]
    rows = [bytes(c for p in row for c in p) for row in pixels]
    return png(width, height, 8, 6, filtered(rows, 4)), pixels


def gray2(width, height):
    levels = [[(x + y) % 4 for x in range(width)] for y in range(height)]
    rows = [pack_bits(row, 2) for row in levels]
    pixels = [[(v * 85, v * 85, v * 85, 255) for v in row] for row in levels]
    return png(width, height, 2, 0, filtered(rows, 1)), pixels


def gray_alpha8(width, height):
    pixels = [[(x * 20, x * 20, x * 20, y * 50) for x in range(width)] for y in range(height)]
    rows = [bytes(c for p in row for c in (p[0], p[3])) for row in pixels]
    return png(width, height, 8, 4, filtered(rows, 2)), pixels


def palette4(width, height):
    palette = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (10, 20, 30)]
    alphas = [255, 128, 0]  # shorter than the palette: the rest are opaque
    indices = [[(x * 3 + y) % len(palette) for x in range(width)] for y in range(height)]
    rows = [pack_bits(row, 4) for row in indices]
    extra = chunk(b"PLTE", bytes(c for p in palette for c in p)) + chunk(b"tRNS", bytes(alphas))
    pixels = [[palette[i] + ((alphas[i] if i < len(alphas) else 255),) for i in row] for row in indices]
    return png(width, height, 4, 3, filtered(rows, 1), extra=extra), pixels


def rgba16(width, height):
    # 16-bit values that are multiples of 257 map exactly onto 8 bits.
    pixels = [[(x * 25, y * 40, 200, 255 - x * 10) for x in range(width)] for y in range(height)]
    rows = [b"".join(struct.pack(">H", c * 257) for p in row for c in p) for row in pixels]
    return png(width, height, 16, 6, filtered(rows, 8)), pixels


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def rgb8_interlaced(width, height):
    pixels = [[((x * 23) % 256, (y * 31) % 256, (x ^ y) * 11 % 256, 255) for x in range(width)]
              for y in range(height)]
    raw = b""
    for x0, y0, dx, dy in ADAM7:
        rows = [bytes(c for x in range(x0, width, dx) for c in pixels[y][x][:3]) for y in range(y0, height, dy)]
        rows = [r for r in rows if r]
        if rows:
            raw += filtered(rows, 3)
    return png(width, height, 8, 2, raw, interlace=1), pixels


IMAGES = {
    "rgb8": lambda: rgb8(7, 5),
    "rgba8": lambda: rgba8(6, 9),
    "gray2": lambda: gray2(9, 3),
    "gray_alpha8": lambda: gray_alpha8(5, 4),
    "palette4": lambda: palette4(11, 6),
    "rgba16": lambda: rgba16(4, 4),
    "rgb8_interlaced": lambda: rgb8_interlaced(13, 11),
}


def blank_gray1(width, height):
    row = b"\0" * (1 + (width + 7) // 8)  # filter byte None, then the packed bits
    compressor = zlib.compressobj(9)
    data = b"".join(compressor.compress(row) for _ in range(height)) + compressor.flush()
    ihdr = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def main():
    if sys.argv[1] == "--blank-gray1":
        with open(sys.argv[4], "wb") as f:
            f.write(blank_gray1(int(sys.argv[2]), int(sys.argv[3])))
        return 0
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in IMAGES.items():
        data, pixels = make()
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(data)
        with open(os.path.join(folder, name + ".rgba"), "wb") as f:
            f.write(b"%d %d\n" % (len(pixels[0]), len(pixels)))
            f.write(bytes(c for row in pixels for p in row for c in p))
    return 0


if __name__ == "__main__":
    sys.exit(main())
