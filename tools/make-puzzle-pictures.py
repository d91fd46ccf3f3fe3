#!/usr/bin/env python3
"""Writes the puzzle collection's data under resources/PuzzleData/: four pictures of our own
(drawn here pixel by pixel), the knob picture whose alpha is the outline of one puzzle knob
pointing up, and the data asset PuzzleData.json (the grid, the pictures with their levels, the
reward sets). Pictures span 15 levels each (start level = end level - 14), the first starting at
the collection's unlock level. Needs only the standard library."""
import json, math, os, struct, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'PuzzleData')
W, H = 800, 600          # picture size: 4 x 3 pieces of 200 x 200 pixels
KNOB_W, KNOB_H = 100, 28  # the knob picture: the square's side in knob pixels, the knob's height

def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y counted from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(bytes(pixel(x, y)))
    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(data)

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))

def cover(d):
    """Coverage of an edge at signed distance d (inside < 0), one pixel of smoothing."""
    return max(0.0, min(1.0, 0.5 - d))

def knob(x, y):
    # y from the top; the knob's base is the bottom row, its head a circle, joined by a neck.
    yb = KNOB_H - 1 - y
    r = 12.0
    cy = KNOB_H - r - 1.5
    d_circle = math.hypot(x + 0.5 - KNOB_W / 2, yb + 0.5 - cy) - r
    d_neck = max(abs(x + 0.5 - KNOB_W / 2) - 7.0, yb + 0.5 - cy)
    a = cover(min(d_circle, d_neck))
    return (255, 255, 255, int(a * 255))

def sunset(x, y):
    sky = mix((255, 140, 60), (250, 220, 140), y / (H * 0.6))
    c = sky
    sun = math.hypot(x - 560, y - 250) - 80
    if sun < 0: c = mix((255, 245, 200), (255, 200, 90), (sun + 80) / 80)
    for i, (cx, h, col) in enumerate([(150, 330, (120, 70, 110)), (520, 360, (90, 50, 90)), (800, 320, (110, 60, 100))]):
        if y > h + 90 * math.cos((x - cx) / 140.0): c = col
    if y > 470: c = mix((70, 120, 60), (40, 80, 40), (y - 470) / 130)
    # a tree
    if 180 < x < 200 and 380 < y < 480: c = (80, 50, 30)
    if math.hypot(x - 190, y - 360) < 55: c = (40, 110, 50)
    return c + (255,)

def sea(x, y):
    c = mix((120, 190, 250), (210, 235, 255), y / 320)
    for cx, cy in [(200, 110), (260, 95), (310, 115)]:
        if math.hypot(x - cx, (y - cy) * 1.6) < 48: c = (255, 255, 255)
    if y > 320:
        wave = 8 * math.sin(x / 35.0 + y / 12.0)
        c = mix((40, 120, 200), (10, 60, 140), (y - 320 + wave) / 280)
    # a boat
    if 340 < y < 380 and 340 + (y - 340) < x < 600 - (y - 340): c = (170, 60, 50)
    if 460 <= x <= 468 and 200 < y <= 340: c = (90, 60, 40)
    if 200 < y < 330 and 470 < x < 470 + (y - 200) * 0.9: c = (250, 245, 230)
    return c + (255,)

def night(x, y):
    c = mix((10, 15, 50), (50, 40, 110), y / H)
    h = (x * 73856093 ^ y * 19349663) & 0xffff
    if h < 40 and y < 420: c = (255, 255, 220)
    if math.hypot(x - 600, y - 140) < 70 and math.hypot(x - 630, y - 120) > 62: c = (250, 240, 190)
    if y > 430 + 40 * math.sin(x / 90.0): c = (20, 30, 30)
    for wx in range(80, 800, 160):
        if wx < x < wx + 60 and 380 < y < 520 and not (y > 430 + 40 * math.sin(x / 90.0) and False):
            c = (40, 40, 60) if (x - wx) % 20 > 6 or (y - 380) % 24 > 10 else (250, 210, 90)
    return c + (255,)

def garden(x, y):
    c = mix((170, 225, 255), (230, 250, 255), y / 260)
    if y > 260: c = mix((110, 190, 80), (60, 140, 50), (y - 260) / 340)
    for i, (cx, cy, col) in enumerate([(120, 420, (240, 80, 120)), (260, 480, (250, 200, 60)), (400, 400, (180, 90, 230)),
                                        (540, 470, (250, 120, 60)), (680, 420, (240, 240, 250)), (330, 330, (250, 90, 90))]):
        if abs(x - cx) < 4 and cy < y < cy + 120: c = (50, 120, 40)
        ang = math.atan2(y - cy, x - cx)
        rr = 34 + 12 * math.cos(5 * ang)
        d = math.hypot(x - cx, y - cy)
        if d < rr: c = col
        if d < 12: c = (250, 220, 80)
    if math.hypot(x - 120, y - 90) < 50: c = (255, 230, 120)
    return c + (255,)

PICTURES = [("picture_0", sunset), ("picture_1", sea), ("picture_2", night), ("picture_3", garden)]
UNLOCK_LEVEL = 14  # "CollectPuzzle" in UnlockFeatures

def main():
    os.makedirs(ROOT, exist_ok=True)
    png(os.path.join(ROOT, "knob.png"), KNOB_W, KNOB_H, knob)
    for name, draw in PICTURES:
        png(os.path.join(ROOT, name + ".png"), W, H, draw)
    targets = []
    for i, (name, _) in enumerate(PICTURES):
        end = UNLOCK_LEVEL + 15 * i + 14
        targets.append({"starLevel": end - 14, "endLevel": end, "texture": "PuzzleData/" + name})
    item = lambda i, v: {"id": i, "value": v}
    data = {"_subTexture": "PuzzleData/knob", "_pixelsPerUnit": 100, "_cols": 4, "_rows": 3, "_targets": targets,
            "_items3": [{"item1": item(0, 300), "item2": item(2, 1), "item3": item(3, 1)},
                        {"item1": item(0, 500), "item2": item(4, 1), "item3": item(6, 1)},
                        {"item1": item(0, 400), "item2": item(5, 2), "item3": item(7, 1)}]}
    with open(os.path.join(ROOT, "PuzzleData.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("puzzle pictures and data written")

if __name__ == "__main__":
    main()
