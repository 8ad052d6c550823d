#!/usr/bin/env python3
"""Writes tests/playthroughs/spa.txt: python3 tests/playthroughs/spa_script.py > tests/playthroughs/spa.txt

The strokes follow the spa's own points (face, pimples, brow hairs) and the offsets of
each tool from the finger, converted to the screen through the layer's 0.75 squash.
"""
FACE = [(248, 684), (273, 701), (301, 719), (338, 736), (379, 746), (436, 721), (474, 710), (504, 684), (311, 678),
        (363, 696), (417, 682), (377, 633), (375, 564), (378, 525), (377, 480), (200, 503), (239, 481), (298, 473),
        (221, 446), (276, 425), (276, 380), (308, 348), (356, 316), (393, 315), (421, 328), (451, 360), (465, 383),
        (494, 397), (535, 490), (451, 457), (462, 486), (547, 519), (504, 426), (244, 414), (514, 466)]
PIMPLES = [(284, 691), (390, 614), (501, 483), (303, 456), (306, 353)]
HAIRS = [(236, 653), (227, 668), (293, 645), (274, 667), (313, 652), (505, 652), (522, 664), (457, 643), (469, 666), (429, 649)]
out = []
t = 0.0
STEP = 1 / 30


def scr(p):
    x, y = p
    return round(x), round(128 + 0.75 * y)


def line(cmd, *args):
    out.append(" ".join([f"{t:.3f}", cmd] + [str(a) for a in args]))


def note(text):
    out.append("# " + text)


def at(seconds):
    global t
    t = round(seconds, 3)


def wait(seconds):
    global t
    t = round(t + seconds, 3)


def tap(p):
    line("tap", *scr(p))
    wait(0.1)


def stroke(start, points, lift=True):
    """Down at start, a move to each point (one every two frames), up at the last."""
    line("down", *scr(start))
    last = start
    for p in points:
        wait(STEP)
        line("move", *scr(p))
        last = p
    wait(STEP)
    if lift:
        line("up", *scr(last))
        wait(0.1)


def path(corners, step=12):
    pts = []
    for a, b in zip(corners, corners[1:]):
        d = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        n = max(1, int(d / step))
        for i in range(1, n + 1):
            pts.append((a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n))
    return pts


def rows(ys, x0, x1, dy):
    corners = []
    for k, y in enumerate(ys):
        a, b = (x0, y + dy), (x1, y + dy)
        corners += [a, b] if k % 2 == 0 else [b, a]
    return corners


NEXT = (725, 31)
SHOWER = (659, -10)


def shot(name):
    line("screenshot", name)


def towel(item):
    # The towel rides 80 above the finger: sweep its rows over every drop.
    stroke(item, path(rows([330, 450, 570, 690], 190, 560, -80), step=14), lift=True)


def shower(passes=1):
    # The jet's four probes lie down and to the left of the finger.
    corners = rows([300, 420, 540, 660], 330, 660, 0) * passes
    stroke(SHOWER, path(corners, step=14))


out.append("# The face spa from launch: the phase selection's second page, then every")
out.append("# treatment of the five panel pages, in their order, to the celebration.")
out.append("4.500 tap 384 180")
out.append("# The phase selection: its next arrow shows the spa, whose card opens it.")
out.append("7.000 tap 716 512")
out.append("9.000 tap 384 512")
at(12.0)
shot("spa-page1.png")
note("Page 1: the blackhead mask, painted over the 35 face points until 34 are covered.")
stroke((181, 50), [(p[0] - 10, p[1] - 90) for p in FACE[:34]], lift=True)
wait(0.3); shot("spa-mask1.png")
wait(0.9)
note("The shower washes the mask off; the face drips.")
shower()
wait(0.2); shot("spa-wash1.png")
wait(2.0)
note("The towel dries every drop.")
towel((457, 34))
wait(0.3); shot("spa-dry1.png")
wait(0.9)
note("Page 2: the spot mask, the shower, the towel.")
tap(NEXT); wait(0.8)
shot("spa-page2.png")
stroke((182, 43), [(p[0] - 10, p[1] - 90) for p in FACE[:34]], lift=True)
wait(0.3); shot("spa-mask2.png")
wait(0.9)
shower()
wait(0.2); shot("spa-wash2.png")
wait(2.0)
towel((457, 34))
wait(0.3); shot("spa-dry2.png")
wait(0.9)
note("Page 3: the pimple remover, then the tweezers on both brows.")
tap(NEXT); wait(0.8)
shot("spa-page3.png")
stroke((232, 21), [(p[0] - 20, p[1] - 180) for p in PIMPLES])
wait(1.5)
stroke((558, 21), [(h[0] - 30, h[1] - 150) for h in HAIRS])
wait(0.5); shot("spa-plucked.png")
wait(1.0)
note("Page 4: the steamer until the face is wet all over, then the towel.")
tap(NEXT); wait(0.8)
shot("spa-page4.png")
stroke((232, 111), path(rows([330, 420, 510, 600, 690, 740], 190, 560, -80), step=8))
wait(0.2); shot("spa-steam.png")
wait(1.0)
towel((539, 34))
wait(1.5)
note("Page 5: a cucumber slice on each eye, the shower, the towel.")
tap(NEXT); wait(0.8)
shot("spa-page5.png")
stroke((162, 43), path([(162, 43), (261, 503)], step=20))
wait(0.5)
stroke((262, 43), path([(262, 43), (487, 505)], step=20))
wait(0.5); shot("spa-cucumbers.png")
wait(1.0)
shower()
wait(0.2); shot("spa-wash5.png")
wait(2.0)
towel((457, 34))
wait(0.3)
note("Every step is done: the celebration and its one last line.")
wait(3.0)
shot("spa-glowing.png")
line("dump", "spa-end.json")
wait(0.1)
line("quit")
print("\n".join(out))
