"""The ground hazards' art, drawn with gen.py's kit: ground_hazards/*.svg.

gen.py hands its kit over through register() and runs gen_ground_hazards with
its other generators. Every canvas here has its centre on the ground line the
hazard stands on (the prefab's origin), so the lower half is mostly empty:
the hazard grows up from the middle of its canvas.
"""
import math

DIR = 'ground_hazards/'

# Colours of this family, beside the kit's palette.
BARK = '#9a6a43'
BARK_DK = '#6f4a2c'
LEAF = '#7cc45a'
MUD = '#8a6a4a'
MUD_DK = '#6b5038'
PEBBLE = '#b9a58c'
CAP = '#e2574c'
CAP_DK = '#b63c33'
STEM = '#fff1de'
GAS = '#a5d46a'
GAS_DK = '#6fa23c'
STEEL = '#dfe7ee'
STEEL_DK = '#9fb0bf'
HILT = '#8e5bbf'
DOG = '#e8b07a'
DOG_DK = '#b97a45'
BARRIER = '#ff9f43'
SPINE = '#7a5a46'
SPINE_DK = '#4e3728'
CACTUS = '#5fb760'
CACTUS_DK = '#3f8a46'
SAND = '#f0cf8a'
SAND_DK = '#d4a95a'
WORM = '#e58fa0'
WORM_DK = '#c0667b'
SHIRT = '#4aa3df'


def register(kit):
    """Takes gen.py's drawing kit (shapes, palette, Doc, save) and returns the generator."""
    g = globals()
    for k, v in vars(kit).items():
        if not k.startswith('_') and k not in g:
            g[k] = v
    return gen_ground_hazards


def shadow(cx, gy, rx):
    return ell(cx, gy + 2, rx, 4, '#000000', None, op=0.14)


# ------------------------------------------------------------ the stick --
def draw_stick(d):
    gy = d.h / 2
    d.add(shadow(60, gy, 50))
    # A crooked branch lying across the path, a twig and two leaves sticking up.
    d.add(path('M 10 %s Q 34 %s 60 %s T 110 %s' % (gy - 6, gy - 14, gy - 8, gy - 10), 'none', INK, 15))
    d.add(path('M 10 %s Q 34 %s 60 %s T 110 %s' % (gy - 6, gy - 14, gy - 8, gy - 10), 'none', BARK, 9))
    d.add(path('M 46 %s Q 50 %s 58 %s' % (gy - 11, gy - 24, gy - 28), 'none', INK, 8))
    d.add(path('M 46 %s Q 50 %s 58 %s' % (gy - 11, gy - 24, gy - 28), 'none', BARK, 4))
    d.add(path('M 58 %s q 10 -10 18 -4 q -6 10 -18 4 Z' % (gy - 28), LEAF, INK, 2))
    d.add(path('M 86 %s q 4 -12 14 -12 q 0 10 -14 12 Z' % (gy - 12), LEAF, INK, 2))
    for x in (24, 72, 96):
        d.add(path('M %s %s q 3 -1 5 1' % (x, gy - 10), stroke=BARK_DK, sw=1.6))
    d.add(circ(10, gy - 6, 4.5, '#c9925f', INK, 2))


# ------------------------------------------------------------ rough ground --
def draw_rough(d):
    gy = d.h / 2
    w = d.w
    # A sticky patch of mud with stones in it, lying on the grass line.
    d.add(path(blob(w / 2, gy, w / 2 - 6, 16, k=16, wob=0.1, seed=3), MUD, INK, SW))
    d.add(path(blob(w / 2, gy + 2, w / 2 - 22, 9, k=14, wob=0.18, seed=5), MUD_DK, None, op=0.6))
    for i, (x, y, r) in enumerate([(30, -6, 7), (64, -2, 5), (96, -8, 8), (140, -4, 6), (178, -9, 7), (214, -3, 5),
                                   (250, -7, 8), (286, -4, 6), (118, 4, 4), (200, 5, 4)]):
        d.add(ell(x, gy + y, r * 1.2, r * 0.85, shade(PEBBLE, 1.0 + 0.05 * (i % 3)), INK, 2))
        d.add(ell(x - r * 0.3, gy + y - r * 0.3, r * 0.4, r * 0.25, WHITE, None, op=0.5))
    # Bubbles and little squelch marks say "sticky".
    for x, y in ((48, -12), (160, -14), (232, -12)):
        d.add(circ(x, gy + y, 3, 'none', INK, 1.6))
    for x in (80, 190, 270):
        d.add(path('M %s %s q 4 -8 8 0' % (x, gy - 16), stroke=MUD_DK, sw=2.2))


