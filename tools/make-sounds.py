#!/usr/bin/env python3
"""Synthesises the game's sound effects and music into resources/Sounds/ (mono, 22050 Hz, 16 bit).

Run from anywhere:  python3 tools/make-sounds.py [NAME...]   (only the named sounds, as "Music/Tazlet_Menu")
Each sound is a few sine partials with a pitch glide and a fast attack/decay envelope, so the
files stay small and the script needs nothing beyond the standard library. A music track is a
tune of some thirty seconds or more over a chord progression, written into a loop of an exact
number of beats: the notes that ring past its end are folded back onto its start, so the loop
has no seam.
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


def seq(*parts):
    """Parts played one after another."""
    return [x for part in parts for x in part]


def praise(base, steps):
    """A quick rising run of `steps` bell notes from `base` Hz, the last one held: higher praise
    words start higher and run longer."""
    notes = [tone(0.07, base * 2 ** (k / 4), partials=((1, 1.0), (2, 0.35), (3, 0.1)), decay=14, volume=0.5)
             for k in range(steps - 1)]
    top = base * 2 ** ((steps - 1) / 4)
    return seq(*notes, tone(0.3, top, top * 1.02, ((1, 1.0), (2, 0.4), (3, 0.15)), decay=7, volume=0.55))


def write(name, samples):
    path = os.path.join(ROOT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / RATE:.3f} s")


# ---- music ----
# Note numbers count semitones from A4 (440 Hz).

def hz(semitone):
    return 440.0 * 2 ** (semitone / 12)


def voice(duration, freq, partials, attack, decay, volume):
    """One note without the end fade of `tone`: its tail may ring on into the next notes."""
    n = int(duration * RATE)
    out = [0.0] * n
    step = [2 * math.pi * freq * factor / RATE for factor, _ in partials]
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t) * min(1.0, (duration - t) / 0.02)
        out[i] = volume * env * sum(w * math.sin(step[j] * i) for j, (_, w) in enumerate(partials))
    return out


class Loop:
    """A loop of `bars` bars of four beats at `bpm`; notes are added at a beat and fold round."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * RATE))
        self.samples = [0.0] * self.length

    def add(self, beat, note):
        start = int(round(beat * self.beat * RATE))
        for i, x in enumerate(note):
            self.samples[(start + i) % self.length] += x

    def done(self, peak=0.5):
        top = max(1e-9, max(abs(x) for x in self.samples))
        return [x * peak / top for x in self.samples]


# Chords as semitones from A4 (root, third, fifth); a progression is one chord a bar.
CHORDS = {"C": (-9, -5, -2), "Am": (-12, -9, -5), "F": (-16, -12, -9), "G": (-14, -10, -7), "Dm": (-19, -16, -12),
          "Em": (-17, -14, -10), "E": (-17, -13, -10), "Bb": (-11, -7, -4)}


def tune(seed, bars, motif):
    """A melody: a bar of `motif` (steps of the chord, None for a rest) per bar, turned a little
    from bar to bar by a small seeded generator, so the tune wanders without repeating a bar."""
    state = seed
    out = []
    for bar in range(bars):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        shift = (state >> 10) % 3 - 1 if bar % 4 else 0
        out.append([None if m is None else m + shift for m in motif])
    return out


def music(bpm, progression, motif, seed, lead, pad_volume=0.16, bass_volume=0.3, lead_volume=0.22):
    bars = len(progression)
    loop = Loop(bpm, bars)
    beat = loop.beat
    melody = tune(seed, bars, motif)
    for bar, name in enumerate(progression):
        root, third, fifth = CHORDS[name]
        chord = (root, third, fifth)
        # A soft pad holds the chord for the whole bar.
        for note in chord:
            loop.add(bar * 4, voice(4.4 * beat, hz(note), ((1, 1.0), (2, 0.15)), 0.25, 0.6, pad_volume / 3))
        # The bass: the root on the first and third beat, the fifth between.
        for b, note in ((0, root - 12), (2, fifth - 12)):
            loop.add(bar * 4 + b, voice(1.8 * beat, hz(note), ((1, 1.0), (2, 0.3)), 0.01, 2.5, bass_volume))
        # The lead: eighth notes on the steps of the chord, an octave up.
        scale = [root, third, fifth, root + 12, third + 12, fifth + 12, root + 24]
        step = 4 / len(motif)
        for k, m in enumerate(melody[bar]):
            if m is None:
                continue
            note = scale[max(0, min(len(scale) - 1, m))] + 12
            loop.add(bar * 4 + k * step, voice(step * beat * 1.6, hz(note), lead, 0.008, 5.0, lead_volume))
    return loop.done(0.45)


