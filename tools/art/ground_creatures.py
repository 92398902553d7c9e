"""The ground family's creatures: kid and dropping, monkey and banana skin,
the girl and the forest girl with their kiss hearts, the forest dog, the
giant's legs and stamp, the sun with its light spots and the blinder.

Drawn with gen.py's palette and helpers, which gen.py hands over when it
adds this module's generator (``generator(gen_module)``), so the files land
in the same index and survive its clean-up. Same house rules as gen.py.

Standing spots (the pivot is the canvas centre, as everywhere):
- kid and monkey: soles 0.4 below the pivot (1 x 1.3 canvas);
- the girls: soles on the pivot, the figure in the canvas's upper half;
- the forest dog: paws on the pivot (1.7 x 1.7, figure in the upper half);
- the giant's legs: 1.4 x 9, the boot's sole at the bottom edge;
- a light: its spot on the pivot, its beam rising 3 units above.
What a player has to tell apart at a glance: the kid squats over a brown
pile, the monkey drops a yellow skin, the girls pout and send pink hearts,
the dog is a rust-brown hound low in the leaves, the giant is two huge
legs in patched jeans coming from above the view, the sun's spots are
bright yellow beams on the ground.
"""

FOREST_RUST = '#b5562b'
FOREST_BROWN = '#6e4a2e'
LEAF = '#e08a2c'
LEAF_DK = '#b8541f'
JEANS = '#4f6fa8'
JEANS_DK = '#3d5687'
BOOT = '#5b3a26'
MONKEY = '#9a6a3f'
MONKEY_FACE = '#f2cfa0'
BANANA = '#ffd84a'
BANANA_DK = '#c9a227'


def generator(g):
    def gen_ground_creatures():
        kid(g)
        monkey(g)
        girls(g)
        forest_dog(g)
        giant(g)
        sun_and_lights(g)
    return gen_ground_creatures


def _face(g, x, y, eyes='open', mouth='smile', s=1.0):
    return [g.eye(eyes, x - 7 * s, y - 2 * s, s), g.eye(eyes, x + 7 * s, y - 2 * s, s),
            g.ell(x - 12 * s, y + 6 * s, 4 * s, 2.5 * s, g.BLUSH, None, op=0.7),
            g.ell(x + 12 * s, y + 6 * s, 4 * s, 2.5 * s, g.BLUSH, None, op=0.7),
            g.mouth(mouth, x, y + 8 * s, s)]


# ------------------------------------------------------------------ kid --
def kid(g):
    # Soles at y 105 (0.4 below the pivot at 65).
    for f in range(2):
        d = g.Doc(100, 130)
        step = 5 if f else -5
        d.add(g.path('M 42 88 L %s 105' % (42 + step), stroke=g.INK, sw=7),
              g.path('M 58 88 L %s 105' % (58 - step), stroke=g.INK, sw=7))
        d.add(g.path('M 32 92 Q 30 62 50 60 Q 70 62 68 92 Z', g.ORANGE, g.INK))
        d.add(g.rect(36, 84, 28, 8, 3, g.BLUE, g.INK, 2.4))
        d.add(g.circ(50, 40, 20, g.SKIN, g.INK))
        d.add(g.path('M 30 36 Q 32 16 50 16 Q 70 16 70 36 Q 60 26 50 30 Q 40 24 30 36 Z', g.BROWN, g.INK, 2.4))
        d.add(_face(g, 50, 42, 'open', 'grin', 0.8))
        d.add(g.line([(33, 70), (24, 82 - f * 4)], g.INK, 6), g.line([(67, 70), (76, 82 + f * 4)], g.INK, 6))
        g.save('ground_creatures/kid_walk_%d.svg' % f, d, 'Kid walking (soles 0.4 below the pivot)', '%d/2' % (f + 1))
    for f in range(2):
        d = g.Doc(100, 130)
        # Squatting, trousers down, straining; a pile grows beneath.
        if f:
            d.add(g.path(g.blob(40, 102, 12, 5, 10, 0.15, 3), g.POO, g.INK, 2.4),
                  g.ell(40, 95, 8, 5, g.POO, g.INK, 2.4), g.stink(30, 88, 0, 18), g.stink(48, 86, 1, 18))
        d.add(g.ell(50, 102, 16, 4, g.BLUE, g.INK, 2.4))
        d.add(g.path('M 40 92 L 38 104 M 60 92 L 62 104', stroke=g.INK, sw=7))
        d.add(g.path('M 30 94 Q 28 70 50 66 Q 72 70 70 94 Z', g.ORANGE, g.INK))
        d.add(g.circ(50, 48, 20, g.SKIN, g.INK))
        d.add(g.path('M 30 44 Q 32 24 50 24 Q 70 24 70 44 Q 60 34 50 38 Q 40 32 30 44 Z', g.BROWN, g.INK, 2.4))
        d.add(_face(g, 50, 50, 'squeeze' if f == 0 else 'happy', 'wavy' if f == 0 else 'grin', 0.8))
        d.add(g.line([(32, 76), (40, 88)], g.INK, 6), g.line([(68, 76), (60, 88)], g.INK, 6))
        g.save('ground_creatures/kid_shit_%d.svg' % f, d, 'Kid squatting to leave a dropping', '%d/2' % (f + 1))
    d = g.Doc(40, 30)
    d.add(g.path(g.blob(20, 22, 15, 6, 10, 0.15, 3), g.POO, g.INK, 2.4), g.ell(20, 15, 10, 6, g.POO, g.INK, 2.4),
          g.ell(21, 8, 6, 4, g.POO, g.INK, 2.2), g.fly_bug(32, 6, 1))
    g.save('ground_creatures/dropping.svg', d, 'A kid\'s dropping on the ground (0.4 x 0.3, its base at the bottom)')


