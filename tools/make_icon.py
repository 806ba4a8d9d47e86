#!/usr/bin/env python3
"""Draws the trainer's small icons: a keyboard key with the katakana "タ" on its top.

Writes src/resources/tavi.ico, an icon group of a 32x32 and a 16x16 image in
16 colours (4 bits per pixel, the standard VGA palette), each a BMP with its
XOR image and AND mask as windres and Windows expect, and the same two pictures
as PNG files for the Linux desktop in data/icons. They are drawn pixel by pixel
for their size; the larger icons are rendered from the vector picture
data/icons/tavi.svg at build time. Run it once after a change of the pictures
below and commit its output:

    python3 tools/make_icon.py [--preview preview.png]
"""

import os
import struct
import sys
import zlib

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Picture letters: '.' transparent, k black outline, g grey side of the key,
# s silver top edge, w white face, b navy glyph.
COLOURS = {"k": 0, "g": 8, "s": 7, "w": 15, "b": 4}

ICON_32 = """
................................
................................
...kkkkkkkkkkkkkkkkkkkkkkkkkk...
..kssssssssssssssssssssssssssk..
..kswwwwwwwwwwwwwwwwwwwwwwwsgk..
..kswwwwwwwwwwwbbwwwwwwwwwwsgk..
..kswwwwwwwwwwbbbwwwwwwwwwwsgk..
..kswwwwwwwwwbbbwwwwwwwwwwwsgk..
..kswwwwwwwwbbbbbbbbbbbbwwwsgk..
..kswwwwwwwbbbbbbbbbbbbbwwwsgk..
..kswwwwwwbbbwwwwwwwwbbbwwwsgk..
..kswwwwwbbbwwwwwwwwwbbbwwwsgk..
..kswwwwbbbwwwwwwwwwbbbwwwwsgk..
..kswwwbbbwwbbwwwwwwbbbwwwwsgk..
..kswwwwwwwwbbbwwwwbbbwwwwwsgk..
..kswwwwwwwwwbbbwwbbbbwwwwwsgk..
..kswwwwwwwwwwbbbbbbbwwwwwwsgk..
..kswwwwwwwwwwwbbbbbwwwwwwwsgk..
..kswwwwwwwwwwwwbbbwwwwwwwwsgk..
..kswwwwwwwwwwwbbbwwwwwwwwwsgk..
..kswwwwwwwwwwbbbwwwwwwwwwwsgk..
..kswwwwwwwwbbbbwwwwwwwwwwwsgk..
..kswwwwwwwbbbbwwwwwwwwwwwwsgk..
..kswwwwwbbbbwwwwwwwwwwwwwwsgk..
..kswwwbbbbwwwwwwwwwwwwwwwwsgk..
..kswwwwwwwwwwwwwwwwwwwwwwwsgk..
..ksssssssssssssssssssssssssgk..
..kggggggggggggggggggggggggggk..
..kggggggggggggggggggggggggggk..
...kkkkkkkkkkkkkkkkkkkkkkkkkk...
................................
................................
"""

ICON_16 = """
.kkkkkkkkkkkkkk.
ksssssssssssssgk
kswwwwwbwwwwwsgk
kswwwwbbbbbbwsgk
kswwwbwwwwwbwsgk
kswwbwbwwwbwwsgk
kswwwwwbwwbwwsgk
kswwwwwwbbwwwsgk
kswwwwwwbwwwwsgk
kswwwwwbwwwwwsgk
kswwwbbwwwwwwsgk
kswbbwwwwwwwwsgk
ksssssssssssssgk
kggggggggggggggk
kggggggggggggggk
.kkkkkkkkkkkkkk.
"""


def rows_of(picture, size):
    rows = [line for line in picture.strip("\n").split("\n")]
    if len(rows) != size or any(len(row) != size for row in rows):
        raise SystemExit(f"the {size}x{size} picture is not {size} by {size}")
    return rows


def bmp_image(picture, size):
    """BITMAPINFOHEADER, palette, XOR image and AND mask, rows bottom up."""
    rows = rows_of(picture, size)
    xor_row_bytes = (size * 4 + 31) // 32 * 4
    and_row_bytes = (size + 31) // 32 * 4
    xor_data = bytearray()
    and_data = bytearray()
    for row in reversed(rows):
        indices = [COLOURS.get(c, 0) for c in row]
        packed = bytearray((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        xor_data += packed + bytes(xor_row_bytes - len(packed))
        mask = bytearray(and_row_bytes)
        for x, c in enumerate(row):
            if c == ".":
                mask[x // 8] |= 0x80 >> (x % 8)
        and_data += mask
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor_data) + len(and_data), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return header + palette + bytes(xor_data) + bytes(and_data)


def ico(images):
    """ICONDIR, one ICONDIRENTRY per image, then the images."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def png(path, pixels):
    """Writes rows of (red, green, blue, alpha) pixels as an 8-bit RGBA PNG."""
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def rgba(c):
    return (0, 0, 0, 0) if c == "." else PALETTE[COLOURS[c]] + (255,)


def desktop_png(path, picture, size):
    """The picture as the desktop's icon, transparent where the mask is."""
    png(path, [[rgba(c) for c in row] for row in rows_of(picture, size)])


def preview_png(path, pictures, scale=8):
    """Both pictures side by side, enlarged, on a light grey ground."""
    width = sum(size for size, _ in pictures) * scale + scale * (len(pictures) + 1)
    height = max(size for size, _ in pictures) * scale + 2 * scale
    pixels = [[(220, 220, 220, 255)] * width for _ in range(height)]
    left = scale
    for size, picture in pictures:
        for y, row in enumerate(rows_of(picture, size)):
            for x, c in enumerate(row):
                if c == ".":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[scale + y * scale + dy][left + x * scale + dx] = rgba(c)
        left += size * scale + scale
    png(path, pixels)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "src", "resources", "tavi.ico")
    with open(target, "wb") as f:
        f.write(ico([(32, bmp_image(ICON_32, 32)), (16, bmp_image(ICON_16, 16))]))
    icons = os.path.join(root, "data", "icons")
    os.makedirs(icons, exist_ok=True)
    desktop_png(os.path.join(icons, "tavi-16.png"), ICON_16, 16)
    desktop_png(os.path.join(icons, "tavi-32.png"), ICON_32, 32)
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview_png(sys.argv[2], [(32, ICON_32), (16, ICON_16)])


if __name__ == "__main__":
    main()