# ------------------------------------------------------------ the mushroom --
def draw_mashroom(d, frame):
    """frame 0 resting, 1 swelling (the warning), 2 puffing (cap up, mouth open)."""
    gy = d.h / 2
    cx = d.w / 2
    d.add(shadow(cx, gy, 40))
    squash = [1.0, 0.86, 1.12][frame]
    wide = [1.0, 1.14, 0.94][frame]
    stem_top = gy - 46 * squash
    d.add(path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' % (
        cx - 20 * wide, gy, cx - 22 * wide, (gy + stem_top) / 2, cx - 15, stem_top,
        cx + 15, stem_top, cx + 22 * wide, (gy + stem_top) / 2, cx + 20 * wide, gy), STEM, INK, SW))
    # Its face on the stem.
    ey = gy - 24 * squash
    if frame == 2:
        d.add(eye('squeeze', cx - 8, ey, 0.9, back=True), eye('squeeze', cx + 8, ey, 0.9))
        d.add(mouth('bigo', cx, ey + 12, 0.9))
    elif frame == 1:
        d.add(eye('wide', cx - 8, ey, 0.85), eye('wide', cx + 8, ey, 0.85))
        d.add(ell(cx, ey + 12, 6, 4, MOUTH, INK, 2))
    else:
        d.add(eye('closed', cx - 8, ey, 0.85), eye('closed', cx + 8, ey, 0.85))
        d.add(mouth('closed', cx, ey + 11, 1))
    d.add(ell(cx - 13, ey + 6, 4, 2.5, BLUSH, None, op=0.7), ell(cx + 13, ey + 6, 4, 2.5, BLUSH, None, op=0.7))
    # The cap, spotted; it lifts while puffing.
    lift = 8 if frame == 2 else 0
    cap_y = stem_top + 6 - lift
    rx = 54 * wide
    d.add(path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        cx - rx, cap_y, cx - rx * 0.9, cap_y - 62 * squash, cx, cap_y - 64 * squash,
        cx + rx * 0.9, cap_y - 62 * squash, cx + rx, cap_y), CAP, INK, SW))
    d.add(path('M %s %s Q %s %s %s %s' % (cx - rx + 6, cap_y - 2, cx, cap_y + 8, cx + rx - 6, cap_y - 2),
               CAP_DK, None, op=0.5))
    for (sx, sy, r) in ((-28, -26, 9), (6, -44, 11), (30, -20, 8), (-6, -16, 6), (-36, -8, 5), (40, -6, 5)):
        d.add(ell(cx + sx * wide, cap_y + sy * squash, r, r * 0.85, WHITE, INK, 1.6))
    if frame == 2:
        # Stink lines out of the gap under the lifted cap.
        for sx in (-30, 0, 30):
            d.add(path('M %s %s q -6 -8 0 -16' % (cx + sx, stem_top + 2), stroke=GAS_DK, sw=3))
    if frame == 1:
        for sx, sy in ((-62, -60), (62, -64)):
            d.add(path(sparkle_d(cx + sx, gy + sy, 8), YELLOW, GOLD_DK, 1.4))


def draw_gas(d, frame):
    """The green cloud, centred on its canvas (it hangs over the mushroom)."""
    cx, cy = d.w / 2, d.h / 2
    fill = d.rad([(0, '#d4f0a0', 0.9), (0.7, GAS, 0.75), (1, GAS_DK, 0.6)])
    puffs = [(-80, 10, 44), (-34, -18, 50), (20, -22, 52), (74, 4, 46), (0, 20, 56), (-96, 34, 26), (100, 34, 28)]
    for i, (x, y, r) in enumerate(puffs):
        d.add(path(blob(cx + x, cy + y, r, r * 0.82, k=10, wob=0.12, seed=i + frame * 7), fill, GAS_DK, 2.6, op=0.85))
    # A pinched nose and stink squiggles: it smells.
    for i, x in enumerate((-60, 0, 60)):
        yy = cy - 40 + (6 if (i + frame) % 2 else 0)
        d.add(path('M %s %s q 6 -6 0 -12 q -6 -6 0 -12' % (cx + x, yy), stroke=GAS_DK, sw=3))
    d.add(path('M %s %s l 6 -6 l 6 6 l 6 -6' % (cx - 30, cy + 10), stroke=GAS_DK, sw=2.6))
    d.add(path('M %s %s l 6 -6 l 6 6 l 6 -6' % (cx + 14, cy + 6), stroke=GAS_DK, sw=2.6))


