#!/usr/bin/env python3
"""Draws the report of `morvi-sim difficulty` as a PNG: the win rate (top) and the median moves
left (bottom) against the level number, one line per level set. Only the standard library is
used (the PNG is written with zlib and struct).

  build/release/app/morvi-sim difficulty > docs/difficulty.txt
  tools/plot_difficulty.py docs/difficulty.txt docs/difficulty.png

The report may also come on standard input ("-").
"""
import re
import struct
import sys
import zlib

LINE = re.compile(r"^(?P<set>.*?)/level_(?P<n>\d+): win \d+% \((?P<won>\d+)/(?P<plays>\d+)\), "
                  r"moves left (?P<moves>[-\d.]+), score (?P<score>[-\d.]+)")

# A 5 x 7 pixel font: the glyphs the plot writes.
FONT = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11100", "10010", "10001", "10001", "10001", "10010", "11100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "%": ["11000", "11001", "00010", "00100", "01000", "10011", "00011"],
    "(": ["00010", "00100", "01000", "01000", "01000", "00100", "00010"],
    ")": ["01000", "00100", "00010", "00010", "00010", "00100", "01000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ",": ["00000", "00000", "00000", "00000", "01100", "00100", "01000"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    "/": ["00001", "00001", "00010", "00100", "01000", "10000", "10000"],
    " ": ["00000"] * 7,
}

WHITE, BLACK, GRID, REF = (255, 255, 255), (40, 40, 40), (225, 225, 225), (200, 120, 120)
SET_COLORS = [(31, 119, 180), (255, 127, 14), (44, 160, 44), (148, 103, 189)]


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(WHITE * (width * height))

    def dot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            at = 3 * (y * self.width + x)
            self.pixels[at:at + 3] = bytes(color)

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.dot(x, y, color)

    def line(self, x0, y0, x1, y1, color, width=1, dash=0):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err, step = dx + dy, 0
        while True:
            if not dash or (step // dash) % 2 == 0:
                self.rect(x0 - width // 2, y0 - width // 2, x0 + (width - 1) // 2, y0 + (width - 1) // 2, color)
            if x0 == x1 and y0 == y1:
                return
            step += 1
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def text(self, x, y, text, color=BLACK, scale=2):
        """Writes `text` (upper-cased) with its top-left corner at (x, y); returns its width."""
        start = x
        for ch in text.upper():
            glyph = FONT.get(ch, FONT[" "])
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                  y + row * scale + scale - 1, color)
            x += 6 * scale
        return x - start

    def png(self):
        raw = b"".join(b"\0" + bytes(self.pixels[3 * y * self.width:3 * (y + 1) * self.width])
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
            chunk(b"IEND", b"")


def text_width(text, scale=2):
    return len(text) * 6 * scale


def read_report(lines):
    """{set name: [(level, win rate in %, moves left)]}, the sets in the order they come."""
    sets = {}
    for line in lines:
        m = LINE.match(line.strip())
        if not m:
            continue
        name = m.group("set").rstrip("/").split("/")[-1]
        plays = int(m.group("plays"))
        rate = 100.0 * int(m.group("won")) / plays if plays else 0.0
        moves = float(m.group("moves")) if m.group("moves") != "-" else 0.0
        sets.setdefault(name, []).append((int(m.group("n")), rate, moves))
    for points in sets.values():
        points.sort()
    return sets


def nice_step(top, ticks=5):
    for step in (1, 2, 5, 10, 20, 25, 50, 100, 200, 500):
        if top / step <= ticks:
            return step
    return 1000


def panel(canvas, box, sets, index, top, title, refs=()):
    left, upper, right, lower = box
    last = max(p[0] for points in sets.values() for p in points)
    x_step = nice_step(last, 10)
    y_step = nice_step(top, 5)
    top = max(y_step, ((int(top) + y_step - 1) // y_step) * y_step)

    def px(level):
        return left + round((level - 1) * (right - left) / max(1, last - 1))

    def py(value):
        return lower - round(value * (lower - upper) / top)

    for v in range(0, top + 1, y_step):
        canvas.line(left, py(v), right, py(v), GRID)
        label = str(v)
        canvas.text(left - 10 - text_width(label), py(v) - 7, label)
    for n in [1] + list(range(x_step, last + 1, x_step)):
        canvas.line(px(n), upper, px(n), lower, GRID)
        canvas.text(px(n) - text_width(str(n)) // 2, lower + 8, str(n))
    for value in refs:
        canvas.line(left, py(value), right, py(value), REF, dash=6)
    canvas.line(left, upper, left, lower, BLACK)
    canvas.line(left, lower, right, lower, BLACK)
    canvas.text(left, upper - 24, title)
    for i, points in enumerate(sets.values()):
        color = SET_COLORS[i % len(SET_COLORS)]
        xy = [(px(p[0]), py(min(p[index], top))) for p in points]
        for (x0, y0), (x1, y1) in zip(xy, xy[1:]):
            canvas.line(x0, y0, x1, y1, color, width=2)
        for x, y in xy:
            canvas.rect(x - 2, y - 2, x + 2, y + 2, color)


def plot(sets, width=1200, height=760):
    canvas = Canvas(width, height)
    left, right = 80, width - 30
    x = left
    for i, name in enumerate(sets):
        color = SET_COLORS[i % len(SET_COLORS)]
        canvas.rect(x, 18, x + 24, 30, color)
        x += 32 + canvas.text(x + 32, 17, name) + 24
    moves_top = max([p[2] for points in sets.values() for p in points] + [1])
    panel(canvas, (left, 80, right, 360), sets, 1, 100, "Win rate (%) by level, greedy bot", refs=(5, 80))
    panel(canvas, (left, 440, right, 710), sets, 2, moves_top, "Median moves left by level")
    canvas.text((left + right) // 2 - text_width("Level") // 2, height - 24, "Level")
    return canvas.png()


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source = sys.stdin if argv[1] == "-" else open(argv[1], encoding="utf-8")
    with source:
        sets = read_report(source)
    if not sets:
        sys.stderr.write("plot_difficulty: no level lines in %s\n" % argv[1])
        return 1
    with open(argv[2], "wb") as f:
        f.write(plot(sets))
    print("%s: %s" % (argv[2], ", ".join("%s %d levels" % (name, len(p)) for name, p in sets.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