# --------------------------------------------------------------- monkey --
def _monkey_body(g, d, f, squat):
    y0 = 8 if squat else 0
    d.add(g.path('M 70 %d Q 92 %d 86 %d Q 80 %d 88 %d' % (88 + y0, 80 + y0, 60 + y0, 48 + y0, 40 + y0),
                 stroke=g.INK, sw=8), g.path('M 70 %d Q 92 %d 86 %d Q 80 %d 88 %d' % (
                     88 + y0, 80 + y0, 60 + y0, 48 + y0, 40 + y0), stroke=MONKEY, sw=4.5))
    step = 0 if squat else (5 if f else -5)
    d.add(g.path('M 42 %d L %d 105 M 58 %d L %d 105' % (88 + y0, 40 + step, 88 + y0, 60 - step), stroke=g.INK, sw=8),
          g.path('M 42 %d L %d 105 M 58 %d L %d 105' % (88 + y0, 40 + step, 88 + y0, 60 - step), stroke=MONKEY, sw=4.5))
    d.add(g.ell(50, 80 + y0, 20, 17, MONKEY, g.INK), g.ell(50, 84 + y0, 12, 10, MONKEY_FACE, None))
    d.add(g.circ(30, 40 + y0, 8, MONKEY, g.INK), g.circ(70, 40 + y0, 8, MONKEY, g.INK),
          g.circ(30, 40 + y0, 4, MONKEY_FACE, None), g.circ(70, 40 + y0, 4, MONKEY_FACE, None))
    d.add(g.circ(50, 44 + y0, 20, MONKEY, g.INK), g.ell(50, 50 + y0, 15, 12, MONKEY_FACE, None))
    d.add(g.eye('open', 43, 42 + y0, 0.8), g.eye('open', 57, 42 + y0, 0.8), g.mouth('grin', 50, 53 + y0, 0.8))


def monkey(g):
    for f in range(2):
        d = g.Doc(100, 130)
        _monkey_body(g, d, f, False)
        g.save('ground_creatures/monkey_walk_%d.svg' % f, d, 'Monkey walking (soles 0.4 below the pivot)', '%d/2' % (f + 1))
    for f in range(2):
        d = g.Doc(100, 130)
        _monkey_body(g, d, f, True)
        if f:
            d.add(_banana(g, 68, 100, 0.8))
        else:
            d.add(g.path('M 62 84 Q 76 70 80 60 Q 86 62 82 70 Q 76 82 64 90 Z', BANANA, g.INK, 2.4))
        g.save('ground_creatures/monkey_shit_%d.svg' % f, d, 'Monkey peeling and dropping a banana skin', '%d/2' % (f + 1))
    d = g.Doc(44, 24)
    d.add(_banana(g, 22, 16, 1.0))
    g.save('ground_creatures/banana_skin.svg', d, 'A banana skin on the ground (0.44 x 0.24)')