# ------------------------------------------------------------ the sword --
def draw_sword_slot(d):
    gy = d.h / 2
    cx = d.w / 2
    # A steel plate set in the ground with a dark slit; hazard stripes round it.
    d.add(rect(cx - 44, gy - 8, 88, 14, 5, '#6e7b86', INK, SW))
    for k in range(6):
        x = cx - 40 + k * 14
        d.add(poly([(x, gy - 6), (x + 7, gy - 6), (x + 3, gy + 4), (x - 4, gy + 4)], YELLOW, None))
    d.add(rect(cx - 14, gy - 5, 28, 8, 3, '#2a2522', INK, 2))


def draw_sword_blade(d):
    cx = d.w / 2
    h = d.h
    # A broad blade, point up, its hilt at the bottom (below the slot when raised).
    tip = 4
    d.add(path('M %s %s L %s %s L %s %s L %s %s Z' % (cx, tip, cx + 13, tip + 22, cx + 13, h - 36, cx - 13, h - 36),
               STEEL, INK, SW))
    d.add(path('M %s %s L %s %s' % (cx, tip + 10, cx, h - 40), stroke=STEEL_DK, sw=2.4))
    d.add(path('M %s %s L %s %s L %s %s Z' % (cx - 6, tip + 22, cx + 2, tip + 12, cx - 2, tip + 36), WHITE, None, op=0.8))
    d.add(rect(cx - 19, h - 38, 38, 9, 4, GOLD, INK, 2.4))
    d.add(rect(cx - 6, h - 30, 12, 24, 4, HILT, INK, 2.4))
    d.add(circ(cx, h - 6, 5, GOLD, INK, 2))


# ------------------------------------------------------------ the dog --
def dog_figure(pose, f):
    """A small round dog facing left (towards the character coming), on a 140 x 120 canvas."""
    gy = 60
    out = [shadow(70, gy, 42)]
    if pose == 'sleep':
        out.append(ell(74, gy - 16, 38, 17, DOG, INK, SW))
        out.append(path('M 108 %s q 20 -4 18 -18' % (gy - 18), stroke=INK, sw=9))
        out.append(path('M 108 %s q 20 -4 18 -18' % (gy - 18), stroke=DOG, sw=4.5))
        out.append(ell(86, gy - 22, 12, 8, DOG_DK, None, op=0.6))
        out.append(circ(40, gy - 18, 18, DOG, INK, SW))
        out.append(path('M 34 %s q -14 4 -12 20 q 10 -4 14 -14 Z' % (gy - 32), DOG_DK, INK, 2.4))
        out.append(ell(26, gy - 12, 7, 5.5, DOG, INK, 2.2))
        out.append(circ(21, gy - 14, 3, EYE, None))
        out.append(eye('closed', 38, gy - 20, 0.8))
        for k, (x, y) in enumerate(((54, -48), (64, -58), (76, -66))):
            s = 5 + 2 * k
            out.append(path('M %s %s h %s l %s %s h %s' % (x, gy + y, s, -s, s, s), stroke=BLUE, sw=2.4))
        return out
    # Awake: standing, head up, angry; barking frames open the mouth.
    bark = pose == 'bark' and f == 1
    lift = 2 if bark else 0
    for x, a in ((54, 6), (92, -6)):
        out.append(limb(x, gy - 22, a, 18, 8, DOG_DK, None))
    out.append(ell(74, gy - 30 - lift, 34, 16, DOG, INK, SW))
    for x, a in ((48, -4), (86, 4)):
        out.append(limb(x, gy - 22, a, 20, 9, DOG, ell(0, 20, 6, 3.4, DOG, INK, 2)))
    tail = -10 if f == 0 else 10
    out.append(grp([path('M 0 0 q 16 -6 14 -24', stroke=INK, sw=9), path('M 0 0 q 16 -6 14 -24', stroke=DOG, sw=4.5)],
                   'translate(106,%s) rotate(%s)' % (gy - 36, tail)))
    hx, hy = 40, gy - 48 - lift
    out.append(circ(hx, hy, 19, DOG, INK, SW))
    out.append(path('M %s %s q 8 -20 20 -12 q -2 12 -12 18 Z' % (hx + 2, hy - 14), DOG_DK, INK, 2.4))
    out.append(ell(hx - 16, hy + 6, 9, 7 if not bark else 8, DOG, INK, 2.2))
    out.append(circ(hx - 23, hy + 2, 3.2, EYE, None))
    out.append(eye('angry', hx - 6, hy - 4, 0.85, back=True))
    out.append(eye('angry', hx + 6, hy - 5, 0.85))
    if bark:
        out.append(path('M %s %s q 6 12 16 4 Z' % (hx - 24, hy + 10), MOUTH, INK, 2))
        for k, a in enumerate((-30, 0, 30)):
            r0, r1 = 24, 34
            rad = math.radians(180 + a)
            out.append(line([(hx - 22 + r0 * math.cos(rad), hy + 8 + r0 * math.sin(rad)),
                             (hx - 22 + r1 * math.cos(rad), hy + 8 + r1 * math.sin(rad))], RED, 3))
    else:
        out.append(path('M %s %s l 4 3 l 4 -3' % (hx - 22, hy + 11), stroke=INK, sw=2))
    return out


