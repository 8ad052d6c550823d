"""The hair salon's sounds: one for every tool, the opening line and the
princess's eighteen happy remarks.

Tool sounds loop while the finger works (all but the razor's, which plays
once), so each is a short loop made to run into its own start: periodic
parts use whole cycles of the loop, noise is cross-faded from one loop
length further on, and scattered events (snips, pops, twinkles) wrap round
the end. Noise comes from fixed seeds, so every run gives the same files.
"""
import array
import math
import os
import random

import pipeline
import sound
from sound import RATE

# what she says after a stroke (Vocal_Hair_Salon1.mp3 .. 18)
SALON_LINES = [
    "Ooh, that feels nice!",
    "I love my new hair!",
    "So soft and shiny!",
    "Wow, look at my hair!",
    "Hee hee, that tickles!",
    "Yay! So pretty!",
    "My hair looks amazing!",
    "Ooh, so fluffy!",
    "I feel like a real princess!",
    "More, please!",
    "It smells like flowers!",
    "You are so good at this!",
    "Sparkly and beautiful!",
    "This is so much fun!",
    "My hair is so silky!",
    "I can't wait to show my friends!",
    "Wonderful! Thank you!",
    "What a lovely hairdo!",
]
OPENING = ("TIME TO TAKE UP THE HAIR TREATMENT.mp3", "Time to take up the hair treatment!", 2.25)


# ------------------------------------------------------------ building blocks
def _noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def _lowpass(x, fc):
    a = 1.0 - math.exp(-2 * math.pi * fc / RATE)
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def _highpass(x, fc):
    lo = _lowpass(x, fc)
    return [a - b for a, b in zip(x, lo)]


def _band(x, lo, hi, passes=2):
    for _ in range(passes):
        x = _highpass(_lowpass(x, hi), lo)
    return x


def _loop_noise(seed, seconds, lo, hi, xfade=0.08):
    """Band-limited noise `seconds` long whose end runs into its start."""
    n, k = int(seconds * RATE), int(xfade * RATE)
    rng = random.Random(seed)
    raw = _band(_noise(rng, n + k + 4096), lo, hi)[4096:]     # skip the filters' settling
    out = raw[:n]
    for i in range(k):                                         # the tail after n fades into the head
        u = i / float(k)
        out[i] = raw[i] * u + raw[n + i] * (1 - u)
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak for v in out]


def _add(buf, start, ev, gain=1.0):
    n = len(buf)
    for i, v in enumerate(ev):
        buf[(start + i) % n] += gain * v


def _ping(freq, seconds, decay, sweep=0.0, phase=0.0):
    n = int(seconds * RATE)
    out = []
    ph = phase
    for i in range(n):
        t = i / float(RATE)
        f = freq * (1 + sweep * t / seconds)
        ph += 2 * math.pi * f / RATE
        out.append(math.sin(ph) * math.exp(-t * decay) * min(1.0, t / 0.002))
    return out


def _burst(rng, seconds, lo, hi, attack, decay):
    n = int(seconds * RATE)
    x = _band(_noise(rng, n), lo, hi, passes=1)
    pk = max(abs(v) for v in x) or 1.0
    return [v / pk * min(1.0, (i / RATE) / attack) * math.exp(-(i / RATE) * decay) for i, v in enumerate(x)]


def _save(name, buf, gain_db=-4, bitrate=96):
    with sound._tmpdir() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        sound._write_wav(raw, buf)
        out = os.path.join(tmp, "out.wav")
        pipeline.run(["sox", "-R", raw, "-b", "16", out, "gain", "-n", str(gain_db)])
        sound._mp3(out, name, bitrate)
    return [name]


# ------------------------------------------------------------ the tools
def shampoo_rub():
    L = 1.6
    n = int(L * RATE)
    lather = _loop_noise(11, L, 300, 2600)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        rub = 0.35 + 0.65 * math.sin(math.pi * t / 0.4) ** 2          # four rubs a loop
        buf[i] = lather[i] * rub * 0.7
    rng = random.Random(12)
    for _ in range(26):                                               # little foam pops
        ev = _ping(rng.uniform(900, 1700), 0.03, 120, sweep=0.8)
        _add(buf, rng.randrange(n), ev, rng.uniform(0.12, 0.3))
    return _save("shampoo rub.mp3", buf, -6)