def _banana(g, x, y, s):
    out = []
    for dx, rot in ((-9, -35), (0, 0), (9, 35)):
        out.append(g.grp([g.path('M -4 0 Q -5 -10 0 -14 Q 5 -10 4 0 Z', BANANA, g.INK, 2)],
                         'translate(%s,%s) rotate(%s) scale(%s)' % (g.n(x + dx * s), g.n(y), rot, g.n(s))))
    out.append(g.ell(x, y + 2 * s, 10 * s, 4 * s, BANANA_DK, g.INK, 2))
    return out


# ---------------------------------------------------------------- girls --
def _girl(g, kiss, dress, dress_dk, hair, hat=None):
    d = g.Doc(100, 320)
    # Soles at y 160 (the pivot); figure 1.5 tall.
    d.add(g.path('M 44 140 L 42 158 M 56 140 L 58 158', stroke=g.INK, sw=6))
    d.add(g.ell(41, 158, 6, 3, g.RED, g.INK, 2), g.ell(59, 158, 6, 3, g.RED, g.INK, 2))
    d.add(g.path('M 30 142 L 38 80 Q 50 74 62 80 L 70 142 Z', dress, g.INK))
    d.add(g.path('M 30 142 Q 50 148 70 142', stroke=dress_dk, sw=4))
    d.add(g.path('M 26 58 Q 20 90 30 104 L 70 104 Q 80 90 74 58 Z', hair, g.INK, 2.4))
    d.add(g.circ(50, 56, 22, g.SKIN, g.INK))
    d.add(g.path('M 28 54 Q 30 30 50 30 Q 72 30 72 54 Q 62 40 50 42 Q 36 42 28 54 Z', hair, g.INK, 2.4))
    if hat:
        d.add(g.ell(50, 33, 26, 7, hat, g.INK, 2.4), g.ell(50, 28, 14, 9, hat, g.INK, 2.4))
    if kiss:
        d.add(g.path('M 34 54 q 5 -4 10 0', stroke=g.EYE, sw=2.4), g.path('M 56 54 q 5 -4 10 0', stroke=g.EYE, sw=2.4))
        d.add(g.circ(33, 67, 4.5, g.RED, g.INK, 2))
        d.add(g.line([(34, 86), (26, 72)], g.INK, 5))
        d.add(g.hearts([(20, 62, 6, -15)]))
    else:
        d.add(g.eye('open', 43, 54, 0.9, lashes=True), g.eye('open', 57, 54, 0.9, lashes=True))
        d.add(g.mouth('smile', 50, 66, 0.9))
        d.add(g.line([(36, 86), (30, 110)], g.INK, 5))
    d.add(g.ell(37, 62, 4, 2.5, g.BLUSH, None, op=0.8), g.ell(63, 62, 4, 2.5, g.BLUSH, None, op=0.8))
    d.add(g.line([(64, 86), (70, 110)], g.INK, 5))
    return d


def girls(g):
    for f in range(2):
        g.save('ground_creatures/girl_%d.svg' % f, _girl(g, f == 1, g.PINK, '#e0669a', g.GIRL_HAIR),
               'Kissing girl (soles on the pivot): smiling, then blowing a kiss', '%d/2' % (f + 1))
        g.save('ground_creatures/forest_girl_%d.svg' % f,
               _girl(g, f == 1, LEAF, LEAF_DK, '#3e2418', hat=FOREST_RUST),
               'Forest girl in autumn colours (soles on the pivot): smiling, then blowing four kisses', '%d/2' % (f + 1))
    d = g.Doc(44, 44)
    d.add(g.hearts([(22, 23, 13, 0)]))
    g.save('ground_creatures/heart.svg', d, 'A kiss heart (0.44 x 0.44)')


# ----------------------------------------------------------- forest dog --
class _Items:
    """Collects what _dog draws, so that it can be scaled as one group."""

    def __init__(self):
        self.items = []

    def add(self, *items):
        self.items.extend(items)