# ------------------------------------------------------------ the road block --
def draw_roadblock(d):
    gy = d.h / 2
    cx = d.w / 2
    d.add(shadow(cx, gy, 56))
    for x in (cx - 36, cx + 36):
        d.add(circ(x, gy - 9, 9, '#4a4a52', INK, SW), circ(x, gy - 9, 3.5, '#b7bcc4', None))
    d.add(rect(cx - 48, gy - 88, 8, 72, 3, '#d9dde3', INK, 2.4), rect(cx + 40, gy - 88, 8, 72, 3, '#d9dde3', INK, 2.4))
    d.add(rect(cx - 54, gy - 22, 108, 8, 3, '#8b95a1', INK, 2.4))
    for y in (gy - 84, gy - 54):
        d.add(rect(cx - 56, y, 112, 24, 5, WHITE, INK, SW))
        for k in range(4):
            x = cx - 50 + k * 28
            d.add(poly([(x, y + 3), (x + 14, y + 3), (x + 4, y + 21), (x - 10, y + 21)], RED, None))
        d.add(rect(cx - 56, y, 112, 24, 5, 'none', INK, SW))
    d.add(circ(cx - 44, gy - 92, 6, YELLOW, INK, 2), circ(cx + 44, gy - 92, 6, YELLOW, INK, 2))


# ------------------------------------------------------------ the ball player --
def draw_ballplayer(d, f):
    """A kid juggling a ball on one knee; frame 1 is the kick."""
    gy = d.h / 2
    cx = 54
    d.add(shadow(cx, gy, 28))
    kick = f == 1
    d.add(limb(cx - 8, gy - 46, 4, 44, 10, '#3b5f8a', ell(-2, 45, 8, 4, RED, INK, 2)))
    if kick:
        d.add(limb(cx + 6, gy - 46, -70, 22, 10, '#3b5f8a', None))
        d.add(limb(cx + 26, gy - 54, 10, 22, 9, SKIN, ell(4, 22, 8, 4, RED, INK, 2)))
    else:
        d.add(limb(cx + 8, gy - 46, -6, 44, 10, '#3b5f8a', ell(4, 45, 8, 4, RED, INK, 2)))
    d.add(rect(cx - 18, gy - 92, 36, 50, 12, SHIRT, INK, SW))
    d.add(path('M %s %s l 0 30' % (cx, gy - 88), stroke=WHITE, sw=3))
    d.add(limb(cx - 16, gy - 84, 30 if kick else 20, 26, 8, SKIN, None))
    d.add(limb(cx + 16, gy - 84, -40 if kick else -25, 26, 8, SKIN, None))
    d.add(circ(cx, gy - 112, 20, SKIN, INK, SW))
    d.add(path('M %s %s q 20 -22 40 0 q -20 -8 -40 0 Z' % (cx - 20, gy - 118), '#3b2620', INK, 2.4))
    d.add(eye('happy' if kick else 'open', cx + 2, gy - 112, 0.8), eye('happy' if kick else 'open', cx + 12, gy - 113, 0.85))
    d.add(mouth('grin' if kick else 'smile', cx + 8, gy - 102, 0.7))
    d.add(ell(cx + 16, gy - 104, 4, 2.5, BLUSH, None, op=0.7))


