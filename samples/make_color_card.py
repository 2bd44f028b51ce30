#!/usr/bin/env python3
"""Writes ColorCard.tif: the white colour card image the editor's Make
Gradient command draws into (551 columns by 734 rows, RGB, 8 bits per
sample, 144 dots per inch), PackBits-compressed.

usage: samples/make_color_card.py [OUT]   (default: samples/ColorCard.tif)
"""
import os
import struct
import sys

WIDTH, HEIGHT, DPI = 551, 734, 144


def packbits(row: bytes) -> bytes:
    """PackBits: runs of up to 128 equal bytes, literals of up to 128."""
    out = bytearray()
    i = 0
    while i < len(row):
        run = 1
        while i + run < len(row) and run < 128 and row[i + run] == row[i]:
            run += 1
        if run > 1:
            out += bytes([257 - run, row[i]])
            i += run
            continue
        start = i
        while i < len(row) and i - start < 128 and (i + 1 >= len(row) or row[i + 1] != row[i]):
            i += 1
        if i == start:
            i += 1
        out += bytes([i - start - 1]) + row[start:i]
    return bytes(out)


def main() -> None:
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "ColorCard.tif")
    strips = [packbits(b"\xff" * (WIDTH * 3)) for _ in range(HEIGHT)]  # one row per strip

    header = 8
    bits_at = header
    res_at = bits_at + 6
    offsets_at = res_at + 16
    counts_at = offsets_at + 4 * HEIGHT
    data_at = counts_at + 4 * HEIGHT
    offsets, at = [], data_at
    for s in strips:
        offsets.append(at)
        at += len(s)
    ifd_at = at + (at & 1)

    SHORT, LONG, RATIONAL = 3, 4, 5
    entries = [
        (256, LONG, 1, WIDTH),                 # ImageWidth
        (257, LONG, 1, HEIGHT),                # ImageLength
        (258, SHORT, 3, bits_at),              # BitsPerSample 8, 8, 8
        (259, SHORT, 1, 32773),                # Compression: PackBits
        (262, SHORT, 1, 2),                    # Photometric: RGB
        (273, LONG, HEIGHT, offsets_at),       # StripOffsets
        (277, SHORT, 1, 3),                    # SamplesPerPixel
        (278, LONG, 1, 1),                     # RowsPerStrip
        (279, LONG, HEIGHT, counts_at),        # StripByteCounts
        (282, RATIONAL, 1, res_at),            # XResolution
        (283, RATIONAL, 1, res_at + 8),        # YResolution
        (284, SHORT, 1, 1),                    # PlanarConfiguration: contiguous
        (296, SHORT, 1, 2),                    # ResolutionUnit: inch
    ]

    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_at))
    out += struct.pack("<3H", 8, 8, 8)
    out += struct.pack("<4I", DPI, 1, DPI, 1)
    out += struct.pack(f"<{HEIGHT}I", *offsets)
    out += struct.pack(f"<{HEIGHT}I", *(len(s) for s in strips))
    for s in strips:
        out += s
    if len(out) & 1:
        out += b"\x00"
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        packed = struct.pack("<H", value) + b"\x00\x00" if kind == SHORT and count == 1 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, kind, count) + packed
    out += struct.pack("<I", 0)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
