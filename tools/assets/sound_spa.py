"""The face spa's sounds: the shower and the steamer (short seamless loops,
like the salon's tool sounds), the mask brush, the pimple remover, the
tweezers, the cucumbers, and the princess's lines (festival's slt voice, as
every line of the game).

The spa plays "towel.mp3" (sound_salon.py) and "Tap Button.mp3" and
"Other button.mp3" (sound.py) too. Lines the game cuts to a fixed length
are made to fit it.
"""
import array
import math
import random

import sound
from sound import RATE
from sound_salon import _loop_noise, _ping, _burst, _add, _save, _band, _noise

# (file name, words, the length the game cuts it to or None)
LINES = [
    ("TIME TO TAKE THE SPA TREATMENT.mp3", "Time to take the spa treatment!", None),
    ("WONDERFUL .mp3", "Wonderful!", 1.5),
    ("GREAT MASK .mp3", "Great mask!", 1.5),
    ("SUPERB FREEGRENCE .mp3", "Superb fragrance!", 2.2),
    ("I LOVE THE FRAGRENCE OF THE MASK .mp3", "I love the fragrance of the mask!", 2.7),
    ("COOL FREGRENCE .mp3", "Cool fragrance!", 1.7),
    ("FEELING FRESH .mp3", "Feeling fresh!", None),
    ("I LOVE THE STEAM .mp3", "I love the steam!", None),
    ("AHA LOVELY .mp3", "Aha! Lovely!", 2.2),
    ("NO PIMPLES .mp3", "No pimples!", None),
    ("VERY NICE .mp3", "Very nice!", None),
    ("VERY NATURAL .mp3", "Very natural!", None),
    ("MY FACE IS GLOWING NOW .mp3", "My face is glowing now!", None),
]


def spa_shower():
    """A soft, wide shower: spray, a rounder body of water and drops landing."""
    L = 2.0
    n = int(L * RATE)
    spray = _loop_noise(131, L, 1500, 8000)
    body = _loop_noise(132, L, 220, 1100)
    buf = [spray[i] * 0.55 + body[i] * 0.4 for i in range(n)]
    rng = random.Random(133)
    for _ in range(70):
        _add(buf, rng.randrange(n), _ping(rng.uniform(1400, 3600), 0.03, 140, sweep=-0.35), rng.uniform(0.08, 0.2))
    return _save("11shower_spa.mp3", buf, -8)


def steam_machine():
    """Steam hissing from a small machine: hiss that breathes, a soft hum and bubbling."""
    L = 2.0
    n = int(L * RATE)
    hiss = _loop_noise(141, L, 2500, 11000)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        breathe = 0.7 + 0.3 * math.sin(2 * math.pi * t / 1.0)          # two breaths a loop
        hum = math.sin(2 * math.pi * 110 * t) * 0.5 + math.sin(2 * math.pi * 220 * t) * 0.2
        buf[i] = hiss[i] * 0.55 * breathe + hum * 0.07
    rng = random.Random(142)
    for _ in range(30):                                                 # bubbles in the water tank
        _add(buf, rng.randrange(n), _ping(rng.uniform(350, 800), 0.05, 60, sweep=0.6), rng.uniform(0.08, 0.18))
    return _save("steam machine.mp3", buf, -8)


def _fade_end(buf, seconds):
    """Bring the last `seconds` down to silence, so the sound ends without a click."""
    k = int(seconds * RATE)
    n = len(buf)
    for i in range(k):
        buf[n - 1 - i] *= i / float(k)


def _notes(buf, start, notes, gain):
    for t, m in notes:
        sound._mix(buf, int((start + t) * RATE), sound.tone("bell", m, 0.7), gain, circular=False)


