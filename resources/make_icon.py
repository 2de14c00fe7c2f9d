#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the PNG icons from the same shapes as quorvale.svg, with nothing but
the standard library, so that neither the window nor a desktop without SVG
support needs to render the SVG: quorvale.png (64 px, the window's icon) and
quorvale-48.png, quorvale-128.png and quorvale-256.png for the hicolor theme;
and quorvale.ico, the same pictures for the Windows program file. Run it
again after changing the icon: resources/make_icon.py"""

import math
import struct
import sys
import zlib
from pathlib import Path

DESIGN_SIZE = 64  # the SVG's view box, in which the shapes below are drawn
SIZES = {64: "quorvale.png", 48: "quorvale-48.png", 128: "quorvale-128.png",
         256: "quorvale-256.png"}
SAMPLES = 4  # per pixel and axis


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


TOP, BOTTOM = hex_colour("#5b9bea"), hex_colour("#1f4fb0")
WHITE, AMBER = hex_colour("#ffffff"), hex_colour("#f6b73c")


def in_face(x, y):
    # Rounded square 4..60 with corner radius 12.
    cx = min(max(x, 16), 48)
    cy = min(max(y, 16), 48)
    return 4 <= x <= 60 and 4 <= y <= 60 and (x - cx) ** 2 + (y - cy) ** 2 <= 144


def in_ring(x, y):
    return 10.5 <= math.hypot(x - 30, y - 30) <= 17


def in_tail(x, y):
    # Segment (38,38)-(50,50), half width 3.5, round caps.
    t = min(max(((x - 38) + (y - 38)) / 24, 0), 1)
    return math.hypot(x - (38 + 12 * t), y - (38 + 12 * t)) <= 3.5


def sample(x, y):
    if in_tail(x, y):
        return AMBER + (255,)
    if in_face(x, y):
        colour = WHITE if in_ring(x, y) else mix(TOP, BOTTOM, (y - 4) / 56)
        return colour + (255,)
    return (0, 0, 0, 0)


def pixel(px, py, scale):
    total = [0, 0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            r, g, b, a = sample((px + (sx + 0.5) / SAMPLES) * scale,
                                (py + (sy + 0.5) / SAMPLES) * scale)
            total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
    alpha = total[3]
    if alpha == 0:
        return bytes(4)
    return bytes([round(total[0] / alpha), round(total[1] / alpha), round(total[2] / alpha),
                  round(alpha / SAMPLES ** 2)])


def png(size, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(size):
    scale = DESIGN_SIZE / size
    rows = [b"".join(pixel(x, y, scale) for x in range(size)) for y in range(size)]
    return png(size, rows)


def ico(images):
    """A Windows icon file holding PNG images (Windows Vista and later), by size."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in images.items():
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images.values())


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    images = {size: icon(size) for size in sorted(SIZES)}
    for size, name in SIZES.items():
        (folder / name).write_bytes(images[size])
    (folder / "quorvale.ico").write_bytes(ico(images))


if __name__ == "__main__":
    main()