def towel():
    L = 1.2
    n = int(L * RATE)
    terry = _loop_noise(21, L, 150, 1400)
    buf = [0.0] * n
    for i in range(n):
        t = (i / float(RATE)) % 0.6
        swish = math.sin(math.pi * t / 0.6) ** 1.5                     # two strokes a loop
        buf[i] = terry[i] * (0.15 + 0.85 * swish)
    return _save("towel.mp3", buf, -7)


def shower():
    L = 2.0
    n = int(L * RATE)
    spray = _loop_noise(31, L, 1800, 9000)
    body = _loop_noise(32, L, 300, 1500)
    buf = [spray[i] * 0.7 + body[i] * 0.3 for i in range(n)]
    rng = random.Random(33)
    for _ in range(60):                                               # drops landing
        ev = _ping(rng.uniform(1800, 4200), 0.025, 160, sweep=-0.3)
        _add(buf, rng.randrange(n), ev, rng.uniform(0.1, 0.25))
    return _save("shower.mp3", buf, -7)


def comb():
    L = 1.0
    n = int(L * RATE)
    buf = [0.0] * n
    swish = _loop_noise(41, L, 2000, 7000)
    rng = random.Random(42)
    for stroke in (0.0, 0.5):
        for k in range(16):                                           # teeth ticking through the hair
            t = stroke + 0.03 + k * 0.022
            ev = _ping(rng.uniform(3000, 3800), 0.012, 400)
            _add(buf, int(t * RATE), ev, 0.55 * (1 - k / 22.0))
    for i in range(n):
        t = (i / float(RATE)) % 0.5
        buf[i] += swish[i] * 0.18 * (math.sin(math.pi * min(1.0, t / 0.4)) if t < 0.4 else 0.0)
    return _save("comb.mp3", buf, -6)


def blower():
    L = 2.0
    n = int(L * RATE)
    air = _loop_noise(51, L, 500, 5000)
    rumble = _loop_noise(52, L, 60, 400)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        motor = (math.sin(2 * math.pi * 190 * t) * 0.5 + math.sin(2 * math.pi * 380 * t) * 0.25 +
                 math.sin(2 * math.pi * 570 * t) * 0.12 + math.sin(2 * math.pi * 1140 * t) * 0.05)
        wob = 1 + 0.06 * math.sin(2 * math.pi * 3 * t)
        buf[i] = (air[i] * 0.6 + rumble[i] * 0.3) * wob + motor * 0.22
    return _save("blower.mp3", buf, -7)


def scissor_cut():
    L = 1.0
    n = int(L * RATE)
    buf = [0.0] * n
    rng = random.Random(61)
    for t0 in (0.05, 0.52):
        start = int(t0 * RATE)
        _add(buf, start, _burst(rng, 0.09, 3500, 12000, 0.004, 38), 0.8)          # the blades sliding
        for f, g_ in ((5200, 0.3), (7400, 0.2), (9100, 0.12)):
            _add(buf, start, _ping(f, 0.12, 45), g_)                                # metal ring
        _add(buf, start + int(0.085 * RATE), _burst(rng, 0.02, 1500, 9000, 0.0005, 260), 1.0)  # snip
    return _save("scissor cut.mp3", buf, -4)


def hair_trimmer():
    L = 1.0
    n = int(L * RATE)
    hiss = _loop_noise(71, L, 1500, 6000)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        saw = sum(math.sin(2 * math.pi * 120 * k * t) / k for k in range(1, 18))
        buf[i] = saw * 0.5 * (1 + 0.15 * math.sin(2 * math.pi * 6 * t)) + hiss[i] * 0.12
    return _save("hair trimmer.mp3", buf, -9)


def hair_restoration():
    L = 2.4
    n = int(L * RATE)
    buf = array.array("d", bytes(8 * n))
    rng = random.Random(81)
    for chord in ((72, 76, 79), (77, 81, 84)):
        start = 0 if chord[0] == 72 else n // 2
        for m in chord:
            sound._mix(buf, start, sound.tone("pad", m, L / 2 + 0.3), 0.05)
    for k in range(14):                                               # twinkles
        m = rng.choice((84, 88, 91, 93, 96, 100))
        sound._mix(buf, int(k * L / 14 * RATE) + rng.randrange(2000), sound.tone("bell", m, 0.9), 0.16)
    shimmer = _loop_noise(82, L, 5000, 11000)
    out = [buf[i] + shimmer[i] * 0.04 for i in range(n)]
    return _save("hair restoration.mp3", out, -7)