def draw_ball(d):
    c = d.w / 2
    d.add(circ(c, c, c - 3, WHITE, INK, 2.4))
    d.add(poly(star_pts(c, c, 6, 3.5, 5), '#333333', None))
    for k in range(5):
        a = math.radians(-90 + k * 72)
        d.add(line([(c + 7 * math.cos(a), c + 7 * math.sin(a)), (c + 12 * math.cos(a), c + 12 * math.sin(a))], INK, 1.4))


# ------------------------------------------------------------ the spring --
def draw_spring(d, up):
    gy = d.h / 2
    cx = d.w / 2
    d.add(shadow(cx, gy, 34))
    d.add(rect(cx - 32, gy - 10, 64, 10, 4, '#6e7b86', INK, SW))
    top = gy - (92 if up else 50)
    coils = 5
    pts = []
    for k in range(coils * 2 + 1):
        t = k / float(coils * 2)
        y = gy - 10 + (top + 10 - (gy - 10)) * t
        pts.append((cx + (20 if k % 2 else -20), y))
    d.add(line(pts, INK, 9), line(pts, '#c7d3de', 4.5))
    d.add(rect(cx - 36, top - 8, 72, 14, 6, RED, INK, SW))
    d.add(rect(cx - 28, top - 6, 30, 4, 2, WHITE, None, op=0.6))
    if up:
        for sx in (-46, 46):
            d.add(path('M %s %s l %s -10 M %s %s l %s 0' % (cx + sx, top + 6, 8 if sx > 0 else -8, cx + sx, top + 16,
                                                                 10 if sx > 0 else -10), stroke=INK, sw=2.6))
    else:
        # An arrow up: jump on it.
        d.add(path('M %s %s l 0 -16 M %s %s l 6 6 M %s %s l -6 6' % (cx, top - 14, cx, top - 30, cx, top - 30),
                   stroke=GOLD_DK, sw=3.4))


# ------------------------------------------------------------ the hedgehog --
def draw_hedgehog(d):
    gy = d.h / 2
    d.add(shadow(50, gy, 36))
    spines = []
    for k in range(13):
        a = math.radians(-170 + k * 13)
        spines.append((56 + 44 * math.cos(a), gy - 14 + 40 * math.sin(a)))
        a2 = math.radians(-163.5 + k * 13)
        spines.append((56 + 26 * math.cos(a2), gy - 14 + 24 * math.sin(a2)))
    d.add(poly(spines[:-1] + [(88, gy - 4), (30, gy - 4)], SPINE_DK, INK, 2.4))
    d.add(ell(56, gy - 16, 28, 18, SPINE, INK, SW))
    d.add(path('M 38 %s q -18 0 -26 12 q 14 6 26 4 Z' % (gy - 16), '#e8c9a4', INK, 2.4))
    d.add(circ(12, gy - 4, 3.6, EYE, None))
    d.add(eye('angry', 30, gy - 18, 0.7, back=True))
    for x in (40, 64):
        d.add(ell(x, gy - 2, 6, 3.5, '#e8c9a4', INK, 2))


