#!/usr/bin/env python3
"""Makes the intro clip of the very first run: resources/Videos/intro.webm (VP8 + Vorbis).

Run from anywhere:  python3 tools/make-intro-video.py
The frames are drawn here (pieces dropping onto a board, a group popping, the title coming in)
and the jingle is synthesised with the helpers of make-sounds.py; the ffmpeg command-line tool
only encodes them. It is a tool of this script alone, not of the game:
    sudo apt-get install ffmpeg
"""
import importlib.util
import math
import os
import subprocess
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "resources", "Videos", "intro.webm"))

sounds_script = importlib.util.spec_from_file_location("make_sounds", os.path.join(HERE, "make-sounds.py"))
sounds = importlib.util.module_from_spec(sounds_script)
sounds_script.loader.exec_module(sounds)

W, H = 180, 320  # drawn size; encoded at twice that
FPS = 24
SECONDS = 4.0
FRAMES = int(FPS * SECONDS)

COLORS = [(232, 72, 72), (64, 132, 236), (86, 196, 96), (248, 204, 64), (170, 96, 220)]
# The board: 5 x 5 pieces, colour index per cell (row 0 at the bottom).
BOARD = [
    [0, 1, 2, 3, 4],
    [1, 3, 3, 0, 2],
    [4, 3, 3, 1, 0],
    [2, 0, 3, 4, 1],
    [3, 1, 4, 2, 0],
]
GROUP = {(r, c) for r in range(5) for c in range(5) if BOARD[r][c] == 3 and 1 <= r <= 3 and 1 <= c <= 2}
CELL = 30
BOARD_X = (W - 5 * CELL) // 2
BOARD_Y = 60  # from the bottom

FONT = {  # 5 x 7 block letters, top row first
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
}


class Frame:
    def __init__(self):
        self.buf = bytearray(W * H * 3)

    def span(self, y, x0, x1, color):
        """Fills row y (0 at the bottom) from x0 to x1, clipped to the frame."""
        if not 0 <= y < H:
            return
        x0, x1 = max(0, int(x0)), min(W, int(x1))
        if x1 <= x0:
            return
        row = (H - 1 - y) * W * 3
        self.buf[row + x0 * 3:row + x1 * 3] = bytes(color) * (x1 - x0)

    def rect(self, x, y, w, h, color):
        for yy in range(int(y), int(y + h)):
            self.span(yy, x, x + w, color)

    def disc(self, cx, cy, r, color):
        if r <= 0:
            return
        for yy in range(int(cy - r), int(cy + r) + 1):
            d = r * r - (yy + 0.5 - cy) ** 2
            if d > 0:
                half = math.sqrt(d)
                self.span(yy, cx - half, cx + half, color)


def lighter(c, k):
    return tuple(min(255, int(v + (255 - v) * k)) for v in c)


def sky(frame, t):
    for y in range(H):
        k = y / H
        top, bottom = (40, 52, 120), (120, 180, 230)
        c = tuple(int(bottom[i] + (top[i] - bottom[i]) * k) for i in range(3))
        frame.span(y, 0, W, c)
    # The sun rises behind the board.
    frame.disc(W * 0.82, 200 + 35 * min(1.0, t / SECONDS), 16, (255, 226, 120))
    frame.rect(0, 0, W, 40, (70, 150, 80))  # grass


def piece(frame, cx, cy, color, scale=1.0):
    r = 12 * scale
    frame.disc(cx, cy - 1, r, tuple(int(v * 0.6) for v in color))
    frame.disc(cx, cy, r * 0.92, color)
    frame.disc(cx - r * 0.3, cy + r * 0.3, r * 0.3, lighter(color, 0.6))


