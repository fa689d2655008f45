#!/usr/bin/env python3
"""Packs the window icon's PNGs into the .ico of quenzo.exe: icone_windows.py OUT.ico PNG...

Each size goes in as Windows draws it without a conversion of its own: below 256 pixels a
32-bit bitmap with its transparency mask, at 256 the PNG itself, as the system's own icons
are stored. The pictures are the art generator's, 8-bit RGBA and not interlaced.
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA, BYTES_PER_PIXEL = 6, 4
LARGEST_BITMAP = 255  # a directory entry's byte holds up to 255; 0 stands for 256


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIGNATURE:
        sys.exit(f"{path}: not a PNG file")
    at, packed = 8, []
    header = None
    while at < len(data):
        size, name = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + size]
        at += size + 12
        if name == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif name == b"IDAT":
            packed.append(body)
        elif name == b"IEND":
            break
    if header is None:
        sys.exit(f"{path}: a PNG without its header")
    width, height, depth, kind, _, _, interlaced = header
    if (depth, kind, interlaced) != (8, RGBA, 0) or width != height or not 1 <= width <= 256:
        sys.exit(f"{path}: a square 8-bit RGBA picture of at most 256 pixels, not interlaced, is expected")
    return data, width, zlib.decompress(b"".join(packed))


def unfiltered_rows(raw, size):
    """The picture's rows top to bottom, RGBA, with each row's PNG filter undone."""
    stride = size * BYTES_PER_PIXEL
    prior = bytearray(stride)
    for y in range(size):
        at = y * (stride + 1)
        kind, row = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        step = BYTES_PER_PIXEL
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = prior[i]
            c = prior[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                sys.exit("unknown PNG filter")
        yield bytes(row)
        prior = row


def bitmap(raw, size):
    """A DIB as icons hold it: the header says twice the height, for the colours and the
    mask below them; both are stored bottom row first, colours as BGRA."""
    rows = list(unfiltered_rows(raw, size))
    colours = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x : 4 * x + 4]
            colours += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + bytes(colours) + bytes(mask)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    images = []
    for path in sys.argv[2:]:
        data, size, raw = read_png(path)
        images.append((size, bitmap(raw, size) if size <= LARGEST_BITMAP else data))
    images.sort(key=lambda image: image[0])
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for size, body in images:
        side = size if size <= LARGEST_BITMAP else 0
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    with open(sys.argv[1], "wb") as f:
        f.write(directory + b"".join(body for _, body in images))


main()
