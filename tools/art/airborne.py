"""The coins and the airborne hazards: coin, coin bomb, fan, web, wave, bird, swarm.

Drawn with gen.py's palette and helpers, which gen.py hands over when it
imports this module (``generator(gen_module)``), so the files land in the same
index and survive its clean-up of stale art. Same house rules as gen.py.

What a player has to tell apart at a glance:
- the coin: warm gold, round, a star stamped on it, it turns;
- the coin bomb: a dark round bomb that only wears a coin on its belly,
  with a lit fuse that spits sparks, and an angry little face;
- the fan: a standing fan, blades behind a grille, at the end of a visible draught;
- the web: a white web on a thread from above, its spider watching;
- the wave: a blue breaker curling against the course, foam on its lip;
- the bird: a round red bird, wings beating;
- the swarm: little striped bees in a grey haze.
"""
import math


def generator(g):
    """The generator function gen.py adds to its list."""

    def gen_airborne():
        coins(g)
        coin_bomb(g)
        fan(g)
        web(g)
        wave(g)
        bird(g)
        swarm(g)
    return gen_airborne


COIN_RIM = '#d9841a'
BOMB = '#3d3552'
BOMB_HI = '#6d6390'
WATER = '#4aa3df'
WATER_DK = '#2c7fbf'
WATER_LT = '#a8dcf7'
FOAM = '#f4fbff'
BIRD = '#ef5b4c'
BIRD_DK = '#c23d33'
BEE = '#ffcf3a'
FAN_BLUE = '#7ec8e3'


# ---------------------------------------------------------------- coins --
def coin_face(g, cx, cy, r, squash, shine=True):
    """A gold coin turned about its vertical axis: squash 1 = facing, ~0 = edge on."""
    rx = max(r * squash, 3.5)
    out = []
    if squash < 0.98:
        # The rim that shows as the coin turns away.
        out.append(g.ell(cx + (r - rx) * 0.25, cy, rx + 3, r, COIN_RIM, g.INK, g.SW))
    out.append(g.ell(cx, cy, rx, r, g.GOLD, g.INK, g.SW))
    if squash > 0.3:
        out.append(g.ell(cx, cy, rx * 0.74, r * 0.74, 'none', g.GOLD_DK, 2.4))
        star = [(cx + (x - cx) * squash, y) for x, y in g.star_pts(cx, cy, r * 0.46, r * 0.2)]
        out.append(g.poly(star, '#fff1a8', g.GOLD_DK, 1.8))
    if shine:
        out.append(g.ell(cx - rx * 0.45, cy - r * 0.45, max(rx * 0.16, 1.2), r * 0.22, g.WHITE, None, op=0.85))
    return out


def coins(g):
    # A turn in four frames: face, turning, edge on, turning back.
    for f, sq in enumerate((1.0, 0.6, 0.12, 0.6)):
        d = g.Doc(64, 64)
        d.add(coin_face(g, 32, 32, 26, sq))
        g.save('airborne/coin_%d.svg' % f, d, 'Coin turning, frame %d of 4 (loop: face, turning, edge, turning)' % f,
               '%d/4' % f)
    # The sparkle left where a coin was taken: a ring of twinkles and a "+1".
    for f in range(2):
        d = g.Doc(140, 140)
        glow = d.rad([(0, '#fff7c2', 0.9), (0.5, '#ffe680', 0.45), (1, '#ffe680', 0)])
        d.add(g.circ(70, 70, 52, glow, None))
        for k in range(8):
            a = math.radians(k * 45 + f * 22.5)
            r = 46 if k % 2 == 0 else 34
            s = 11 if k % 2 == 0 else 7
            d.add(g.path(g.sparkle_d(70 + r * math.cos(a), 70 + r * math.sin(a), s), g.WHITE if (k + f) % 2 else '#fff3a8',
                         g.GOLD_DK, 1.6))
        # "+1" as strokes: a plus and a one, gold with a dark outline.
        glyphs = 'M 44 70 L 64 70 M 54 60 L 54 80 M 76 60 L 84 54 L 84 86 M 76 86 L 92 86'
        d.add(g.path(glyphs, 'none', g.INK, 11))
        d.add(g.path(glyphs, 'none', g.GOLD, 6))
        g.save('airborne/coin_sparkle_%d.svg' % f, d, 'Sparkle and "+1" where a coin was taken, frame %d of 2 (twinkle)' % f,
               '%d/2' % f)