def _dog(g, d, pose):
    # Paws at y 65 before the scale, facing right.
    if pose == 'creep':
        body = (60, 46, 36, 13)
        head = (96, 44)
        legs = [(36, 56, 30, 65), (46, 56, 48, 65), (76, 56, 74, 65), (84, 56, 90, 65)]
        tail = 'M 26 42 Q 14 40 10 50'
    elif pose == 'leap0':
        body = (60, 34, 38, 12)
        head = (100, 26)
        legs = [(36, 40, 18, 50), (46, 40, 30, 52), (76, 40, 96, 46), (84, 40, 104, 40)]
        tail = 'M 24 32 Q 10 22 8 28'
    else:
        body = (60, 30, 38, 12)
        head = (100, 22)
        legs = [(36, 36, 24, 44), (46, 36, 38, 48), (76, 36, 88, 46), (84, 36, 98, 44)]
        tail = 'M 24 28 Q 10 16 6 20'
    for (x0, y0, x1, y1) in legs:
        d.add(g.path('M %s %s L %s %s' % (x0, y0, x1, y1), stroke=g.INK, sw=8),
              g.path('M %s %s L %s %s' % (x0, y0, x1, y1), stroke=FOREST_RUST, sw=4.5))
    d.add(g.path(tail, stroke=g.INK, sw=8), g.path(tail, stroke=FOREST_RUST, sw=4.5))
    d.add(g.ell(body[0], body[1], body[2], body[3], FOREST_RUST, g.INK))
    d.add(g.ell(body[0] + 4, body[1] + 5, body[2] * 0.6, body[3] * 0.45, '#e7b58c', None))
    hx, hy = head
    d.add(g.poly([(hx - 12, hy - 8), (hx - 6, hy - 24), (hx, hy - 10)], FOREST_BROWN, g.INK, 2.4))
    d.add(g.circ(hx, hy, 13, FOREST_RUST, g.INK))
    d.add(g.ell(hx + 12, hy + 4, 10, 7, '#e7b58c', g.INK, 2.4), g.circ(hx + 21, hy + 1, 3.5, g.EYE, None))
    d.add(g.eye('angry', hx + 2, hy - 3, 0.8))
    d.add(g.path('M %s %s l 4 5 l 4 -5' % (hx + 10, hy + 10), g.WHITE, g.INK, 1.6))
    # A few autumn leaves stuck in its coat.
    for (x, y, c) in ((50, body[1] - 10, LEAF), (70, body[1] - 9, LEAF_DK)):
        d.add(g.ell(x, y, 5, 3, c, g.INK, 1.4))


DOG_SCALE = 1.3  # paws at 65 x 1.3, the middle of the 170 px canvas


def _dog_doc(g, pose):
    d = g.Doc(170, 170)
    items = _Items()
    _dog(g, items, pose)
    d.add(g.grp(items.items, 'scale(%s)' % g.n(DOG_SCALE)))
    return d


def forest_dog(g):
    d = _dog_doc(g, 'creep')
    g.save('ground_creatures/forest_dog_creep_0.svg', d, 'Forest dog creeping low, paws on the pivot, facing right')
    for f, pose in enumerate(('leap0', 'leap1')):
        d = _dog_doc(g, pose)
        g.save('ground_creatures/forest_dog_leap_%d.svg' % f, d, 'Forest dog leaping, facing right', '%d/2' % (f + 1))