SOUNDS = {
    # A short bright click for every button.
    "UIButton": lambda: tone(0.08, 1400, 1800, ((1, 1.0), (2, 0.3)), decay=40, volume=0.5),
    # A lower, falling blip: a close button, or a press on something locked.
    "PopupCloseButton": lambda: tone(0.16, 700, 380, ((1, 1.0), (1.5, 0.25)), decay=18, volume=0.5),
    # A soft whoosh down as a popup closes.
    "PopUp/Tazlet_ClosePopup": lambda: tone(0.25, 900, 260, ((1, 0.7), (2.01, 0.2)), decay=10, volume=0.45, noise=0.25),
    # The praise words after a big move, from the least to the highest.
    "Feedback/Amazing": lambda: praise(523, 3),
    "Feedback/Incredible": lambda: praise(587, 3),
    "Feedback/Perfect": lambda: praise(659, 4),
    "Feedback/Excellent": lambda: praise(698, 4),
    "Feedback/Great": lambda: praise(784, 5),
    "Feedback/Splendid": lambda: praise(880, 5),
    # A chip bursts: a short bubbly pop, two takes so a long run of pops does not drone.
    "Chips/Pop1": lambda: tone(0.09, 900, 300, ((1, 1.0), (2.2, 0.25)), decay=38, volume=0.45),
    "Chips/Pop2": lambda: tone(0.09, 1000, 340, ((1, 1.0), (2.2, 0.25)), decay=38, volume=0.45),
    # A bomb goes off: a low thump under a burst of noise.
    "Bombs/Boom": lambda: tone(0.45, 120, 45, ((1, 1.0), (1.5, 0.4)), attack=0.002, decay=7, volume=0.55, noise=0.6),
    # A lightning bomb: a fast buzzing zap falling in pitch.
    "Bombs/Zap": lambda: tone(0.3, 1800, 500, ((1, 1.0), (3.01, 0.5), (5.03, 0.3)), decay=9, volume=0.4, noise=0.3),
    # A line bomb sends its rockets off: a whoosh rising.
    "Bombs/Rocket": lambda: tone(0.3, 300, 1100, ((1, 0.4), (2.01, 0.2)), attack=0.03, decay=6, volume=0.4, noise=0.7),
    # The aimed boosters: the hammer's blow, the 3x3 bomb's blast, the row-and-column sweep.
    "Boosters/Hammer": lambda: tone(0.2, 260, 110, ((1, 1.0), (2.3, 0.5)), attack=0.001, decay=22, volume=0.6,
                                    noise=0.5),
    "Boosters/BombDestroying": lambda: tone(0.6, 100, 35, ((1, 1.0), (1.6, 0.5)), attack=0.002, decay=5, volume=0.6,
                                            noise=0.8),
    "Boosters/CrossBombDestroying": lambda: tone(0.4, 1400, 200, ((1, 0.6), (2.02, 0.3)), attack=0.005, decay=8,
                                                 volume=0.45, noise=0.6),
    # A star flies off the board, and lands in its counter.
    "Star/Whoosh": lambda: tone(0.25, 500, 1400, ((1, 0.5),), attack=0.03, decay=7, volume=0.35, noise=0.5),
    "Star/Chime": lambda: tone(0.35, 1568, 1570, ((1, 1.0), (2, 0.4), (3, 0.2)), decay=9, volume=0.45),
    # A booster is taken from the bar: a bright two-note pick.
    "Tazlet_PickupBooster": lambda: seq(tone(0.06, 880, partials=((1, 1.0), (2, 0.3)), decay=20, volume=0.45),
                                        tone(0.12, 1320, partials=((1, 1.0), (2, 0.3)), decay=14, volume=0.45)),
    # The level starts: a soft rising two-note call.
    "Tazlet_Startlevel": lambda: seq(tone(0.12, 392, partials=((1, 1.0), (2, 0.3)), decay=8, volume=0.45),
                                     tone(0.3, 587, 590, ((1, 1.0), (2, 0.35)), decay=6, volume=0.5)),
    # Few moves or seconds left: a double beep.
    "Tazlet_Warning_time": lambda: seq(tone(0.1, 988, partials=((1, 1.0), (3, 0.2)), decay=10, volume=0.4),
                                       tone(0.06, 1, partials=((1, 0.0),), volume=0.0),
                                       tone(0.1, 988, partials=((1, 1.0), (3, 0.2)), decay=10, volume=0.4)),
    # The last seconds of a timed level: a dry tick.
    "TickTock": lambda: tone(0.05, 2000, 1500, ((1, 1.0), (2.7, 0.4)), attack=0.001, decay=70, volume=0.4, noise=0.2),
    # The level is lost: a falling three-note sigh.
    "Tazlet_Lose": lambda: seq(tone(0.16, 440, partials=((1, 1.0), (2, 0.25)), decay=6, volume=0.45),
                               tone(0.16, 392, partials=((1, 1.0), (2, 0.25)), decay=6, volume=0.45),
                               tone(0.45, 330, 320, ((1, 1.0), (2, 0.25)), decay=4, volume=0.45)),
    # A goal is reached: a tick of two bells.
    "Tazlet_UnlockedSolver": lambda: seq(tone(0.08, 1175, partials=((1, 1.0), (2, 0.4)), decay=16, volume=0.45),
                                         tone(0.25, 1760, partials=((1, 1.0), (2, 0.4)), decay=9, volume=0.45)),
    # The goal banner slides in.
    "Swishe_banner_02": lambda: tone(0.3, 250, 700, ((1, 0.3),), attack=0.06, decay=5, volume=0.3, noise=0.8),
    # In-level music: a light, bouncing tune of 16 bars (34 s) that the music player loops.
    "Music/Tazlet_InGame": lambda: music(112, ["C", "Am", "F", "G", "C", "Em", "F", "G", "Am", "F", "C", "G",
                                               "F", "G", "C", "C"],
                                         [0, 2, 1, 3, None, 2, 4, 3], 7, ((1, 1.0), (2, 0.25), (3, 0.08))),
    # Menu music: two gentle tunes of 12 bars (30 s and 33 s), one chosen at each visit of the menu.
    "Music/Tazlet_Menu": lambda: music(96, ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C"],
                                       [3, None, 2, 1, 2, None, 0, 1], 11, ((1, 1.0), (2, 0.2), (3, 0.1)),
                                       lead_volume=0.2),
    "Music/Tazlet_Menu2": lambda: music(88, ["Am", "F", "C", "G", "Am", "F", "E", "E", "Am", "Dm", "G", "C"],
                                        [0, 2, 4, None, 3, 1, None, 2], 23, ((1, 1.0), (2, 0.35)), lead_volume=0.2),
    # Coins come in: a bright falling-then-rising jingle of three coins.
    "Tazlet_GetCoin": lambda: seq(*[tone(0.07, f, partials=((1, 1.0), (2.76, 0.45), (5.4, 0.2)), decay=28, volume=0.4)
                                    for f in (1976, 2349)],
                                  tone(0.22, 2637, 2640, ((1, 1.0), (2.76, 0.45), (5.4, 0.2)), decay=12, volume=0.4)),
    # ---- board contents ----
    # A stump or a cactus loses a layer: a dry woody knock.
    "Contents/StumpBreak": lambda: tone(0.14, 420, 260, ((1, 1.0), (2.6, 0.35)), attack=0.001, decay=30, volume=0.5,
                                        noise=0.35),
    # An obstacle breaks for good: a crunch.
    "Contents/Crunch": lambda: tone(0.22, 300, 120, ((1, 0.8), (1.7, 0.4)), attack=0.002, decay=14, volume=0.5,
                                    noise=0.7),
    # A cloud or a web loses a layer: a soft bubble pop.
    "Contents/Bubble": lambda: tone(0.12, 500, 1200, ((1, 1.0), (2, 0.2)), attack=0.003, decay=25, volume=0.45),
    # Glass cracks, and shatters.
    "Contents/GlassCrack": lambda: tone(0.12, 2600, 2200, ((1, 1.0), (2.3, 0.5)), attack=0.001, decay=35,
                                        volume=0.4, noise=0.3),
    "Contents/GlassBreak": lambda: seq(tone(0.08, 3000, 2400, ((1, 1.0), (2.3, 0.5)), attack=0.001, decay=30,
                                            volume=0.45, noise=0.4),
                                       tone(0.25, 2200, 1500, ((1, 0.6), (3.1, 0.4)), attack=0.001, decay=12,
                                            volume=0.35, noise=0.6)),
    # Dirt or a mole's hole: an earthy thud.
    "Contents/Moss": lambda: tone(0.2, 160, 90, ((1, 1.0), (2.1, 0.3)), attack=0.002, decay=16, volume=0.55,
                                  noise=0.45),
    # The oyster shuts: a hollow clack.
    "Contents/OysterClose": lambda: tone(0.1, 650, 500, ((1, 1.0), (1.5, 0.5)), attack=0.001, decay=35, volume=0.5),
    # The clock rings as it gives its time.
    "Contents/ClockRing": lambda: seq(*[tone(0.05, 2400, partials=((1, 1.0), (2.4, 0.4)), decay=40, volume=0.35)
                                        for _ in range(4)]),
    # A coloured box or a wrapper opens: a paper-and-wood snap.
    "Contents/BoxOpen": lambda: seq(tone(0.05, 900, 700, ((1, 1.0),), attack=0.001, decay=40, volume=0.45, noise=0.5),
                                    tone(0.2, 700, 1000, ((1, 0.8), (2, 0.3)), decay=14, volume=0.4)),
    # ---- creatures, spreaders, dynamite, cliffs ----
    # A rat appears, is hit, scurries.
    "Contents/MouseAppear": lambda: tone(0.12, 1800, 2600, ((1, 1.0), (2, 0.2)), attack=0.003, decay=18, volume=0.35),
    "Contents/MouseHit": lambda: seq(tone(0.06, 2600, 1800, ((1, 1.0),), attack=0.002, decay=30, volume=0.4),
                                     tone(0.08, 2200, 1500, ((1, 1.0),), attack=0.002, decay=30, volume=0.35)),
    "Contents/MouseMove": lambda: seq(*[tone(0.03, 900, 700, ((1, 0.6),), attack=0.001, decay=60, volume=0.3,
                                             noise=0.4) for _ in range(4)]),
    # The squid is beaten, ink is washed off a chip.
    "Contents/SquidBreak": lambda: tone(0.25, 400, 160, ((1, 1.0), (1.5, 0.4)), attack=0.003, decay=12, volume=0.5,
                                        noise=0.2),
    "Contents/InkWash": lambda: tone(0.18, 700, 300, ((1, 0.6),), attack=0.01, decay=14, volume=0.4, noise=0.6),
    # The jellyfish takes a colour, and pops.
    "Contents/JellyTake": lambda: tone(0.2, 500, 900, ((1, 1.0), (2, 0.3)), attack=0.01, decay=10, volume=0.4),
    "Contents/JellyPop": lambda: tone(0.14, 900, 250, ((1, 1.0), (3, 0.2)), attack=0.002, decay=20, volume=0.5),
    # Ice creeps over a chip, and breaks.
    "Contents/IceGrow": lambda: tone(0.2, 3200, 3600, ((1, 0.5), (1.5, 0.3)), attack=0.02, decay=10, volume=0.25,
                                     noise=0.15),
    "Contents/IceBreak": lambda: seq(tone(0.06, 3400, 2800, ((1, 1.0), (2.7, 0.4)), attack=0.001, decay=30,
                                          volume=0.45, noise=0.5),
                                     tone(0.2, 2600, 2000, ((1, 0.6), (3.3, 0.3)), attack=0.001, decay=14,
                                          volume=0.35, noise=0.5)),
    # Lava cracks.
    "Contents/LavaCrack": lambda: tone(0.3, 120, 60, ((1, 1.0), (2.2, 0.4)), attack=0.004, decay=9, volume=0.55,
                                       noise=0.6),
    # A dynamite is defused, or goes off.
    "Contents/Defuse": lambda: seq(tone(0.05, 1500, 1500, ((1, 1.0),), attack=0.001, decay=40, volume=0.4),
                                   tone(0.2, 600, 300, ((1, 0.6),), attack=0.01, decay=12, volume=0.3, noise=0.8)),
    "Contents/DynamiteBoom": lambda: tone(0.6, 90, 40, ((1, 1.0), (1.9, 0.5)), attack=0.002, decay=5, volume=0.7,
                                          noise=0.9),
    # A cliff throws a stone.
    "Contents/StoneThrow": lambda: tone(0.16, 260, 140, ((1, 1.0), (2.4, 0.3)), attack=0.002, decay=18,
                                        volume=0.5, noise=0.5),
    # ---- rivers, stones, ingredients, characters, cups and spawners ----
    # A river loop turns: a watery splash.
    "Contents/RiverSplash": lambda: seq(tone(0.08, 900, 500, ((1, 0.6), (1.5, 0.3)), attack=0.002, decay=25,
                                             volume=0.35, noise=0.8),
                                        tone(0.25, 500, 300, ((1, 0.5),), decay=10, volume=0.3, noise=0.6)),
    # Water drains a chip: a falling bloop.
    "Contents/WaterDrop": lambda: tone(0.22, 900, 250, ((1, 1.0), (2, 0.15)), attack=0.003, decay=12, volume=0.45),
    # The transform stones break together: a deep stony crack.
    "Contents/StoneBreak": lambda: tone(0.3, 220, 90, ((1, 0.9), (2.3, 0.4)), attack=0.001, decay=10, volume=0.55,
                                        noise=0.6),
    # An ingredient is collected: two bright rising notes.
    "Contents/IngredientCollect": lambda: seq(tone(0.08, 660, partials=((1, 1.0), (2, 0.3)), decay=16, volume=0.45),
                                              tone(0.16, 990, partials=((1, 1.0), (2, 0.3)), decay=10, volume=0.45)),
    # An ingredient lands: a soft tap.
    "Contents/IngredientLand": lambda: tone(0.07, 300, 200, ((1, 1.0),), attack=0.001, decay=40, volume=0.35),
    # A character reaches its flag: a little fanfare.
    "Contents/FlagReached": lambda: seq(*[tone(0.1, f, partials=((1, 1.0), (2, 0.35)), decay=10, volume=0.45)
                                          for f in (523, 659, 784)],
                                        tone(0.3, 1047, partials=((1, 1.0), (2, 0.35)), decay=6, volume=0.45)),
    # The cup pours: a gurgle.
    "Contents/CupPour": lambda: seq(*[tone(0.06, f, f * 0.7, ((1, 1.0),), attack=0.002, decay=30, volume=0.35)
                                      for f in (700, 560, 640, 480)]),
    # A token pops out of the barrel or the tree.
    "Contents/TokenPop": lambda: tone(0.15, 400, 1100, ((1, 1.0), (2, 0.25)), attack=0.002, decay=14, volume=0.45),
    # A lock block loses a layer: a small metal click; it opens: a key turns and the shackle springs.
    "Contents/LockClick": lambda: tone(0.06, 1800, 1400, ((1, 1.0), (2.7, 0.4)), attack=0.001, decay=60, volume=0.4,
                                       noise=0.3),
    "Contents/LockOpen": lambda: seq(tone(0.05, 1500, 1200, ((1, 1.0), (2.7, 0.4)), attack=0.001, decay=50,
                                          volume=0.4, noise=0.3),
                                     tone(0.18, 900, 1500, ((1, 1.0), (2, 0.3)), decay=14, volume=0.4)),
    # The chain over a lock block grows or shrinks: a light tick that tells its count changed.
    "Contents/LockTick": lambda: tone(0.05, 2400, 2200, ((1, 1.0), (3.1, 0.3)), attack=0.001, decay=70, volume=0.3),
    # A pearl goes: a high glassy chime.
    "Contents/PearlChime": lambda: tone(0.3, 2093, 2100, ((1, 1.0), (2.76, 0.3), (5.4, 0.1)), decay=9, volume=0.35),
    # Paint lands on a fence: a wet splat.
    "Contents/PaintSplat": lambda: tone(0.12, 260, 140, ((1, 0.6),), attack=0.002, decay=28, volume=0.45, noise=0.8),
    # A big block is hit: a hollow thump; a board of the wooden box comes off: a wooden knock.
    "Contents/BigThump": lambda: tone(0.18, 140, 90, ((1, 1.0), (1.6, 0.5)), attack=0.002, decay=18, volume=0.55,
                                      noise=0.25),
    "Contents/WoodKnock": lambda: tone(0.1, 520, 380, ((1, 1.0), (2.4, 0.4)), attack=0.001, decay=40, volume=0.5,
                                       noise=0.3),
    # The shell throws a chip: a quick whoosh up.
    "Contents/ShellThrow": lambda: tone(0.16, 300, 900, ((1, 0.4),), attack=0.02, decay=12, volume=0.35, noise=0.7),
    # A lock of the treasure chest opens: two bright ticks.
    "Contents/ChestUnlock": lambda: seq(tone(0.05, 1318, partials=((1, 1.0), (2, 0.4)), decay=30, volume=0.4),
                                        tone(0.14, 1976, partials=((1, 1.0), (2, 0.4)), decay=14, volume=0.4)),
    # The level is won: a short rising fanfare.
    "Tazet_Victory2": lambda: seq(tone(0.12, 523, partials=((1, 1.0), (2, 0.3)), decay=8, volume=0.5),
                                  tone(0.12, 659, partials=((1, 1.0), (2, 0.3)), decay=8, volume=0.5),
                                  tone(0.12, 784, partials=((1, 1.0), (2, 0.3)), decay=8, volume=0.5),
                                  tone(0.5, 1046, 1058, ((1, 1.0), (2, 0.35), (3, 0.1)), decay=4, volume=0.55)),
    # A start booster is put back: the pick's two notes falling.
    "Tazlet_PutdownBooster": lambda: seq(tone(0.06, 1320, partials=((1, 1.0), (2, 0.3)), decay=20, volume=0.4),
                                         tone(0.12, 880, partials=((1, 1.0), (2, 0.3)), decay=14, volume=0.4)),
    # Coins are spent: a quick metallic double clink.
    "BuyItemByCoin": lambda: seq(tone(0.07, 2100, partials=((1, 1.0), (2.76, 0.5), (5.4, 0.25)), decay=30, volume=0.4),
                                 tone(0.16, 2640, partials=((1, 1.0), (2.76, 0.5), (5.4, 0.25)), decay=16, volume=0.4)),
    # A store purchase has arrived: a bright rising arpeggio with a sparkle on top.
    "Tazlet_IAPSuccess": lambda: seq(*[tone(0.09, f, partials=((1, 1.0), (2, 0.4), (3, 0.15)), decay=12, volume=0.5)
                                       for f in (784, 988, 1175, 1568)],
                                     tone(0.45, 2093, 2100, ((1, 1.0), (2.76, 0.35)), decay=6, volume=0.45)),
    # The win popup opens: a longer fanfare, up the major chord and back to a held top note.
    "Tazlet_VictoryLongVersion": lambda: seq(*[tone(0.13, f, partials=((1, 1.0), (2, 0.3), (3, 0.1)), decay=7, volume=0.5)
                                               for f in (523, 659, 784, 659, 784, 1046)],
                                             tone(0.7, 1046, 1050, ((1, 1.0), (2, 0.35), (3, 0.12)), decay=3, volume=0.55)),
    # A small crowd's cheer: a swell of noise with a high shimmer.
    "Cheers": lambda: tone(0.9, 1200, 1600, ((1, 0.15), (1.5, 0.1)), attack=0.25, decay=2.5, volume=0.35, noise=0.9),
    # A star of the win lands: a bright bell.
    "Tazet_WinStar": lambda: tone(0.45, 1760, 1764, ((1, 1.0), (2, 0.5), (3, 0.25), (4.2, 0.1)), decay=7, volume=0.5),
    # A coin drops into the piggy bank, and the last one that fills it.
    "Tazet_Piggybankcollect": lambda: tone(0.12, 1900, 2300, ((1, 1.0), (2.76, 0.4)), decay=25, volume=0.4),
    "Tazet_Piggybankfull": lambda: seq(tone(0.1, 1568, partials=((1, 1.0), (2.76, 0.4)), decay=18, volume=0.45),
                                       tone(0.1, 2093, partials=((1, 1.0), (2.76, 0.4)), decay=18, volume=0.45),
                                       tone(0.35, 2637, partials=((1, 1.0), (2.76, 0.4)), decay=8, volume=0.45)),
    # The win streak grows: a rising sweep ending on a chord.
    "Tazet_WinstreakSuccess": lambda: seq(tone(0.25, 400, 1200, ((1, 0.6), (2, 0.2)), attack=0.02, decay=4, volume=0.35, noise=0.2),
                                          tone(0.4, 1200, partials=((1, 1.0), (1.25, 0.6), (1.5, 0.5)), decay=6, volume=0.45)),
    # A menu feature opens: a shimmer rising into a bright two-note chime.
    "Tazlet_UnlockFeature": lambda: seq(tone(0.2, 600, 1500, ((1, 0.5), (2, 0.2)), attack=0.02, decay=6, volume=0.3, noise=0.3),
                                        tone(0.12, 1319, partials=((1, 1.0), (2, 0.35)), decay=14, volume=0.45),
                                        tone(0.4, 1976, partials=((1, 1.0), (1.5, 0.4), (2, 0.3)), decay=6, volume=0.45)),
    # The membership starts: a short fanfare of three rising chords.
    "Tazlet_WelcomeVIP": lambda: seq(*[tone(0.16, f, partials=((1, 1.0), (1.25, 0.5), (1.5, 0.4)), decay=6, volume=0.45)
                                       for f in (523, 659)],
                                     tone(0.6, 784, 786, ((1, 1.0), (1.25, 0.55), (1.5, 0.45), (2, 0.2)), decay=3, volume=0.5)),
    # A gift card is dealt: a soft paper flick; a card turns over: a bright rising sweep.
    "Tazlet_CardCreate": lambda: tone(0.09, 1800, 1200, ((1, 0.5),), attack=0.002, decay=30, volume=0.3, noise=0.5),
    "Tazlet_CardOpen": lambda: seq(tone(0.08, 600, 1200, ((1, 0.6),), attack=0.002, decay=20, volume=0.3, noise=0.4),
                                   tone(0.25, 1319, partials=((1, 1.0), (2, 0.3), (3, 0.1)), decay=9, volume=0.4)),
}

if __name__ == "__main__":
    import sys
    wanted = sys.argv[1:]
    for sound_name, make in SOUNDS.items():
        if not wanted or sound_name in wanted:
            write(sound_name, make())