# ------------------------------------------------------------ coin bomb --
def bomb_body(g, d, cx, cy, r, spark):
    out = []
    fill = d.rad([(0, BOMB_HI), (0.7, BOMB), (1, '#2a2438')], cx=0.35, cy=0.3, r=0.75)
    # The fuse: a cap on top and a curled cord that burns at its end.
    out.append(g.rect(cx - 8, cy - r - 8, 16, 12, 3, '#8a8196', g.INK, 2.6))
    out.append(g.path('M %s %s q 4 -14 14 -12 q 10 2 8 -10' % (g.n(cx), g.n(cy - r - 8)), 'none', g.INK, 7))
    out.append(g.path('M %s %s q 4 -14 14 -12 q 10 2 8 -10' % (g.n(cx), g.n(cy - r - 8)), 'none', '#d9b38c', 4))
    out.append(g.circ(cx, cy, r, fill, g.INK, g.SW))
    out.append(g.ell(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.13, g.WHITE, None, op=0.6))
    # The coin it wears as a lure.
    out.append(g.grp(coin_face(g, cx + 2, cy + 7, r * 0.42, 1.0, shine=False)))
    # Angry brows and eyes above the coin: this one is not for taking.
    out += [g.line([(cx - 17, cy - 16), (cx - 6, cy - 11)], g.WHITE, 3),
            g.line([(cx + 17, cy - 16), (cx + 6, cy - 11)], g.WHITE, 3),
            g.ell(cx - 10, cy - 6, 3, 3.6, '#ff5a4a', None), g.ell(cx + 10, cy - 6, 3, 3.6, '#ff5a4a', None)]
    sx, sy = cx + 22, cy - r - 30
    if spark:
        out.append(g.circ(sx, sy, 9, g.ORANGE, None, op=0.55))
        out.append(g.path(g.sparkle_d(sx, sy, 11 if spark == 1 else 8), g.YELLOW, g.RED, 1.6))
        for k in range(5):
            a = math.radians(k * 72 + spark * 30)
            out.append(g.line([(sx + 6 * math.cos(a), sy + 6 * math.sin(a)),
                               (sx + (13 + 3 * spark) * math.cos(a), sy + (13 + 3 * spark) * math.sin(a))],
                              g.ORANGE, 2))
    return out


def coin_bomb(g):
    for f in range(2):
        d = g.Doc(100, 100)
        d.add(bomb_body(g, d, 50, 60, 28, 1 + f))
        g.save('airborne/coin_bomb_%d.svg' % f, d, 'Coin bomb: a dark bomb wearing a coin, fuse fizzing, frame %d of 2 (loop)' % f,
               '%d/2' % f)
    # The burst: a flash, a star of fire, then smoke puffs that drift apart.
    for f in range(3):
        d = g.Doc(200, 200)
        if f == 0:
            glow = d.rad([(0, g.WHITE, 1), (0.4, '#fff3a8', 0.9), (1, '#ffd23f', 0)])
            d.add(g.circ(100, 100, 80, glow, None))
            d.add(g.poly(g.star_pts(100, 100, 70, 34, 10), g.YELLOW, g.ORANGE, 3))
            d.add(g.poly(g.star_pts(100, 100, 42, 22, 8, rot=-70), g.WHITE, None))
        elif f == 1:
            d.add(g.poly(g.star_pts(100, 100, 92, 46, 12), g.ORANGE, g.RED, 3.5))
            d.add(g.poly(g.star_pts(100, 100, 62, 32, 10, rot=-75), g.YELLOW, None))
            d.add(g.circ(100, 100, 22, g.WHITE, None, op=0.9))
            for k in range(6):
                a = math.radians(k * 60 + 15)
                d.add(g.circ(100 + 80 * math.cos(a), 100 + 80 * math.sin(a), 8, '#6d6390', g.INK, 2.2))
        else:
            for k, (x, y, r) in enumerate([(70, 80, 30), (128, 76, 28), (100, 120, 34), (60, 128, 22), (142, 124, 22)]):
                d.add(g.path(g.blob(x, y, r, r * 0.9, 9, 0.14, seed=k), '#c9c2d6', '#8f86a3', 3, op=0.85))
            for (x, y) in ((100, 60), (46, 100), (156, 96)):
                d.add(g.path(g.sparkle_d(x, y, 9), '#fff3a8', g.GOLD_DK, 1.4))
        g.save('airborne/coin_bomb_burst_%d.svg' % f, d, 'Coin bomb bursting, frame %d of 3: flash, fire star, smoke' % f,
               '%d/3' % f)


