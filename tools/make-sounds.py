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
    # In-level music: a short, quiet looping arpeggio (the music player loops it).
    "Music/Tazlet_InGame": lambda: seq(*[tone(0.2, f, partials=((1, 1.0), (2, 0.25)), attack=0.01, decay=6, volume=0.25)
                                         for f in (262, 330, 392, 330, 294, 349, 440, 349)]),
    # Menu music: two gentle looping tunes, one chosen at each visit of the menu.
    "Music/Tazlet_Menu": lambda: seq(*[tone(0.28, f, partials=((1, 1.0), (2, 0.2), (3, 0.08)), attack=0.02, decay=4,
                                            volume=0.22) for f in (392, 494, 587, 494, 440, 523, 659, 523)]),
    "Music/Tazlet_Menu2": lambda: seq(*[tone(0.24, f, partials=((1, 1.0), (2, 0.3)), attack=0.015, decay=5, volume=0.2)
                                        for f in (349, 440, 523, 440, 392, 494, 587, 698)]),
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
    # The membership starts: a short fanfare of three rising chords.
    "Tazlet_WelcomeVIP": lambda: seq(*[tone(0.16, f, partials=((1, 1.0), (1.25, 0.5), (1.5, 0.4)), decay=6, volume=0.45)
                                       for f in (523, 659)],
                                     tone(0.6, 784, 786, ((1, 1.0), (1.25, 0.55), (1.5, 0.45), (2, 0.2)), decay=3, volume=0.5)),
}

if __name__ == "__main__":
    for sound_name, make in SOUNDS.items():
        write(sound_name, make())
