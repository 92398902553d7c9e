"""The airborne creatures: the UFO and its beam, the witch, the fly-mouse, the
hand with its bombs and their explosion, the apple tree and its apples.

Drawn with gen.py's helpers and palette: gen.py hands itself to generator()."""
import math

FOLDER = 'airborne_creatures/'


def generator(g):
    """The generator gen.py runs, drawing with g's helpers."""
    def gen_airborne_creatures():
        ufo(g)
        witch(g)
        flymouse(g)
        hand(g)
        apples(g)
    return gen_airborne_creatures


def save(g, name, d, what, frames=''):
    g.save(FOLDER + name, d, what, frames)


# ---------------------------------------------------------------- UFO --
UFO_HULL = '#9fb3c8'
UFO_HULL_DK = '#6f86a0'
UFO_DOME = '#bff3e6'
UFO_GREEN = '#7dff9a'
ALIEN = '#8fe07a'


def saucer(g, d, f):
    """A 180 x 110 saucer: glass dome with a little green pilot, rim of lights."""
    out = []
    dome = d.rad([(0, '#ffffff', 0.95), (0.6, UFO_DOME, 0.85), (1, '#7fc9d8', 0.9)], cx=0.4, cy=0.35, r=0.7)
    out.append(g.ell(90, 44, 38, 32, dome, g.INK, g.SW))
    # The pilot: a round green head with antennae and one big eye.
    out.append(g.line([(84, 30), (78, 16)], g.INK, 2))
    out.append(g.line([(96, 30), (102, 16)], g.INK, 2))
    out.append(g.circ(78, 15, 3.5, g.PINK, g.INK, 1.6))
    out.append(g.circ(102, 15, 3.5, g.PINK, g.INK, 1.6))
    out.append(g.ell(90, 44, 15, 14, ALIEN, g.INK, 2.2))
    out.append(g.circ(90, 41, 6.5, g.WHITE, g.INK, 1.6))
    out.append(g.circ(91.5 - f, 41, 3.4, g.EYE, None))
    out.append(g.path('M 84 51 Q 90 55 96 51', stroke=g.INK, sw=1.8))
    out.append(g.path('M 68 30 Q 76 20 88 19', stroke=g.WHITE, sw=4, op=0.8))
    hull = d.lin([(0, '#d9e4ef'), (0.55, UFO_HULL), (1, UFO_HULL_DK)])
    out.append(g.ell(90, 66, 84, 22, hull, g.INK, g.SW))
    out.append(g.path('M 14 64 Q 90 80 166 64', stroke=UFO_HULL_DK, sw=3))
    out.append(g.ell(90, 84, 30, 9, '#4e5f74', g.INK, 2.4))
    out.append(g.ell(90, 86, 20, 5, UFO_GREEN if f == 1 else '#c9ffd6', None))
    for i in range(7):
        x = 30 + i * 20
        y = 66 + 6 * math.sin(math.pi * i / 6)
        on = (i + f) % 2 == 0
        out.append(g.circ(x, y, 5.2, g.YELLOW if on else '#f47b7b', g.INK, 1.8))
        if on:
            out.append(g.circ(x - 1.6, y - 1.6, 1.6, g.WHITE, None))
    return out