# ------------------------------------------------------------------ fan --
def fan_head(g, f):
    """A standing fan on a 120x160 canvas, seen from the front a little turned, base at y = 156."""
    out = [g.ell(60, 150, 36, 8, '#8fa3b3', g.INK, g.SW),
           g.rect(54, 92, 12, 58, 5, '#c9d6df', g.INK, g.SW),
           g.rect(46, 134, 28, 14, 6, '#a9bac6', g.INK, 2.6),
           g.circ(54, 141, 3, g.RED, None), g.circ(64, 141, 3, g.GREEN, None)]
    cx, cy, r = 60, 52, 46
    out.append(g.circ(cx, cy, r + 2, '#dcebf4', g.INK, g.SW + 0.5))
    # Three broad blades, turned a third of a blade between frames.
    for k in range(3):
        a = math.radians(f * 40 + k * 120)
        tip = (cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9)
        l = (cx + math.cos(a - 0.75) * r * 0.72, cy + math.sin(a - 0.75) * r * 0.72)
        rr = (cx + math.cos(a + 0.45) * r * 0.8, cy + math.sin(a + 0.45) * r * 0.8)
        out.append(g.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
            g.n(cx), g.n(cy), g.n(l[0]), g.n(l[1]), g.n(tip[0]), g.n(tip[1]), g.n(rr[0]), g.n(rr[1]), g.n(cx), g.n(cy)),
            FAN_BLUE, g.INK, 2.4))
    # The grille over them: rings and spokes.
    for rr_ in (r * 0.35, r * 0.68):
        out.append(g.circ(cx, cy, rr_, 'none', '#7f93a3', 1.6))
    for k in range(12):
        a = math.radians(k * 30)
        out.append(g.line([(cx + 10 * math.cos(a), cy + 10 * math.sin(a)), (cx + r * math.cos(a), cy + r * math.sin(a))],
                          '#7f93a3', 1.3))
    out.append(g.circ(cx, cy, r + 2, 'none', g.INK, g.SW + 0.5))
    out.append(g.circ(cx, cy, 9, g.RED, g.INK, 2.4))
    out.append(g.circ(cx - 3, cy - 3, 2.5, g.WHITE, None, op=0.8))
    return out


def fan(g):
    for f in range(3):
        d = g.Doc(120, 160)
        d.add(fan_head(g, f))
        g.save('airborne/fan_%d.svg' % f, d, 'Standing fan blowing to the right (mirror to blow left), blades frame %d of 3' % f,
               '%d/3' % f)
    # The draught: wind lines streaming from the fan's side (the right edge) to the left,
    # as long and as high as the draught blows (2 by 1.2 units): a plane kept over them is clear.
    for f in range(3):
        d = g.Doc(200, 120)
        haze = d.rad([(0, '#eaf7ff', 0.4), (0.7, '#eaf7ff', 0.2), (1, '#eaf7ff', 0)], cx=0.8, cy=0.5, r=0.6)
        d.add(g.ell(110, 60, 92, 55, haze, None))
        for k, (y, length) in enumerate([(24, 150), (60, 185), (96, 160)]):
            x1 = 192 - ((f * 24 + k * 17) % 70)
            x0 = max(8, x1 - length * 0.55)
            pts = [(x0 + (x1 - x0) * t / 6.0, y + 5 * math.sin(t + f * 2 + k)) for t in range(7)]
            d.add(g.path(g.smooth(pts, False), 'none', '#6fb6e0', 10, op=0.85))
            d.add(g.path(g.smooth(pts, False), 'none', g.WHITE, 5))
            # A curl at the tip of the outer lines.
            if k % 2 == 0:
                d.add(g.line(g.spiral(x0 + 5, y - 5, 1, 9, 0.9, math.pi * 0.5, steps=12), '#6fb6e0', 4))
        g.save('airborne/fan_wind_%d.svg' % f, d, 'The fan\'s draught: wind lines blowing to the right, frame %d of 3 (loop)' % f,
               '%d/3' % f)


