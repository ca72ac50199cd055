#!/usr/bin/env python3
"""Writes the .bmp files that the blits programs of the corpus load: a small house picture as
run-length streams at 8 and 4 bits a pixel (with a hole the streams move over, and a row whose
pixels run past its end), and two pictures of the older 12-byte header at 8 and 24 bits. Run it
from anywhere; it writes beside itself."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Sixteen colours as 0xRRGGBB; colour 0, which a stream's gaps take in a section, is a dark teal.
COLOURS = [0x204060, 0x000080, 0x0000FF, 0x4080FF, 0x80C0FF, 0xFFFF00, 0xFFC000, 0x008000,
           0x00C000, 0x800000, 0xC04000, 0xFFFFFF, 0x808080, 0x400040, 0xFF00FF, 0x000000]
WIDTH, HEIGHT = 48, 32


def house():
    """Rows top first; None where the picture has a hole (the streams move over it)."""
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            sky = 1 + min(3, y // 5)
            c = sky
            if (x - 38) ** 2 + (y - 7) ** 2 <= 20:
                c = 5 if (x + y) % 3 else 6
            if y >= 24:
                c = 7 if (x // 3 + y) % 2 else 8
            if 8 <= x < 28 and 14 <= y < 26:
                c = 9
                if 12 <= x < 17 and 17 <= y < 21:
                    c = 11 if (x - 12) % 2 == (y - 17) % 2 else 12
            if 6 <= x < 30 and 8 <= y < 14 and abs(x - 18) <= (y - 8) * 2:
                c = 10
            if 20 <= x < 25 and 19 <= y < 26:
                c = None  # the door: a hole in the picture
            row.append(c)
        rows.append(row)
    return rows


def runs_of(row):
    """(kind, values) pieces of a row: 'move' over None, 'run' of one index, 'literal' of others."""
    pieces, x = [], 0
    while x < len(row):
        if row[x] is None:
            end = x
            while end < len(row) and row[end] is None:
                end += 1
            pieces.append(('move', end - x))
            x = end
            continue
        end = x
        while end < len(row) and row[end] == row[x] and end - x < 255:
            end += 1
        if end - x >= 3:
            pieces.append(('run', [row[x]] * (end - x)))
            x = end
            continue
        end = x
        while end < len(row) and row[end] is not None and end - x < 255 and \
                not (end + 2 < len(row) and row[end] == row[end + 1] == row[end + 2]):
            end += 1
        pieces.append(('literal', row[x:end]))
        x = end
    return pieces


def encode(rows, bits):
    """A run-length stream of the rows (bottom first in the stream). A literal of fewer than three
    pixels is written as runs of one. The fourth row from the top ends with a run past the row's
    end, which the system drops."""
    out = bytearray()
    for y, row in enumerate(reversed(rows)):
        pieces = runs_of(row)
        for kind, values in pieces:
            if kind == 'move':
                out += bytes((0, 2, values, 0))
            elif kind == 'run' or len(values) < 3:
                for v in ([values[0]] if kind == 'run' else values):
                    count = len(values) if kind == 'run' else 1
                    out += bytes((count, v if bits == 8 else v << 4 | v))
            else:
                out += bytes((0, len(values)))
                if bits == 8:
                    body = bytes(values)
                else:
                    padded = values + [0] * (len(values) % 2)
                    body = bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))
                out += body + b'\0' * (len(body) % 2)
        if y == HEIGHT - 4:
            out += bytes((40, 14 if bits == 8 else 0xEE))
        out += bytes((0, 0))
    out += bytes((0, 1))
    return bytes(out)


def info_header(width, height, bits, compression, size_image, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, size_image,
                       2835, 2835, colours, 0)


def write(name, info, table, pixels):
    offset = 14 + len(info) + len(table)
    data = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + table + pixels
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def quads(colours):
    return b''.join(struct.pack('<I', c) for c in colours)


def triples(colours):
    return b''.join(bytes((c & 0xFF, (c >> 8) & 0xFF, c >> 16)) for c in colours)


def main():
    rows = house()
    for bits, compression in ((8, 1), (4, 2)):
        stream = encode(rows, bits)
        write('loaded_rle%d.bmp' % bits, info_header(WIDTH, HEIGHT, bits, compression, len(stream), 16),
              quads(COLOURS), stream)
    # The older header: stripes of the sixteen colours at 8 bits, a full table of 256 triples.
    width, height = 24, 16
    stride = (width + 3) // 4 * 4
    stripes = b''.join(bytes(((x + y) // 3 % 16 for x in range(width))) + b'\0' * (stride - width)
                       for y in range(height))
    core = struct.pack('<IHHHH', 12, width, height, 1, 8)
    write('loaded_core8.bmp', core, triples(COLOURS + [0x808080] * 240), stripes)
    # And at 24 bits: a two-way ramp.
    stride = (width * 3 + 3) // 4 * 4
    ramp = b''.join(b''.join(bytes((x * 10, y * 16, 255 - x * 10)) for x in range(width)) +
                    b'\0' * (stride - width * 3) for y in range(height))
    write('loaded_core24.bmp', struct.pack('<IHHHH', 12, width, height, 1, 24), b'', ramp)


main()