def ufo(g):
    for f in range(2):
        d = g.Doc(180, 110)
        d.add(saucer(g, d, f))
        save(g, 'ufo_%d.svg' % f, d, 'UFO: saucer with a little green pilot, rim lights blinking, frame %d of 2' % f,
             '%d/2' % f)
    # The beam: a column of green light, brightest at its core, the character
    # held at its middle. Rings ripple down it between the two frames.
    for f in range(2):
        d = g.Doc(120, 200)
        glow = d.lin([(0, UFO_GREEN, 0.15), (0.5, UFO_GREEN, 0.55), (1, UFO_GREEN, 0.15)], x1=0, y1=0, x2=1, y2=0)
        d.add(g.path('M 36 0 L 84 0 L 112 200 L 8 200 Z', glow, None))
        core = d.lin([(0, '#ffffff', 0), (0.5, '#f2fff5', 0.7), (1, '#ffffff', 0)], x1=0, y1=0, x2=1, y2=0)
        d.add(g.path('M 50 0 L 70 0 L 80 200 L 40 200 Z', core, None))
        for k in range(4):
            y = 20 + k * 50 + f * 25
            if y > 196:
                continue
            w = 26 + y * 0.26
            d.add(g.ell(60, y, w, 5 + y * 0.02, 'none', '#eafff0', 3, op=0.75))
        for (x, y) in ((28, 60 + 30 * f), (92, 130 - 30 * f), (60, 170 - 40 * f)):
            d.add(g.path(g.sparkle_d(x, y, 6), g.WHITE, None, op=0.9))
        save(g, 'ufo_beam_%d.svg' % f, d, 'UFO beam: falling column of green light that carries the character up, '
             'frame %d of 2 (rings ripple down)' % f, '%d/2' % f)
    # The marker at the top edge of the view while the UFO is above it.
    d = g.Doc(90, 90)
    d.add(g.circ(45, 45, 42, '#2d3a4f', g.WHITE, 4, fop=0.8))
    d.add(g.ell(45, 38, 13, 11, UFO_DOME, g.INK, 2))
    d.add(g.ell(45, 46, 28, 8, UFO_HULL, g.INK, 2.4))
    d.add(g.circ(33, 46, 2.6, g.YELLOW, None))
    d.add(g.circ(45, 48, 2.6, g.YELLOW, None))
    d.add(g.circ(57, 46, 2.6, g.YELLOW, None))
    d.add(g.poly([(32, 60), (58, 60), (45, 78)], g.RED, g.WHITE, 3))
    save(g, 'ufo_marker.svg', d, 'UFO marker: shown at the top edge of the view, pointing down, while the UFO is above it')


# -------------------------------------------------------------- witch --
WITCH_SKIN = '#b8e08a'
WITCH_DRESS = '#6a3d9a'
WITCH_DRESS_DK = '#4a2a70'
WITCH_HAT = '#3b2f4a'
BROOM = '#a0703c'
STRAW = '#f0c35a'


def witch(g):
    """160 x 140, facing left: a witch riding her broom, cape and hair in the wind."""
    for f in range(2):
        d = g.Doc(160, 140)
        out = []
        # The broom: handle from front (left) to the straw tail at the right.
        out.append(g.line([(18, 92), (120, 100)], g.INK, 9))
        out.append(g.line([(18, 92), (120, 100)], BROOM, 5.5))
        tail = [(116, 92), (150, 84 + 3 * f), (156, 100), (150, 116 - 3 * f), (116, 108)]
        out.append(g.path(g.smooth(tail), STRAW, g.INK, g.SW))
        for k in range(3):
            out.append(g.line([(124, 96 + 4 * k), (148, 90 + 10 * k)], '#c9962f', 1.8))
        out.append(g.rect(112, 92, 8, 17, 2, '#7a4f26', g.INK, 2))
        # The cape behind her, flapping.
        cape = [(70, 56), (118, 50 + 6 * f), (128, 66 - 4 * f), (110, 76 + 4 * f), (82, 84)]
        out.append(g.path(g.smooth(cape), WITCH_DRESS_DK, g.INK, g.SW))
        # Legs over the broom, boots pointing forward.
        out.append(g.limb(82, 86, -70, 20, 8, '#2e2438', g.ell(0, 22, 7, 4.5, '#2e2438', g.INK, 2)))
        # The dress.
        out.append(g.path('M 62 54 Q 78 44 94 54 L 104 92 Q 82 100 60 92 Z', WITCH_DRESS, g.INK, g.SW))
        out.append(g.path('M 66 90 Q 82 96 100 90', stroke=g.GOLD, sw=3))
        # The arm holding the broom.
        out.append(g.limb(70, 62, 40, 24, 7.5, WITCH_DRESS, g.circ(0, 26, 5, WITCH_SKIN, g.INK, 2)))
        # Hair streaming back.
        hair = [(60, 30), (98, 26 + 3 * f), (108, 38), (96, 44 - 2 * f), (72, 46)]
        out.append(g.path(g.smooth(hair), '#e0552f', g.INK, g.SW))
        # The head: green skin, long nose pointing left, a sly grin.
        out.append(g.circ(64, 38, 15, WITCH_SKIN, g.INK, g.SW))
        out.append(g.path('M 52 36 Q 38 40 40 46 Q 46 46 52 42', WITCH_SKIN, g.INK, 2.4))
        out.append(g.eye('angry', 58, 33, 0.8, back=True))
        out.append(g.path('M 50 46 Q 56 51 63 47', stroke=g.INK, sw=2.2))
        out.append(g.circ(66, 45, 2.4, '#8fc56a', None))
        # The hat, tip bent back in the wind.
        out.append(g.ell(66, 25, 26, 5.5, WITCH_HAT, g.INK, g.SW))
        out.append(g.path('M 52 24 Q 60 -2 %s %s Q 84 8 82 24 Z' % (96 + 4 * f, 4 - 2 * f), WITCH_HAT, g.INK, g.SW))
        out.append(g.rect(54, 17, 27, 6, 1, g.GOLD, g.INK, 1.6))
        # A few sparkles trail behind her.
        for (x, y, r) in ((138, 60 + 6 * f, 5), (150, 124 - 6 * f, 4)):
            out.append(g.path(g.sparkle_d(x, y, r), '#e8d4ff', WITCH_DRESS, 1.2))
        d.add(out)
        save(g, 'witch_%d.svg' % f, d, 'Witch riding her broom (faces left; mirrored while she rides right), '
             'frame %d of 2 (cape and hair flap)' % f, '%d/2' % f)