# ------------------------------------------------------------------ web --
def web(g):
    for f in range(2):
        d = g.Doc(150, 150)
        cx, cy = 75, 75
        spokes = 9
        rings = (18, 34, 50, 64)
        for k in range(spokes):
            a = math.radians(k * 360.0 / spokes + 10)
            d.add(g.line([(cx, cy), (cx + 70 * math.cos(a), cy + 70 * math.sin(a))], '#7a6a80', 4.2))
            d.add(g.line([(cx, cy), (cx + 70 * math.cos(a), cy + 70 * math.sin(a))], g.WHITE, 2.2))
        for r in rings:
            pts = []
            for k in range(spokes + 1):
                a = math.radians(k * 360.0 / spokes + 10)
                pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
            # Sagging threads between spokes read as silk.
            dd = 'M %s %s' % (g.n(pts[0][0]), g.n(pts[0][1]))
            for i in range(1, len(pts)):
                mx, my = (pts[i - 1][0] + pts[i][0]) / 2, (pts[i - 1][1] + pts[i][1]) / 2
                sag = 0.12
                qx, qy = mx + (cx - mx) * sag, my + (cy - my) * sag
                dd += ' Q %s %s %s %s' % (g.n(qx), g.n(qy), g.n(pts[i][0]), g.n(pts[i][1]))
            d.add(g.path(dd, 'none', '#7a6a80', 3.8))
            d.add(g.path(dd, 'none', g.WHITE, 2))
        # Dew drops that glint in turn.
        for i, (x, y) in enumerate([(40, 58), (110, 96), (82, 28), (58, 120)]):
            d.add(g.circ(x, y, 3.2, '#dff3ff', '#8ccbed', 1.4))
            if (i + f) % 2 == 0:
                d.add(g.path(g.sparkle_d(x + 2, y - 2, 6), g.WHITE, '#8ccbed', 1))
        # The spider, a little off centre, bobbing on its thread.
        sx, sy = 96, 82 + 3 * f
        for side in (-1, 1):
            for k in range(4):
                a = math.radians(-40 + k * 26)
                ex = sx + side * (12 + 4 * math.cos(a * 2))
                d.add(g.path('M %s %s q %s %s %s %s' % (g.n(sx), g.n(sy + 2), g.n(side * 8), g.n(-10 + k * 5),
                                                          g.n(side * 16), g.n(-2 + k * 7)), 'none', g.INK, 2.4))
        d.add(g.circ(sx, sy + 8, 9, '#4a3b5c', g.INK, 2.4))
        d.add(g.circ(sx, sy - 2, 7, '#5d4b72', g.INK, 2.4))
        d.add(g.circ(sx - 2.5, sy - 3, 2.4, g.WHITE, None))
        d.add(g.circ(sx + 2.5, sy - 3, 2.4, g.WHITE, None))
        d.add(g.circ(sx - 2.2, sy - 2.6, 1.1, g.EYE, None))
        d.add(g.circ(sx + 2.8, sy - 2.6, 1.1, g.EYE, None))
        g.save('airborne/web_%d.svg' % f, d, 'Spider web with its spider, frame %d of 2 (the spider bobs, dew glints)' % f,
               '%d/2' % f)
    d = g.Doc(10, 600)
    d.add(g.line([(5, 0), (5, 600)], '#7a6a80', 3.6))
    d.add(g.line([(5, 0), (5, 600)], g.WHITE, 1.8))
    g.save('airborne/web_thread.svg', d, 'The thread a web hangs from, 6 units long (its bottom end at the web)')


# ----------------------------------------------------------------- wave --
def wave(g):
    """A breaker on a 140x120 canvas, base at y = 118, its lip curling over to the left."""
    for f in range(3):
        d = g.Doc(140, 120)
        body = d.lin([(0, WATER_LT), (0.5, WATER), (1, WATER_DK)])
        b = (0, -3, -1)[f]
        # Back rising from the right, crest, lip thrown forward to the left, the
        # hollow under it, and the face running down to the foot.
        outline = ('M 136 118 C 134 80 118 40 92 %s C 70 %s 40 %s 22 %s C 12 %s 8 %s 16 %s '
                   'C 22 %s 32 %s 36 %s C 44 %s 40 80 20 118 Z') % tuple(
            g.n(v) for v in (14 + b, 2 + b, 6 + b, 20 + b, 28 + b, 40 + b, 46 + b, 52 + b, 48 + b, 40 + b, 58 + b))
        d.add(g.path(outline, body, g.INK, g.SW))
        # The dark hollow under the lip.
        d.add(g.path('M 36 %s C 52 %s 58 70 46 96 C 40 80 44 60 36 %s Z' % (g.n(40 + b), g.n(44 + b), g.n(40 + b)),
                     WATER_DK, None, op=0.55))
        d.add(g.path(g.smooth([(96, 24 + b), (116, 44), (124, 76)], False), 'none', g.WHITE, 3.2, op=0.75))
        d.add(g.path(g.smooth([(70, 56), (88, 48 + b), (102, 64)], False), 'none', WATER_LT, 3, op=0.8))
        # Foam along the lip and at the foot.
        for i, (x, y, r) in enumerate([(20, 24, 8), (34, 14, 8), (50, 9, 7), (66, 8, 6), (12, 36, 5)]):
            d.add(g.circ(x + (f - 1) * (i % 2), y + b, r, FOAM, WATER_DK, 2))
        for i, x in enumerate((26, 50, 76, 102, 128)):
            d.add(g.circ(x, 114 - 2 * ((i + f) % 2), 7, FOAM, WATER_DK, 2))
        for (x, y) in ((6 + f * 2, 52 + f * 4), (10, 70 - f * 3)):
            d.add(g.circ(x, y, 3, FOAM, WATER_DK, 1.4))
        g.save('airborne/wave_%d.svg' % f, d, 'Wave: a breaker curling over to the left, frame %d of 3 (loop)' % f,
               '%d/3' % f)