def hair_straightener():
    L = 1.5
    n = int(L * RATE)
    steam = _loop_noise(91, L, 2500, 10000)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        buf[i] = steam[i] * (0.5 + 0.2 * math.sin(2 * math.pi * t / 0.75)) + 0.08 * math.sin(2 * math.pi * 100 * t)
    rng = random.Random(92)
    for _ in range(40):                                               # sizzle crackles
        _add(buf, rng.randrange(n), _burst(rng, 0.006, 3000, 12000, 0.0003, 900), rng.uniform(0.2, 0.5))
    return _save("hair straightener.mp3", buf, -8)


def hair_design_machine():
    L = 1.5
    n = int(L * RATE)
    air = _loop_noise(101, L, 400, 3000)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        ph = 2 * math.pi * (150 * t + 4 / (2 * math.pi / 0.75) * math.sin(2 * math.pi * t / 0.75))
        motor = math.sin(ph) * 0.5 + math.sin(2 * ph) * 0.25 + math.sin(3 * ph) * 0.1
        buf[i] = motor * 0.35 + air[i] * 0.3 * (0.7 + 0.3 * math.sin(2 * math.pi * t / 0.75))
    rng = random.Random(102)
    for t0 in (0.2, 0.95):                                            # a soft click as the barrel turns
        _add(buf, int(t0 * RATE), _burst(rng, 0.015, 800, 5000, 0.0005, 300), 0.5)
    return _save("hair design machine sound.mp3", buf, -8)


def spray():
    L = 1.0
    n = int(L * RATE)
    hiss = _loop_noise(111, L, 3500, 12000)
    buf = [0.0] * n
    for i in range(n):
        t = (i / float(RATE)) % 0.5
        if t < 0.01:
            e = t / 0.01
        elif t < 0.32:
            e = 1.0 - 0.25 * (t - 0.01) / 0.31
        elif t < 0.42:
            e = 0.75 * (1 - (t - 0.32) / 0.1)
        else:
            e = 0.0
        buf[i] = hiss[i] * e                                          # psst, psst
    return _save("spray.mp3", buf, -6)


def razor():
    L = 0.7
    n = int(L * RATE)
    rng = random.Random(121)
    scrape = _band(_noise(rng, n), 1500, 9000, passes=1)
    pk = max(abs(v) for v in scrape)
    buf = [0.0] * n
    for i in range(n):
        t = i / float(RATE)
        e = min(1.0, t / 0.02) * (1.0 if t < 0.38 else math.exp(-(t - 0.38) * 14))
        grit = 0.6 + 0.4 * abs(math.sin(2 * math.pi * 45 * t))
        buf[i] = scrape[i] / pk * e * grit * 0.7
    for i, v in enumerate(_ping(6200, 0.3, 18)):
        if i + int(0.4 * RATE) < n:
            buf[i + int(0.4 * RATE)] += 0.25 * v
    for i in range(int(0.03 * RATE)):                                 # end in silence
        buf[n - 1 - i] *= i / (0.03 * RATE)
    return _save("razer.mp3", buf, -4)


EFFECTS = [
    ("shampoo rub.mp3", shampoo_rub), ("towel.mp3", towel), ("shower.mp3", shower), ("comb.mp3", comb),
    ("blower.mp3", blower), ("scissor cut.mp3", scissor_cut), ("hair trimmer.mp3", hair_trimmer),
    ("hair restoration.mp3", hair_restoration), ("hair straightener.mp3", hair_straightener),
    ("hair design machine sound.mp3", hair_design_machine), ("spray.mp3", spray), ("razer.mp3", razor),
]


def jobs():
    out = [(name, fn, ()) for name, fn in EFFECTS]
    out.append((OPENING[0], sound.voice, OPENING))
    out += [("Vocal_Hair_Salon%d.mp3" % (i + 1), sound.voice, ("Vocal_Hair_Salon%d.mp3" % (i + 1), t))
            for i, t in enumerate(SALON_LINES)]
    return out