def board(frame, t):
    frame.rect(BOARD_X - 6, BOARD_Y - 6, 5 * CELL + 12, 5 * CELL + 12, (60, 40, 30))
    frame.rect(BOARD_X - 3, BOARD_Y - 3, 5 * CELL + 6, 5 * CELL + 6, (240, 226, 196))
    for r in range(5):
        for c in range(5):
            # Each piece drops in, row by row, with a small bounce when it lands.
            start = 0.1 + r * 0.18 + c * 0.04
            k = (t - start) / 0.35
            if k <= 0:
                continue
            home = BOARD_Y + r * CELL + CELL / 2
            y = home + (1 - min(1.0, k)) ** 2 * (H - home + 20)
            if 1.0 < k < 1.5:
                y += math.sin((k - 1.0) / 0.5 * math.pi) * 4
            scale = 1.0
            if (r, c) in GROUP and t > 2.0:  # the tapped group pops
                scale = max(0.0, 1.0 - (t - 2.0) / 0.3)
                if scale <= 0:
                    continue
            piece(frame, BOARD_X + c * CELL + CELL / 2, y, COLORS[BOARD[r][c]], scale)
    if 2.0 < t < 2.6:  # sparkles where the group was
        k = (t - 2.0) / 0.6
        for i, (r, c) in enumerate(sorted(GROUP)):
            a = i * 1.7
            x = BOARD_X + c * CELL + CELL / 2 + math.cos(a) * 20 * k
            y = BOARD_Y + r * CELL + CELL / 2 + math.sin(a) * 20 * k
            frame.disc(x, y, 3 * (1 - k) + 1, (255, 250, 200))


def title(frame, t):
    if t < 2.6:
        return
    k = min(1.0, (t - 2.6) / 0.4)
    block = 5
    width = (5 * 5 + 4) * block
    x = (W - width) / 2
    top = H - 30 + (1 - k) * 80  # drops in from above
    for letter in "MORVI":
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    frame.rect(x + col * block + 1, top - (row + 1) * block - 1, block, block, (60, 30, 40))
                    frame.rect(x + col * block, top - (row + 1) * block, block, block, (255, 250, 240))
        x += 6 * block


def jingle():
    tone, seq = sounds.tone, sounds.seq
    rate = sounds.RATE
    total = [0.0] * int(SECONDS * rate)

    def add(at, samples):
        i0 = int(at * rate)
        for i, s in enumerate(samples):
            if i0 + i < len(total):
                total[i0 + i] += s

    for r in range(5):  # a plink as each row lands
        add(0.1 + r * 0.18 + 0.35, tone(0.12, 660 * 2 ** (r / 6), partials=((1, 1), (2, 0.3)), decay=18, volume=0.35))
    add(2.0, tone(0.3, 500, 1400, ((1, 1), (1.5, 0.4)), decay=9, volume=0.4, noise=0.15))  # the pop
    chord = seq(tone(0.15, 523), tone(0.15, 659), tone(0.9, 784, 790, ((1, 1), (2, 0.4), (3, 0.2)), decay=3))
    add(2.6, chord)
    peak = max(1e-9, max(abs(x) for x in total))
    return [x * min(1.0, 0.8 / peak) for x in total]


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "jingle.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(sounds.RATE)
            w.writeframes(b"".join(int(max(-1, min(1, s)) * 32767).to_bytes(2, "little", signed=True)
                                   for s in jingle()))
        cmd = ["ffmpeg", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W}x{H}",
               "-r", str(FPS), "-i", "-", "-i", wav, "-vf", f"scale={W * 2}:{H * 2}:flags=bilinear",
               "-c:v", "libvpx", "-b:v", "400k", "-auto-alt-ref", "0", "-pix_fmt", "yuv420p",
               "-c:a", "libvorbis", "-q:a", "1", "-shortest", "-map_metadata", "-1", "-fflags", "+bitexact",
               OUT]
        enc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for i in range(FRAMES):
            t = i / FPS
            f = Frame()
            sky(f, t)
            board(f, t)
            title(f, t)
            enc.stdin.write(f.buf)
        enc.stdin.close()
        if enc.wait() != 0:
            raise SystemExit("ffmpeg failed")
    print(f"{OUT}: {os.path.getsize(OUT)} bytes")


if __name__ == "__main__":
    main()