# ------------------------------------------------------------ the cactus --
def draw_cacti(d):
    gy = d.h / 2
    cx = d.w / 2
    d.add(shadow(cx, gy, 30))
    d.add(path('M %s %s L %s %s Q %s %s %s %s L %s %s Z' % (cx - 17, gy - 4, cx - 17, gy - 98, cx, gy - 116,
                                                              cx + 17, gy - 98, cx + 17, gy - 4), CACTUS, INK, SW))
    for sx, y0, y1 in ((-1, gy - 52, gy - 80), (1, gy - 62, gy - 92)):
        x = cx + sx * 17
        d.add(path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s' % (
            x, y0, x + sx * 22, y0, x + sx * 22, y0 - 14, x + sx * 22, y1, x + sx * 30, y1 - 8, x + sx * 30, y1 + 4),
            'none', INK, 16))
        d.add(path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s' % (
            x, y0, x + sx * 22, y0, x + sx * 22, y0 - 14, x + sx * 22, y1, x + sx * 30, y1 - 8, x + sx * 30, y1 + 4),
            'none', CACTUS, 10))
    d.add(path('M %s %s L %s %s M %s %s L %s %s' % (cx - 6, gy - 8, cx - 6, gy - 100, cx + 6, gy - 8, cx + 6, gy - 100),
               stroke=CACTUS_DK, sw=2.4))
    for y in range(int(gy - 100), int(gy - 10), 14):
        for sx in (-17, 17):
            d.add(line([(cx + sx, y), (cx + sx * 1.45, y - 4)], INK, 1.6))
    d.add(eye('angry', cx - 6, gy - 76, 0.8, back=True), eye('angry', cx + 6, gy - 77, 0.8))
    d.add(mouth('frown', cx, gy - 62, 0.8))
    d.add(poly(star_pts(cx, gy - 118, 8, 4, 5), PINK, INK, 1.6))
    d.add(rect(cx - 24, gy - 14, 48, 14, 4, '#d9875a', INK, 2.4))


# ------------------------------------------------------------ the sandworm --
def sand_mound(d, gy, cx):
    d.add(path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (cx - 64, gy, cx - 40, gy - 30, cx, gy - 30,
                                                        cx + 40, gy - 30, cx + 64, gy), SAND, INK, SW))
    for x, y in ((-34, -12), (-8, -20), (22, -10), (40, -18)):
        d.add(circ(cx + x, gy + y, 2, SAND_DK, None))


def draw_sandworm(d, pose, f=0):
    gy = d.h / 2
    cx = d.w / 2
    d.add(shadow(cx, gy, 60))
    if pose == 'sleep':
        sand_mound(d, gy, cx)
        # Only the tip of the worm shows, with a sleepy eye, and the mound breathes.
        d.add(path('M %s %s Q %s %s %s %s' % (cx - 6, gy - 26, cx + 2, gy - 52, cx + 18, gy - 44), 'none', INK, 22))
        d.add(path('M %s %s Q %s %s %s %s' % (cx - 6, gy - 26, cx + 2, gy - 52, cx + 18, gy - 44), 'none', WORM, 16))
        d.add(eye('closed', cx + 10, gy - 46, 0.7))
        d.add(path(sparkle_d(cx + 40, gy - 62, 6), '#fff3a8', GOLD_DK, 1.2))
        return
    # Reared up: a fat pink worm out of the sand, jaws open; f sways it.
    sway = -10 if f == 0 else 10
    base = (cx, gy - 20)
    mid = (cx + sway * 0.6, gy - 70)
    head = (cx + sway, gy - 108)
    body = smooth([base, mid, head], False)
    d.add(path(body, 'none', INK, 40), path(body, 'none', WORM, 33))
    for t in (0.3, 0.55, 0.8):
        y = gy - 20 - 88 * t
        x = cx + sway * t
        d.add(path('M %s %s q 12 5 24 0' % (x - 12, y), stroke=WORM_DK, sw=2.6))
    hx, hy = head
    d.add(circ(hx, hy, 22, WORM, INK, SW))
    d.add(path('M %s %s L %s %s L %s %s Z' % (hx - 20, hy + 2, hx - 4, hy - 2, hx - 14, hy + 18), MOUTH, INK, 2.4))
    for k in range(3):
        d.add(poly([(hx - 17 + k * 4, hy + 3), (hx - 15 + k * 4, hy + 8), (hx - 13 + k * 4, hy + 3)], WHITE, INK, 1))
    d.add(eye('angry', hx + 2, hy - 8, 0.9, back=True), eye('angry', hx + 12, hy - 9, 0.9))
    sand_mound(d, gy, cx)
    for x, y in ((-58, -40), (54, -46), (-40, -62), (62, -24)):
        d.add(circ(cx + x + (4 if f else 0), gy + y, 4, SAND, INK, 1.6))


# ------------------------------------------------------------ the little car --
CAR = '#e75952'
CAR_DK = '#b83a34'
GLASS = '#bfe6fb'


