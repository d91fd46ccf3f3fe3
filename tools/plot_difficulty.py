#!/usr/bin/env python3
"""Draws the report of `morvi-sim difficulty` as a PNG, by tens of levels: for each level set the
mean win rate of every ten levels as a bar (and beside it the bar of a second report on held-out
seeds, when given), a tick at the ten's lowest level and the target band behind; then the median
moves left by tens. Only the standard library is used (the PNG is written with zlib and struct).

  build/release/app/morvi-sim difficulty > docs/difficulty.txt
  build/release/app/morvi-sim difficulty --seeds 101-120 > docs/difficulty-held-out.txt
  tools/plot_difficulty.py docs/difficulty.txt [docs/difficulty-held-out.txt] docs/difficulty.png

A report may also come on standard input ("-").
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


BAND = (50, 95)  # the target band of a ten's mean win rate, in %
REPORT_COLOR, HELD_COLOR, LOW_COLOR, BAND_COLOR = (31, 119, 180), (255, 160, 60), (40, 40, 40), (222, 240, 222)


def tens(points, index):
    """[(first level of the ten, mean, lowest)] of a set's points."""
    groups = {}
    for p in points:
        groups.setdefault((p[0] - 1) // 10, []).append(p[index])
    return [(g * 10 + 1, sum(v) / len(v), min(v)) for g, v in sorted(groups.items())]


def bars(canvas, box, series, top, title, band=None, unit="", lows=True):
    """A panel of bars by tens: one bar per series in every ten (its mean), a black tick at the
    ten's lowest level, and the target band behind them."""
    left, upper, right, lower = box
    groups = max(len(s[0]) for s in series)
    y_step = nice_step(top, 5)
    top = max(y_step, ((int(top) + y_step - 1) // y_step) * y_step)

    def py(value):
        return lower - round(min(value, top) * (lower - upper) / top)

    if band:
        canvas.rect(left + 1, py(band[1]), right, py(band[0]), BAND_COLOR)
        label = "target band %d-%d%%" % band
        canvas.text(right - text_width(label) - 6, py(band[1]) + 4, label, (60, 120, 60))
    for v in range(0, top + 1, y_step):
        canvas.line(left, py(v), right, py(v), GRID)
        label = str(v) + unit
        canvas.text(left - 10 - text_width(label), py(v) - 7, label)
    width = (right - left) / groups
    bar = max(4, int(width * 0.8 / len(series)))
    for g in range(groups):
        x0 = left + round(g * width + width * 0.1)
        for k, (points, color) in enumerate(series):
            if g >= len(points):
                continue
            first, mean, low = points[g]
            bx = x0 + k * bar
            canvas.rect(bx, py(mean), bx + bar - 2, lower - 1, color)
            if lows:
                canvas.rect(bx, py(low) - 1, bx + bar - 2, py(low) + 1, LOW_COLOR)
        first = series[0][0][g][0] if g < len(series[0][0]) else g * 10 + 1
        label = "%d" % first
        canvas.text(round(left + g * width + width / 2) - text_width(label) // 2, lower + 8, label)
    canvas.line(left, upper, left, lower, BLACK)
    canvas.line(left, lower, right, lower, BLACK)
    canvas.text(left, upper - 24, title)


def plot(sets, held=None, width=1200, height=1040, bot="goal", seeds="1-20"):
    canvas = Canvas(width, height)
    left, right = 90, width - 30
    # The legend.
    x = left
    entries = [(REPORT_COLOR, "seeds %s (mean of ten levels)" % seeds)]
    if held:
        entries.append((HELD_COLOR, "held-out seeds %s" % held[1]))
    entries.append((LOW_COLOR, "lowest level of the ten"))
    for color, name in entries:
        canvas.rect(x, 18, x + 24, 30, color)
        x += 32 + canvas.text(x + 32, 17, name) + 24
    y = 80
    for name, points in sets.items():
        series = [(tens(points, 1), REPORT_COLOR)]
        if held and name in held[0]:
            series.append((tens(held[0][name], 1), HELD_COLOR))
        bars(canvas, (left, y, right, y + 240), series, 100, "%s: win rate by ten levels, %s bot" % (name, bot), BAND, "%")
        y += 310
    # The moves left of the first report, a colour per set, named in the panel.
    colors = [(44, 160, 44), (148, 103, 189)]
    series = [(tens(points, 2), colors[i % 2]) for i, points in enumerate(sets.values())]
    moves_top = max([p[2] for points in sets.values() for p in points] + [1])
    bars(canvas, (left, y, right, height - 60), series, moves_top, "Median moves left by ten levels, seeds %s:" % seeds,
         None, lows=False)
    x = left + text_width("Median moves left by ten levels, seeds %s:" % seeds) + 20
    for i, name in enumerate(sets):
        canvas.rect(x, y - 23, x + 24, y - 11, colors[i % 2])
        x += 32 + canvas.text(x + 32, y - 24, name) + 24
    canvas.text((left + right) // 2 - text_width("First level of the ten") // 2, height - 24, "First level of the ten")
    return canvas.png()


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    reports = []
    for name in argv[1:-1]:
        source = sys.stdin if name == "-" else open(name, encoding="utf-8")
        with source:
            lines = source.readlines()
        sets = read_report(lines)
        if not sets:
            sys.stderr.write("plot_difficulty: no level lines in %s\n" % name)
            return 1
        found = next((m for m in map(SEEDS.search, lines) if m), None)
        seeds = found.group(2) if found else "?"
        bot = (found.group(1) if found else None) or "greedy"  # reports before the bot was named: greedy
        reports.append((sets, seeds, bot))
    held = reports[1] if len(reports) > 1 else None
    with open(argv[-1], "wb") as f:
        first = reports[0][1]
        f.write(plot(reports[0][0], held, bot=reports[0][2], seeds="1-" + first if first.isdigit() else first))
    print("%s: %s" % (argv[-1], ", ".join("%s %d levels" % (name, len(p)) for name, p in reports[0][0].items())))
    return 0


SEEDS = re.compile(r"^(?:bot: (\w+), )?levels: \d+, seeds: ([-\d]+),")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