# ---------------------------------------------------------- fly-mouse --
MOUSE_SCALE = 1.35  # drawn on a 120 x 90 grid, shown bigger
MOUSE = '#a39aa8'
MOUSE_DK = '#7a6f82'
WING = '#5d4f6e'


def flymouse(g):
    """162 x 122, facing left: a grey mouse on leathery bat wings, a long tail and claws to grab with."""
    for f in range(3):
        d = g.Doc(MOUSE_SCALE * 120, MOUSE_SCALE * 90)
        out = []
        up = [-34, 0, 26][f]
        # The far wing.
        out.append(g.grp([g.path('M 0 0 L -10 -30 L -18 -14 L -28 -26 L -34 -8 L -44 -14 L -38 8 Q -18 4 0 0 Z',
                                 shade(g, WING, 0.8), g.INK, 2.4)], 'translate(66,40) rotate(%s) scale(-1,1)' % (up + 10)))
        # The tail.
        out.append(g.path('M 80 52 Q 104 56 108 44 Q 112 34 104 30', stroke=g.INK, sw=4.5))
        out.append(g.path('M 80 52 Q 104 56 108 44 Q 112 34 104 30', stroke='#f3a6b8', sw=2.5))
        # The body and the claws that grab the plane.
        out.append(g.ell(62, 50, 22, 16, MOUSE, g.INK, g.SW))
        out.append(g.ell(56, 56, 12, 8, '#d8d0dc', None))
        for x in (54, 66):
            out.append(g.path('M %s 64 l -3 8 M %s 64 l 0 9 M %s 64 l 3 8' % (x, x, x), stroke=g.INK, sw=2.2))
        # The head: big round ears, pink nose, a toothy grin.
        out.append(g.circ(40, 26, 11, MOUSE, g.INK, g.SW))
        out.append(g.circ(40, 26, 6, '#f3a6b8', None))
        out.append(g.circ(36, 42, 15, MOUSE, g.INK, g.SW))
        out.append(g.circ(21, 45, 4, g.PINK, g.INK, 1.8))
        out.append(g.eye('angry', 30, 38, 0.8, back=True))
        out.append(g.eye('angry', 40, 37, 0.85, back=True))
        out.append(g.path('M 24 50 Q 31 55 38 50', stroke=g.INK, sw=2))
        out.append(g.poly([(28, 51), (30, 55), (32, 51.5)], g.WHITE, g.INK, 1))
        for dy in (-2, 2):
            out.append(g.line([(22, 46 + dy), (10, 44 + 2.4 * dy)], g.INK, 1.2))
        # The near wing.
        out.append(g.grp([g.path('M 0 0 L -10 -30 L -18 -14 L -28 -26 L -34 -8 L -44 -14 L -38 8 Q -18 4 0 0 Z',
                                 WING, g.INK, 2.6),
                          g.path('M -4 -4 L -14 -22 M -6 0 L -28 -14', stroke='#8c7aa0', sw=1.6)],
                         'translate(64,44) rotate(%s) scale(-1,1)' % up))
        d.add(g.grp(out, 'scale(%s)' % MOUSE_SCALE))
        save(g, 'flymouse_%d.svg' % f, d, 'Fly-mouse on bat wings (faces left), frame %d of 3 (wing beat up, level, down)' % f,
             '%d/3' % f)