# ----------------------------------------------------------------- bird --
def bird(g):
    """A round bird facing right on a 100x80 canvas (mirrored in the game: it flies left)."""
    for f, up in enumerate((1.0, 0.0, -1.0)):
        d = g.Doc(100, 80)
        far = g.grp(g.path('M 0 0 Q -8 -26 -26 -30 Q -20 -12 -6 6 Z', BIRD_DK, g.INK, 2.4),
                    'translate(44,38) rotate(%s)' % g.n(-up * 30 + 10))
        d.add(far)
        # Tail feathers.
        d.add(g.poly([(20, 40), (4, 32), (8, 44), (2, 50), (22, 48)], BIRD_DK, g.INK, 2.4))
        d.add(g.ell(46, 42, 26, 21, BIRD, g.INK, g.SW))
        d.add(g.ell(54, 50, 14, 10, '#ffd7b8', None))
        # Beak, eye and a cheeky brow.
        d.add(g.poly([(70, 36), (86, 40), (70, 46)], g.ORANGE, g.INK, 2.2))
        d.add(g.line([(70, 41), (84, 40)], g.INK, 1.4))
        d.add(g.eye('wide', 62, 33, 0.85))
        d.add(g.ell(64, 45, 4, 2.6, g.BLUSH, None, op=0.7))
        d.add(g.path('M 40 22 q 4 -10 10 -4 q 2 -8 8 -2', 'none', g.INK, 2.4))
        near = g.grp(g.path('M 0 0 Q -6 -30 -28 -34 Q -24 -20 -30 -14 Q -18 -6 -4 8 Z', BIRD, g.INK, 2.6),
                     'translate(48,42) rotate(%s)' % g.n(-up * 38))
        d.add(near)
        d.add(g.path('M 58 62 l -3 8 M 48 62 l -3 8', 'none', g.INK, 2.2))
        g.save('airborne/bird_%d.svg' % f, d, 'Bird flying (faces right; mirrored to fly left), frame %d of 3: wings up, level, down' % f,
               '%d/3' % f)


# ---------------------------------------------------------------- swarm --
def swarm(g):
    for f in range(2):
        d = g.Doc(40, 36)
        up = f == 0
        d.add(g.ell(15, 12 if up else 16, 9, 6, '#eef8ff', '#8ccbed', 1.6, op=0.9))
        d.add(g.ell(10, 10 if up else 15, 7, 5, '#eef8ff', '#8ccbed', 1.6, op=0.9))
        d.add(g.ell(20, 22, 13, 9, BEE, g.INK, 2.4))
        d.add(g.path('M 14 14 q 3 8 0 16 M 21 13 q 3 9 0 18', 'none', g.INK, 3.2))
        d.add(g.poly([(6, 22), (1, 23), (6, 25)], g.INK, g.INK, 1.4))
        d.add(g.circ(31, 20, 6.5, '#4a3b3b', g.INK, 2))
        d.add(g.circ(33.5, 18.5, 2, g.WHITE, None))
        d.add(g.path('M 32 14 q 2 -6 6 -6 M 30 14 q -1 -6 2 -9', 'none', g.INK, 1.4))
        g.save('airborne/insect_%d.svg' % f, d, 'A bee of the swarm (faces right), frame %d of 2 (wing buzz)' % f, '%d/2' % f)
    d = g.Doc(200, 150)
    haze = d.rad([(0, '#7d7390', 0.38), (0.6, '#8f86a3', 0.2), (1, '#8f86a3', 0)])
    d.add(g.ell(100, 75, 98, 72, haze, None))
    for k in range(5):
        a = k * 1.3
        d.add(g.path(g.smooth([(30 + 30 * k, 40 + 14 * math.sin(a)), (50 + 30 * k, 30 + 10 * math.cos(a)),
                               (60 + 30 * k, 50)], False), 'none', '#8f86a3', 2, op=0.5))
    g.save('airborne/swarm_haze.svg', d, 'The haze and flight lines that a swarm moves in')


