#!/usr/bin/env python3
"""Writes the binary seed inputs and regression inputs of the fuzz targets whose input is a
sequence of calls (draw_text, library_calls, layer_calls), in the byte layout their decoders read
(support/byte_reader.h), and of the cache readers (glyph_memory, face_memory). Run it after changing a decoder; the text inputs of the script targets
are written by hand."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def u8(v): return struct.pack('<B', v)
def u16(v): return struct.pack('<H', v)
def u64(v): return struct.pack('<Q', v)
def f64(v): return struct.pack('<d', v)
def num(v):
    """A whole number as byte_reader::number() reads it, in the fewest bytes."""
    if v == 0:
        return b'\xa8'  # the first of the edge values
    if -2048 < v < 2048:
        return b'\x00' + struct.pack('<h', v)
    return b'\xe0' + struct.pack('<i', v)
def text(s): return u8(len(s)) + s


NULL = b'\xc0'   # a handle choice that gives no handle
FIRST = b'\x00'  # the first of the live handles of its kind


def write(kind, target, name, data):
    folder = os.path.join(HERE, kind, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


# draw_text: x, y, colour, x scale, y scale, mapping, null-string byte, string.
def draw_text(x, y, colour, xs, ys, string, mapping=b'\x00', null=False):
    return num(x) + num(y) + num(colour) + f64(xs) + f64(ys) + mapping + \
        (b'\xff' if null else b'\x00') + string


SAMPLE = b'Windows\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x8C\xA9\x96\x7B'

# library_calls: one byte picks the call.
def init(swap=0): return u8(0) + u8(swap)
def figure(kind, x, y, a, b, colour, border=7):
    return u8(1) + num(x) + num(y) + num(a) + num(b) + num(colour) + u8(kind) + \
        (num(border) if kind == 2 else b'')
def lib_text(x, y, colour, xs, ys, s):
    return u8(2) + num(x) + num(y) + num(colour) + f64(xs) + f64(ys) + text(s)
def mapping(kind, a, b): return u8(5) + num(a) + num(b) + u8(kind)
def own(kind, a=0, b=0, c=0, d=0): return u8(7) + num(a) + num(b) + num(c) + num(d) + u8(kind)
def own_pen(style, width, colour=0xFF): return own(4, colour, style, width)
def own_figure(kind, *args):
    return own(5) + b''.join(num(v) for v in (list(args) + [0] * 8)[:8]) + u8(kind)
def own_text(flags, left, top, right, bottom, s):
    return own(9) + b''.join(num(v) for v in (left, top, right, bottom, flags, 0, 0, 0)) + \
        u8(0) + u8(3) + text(s)


# layer_calls: one byte picks the group, the next ones the call.
def create(kind, a=0, b=0, c=0, d=0, extra=b''):
    return u8(0) + num(a) + num(b) + num(c) + num(d) + u8(kind) + extra
def font(height): return create(3, height, extra=num(400) + u8(128) + u8(2) + u8(0))
def region(l, t, r, b): return create(0, l, t, r, b)
def memory_dc(): return create(5, c=0)
def bitmap(w, h): return create(4, w, h, extra=b'\x00' + NULL)  # compatible with the screen
def use(kind, obj, extra=b''): return u8(1) + obj + u8(kind) + extra
def obj(i): return b'\x01' + u8(i)  # the i-th live object (not a stock one)
def select(o, dc_index=0): return use(0, obj(o), b'\x00' + u8(dc_index))
def combine(dst, a, b, mode): return use(2, obj(dst), obj(a) + obj(b) + u8(mode))
def clip(o, dc_index=0): return use(3, obj(o), b'\x00' + u8(dc_index))
def draw(kind, a, b, c, d, extra=b'', dc_index=0):
    return u8(3) + b'\x00' + u8(dc_index) + num(a) + num(b) + num(c) + num(d) + u8(kind) + extra
def window(style_bits=(1, 0, 0, 1, 0, 0, 0), x=0, y=0, w=200, h=150):
    return u8(4) + NULL + u8(0) + bytes(style_bits) + num(x) + num(y) + num(w) + num(h) + \
        u8(0) + NULL
def destroy(which=FIRST): return u8(4) + which + u8(1)
def set_window_pos(x, y, w, h, flags, which=FIRST):
    return u8(4) + which + u8(2) + u8(1) + u8(0) + num(x) + num(y) + num(w) + num(h) + u16(flags)
def post(message_index, wparam, lparam, which=NULL):
    return u8(4) + which + u8(4) + u8(message_index) + u64(wparam) + u64(lparam)
def pump(): return u8(4) + NULL + u8(5)
def scroll(low, high, position, dx, dy, which=FIRST):
    """Scroll bar range and position (SB_HORZ), then ScrollWindow, InvalidateRect, UpdateWindow."""
    return u8(4) + which + u8(6) + u8(0) + num(low) + num(high) + num(position) + num(dx) + num(dy)


SIZES = 10000  # distinct sizes; the realised fonts must not all be kept
HIDDEN = (1, 0, 0, 0, 0, 0, 0)
SWP_NOSENDCHANGING = 0x0400
INT_MIN, INT_MAX = -2**31, 2**31 - 1


def checkerboard(cells, side, board):
    """Object `board` becomes cells x cells alternating boxes: the even rows XOR the even columns,
    each stripe made as the next object and deleted after use."""
    out = b''
    stripe = board + 1
    for i in range(0, cells, 2):
        out += region(0, i * side, cells * side, (i + 1) * side) + combine(board, board, stripe, 3)
        out += use(1, obj(stripe))
        out += region(i * side, 0, (i + 1) * side, cells * side) + combine(board, board, stripe, 3)
        out += use(1, obj(stripe))
    return out


def main():
    # Seeds.
    write('corpus', 'draw_text', 'sample', draw_text(70, 100, 7, 3.0, 10.0, SAMPLE))
    write('corpus', 'draw_text', 'ascii-stretched',
          draw_text(-5, 390, 12, 0.5, 1.0, b'Hello', mapping=b'\x01' + num(320) + num(200) +
                    num(640) + num(400)))
    write('corpus', 'draw_text', 'bad-scales', draw_text(0, 0, 99, -1.0, float('nan'), b'\x81'))
    write('corpus', 'library_calls', 'drawdemo',
          init() + figure(1, 320, 200, 100, 50, 3) + lib_text(70, 100, 7, 3.0, 10.0, SAMPLE) +
          figure(0, 500, 300, 30, 30, 7) + figure(2, 500, 300, 0, 0, 6, 7))
    write('corpus', 'library_calls', 'mapped-and-clipped',
          init(1) + mapping(0, 0, 0) + u8(8) + mapping(1, 100, 100) + mapping(2, 640, 400) +
          u8(6) + num(10) + num(10) + num(300) + num(200) + u8(1) +
          figure(0, 50, 50, 40, 40, 2) + u8(4) + num(3) + u8(8) + u8(1))
    write('corpus', 'library_calls', 'own-figures-on-draw-dc',
          init() + own_pen(2, 1) + own_figure(0, 10, 10, 200, 150, 200, 10, 10, 150) +
          own_pen(0, 7) + own_figure(3, 220, 20, 400, 180, 40, 30) +
          own_figure(2, 300, 200, 600, 390, 600, 200, 300, 390) +
          own_text(0x10 | 0x1, 10, 300, 200, 390, b'Hello there, world'))
    write('corpus', 'layer_calls', 'regions-and-blits',
          memory_dc() + bitmap(300, 200) + select(0) + region(10, 10, 100, 100) +
          region(50, 50, 200, 150) + combine(1, 1, 2, 2) + clip(1) + draw(0, 0, 0, 250, 180) +
          draw(4, 100, 100, 0, 0, b'\x01') + draw(3, 0, 0, 300, 200, NULL + num(0) + num(0) + u8(0)))
    write('corpus', 'layer_calls', 'windows-and-messages',
          window() + window((0, 1, 0, 1, 1, 0, 0), 100, 100, 300, 200) +
          set_window_pos(-50, -50, 800, 600, 0) + post(1, 0, 0, FIRST) + post(2, 0xF020, 0) +
          pump() + destroy())
    write('corpus', 'layer_calls', 'fonts',
          memory_dc() + bitmap(400, 200) + select(0) + font(-24) + select(1) +
          draw(5, 10, 10, 21, 0, text(SAMPLE)))

    # Faults found by review, one input each.
    write('regressions', 'draw_text', 'null-string', draw_text(10, 10, 7, 1.0, 1.0, b'', null=True))
    write('regressions', 'library_calls', 'fontconfig-leak-on-first-text',
          init() + lib_text(10, 10, 7, 1.0, 1.0, b'A'))
    write('regressions', 'library_calls', 'wide-round-rect-a-billion-pixels-wide',
          init() + own_pen(0, 9) + own_figure(3, 3, 77, 791938303, 80, 1024, 4))
    write('regressions', 'library_calls', 'drawtext-modifystring-ellipsis',
          init() + own_text(0x10000 | 0x8000 | 0x20, 0, 0, 20, 20, b'a long line cut short'))
    write('regressions', 'layer_calls', 'posted-timer-calls-forged-lparam',
          post(0, 1, 0x41414141) + pump())
    for name, w, h in (('setwindowpos-nosendchanging-int-max-width', INT_MAX - 1, 100),
                       ('setwindowpos-nosendchanging-100000-square', 100000, 100000),
                       ('setwindowpos-nosendchanging-32767-square', 32767, 32767)):
        write('regressions', 'layer_calls', name,
              window() + set_window_pos(0, 0, w, h, SWP_NOSENDCHANGING))
    write('regressions', 'layer_calls', 'createpen-int-min-width', create(1, INT_MIN, 0xFF, 0))
    # Each font is object 1 (after the bitmap), drawn with, put out of the DC and deleted.
    system_font = u8(1) + b'\x00' + u8(13) + u8(0) + b'\x00\x00'
    sizes = b''.join(font(-(8 + i)) + select(1) + draw(5, 0, 0, 1, 0, text(b'A')) + system_font +
                     use(1, obj(1)) for i in range(SIZES))
    write('regressions', 'layer_calls', 'font-per-size-kept-for-ever',
          memory_dc() + bitmap(64, 64) + select(0) + sizes)
    # 200 x 200 boxes took 6.2 s in the release build: 260 x 260 take long enough to be seen.
    write('regressions', 'layer_calls', 'combinergn-checkerboard-260',
          memory_dc() + bitmap(2600, 2600) + select(0) + region(0, 0, 0, 0) +
          checkerboard(260, 10, 1) + clip(1) +
          b''.join(draw(0, 0, 0, 2600 - i, 2600 - i) for i in range(10)))
    # Found by this fuzzer: CreateWindowExA adds the size to an INT_MAX
    # x, and gives a popup window of any size a surface of that size.
    write('regressions', 'layer_calls', 'createwindow-int-max-x', window(HIDDEN, x=INT_MAX))
    write('regressions', 'layer_calls', 'createwindow-popup-int-max-size',
          window((0, 1, 0, 0, 0, 0, 0), w=INT_MAX, h=INT_MAX))
    # Also found here: ScrollWindow moves the pending invalid area by any amount.
    write('regressions', 'layer_calls', 'scrollwindow-int-max-dx',
          window() + scroll(0, 0, 0, INT_MAX - 1, 0))
    write('regressions', 'layer_calls', 'window-handle-valid-after-4096-in-slot',
          b''.join(window(HIDDEN) + destroy() for _ in range(4096)) + window(HIDDEN))


# glyph_memory: the first byte picks the file (0 raw, 1 sealed after the identity, 2 byte edits
# of a real file, 3 numbers of a real file set by field); see glyph_memory.cpp for the fields.
def field(name, value, item=0):
    fields = {'units_per_em': 0, 'win_ascent': 1, 'win_descent': 2, 'ascender': 3,
              'descender': 4, 'line_gap': 5, 'average_width': 6, 'max_advance': 7,
              'x_min': 17, 'y_min': 18, 'x_max': 19, 'y_max': 20, 'char': 21, 'glyph': 22,
              'advance_glyph': 23, 'advance': 24, 'shape_x_size': 25, 'shape_y_size': 26,
              'shape_glyph': 27, 'shape_flags': 28, 'shape_left': 29, 'shape_top': 30,
              'shape_width': 31, 'shape_height': 32, 'face_count': 255}
    return u8(fields[name]) + u16(item) + struct.pack('<i', value)


def every(name, value, items=40):
    return b''.join(field(name, value, i) for i in range(items))


def glyph_memory_inputs():
    big, small = 2**31 - 1, -2**31
    write('corpus', 'glyph_memory', 'raw-format-line', b'\x00vuro-glyphs 1\n')
    write('corpus', 'glyph_memory', 'identity-only', b'\x01')
    write('corpus', 'glyph_memory', 'real-file', b'\x02')
    write('corpus', 'glyph_memory', 'real-file-by-field', b'\x03' + field('ascender', 1901))
    # Numbers no font has, under a right checksum: each reached signed overflow in the metrics
    # or in placing glyphs, or drew the text wrong.
    lies = {
        'win-metrics-at-the-top': field('win_ascent', big) + field('win_descent', big),
        'cell-of-one-unit': field('units_per_em', 65535) + field('win_ascent', 65535) +
                            field('win_descent', -65534),
        'hhea-at-the-limits': field('win_ascent', 0) + field('win_descent', 0) +
                              field('ascender', big) + field('descender', small) +
                              field('line_gap', big),
        'advances-at-the-top': every('advance', big),
        'widest-advance-at-the-bottom': field('max_advance', small) +
                                        field('average_width', big),
        'box-at-the-limits': field('x_min', small) + field('y_min', small) +
                             field('x_max', big) + field('y_max', big),
        'shapes-at-int-max': every('shape_left', big - 10) + every('shape_top', big - 10),
        'shapes-at-int-min': every('shape_left', small) + every('shape_top', small),
        'shapes-outside-the-box': every('shape_left', 1000) + every('shape_top', -1000),
        'shape-sizes-zero': every('shape_x_size', 0) + every('shape_y_size', small),
        'face-count-beyond-the-file': field('face_count', 1 << 20),
    }
    for name, edits in lies.items():
        write('regressions', 'glyph_memory', name, b'\x03' + edits)


# face_memory: the first byte picks the file (0 raw, 1 byte edits of a real file).
def face_memory_inputs():
    write('corpus', 'face_memory', 'real-file', b'\x01')
    write('corpus', 'face_memory', 'raw-lines',
          b'\x00vuro-faces 1\nvariables -\nstamp 0 /\nface k /x 0 1 2 name\n')
    write('regressions', 'face_memory', 'escape-at-the-end',
          b'\x00vuro-faces 1\nface %4 %2 0 0 0 %\n')
    write('regressions', 'face_memory', 'numbers-out-of-range',
          b'\x00vuro-faces 1\nstamp 99999999999999999999 /\n'
          b'face k /dev/zero -1 -1 -9223372036854775808 n\n')


# bmp_reader: a choice byte (options, then the width and height asked for), then a .bmp file.
def bmp(width, height, bits, table=(), compression=0, masks=(), fill=0x5A):
    stride = (width * bits + 31) // 32 * 4
    rows = abs(height)
    extra = b''.join(struct.pack('<I', m) for m in masks) + b''.join(struct.pack('<I', c) for c in table)
    pixels_at = 14 + 40 + len(extra)
    pixels = bytes((fill + i * 37) & 0xFF for i in range(stride * rows))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, len(pixels), 0, 0,
                       len(table), 0)
    header = b'BM' + struct.pack('<IHHI', pixels_at + len(pixels), 0, 0, pixels_at)
    return header + info + extra + pixels


def rle_bmp(width, height, bits, stream, size_image=None):
    table = [(0x10 * i + 1) << 16 | i << 8 | (0x80 + i) for i in range(1 << bits)]
    extra = b''.join(struct.pack('<I', c) for c in table)
    pixels_at = 14 + 40 + len(extra)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 1 if bits == 8 else 2,
                       len(stream) if size_image is None else size_image, 0, 0, 0, 0)
    header = b'BM' + struct.pack('<IHHI', pixels_at + len(stream), 0, 0, pixels_at)
    return header + info + extra + bytes(stream)


def core_bmp(width, height, bits, fill=0x3C):
    stride = (width * bits + 31) // 32 * 4
    table = b''.join(bytes((0x80 + i & 0xFF, i & 0xFF, 0x10 * i + 1 & 0xFF)) for i in range(1 << bits)) \
        if bits <= 8 else b''
    pixels_at = 14 + 12 + len(table)
    pixels = bytes((fill + i * 53) & 0xFF for i in range(stride * height))
    header = b'BM' + struct.pack('<IHHI', pixels_at + len(pixels), 0, 0, pixels_at)
    return header + struct.pack('<IHHHH', 12, width, height, 1, bits) + table + pixels


EOL, EOB = [0, 0], [0, 1]
def move(dx, dy): return [0, 2, dx, dy]


def bmp_reader_inputs():
    grey = [i * 0x010101 for i in range(256)]
    write('corpus', 'bmp_reader', '24-bit', u8(0) + bmp(5, 3, 24))
    write('corpus', 'bmp_reader', '32-bit-top-down-section', u8(1) + bmp(4, -4, 32))
    write('corpus', 'bmp_reader', '16-bit-565-stretched', u8(0x2C) + bmp(6, 2, 16, compression=3,
                                                                          masks=(0xF800, 0x07E0, 0x001F)))
    write('corpus', 'bmp_reader', '8-bit-grey', u8(1) + bmp(3, 3, 8, table=grey))
    write('corpus', 'bmp_reader', '4-bit-monochrome', u8(2) + bmp(7, 2, 4, table=grey[::17]))
    write('corpus', 'bmp_reader', '1-bit-two-colours', u8(0) + bmp(9, 3, 1, table=(0xFF0000, 0x00FF00)))
    sample = [3, 1, 0, 3, 2, 3, 4, 0] + EOL + [1, 9] + move(2, 1) + [2, 5] + EOL + [8, 6] + EOB
    write('corpus', 'bmp_reader', 'rle8', u8(0) + rle_bmp(8, 4, 8, sample))
    write('corpus', 'bmp_reader', 'rle8-section', u8(1) + rle_bmp(8, 4, 8, sample))
    write('corpus', 'bmp_reader', 'rle8-stretched', u8(0x2C) + rle_bmp(8, 4, 8, sample))
    write('corpus', 'bmp_reader', 'rle4', u8(0) + rle_bmp(8, 4, 4, [5, 0x12, 0, 3, 0x34, 0x50] + EOL +
                                                        move(1, 1) + [3, 0x67] + EOL + [8, 0x89] + EOB))
    write('corpus', 'bmp_reader', 'rle8-past-the-rows', u8(2) + rle_bmp(
        8, 4, 8, [12, 7, 0, 10] + list(range(1, 11)) + move(20, 1) + [2, 2] + EOL + move(0, 9) + [1, 3] + EOB))
    write('corpus', 'bmp_reader', 'rle8-cut-short', u8(1) + rle_bmp(8, 4, 8, [2, 1, 0, 5, 1, 2]))
    write('corpus', 'bmp_reader', 'rle8-no-size', u8(0) + rle_bmp(8, 4, 8, sample, size_image=0))
    write('corpus', 'bmp_reader', 'rle4-longer-than-the-file', u8(0x2D) + rle_bmp(
        8, 4, 4, [11, 0x12] + EOL + [0, 9, 0x12, 0x34, 0x56], size_image=4096))
    for bits in (1, 4, 8, 24):
        write('corpus', 'bmp_reader', 'core-%d-bit' % bits, u8(bits % 3) + core_bmp(5, 3, bits))


main()
glyph_memory_inputs()
face_memory_inputs()
bmp_reader_inputs()