def shade(g, c, k):
    return g.shade(c, k)


# --------------------------------------------------------------- hand --
HAND_SCALE = 1.3  # drawn on a 160 x 140 grid, shown bigger
CLOUD = '#7a7398'
CLOUD_DK = '#6b6588'
GLOVE = '#ffffff'


def storm_cloud(g):
    out = [g.path(g.blob(70, 34, 58, 24, k=12, wob=0.16, seed=3), CLOUD, g.INK, g.SW)]
    out.append(g.path(g.blob(66, 40, 40, 12, k=9, wob=0.2, seed=5), CLOUD_DK, None, op=0.6))
    out.append(g.eye('angry', 52, 32, 0.8, back=False))
    out.append(g.eye('angry', 74, 31, 0.85, back=True))
    out.append(g.path('M 56 44 Q 63 40 70 44', stroke=g.INK, sw=2.2))
    return out


def glove(g, open_hand):
    """A cartoon glove at the origin, fingers pointing down-right."""
    if open_hand:
        fingers = [g.ell(10 + 5 * i, 10 + 2 * abs(i - 1.5), 3.8, 8, GLOVE, g.INK, 2.2) for i in range(4)]
        return fingers + [g.ell(4, 0, 10, 9, GLOVE, g.INK, 2.4), g.ell(-6, 4, 4, 7, GLOVE, g.INK, 2.2)]
    return [g.ell(4, 2, 11, 10, GLOVE, g.INK, 2.4), g.path('M -2 6 Q 4 10 10 6', stroke=g.INK, sw=1.6),
            g.ell(-6, 0, 4, 7, GLOVE, g.INK, 2.2)]


def hand(g):
    """208 x 182: a grumpy storm cloud with a long arm in a white glove.
    Frames: 0 resting, 1 winding up with a bomb, 2 throwing."""
    poses = [(-8, True, False), (-42, False, True), (34, True, False)]
    for f, (angle, open_hand, holding) in enumerate(poses):
        d = g.Doc(HAND_SCALE * 160, HAND_SCALE * 140)
        out = [storm_cloud(g)]
        arm = [g.rect(-5, 0, 10, 46, 5, '#b8b2cf', g.INK, 2.4), g.rect(-8, 40, 16, 8, 3, GLOVE, g.INK, 2)]
        glv = g.grp(glove(g, open_hand), 'translate(0,56) rotate(-30)')
        bomb = g.grp(bomb_shapes(g, 0), 'translate(6,68) scale(0.6)') if holding else ''
        out.append(g.grp([arm, bomb, glv], 'translate(80,48) rotate(%s)' % angle))
        if f == 2:
            for k in range(3):
                out.append(g.path('M %s %s q 8 -6 16 0' % (96 + 5 * k, 100 + 9 * k), stroke=g.WHITE, sw=2.6, op=0.8))
        d.add(g.grp(out, 'scale(%s)' % HAND_SCALE))
        save(g, 'hand_%d.svg' % f, d, 'Hand: storm cloud with a gloved arm that throws bombs, frame %d of 3 '
             '(rest, wind-up holding a bomb, throw)' % f, '%d/3' % f)
    for f in range(2):
        d = g.Doc(60, 60)
        d.add(g.grp(bomb_shapes(g, f), 'translate(30,34)'))
        save(g, 'bomb_%d.svg' % f, d, 'Bomb with a lit fuse, frame %d of 2 (the spark fizzes)' % f, '%d/2' % f)
    for f in range(3):
        d = g.Doc(220, 220)
        r = [0.55, 1.0, 0.85][f]
        fire = d.rad([(0, '#fffbe0'), (0.35, '#ffe14d'), (0.7, g.ORANGE), (1, '#e5482e')])
        pts = g.star_pts(110, 110, 100 * r, 64 * r, k=9, rot=-90 + 12 * f)
        d.add(g.path(g.smooth(pts), fire, g.INK, g.SW))
        d.add(g.path(g.blob(110, 112, 46 * r, 40 * r, k=9, wob=0.2, seed=f), '#fff6b0', None, op=0.9))
        if f > 0:
            for k in range(6):
                a = math.radians(k * 60 + 20 * f)
                x, y = 110 + 92 * r * math.cos(a), 110 + 92 * r * math.sin(a)
                d.add(g.circ(x, y, 8 * r, '#6f6a7a', g.INK, 2, op=0.85))
        if f == 2:
            d.add(g.path(g.blob(110, 110, 90, 84, k=10, wob=0.15, seed=9), 'none', '#ffffff', 4, op=0.6))
        save(g, 'explosion_%d.svg' % f, d, 'Bomb explosion, frame %d of 3 (burst, full, smoke)' % f, '%d/3' % f)


