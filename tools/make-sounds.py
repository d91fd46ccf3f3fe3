#!/usr/bin/env python3
"""Synthesises the game's short sound effects into resources/Sounds/ (mono, 22050 Hz, 16 bit).

Run from anywhere:  python3 tools/make-sounds.py
Each sound is a few sine partials with a pitch glide and a fast attack/decay envelope, so the
files stay small and the script needs nothing beyond the standard library.
"""
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sounds"))


def tone(duration, f0, f1=None, partials=((1.0, 1.0),), attack=0.004, decay=6.0, volume=0.6, noise=0.0):
    """A glide from f0 to f1 Hz; partials are (frequency factor, weight); decay is per second."""
    f1 = f0 if f1 is None else f1
    n = int(duration * RATE)
    out = []
    phase = [0.0] * len(partials)
    seed = 12345
    for i in range(n):
        t = i / RATE
        k = t / duration
        f = f0 + (f1 - f0) * k
        env = min(1.0, t / attack) * math.exp(-decay * t)
        env *= min(1.0, (duration - t) / 0.005)  # no click at the end
        s = 0.0
        for j, (factor, weight) in enumerate(partials):
            phase[j] += 2 * math.pi * f * factor / RATE
            s += weight * math.sin(phase[j])
        if noise:
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            s += noise * (seed / 0x7FFFFFFF * 2 - 1)
        out.append(s * env * volume)
    peak = max(1e-9, max(abs(x) for x in out))
    scale = min(1.0, volume / peak)
    return [x * scale for x in out]


def write(name, samples):
    path = os.path.join(ROOT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / RATE:.3f} s")


SOUNDS = {
    # A short bright click for every button.
    "UIButton": lambda: tone(0.08, 1400, 1800, ((1, 1.0), (2, 0.3)), decay=40, volume=0.5),
    # A lower, falling blip: a close button, or a press on something locked.
    "PopupCloseButton": lambda: tone(0.16, 700, 380, ((1, 1.0), (1.5, 0.25)), decay=18, volume=0.5),
    # A soft whoosh down as a popup closes.
    "PopUp/Tazlet_ClosePopup": lambda: tone(0.25, 900, 260, ((1, 0.7), (2.01, 0.2)), decay=10, volume=0.45, noise=0.25),
}

if __name__ == "__main__":
    for sound_name, make in SOUNDS.items():
        write(sound_name, make())
