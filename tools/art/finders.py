"""The achievement finders' art, drawn with gen.py's kit: finders/*.svg.

gen.py hands its kit over through register() and runs gen_finders with its
other generators. The pickups float (centred on themselves); the yellow-hat
boy stands with his soles on the bottom edge of his canvas' middle line, as
the level's characters do.
"""
DIR = 'finders/'

CAP_YELLOW = '#ffd23f'
CAP_BRIM = '#ffb627'
SHIRT = '#6fc2ff'
TROUSERS = '#4a6fa5'


def register(kit):
    """Takes gen.py's drawing kit (shapes, palette, Doc, save) and returns the generator."""
    g = globals()
    for k, v in vars(kit).items():
        if not k.startswith('_') and k not in g:
            g[k] = v
    return gen_finders


def glow(d, cx, cy, r, colour):
    d.add(circ(cx, cy, r, d.rad([(0, colour, 0.55), (0.6, colour, 0.2), (1, colour, 0)]), None))


def gen_finders():
    # The colored egg: a striped egg in a soft glow, floating above the path.
    d = Doc(80, 96)
    glow(d, 40, 50, 40, '#fff3a0')
    egg = 'M 40 14 Q 62 16 64 52 Q 64 80 40 82 Q 16 80 16 52 Q 18 16 40 14 Z'
    d.add(path(egg, WHITE, INK, 3))
    for y, col in ((34, RED), (46, ORANGE), (58, GREEN), (70, BLUE)):
        d.add(path('M 18 %d Q 29 %d 40 %d Q 51 %d 62 %d' % (y, y - 5, y, y + 5, y), 'none', col, 5))
    d.add(path(egg, 'none', INK, 3))
    d.add(ell(31, 28, 5, 8, WHITE, None, op=0.8))
    d.add(path(sparkle_d(66, 18, 6), GOLD, None))
    save(DIR + 'colored_egg.svg', d, 'The colored egg floating in a level (a finder); centred on itself')

    # The daily gem card: a small card with a gem, turning gently in the air.
    d = Doc(80, 100)
    glow(d, 40, 50, 40, '#bff0ff')
    d.add(rect(16, 12, 48, 70, 8, d.lin([(0, '#c9f1ff'), (1, '#7fc8f0')]), INK, 3))
    d.add(rect(21, 17, 38, 60, 5, 'none', WHITE, 2, op=0.7))
    d.add(poly([(40, 66), (26, 46), (32, 38), (48, 38), (54, 46)], '#6fd6ff', INK, 2.5))
    d.add(poly([(32, 38), (36, 46), (44, 46), (48, 38)], '#b5ecff', None))
    d.add(poly([(26, 46), (54, 46), (40, 66)], '#39b5ea', None, op=0.6))
    d.add(path(sparkle_d(62, 16, 6), WHITE, None))
    d.add(path(sparkle_d(18, 84, 4), GOLD, None))
    save(DIR + 'gem_card.svg', d, 'The daily gem card floating in a level (a finder); centred on itself')

    # The yellow-hat boy, standing behind the start, waving to the character.
    d = Doc(100, 160)
    d.add(ell(50, 156, 26, 5, '#000000', None, op=0.16))
    d.add(rect(38, 118, 10, 36, 4, TROUSERS, INK, 2.5))
    d.add(rect(52, 118, 10, 36, 4, TROUSERS, INK, 2.5))
    d.add(path('M 30 122 Q 30 86 50 86 Q 70 86 70 122 Z', SHIRT, INK, 3))
    d.add(path('M 66 94 Q 80 84 84 66', 'none', INK, 9))
    d.add(path('M 66 94 Q 80 84 84 66', 'none', SHIRT, 5))
    d.add(circ(84, 63, 6, SKIN, INK, 2.5))
    d.add(path('M 34 96 Q 26 108 30 118', 'none', INK, 9))
    d.add(path('M 34 96 Q 26 108 30 118', 'none', SHIRT, 5))
    d.add(circ(50, 64, 24, SKIN, INK, 3))
    d.add(path('M 24 54 Q 28 28 50 28 Q 72 28 76 54 Z', CAP_YELLOW, INK, 3))
    d.add(path('M 48 54 L 84 54', 'none', INK, 6))
    d.add(path('M 48 54 L 84 54', 'none', CAP_BRIM, 3))
    d.add(circ(56, 66, 3.2, EYE, None))
    d.add(circ(68, 66, 3.2, EYE, None))
    d.add(circ(72, 74, 4, BLUSH, None, op=0.6))
    d.add(path('M 56 77 Q 62 82 68 77', 'none', MOUTH, 2.5))
    save(DIR + 'yellowhatboy.svg', d, 'The yellow-hat boy met behind the start of a level (a finder); soles on the bottom edge')

    # The nurse button in the HUD and the bubble of its click counter.
    d = Doc(110, 110)
    d.add(circ(57, 59, 46, '#000000', None, op=0.15))
    d.add(circ(55, 55, 46, d.lin([(0, WHITE), (1, '#ffd3e2')]), INK, 4))
    d.add(rect(47, 30, 16, 50, 3, RED, None))
    d.add(rect(30, 47, 50, 16, 3, RED, None))
    d.add(path(heart_d(82, 82, 8), PINK, INK, 2))
    save(DIR + 'nurse_button.svg', d, 'The nurse button in the level HUD (a finder)', unit='ui')
    d = Doc(80, 56)
    d.add(path('M 10 6 L 70 6 Q 76 6 76 12 L 76 38 Q 76 44 70 44 L 30 44 L 18 54 L 20 44 L 10 44 Q 4 44 4 38 '
               'L 4 12 Q 4 6 10 6 Z', WHITE, INK, 3))
    save(DIR + 'click_bubble.svg', d, 'The nurse button\'s click counter bubble (UI)', unit='ui')