def draw_little_car(d):
    """A small round car facing left (it drives towards the character), 1.5 long."""
    gy = d.h / 2
    cx = d.w / 2
    d.add(shadow(cx, gy, 70))
    body = 'M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' % (
        cx - 74, gy - 14, cx - 74, gy - 40, cx - 50, gy - 42,
        cx - 30, gy - 44, cx - 20, gy - 70, cx + 34, gy - 70,
        cx + 58, gy - 46, cx + 74, gy - 40, cx + 74, gy - 14)
    d.add(path(body, CAR, INK, SW))
    d.add(path('M %s %s L %s %s L %s %s L %s %s Z' % (cx - 14, gy - 46, cx - 8, gy - 64, cx + 10, gy - 64, cx + 10, gy - 46),
               GLASS, INK, 2.4))
    d.add(path('M %s %s L %s %s L %s %s L %s %s Z' % (cx + 18, gy - 46, cx + 18, gy - 64, cx + 32, gy - 64, cx + 48, gy - 46),
               GLASS, INK, 2.4))
    d.add(rect(cx - 78, gy - 22, 14, 10, 4, '#d9dde3', INK, 2.2))
    d.add(ell(cx - 66, gy - 32, 6, 5, YELLOW, INK, 2))
    # A cross little face on the bonnet.
    d.add(eye('angry', cx - 52, gy - 32, 0.7, back=True), eye('angry', cx - 40, gy - 33, 0.7))
    d.add(mouth('shout', cx - 46, gy - 22, 0.5))
    d.add(path('M %s %s L %s %s' % (cx - 30, gy - 30, cx + 64, gy - 30), stroke=CAR_DK, sw=2))
    for x in (cx - 42, cx + 44):
        d.add(circ(x, gy - 12, 12, '#3b3b42', INK, SW), circ(x, gy - 12, 5, '#c9ced6', INK, 1.6))
    for k in range(3):
        d.add(circ(cx + 84 + k * 8, gy - 18 - k * 4, 4 + k * 1.5, '#dde3ea', '#9aa5b1', 1.6, op=0.8))


def draw_car_shock(d):
    c = d.w / 2
    d.add(poly(star_pts(c, c, c - 4, c * 0.45, 8, rot=-90), YELLOW, INK, 2.6))
    d.add(poly(star_pts(c, c, c * 0.55, c * 0.28, 8, rot=-68), RED, None))
    d.add(path(sparkle_d(c, c, c * 0.25), WHITE, None))


# ------------------------------------------------------------ the tyre --
def draw_tyre(d):
    c = d.w / 2
    d.add(circ(c, c, 44, '#34343b', INK, SW))
    d.add(circ(c, c, 22, '#8d949e', INK, 2.4))
    d.add(circ(c, c, 8, '#d9dde3', INK, 2))
    for k in range(10):
        a = math.radians(k * 36)
        d.add(line([(c + 30 * math.cos(a), c + 30 * math.sin(a)), (c + 40 * math.cos(a), c + 40 * math.sin(a))],
                   '#55555e', 4))
    for k in range(5):
        a = math.radians(k * 72 + 18)
        d.add(circ(c + 15 * math.cos(a), c + 15 * math.sin(a), 2.4, '#5d646e', None))
    d.add(path('M %s %s A 36 36 0 0 1 %s %s' % (c - 30, c - 22, c - 6, c - 37), stroke='#6a6a74', sw=3))


def draw_tyre_rope(d):
    """The rope the tyre hangs from, down from above the view to a knot just over the tyre."""
    cx = d.w / 2
    top, knot = 0, d.h / 2 - 252
    d.add(path('M %s %s L %s %s' % (cx, top, cx, knot), stroke=INK, sw=9))
    d.add(path('M %s %s L %s %s' % (cx, top, cx, knot), stroke='#d9b77a', sw=5))
    for y in range(int(top) + 10, int(knot), 24):
        d.add(path('M %s %s l 4 8' % (cx - 2, y), stroke='#a8864c', sw=1.6))
    d.add(ell(cx, knot + 4, 8, 6, '#d9b77a', INK, 2.4))
    d.add(path('M %s %s q -6 10 -2 18 M %s %s q 6 10 2 18' % (cx - 3, knot + 8, cx + 3, knot + 8), stroke=INK, sw=2.4))