def bomb_shapes(g, f):
    """A round black bomb centred at the origin (radius 22), fuse up-right."""
    out = [g.path('M 8 -18 Q 14 -30 22 -26', stroke=g.INK, sw=4),
           g.path('M 8 -18 Q 14 -30 22 -26', stroke='#c9a66b', sw=2.4),
           g.circ(0, 0, 20, '#34303f', g.INK, g.SW),
           g.path('M -12 -8 Q -8 -14 -2 -15', stroke='#8d88a0', sw=3.5),
           g.rect(2, -22, 10, 7, 2, '#6f6a7a', g.INK, 2, extra={'transform': 'rotate(30 7 -18)'})]
    r = 7 if f == 0 else 5
    out.append(g.path(g.sparkle_d(23, -27, r + 3), g.YELLOW, g.ORANGE, 1.4))
    out.append(g.circ(23, -27, 2.5 if f == 0 else 3.5, g.WHITE, None))
    return out


# ------------------------------------------------------------- apples --
def apples(g):
    """The tree (320 x 460, its foot at the bottom edge) and one apple (60 x 60)."""
    d = g.Doc(320, 460)
    d.add(g.ell(160, 452, 70, 8, '#000000', None, op=0.12))
    d.add(g.path('M 138 456 Q 146 360 138 290 Q 120 250 96 236 L 112 226 Q 140 246 152 270 Q 160 240 186 218 '
                 'L 198 230 Q 172 256 170 300 Q 168 380 182 456 Z', g.BROWN, g.INK, g.SW))
    d.add(g.path('M 150 440 Q 154 380 150 320', stroke=g.shade(g.BROWN, 0.75), sw=3))
    leaves = '#4faa4f'
    for (cx, cy, rx, ry, s) in ((160, 120, 150, 100, 1), (96, 170, 76, 58, 2), (226, 168, 80, 60, 3),
                                (160, 70, 100, 60, 4)):
        d.add(g.path(g.blob(cx, cy, rx, ry, k=12, wob=0.12, seed=s), leaves, g.INK, g.SW))
    for (cx, cy, rx, ry, s) in ((130, 96, 50, 30, 6), (214, 130, 44, 26, 7), (90, 160, 36, 20, 8)):
        d.add(g.path(g.blob(cx, cy, rx, ry, k=9, wob=0.15, seed=s), '#6cc46a', None, op=0.8))
    for (x, y) in ((60, 120), (120, 60), (250, 100), (200, 200), (110, 200)):
        d.add(g.path('M %s %s q 6 -6 12 0' % (x, y), stroke='#2f7d3a', sw=2.4))
    g.save(FOLDER + 'apple_tree.svg', d, 'Apple tree: trunk and a round crown; its foot at the bottom edge (2.3 below the pivot), '
           'the apples hang in front of the crown about 3.9 above the foot')
    d = g.Doc(60, 60)
    apple = []
    apple.append(g.path('M 22 12 Q 22 6 25 3', stroke=g.BROWN, sw=3))
    apple.append(g.path('M 25 8 Q 34 2 38 8 Q 31 12 25 8 Z', g.GREEN, g.INK, 1.6))
    apple.append(g.path('M 22 13 Q 12 8 7 16 Q 2 28 10 37 Q 16 43 22 40 Q 28 43 34 37 Q 42 28 37 16 Q 32 8 22 13 Z',
                 g.RED, g.INK, 2.4))
    apple.append(g.ell(14, 21, 3.5, 5.5, '#ffb0a8', None, op=0.9))
    d.add(g.grp(apple, 'scale(1.333)'))
    g.save(FOLDER + 'apple.svg', d, 'Apple: a shiny red apple with a leaf; falls from the tree')