# ---------------------------------------------------------------- giant --
def giant(g):
    for side, jeans, dk in (('left', JEANS, JEANS_DK), ('right', JEANS_DK, '#2f4470')):
        d = g.Doc(140, 900)
        d.add(g.rect(30, -10, 80, 820, 0, jeans, g.INK, 4))
        d.add(g.path('M 70 0 L 70 800', stroke=dk, sw=3))
        d.add(g.rect(40, 420, 40, 46, 6, '#d88a3c', g.INK, 3))   # a patch
        d.add(g.path('M 44 428 l 32 0 M 44 446 l 32 0', stroke=g.INK, sw=1.6, op=0.6))
        d.add(g.rect(26, 790, 88, 24, 6, dk, g.INK, 3))          # turn-up
        # The boot, toe to the left (the giant walks left).
        d.add(g.path('M 34 812 L 106 812 L 112 878 Q 112 896 96 896 L 12 896 Q -2 896 4 876 Q 10 852 34 846 Z',
                     BOOT, g.INK, 4))
        d.add(g.path('M 6 884 L 110 884', stroke='#3a2416', sw=6))
        d.add(g.path('M 40 826 l 50 0 M 40 840 l 50 0', stroke='#c9a27a', sw=2.4))
        g.save('ground_creatures/giant_leg_%s.svg' % side, d,
               'Giant\'s %s leg reaching above the view, boot sole at the bottom edge (1.4 x 9)' % side)
    d = g.Doc(180, 70)
    for i, (x, y, r) in enumerate(((30, 46, 16), (60, 38, 20), (92, 34, 24), (124, 38, 20), (152, 46, 16))):
        d.add(g.path(g.blob(x, y, r, r * 0.7, 9, 0.2, i), '#d9c7a8', g.INK, 2.4, op=0.9))
    for x in (20, 60, 120, 160):
        d.add(g.line([(x, 20), (x + (x - 90) * 0.15, 4)], g.INK, 3))
    g.save('ground_creatures/giant_shock.svg', d, 'Dust of a giant\'s stamp, at the foot (1.8 x 0.7)')


# ------------------------------------------------------- sun and lights --
def sun_and_lights(g):
    d = g.Doc(200, 200)
    for i in range(12):
        a = i * 30
        d.add(g.grp([g.poly([(-9, -62), (9, -62), (0, -94)], g.GOLD, g.GOLD_DK, 2.4)], 'translate(100,100) rotate(%d)' % a))
    d.add(g.circ(100, 100, 58, d.rad([(0, '#fff3a0'), (1, g.YELLOW)]), g.GOLD_DK, 4))
    # Sunglasses pushed up: it means to dazzle.
    d.add(g.rect(62, 76, 30, 16, 6, '#3b2620', g.INK, 2), g.rect(108, 76, 30, 16, 6, '#3b2620', g.INK, 2),
          g.line([(92, 82), (108, 82)], g.INK, 3))
    d.add(g.eye('happy', 82, 104, 1.2), g.eye('happy', 118, 104, 1.2), g.mouth('grin', 100, 124, 1.4))
    g.save('ground_creatures/sun.svg', d, 'The dazzling sun whose light spots blind (2 x 2)')
    for f in range(2):
        d = g.Doc(120, 600)
        beam = d.lin([(0, '#fff7b0', 0), (0.7, '#fff2a0', 0.45 + 0.2 * f), (1, '#fff59a', 0.8)])
        d.add(g.path('M 40 0 L 80 0 L 112 300 L 8 300 Z', beam, None))
        d.add(g.ell(60, 300, 56, 16, d.rad([(0, '#ffffff', 1), (0.6, '#fff176', 0.9), (1, g.YELLOW, 0.2)]), None))
        for (x, y, r) in ((30, 250, 9), (90, 220, 7), (60, 170, 6)):
            d.add(g.path(g.sparkle_d(x, y - 20 * f, r + 3 * f), g.WHITE, g.GOLD_DK, 1.4))
        g.save('ground_creatures/light_%d.svg' % f, d, 'A sun spot on the ground: its spot on the pivot, its beam rising 3 units',
               '%d/2' % (f + 1))
    # The glare stands on the view's centre, which is 3.5 ahead of a standing
    # character and 2.4 above it: the brightest spot is on the character.
    # It covers the whole view and is soft: made at half its drawn size and
    # scaled up smoothed it looks the same and holds a quarter of the pixels
    # (at a quarter, the rim of the white core blurs visibly).
    d = g.Doc(2100, 1100, raster_scale=0.5)
    d.add(g.rect(0, 0, 2100, 1100, 0, '#fffbe6', None, op=0.93))
    d.add(g.ell(700, 790, 900, 620, d.rad([(0, '#ffffff', 1), (0.5, '#ffffff', 0.8), (1, '#ffffff', 0)]), None))
    for i in range(16):
        d.add(g.grp([g.poly([(-26, 0), (26, 0), (0, -900)], '#fff176', None, op=0.45)],
                    'translate(700,790) rotate(%d)' % (i * 22.5)))
    d.add(g.circ(700, 790, 120, '#ffffff', None))
    g.save('ground_creatures/blinder.svg', d, 'The glare over the view of a blinded character (21 x 11; the character at 3.5 left of and 2.4 below its centre)')