def gen_ground_hazards():
    d = Doc(120, 60)
    draw_stick(d)
    save(DIR + 'stick.svg', d, 'Stick lying across the path (trips the character); centre on the ground line')

    d = Doc(320, 80)
    draw_rough(d)
    save(DIR + 'rough.svg', d, 'Rough ground: a sticky mud patch with stones (slows the character), 3 wide; centre on the ground line')

    for f in range(3):
        d = Doc(140, 220)
        draw_mashroom(d, f)
        save(DIR + 'mashroom_%d.svg' % f, d, 'Mushroom: %s; centre on the ground line' % ['resting', 'swelling (warning)', 'puffing gas'][f],
             '%d/3' % f)
    for f in range(2):
        d = Doc(260, 150)
        draw_gas(d, f)
        save(DIR + 'gas_%d.svg' % f, d, 'Gas cloud the mushroom puffs (soils the character), frame %d of 2; centred on itself' % f, '%d/2' % f)

    d = Doc(100, 40)
    draw_sword_slot(d)
    save(DIR + 'sword_slot.svg', d, 'Sword trap: the steel slot in the ground; centre on the ground line')
    d = Doc(40, 140)
    draw_sword_blade(d)
    save(DIR + 'sword_blade.svg', d, 'Sword trap: the blade, point up, that stabs out of the slot; centred on itself')

    d = Doc(140, 120)
    d.add(dog_figure('sleep', 0))
    save(DIR + 'dog_sleep.svg', d, 'Dog asleep on the path (faces left); centre on the ground line')
    d = Doc(140, 120)
    d.add(dog_figure('awake', 0))
    save(DIR + 'dog_awake.svg', d, 'Dog awake and angry (faces left); centre on the ground line')
    for f in range(2):
        d = Doc(140, 120)
        d.add(dog_figure('bark', f))
        save(DIR + 'dog_bark_%d.svg' % f, d, 'Dog barking, frame %d of 2 (faces left)' % f, '%d/2' % f)

    d = Doc(130, 200)
    draw_roadblock(d)
    save(DIR + 'roadblock.svg', d, 'Road block: a striped barrier on wheels, 1.1 x 0.9; centre on the ground line')

    for f in range(2):
        d = Doc(120, 260)
        draw_ballplayer(d, f)
        save(DIR + 'ballplayer_%d.svg' % f, d, 'Ball player: a kid juggling a ball, frame %d of 2 (%s)' % (f, ['set', 'kick'][f]),
             '%d/2' % f)
    d = Doc(30, 30)
    draw_ball(d)
    save(DIR + 'ball.svg', d, 'The ball player\'s ball; centred on itself')

    d = Doc(100, 200)
    draw_spring(d, False)
    save(DIR + 'spring.svg', d, 'Spring at rest (its pad 0.6 above the ground); centre on the ground line')
    d = Doc(100, 200)
    draw_spring(d, True)
    save(DIR + 'upspring.svg', d, 'Spring sprung (after a bounce); centre on the ground line')

    d = Doc(100, 100)
    draw_hedgehog(d)
    save(DIR + 'hedgehog.svg', d, 'Hedgehog with its spines up (faces left); centre on the ground line')

    d = Doc(90, 260)
    draw_cacti(d)
    save(DIR + 'cacti.svg', d, 'Cactus in a pot, 1.15 tall; centre on the ground line')

    d = Doc(180, 140)
    draw_little_car(d)
    save(DIR + 'little_car.svg', d, 'Little car, 1.5 long, facing left with a cross face and exhaust; centre on the ground line')
    d = Doc(70, 70)
    draw_car_shock(d)
    save(DIR + 'little_car_shock.svg', d, 'The little car\'s crash flash (shown 0.1 s on a hit); centred on itself')
    d = Doc(100, 100)
    draw_tyre(d)
    save(DIR + 'tyre.svg', d, 'Tyre, 0.88 across; centred on its hub (it rolls)')
    d = Doc(20, 2000)
    draw_tyre_rope(d)
    save(DIR + 'tyre_rope.svg', d, 'The rope the tyre hangs from: from 10 above the ground line (out of view) to its knot just over the hanging tyre; centre on the ground line')

    d = Doc(160, 260)
    draw_sandworm(d, 'sleep')
    save(DIR + 'sandworm_sleep.svg', d, 'Sandworm asleep in its sand mound; centre on the ground line')
    for f in range(2):
        d = Doc(160, 260)
        draw_sandworm(d, 'rear', f)
        save(DIR + 'sandworm_rear_%d.svg' % f, d, 'Sandworm reared up out of the mound, frame %d of 2 (sway)' % f, '%d/2' % f)
