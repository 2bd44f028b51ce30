#!/usr/bin/env python3
"""Writes ColorCard.tif: the colour card image the editor's Make Gradient
command draws into (551 columns by 734 rows, RGB, 8 bits per sample, 144
dots per inch), PackBits-compressed.

Make Gradient paints the card area, the left 270 columns of the top 730
rows, white with the lightness ramp in it; that area is left white here.
Right of it are reference patches, so a preview through a profile shows
what an edit does: a grey wedge, primaries and secondaries with their
pastels, skin tones, sky and foliage, a hue ring, a grey ramp and red,
green and blue ramps. Colours are sRGB bytes.

usage: samples/make_color_card.py [OUT]   (default: samples/ColorCard.tif)
"""
import colorsys
import math
import os
import struct
import sys

WIDTH, HEIGHT, DPI = 551, 734, 144
CARD_BOTTOM, CARD_RIGHT = 730, 270  # Make Gradient's area: rows 0..729, columns 0..269

LEFT, TOP = 290, 20                  # the patches' area: columns 290..530
PATCH, GAP, COLUMNS = 36, 5, 6
PANEL = COLUMNS * PATCH + (COLUMNS - 1) * GAP  # 241

GREYS = [round(i * 255 / 11) for i in range(12)]
PRIMARIES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 255, 255), (255, 0, 255), (255, 255, 0)]
PASTELS = [tuple((c + 255) // 2 for c in p) for p in PRIMARIES]
SKIN = [(255, 224, 196), (234, 192, 160), (212, 160, 128), (180, 128, 96), (141, 95, 70), (98, 64, 48)]
SKY_AND_FOLIAGE = [(176, 206, 236), (120, 166, 222), (70, 110, 170), (88, 112, 64), (128, 160, 80),
                   (150, 110, 70)]
PATCH_ROWS = [GREYS[:6], GREYS[6:], PRIMARIES, PASTELS, SKIN, SKY_AND_FOLIAGE]

RING_CENTRE = (LEFT + PANEL / 2, 400.0)
RING_OUTER, RING_INNER = 118.0, 56.0
RAMPS_TOP, RAMP_HEIGHT, RAMP_GAP = 540, 36, 8
RAMP_ENDS = [(255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255)]  # from black to each


def as_rgb(value):
    return (value, value, value) if isinstance(value, int) else value


def pixel(x: int, y: int):
    """The card's colour at column x, row y."""
    if x < LEFT or x >= LEFT + PANEL:
        return (255, 255, 255)
    # Patches: six rows of six.
    row, within_row = divmod(y - TOP, PATCH + GAP)
    column, within_column = divmod(x - LEFT, PATCH + GAP)
    if y >= TOP and row < len(PATCH_ROWS) and within_row < PATCH and within_column < PATCH:
        return as_rgb(PATCH_ROWS[row][column])
    # The hue ring: hue around it, saturation rising outwards; grey inside.
    dx, dy = x + 0.5 - RING_CENTRE[0], y + 0.5 - RING_CENTRE[1]
    radius = math.hypot(dx, dy)
    if radius < RING_INNER:
        return (128, 128, 128)
    if radius <= RING_OUTER:
        hue = (math.atan2(-dy, dx) / (2 * math.pi)) % 1.0
        saturation = 0.2 + 0.8 * (radius - RING_INNER) / (RING_OUTER - RING_INNER)
        return tuple(round(c * 255) for c in colorsys.hsv_to_rgb(hue, saturation, 1.0))
    # Ramps from black, left to right.
    ramp, within_ramp = divmod(y - RAMPS_TOP, RAMP_HEIGHT + RAMP_GAP)
    if y >= RAMPS_TOP and ramp < len(RAMP_ENDS) and within_ramp < RAMP_HEIGHT:
        t = (x - LEFT) / (PANEL - 1)
        return tuple(round(c * t) for c in RAMP_ENDS[ramp])
    return (255, 255, 255)


def card_row(y: int) -> bytes:
    row = bytearray()
    for x in range(WIDTH):
        row += bytes((255, 255, 255) if x < CARD_RIGHT and y < CARD_BOTTOM else pixel(x, y))
    return bytes(row)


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
    strips = [packbits(card_row(y)) for y in range(HEIGHT)]  # one row per strip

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