def _mask_stroke(name, seed, lo, hi, notes):
    """A creamy brush stroke with a little tune on top."""
    L = 0.9
    n = int(L * RATE)
    rng = random.Random(seed)
    cream = _band(_noise(rng, n), lo, hi, passes=2)
    pk = max(abs(v) for v in cream) or 1.0
    buf = array.array("d", bytes(8 * n))
    for i in range(n):
        t = i / float(RATE)
        env = min(1.0, t / 0.12) * math.exp(-max(0.0, t - 0.25) * 5)
        buf[i] = cream[i] / pk * env * 0.45 * (0.8 + 0.2 * math.sin(2 * math.pi * 7 * t))
    _notes(buf, 0.05, notes, 0.22)
    _fade_end(buf, 0.05)
    return _save(name, list(buf), -5)


def blue_mask():
    return _mask_stroke("blue mask.mp3", 151, 250, 1800, [(0.0, 72), (0.12, 76), (0.24, 79)])


def pink_mask():
    return _mask_stroke("pink mask.mp3", 152, 500, 3200, [(0.0, 79), (0.1, 84), (0.2, 88), (0.3, 91)])


def pimple_remove():
    n = int(0.4 * RATE)
    buf = [0.0] * n
    rng = random.Random(161)
    _add(buf, 0, _ping(520, 0.09, 40, sweep=1.6), 0.8)                 # the pop
    _add(buf, 0, _burst(rng, 0.02, 800, 6000, 0.0008, 200), 0.5)
    _add(buf, int(0.07 * RATE), _ping(1760, 0.25, 14), 0.25)            # and a twinkle
    _add(buf, int(0.12 * RATE), _ping(2637, 0.22, 16), 0.18)
    _fade_end(buf, 0.03)
    return _save("pimple remove.mp3", buf, -4)


def hair_pick():
    n = int(0.28 * RATE)
    buf = [0.0] * n
    rng = random.Random(171)
    _add(buf, 0, _burst(rng, 0.008, 2500, 12000, 0.0003, 700), 0.7)      # the tweezers' click
    _add(buf, int(0.01 * RATE), _ping(3520, 0.2, 22), 0.35)               # a bright tink
    _add(buf, int(0.01 * RATE), _ping(5274, 0.15, 30), 0.15)
    _fade_end(buf, 0.02)
    return _save("eyebrow hair pick.mp3", buf, -5)


def lemon_put():
    n = int(0.42 * RATE)
    buf = [0.0] * n
    rng = random.Random(181)
    _add(buf, 0, _ping(260, 0.18, 22, sweep=-0.45), 0.8)                # a soft wet plop
    _add(buf, 0, _burst(rng, 0.06, 200, 2200, 0.002, 45), 0.45)
    _add(buf, int(0.05 * RATE), _ping(1320, 0.3, 12), 0.12)
    _fade_end(buf, 0.04)
    return _save("lemon put.mp3", buf, -4)


def lemon_pick_out():
    L = 0.75
    n = int(L * RATE)
    rng = random.Random(191)
    whoosh = _band(_noise(rng, n), 400, 4000, passes=1)
    pk = max(abs(v) for v in whoosh) or 1.0
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        buf[i] = whoosh[i] / pk * 0.35 * math.sin(math.pi * min(1.0, t / 0.45)) if t < 0.45 else 0.0
    for t0, f in ((0.38, 240), (0.5, 200)):                              # the two slices landing
        _add(buf, int(t0 * RATE), _ping(f, 0.16, 24, sweep=-0.4), 0.6)
    _fade_end(buf, 0.04)
    return _save("lemon pick out.mp3", buf, -4)


EFFECTS = [
    ("11shower_spa.mp3", spa_shower), ("steam machine.mp3", steam_machine), ("blue mask.mp3", blue_mask),
    ("pink mask.mp3", pink_mask), ("pimple remove.mp3", pimple_remove), ("eyebrow hair pick.mp3", hair_pick),
    ("lemon put.mp3", lemon_put), ("lemon pick out.mp3", lemon_pick_out),
]


def jobs():
    out = [(name, fn, ()) for name, fn in EFFECTS]
    out += [(f, sound.voice, (f, t, cut)) for f, t, cut in LINES]
    return out
