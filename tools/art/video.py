"""The desktop rewarded video's film, drawn with gen.py's kit: video/*.svg, and
the film that moves them, assets/ui/video_film.json.

A short loop in the levels' look: a sunny meadow scrolling under drifting
clouds, the green-hat boy running with the paper plane gliding over him, gems
popping up and twinkling, the sun climbing as the film runs. The engine only
reads the film file (its format is in src/engine/channel/Film.h), so the art
and its moves are tuned here and nowhere else.

gen.py hands its kit over through register() and runs gen_video with its other
generators. Film positions are pixels of the 1280x720 reference view, y down.
"""
import json
import os

DIR = 'video/'
W, H = 1280, 720
HORIZON = 470          # where the far hills meet the meadow
MEADOW_TOP = 560       # the meadow's grass line, the boy's feet
B = 16                 # how far tiled art runs past its side edges
FILM = os.path.join('assets', 'ui', 'video_film.json')


def register(kit):
    """Takes gen.py's drawing kit (shapes, palette, Doc, save) and returns the generator."""
    g = globals()
    for k, v in vars(kit).items():
        if not k.startswith('_') and k not in g:
            g[k] = v
    return gen_video


def gen_sky():
    d = Doc(W, H)
    d.add(rect(-4, -4, W + 8, H + 8, 0, d.lin([(0, '#63bdf0'), (0.6, '#b5e2f8'), (1, '#fff1d2')]), None))
    save(DIR + 'sky.svg', d, 'Video film: the sky, stretched over the whole view', unit='ui')

    # The sun with soft rays; the film turns it slowly as it climbs.
    d = Doc(220, 220)
    rays = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        b = a + math.pi / 24
        c = a - math.pi / 24
        rays.append(poly([(110 + 56 * math.cos(c), 110 + 56 * math.sin(c)),
                          (110 + 104 * math.cos(a), 110 + 104 * math.sin(a)),
                          (110 + 56 * math.cos(b), 110 + 56 * math.sin(b))], '#ffe27a', None, op=0.75))
    d.add(circ(110, 110, 96, d.rad([(0, '#fff3c2', 0.8), (1, '#fff3c2', 0)]), None))
    d.add(rays)
    d.add(circ(110, 110, 54, d.lin([(0, '#ffe98a'), (1, '#ffc83d')]), INK, 3.5))
    d.add(ell(94, 92, 14, 8, WHITE, None, op=0.55))
    d.add(circ(92, 112, 4, EYE, None), circ(128, 112, 4, EYE, None))
    d.add(path('M 98 126 Q 110 136 122 126', 'none', INK, 3))
    d.add(ell(84, 124, 7, 4, BLUSH, None, op=0.6), ell(136, 124, 7, 4, BLUSH, None, op=0.6))
    save(DIR + 'sun.svg', d, 'Video film: the smiling sun with rays', unit='ui')


def wave_band(x0, x1, base, amp, period, phase=0.0, step=16):
    """Points of a rolling top edge from x0 to x1 that repeats every `period` px."""
    out = []
    x = x0
    while x <= x1 + 0.01:
        out.append((x, base - amp * (0.5 + 0.5 * math.sin(2 * math.pi * x / period + phase))))
        x += step
    return out


def gen_land():
    # Far hills: two rolling bands that tile side by side (W is a whole number of their periods).
    # Everything that meets a side edge runs a little past it (B), so a copy drawn at a
    # size between whole pixels leaves no soft seam where it meets the next.
    d = Doc(W, 260)
    back = wave_band(-B, W + B, 150, 90, 640, 0.6)
    front = wave_band(-B, W + B, 200, 60, 426.67, 2.2)
    d.add(poly(back + [(W + B, 264), (-B, 264)], '#a6dc8c', None))
    d.add(line(back, shade('#a6dc8c', 0.75), SW))
    d.add(periodic(lambda px: round_tree(px + 120, 150 - 30, 90, '#8fd07a', '#9b6b43'), 640, 0, W - 1))
    d.add(poly(front + [(W + B, 264), (-B, 264)], '#84cc6e', None))
    d.add(line(front, shade('#84cc6e', 0.75), SW))
    save(DIR + 'hills.svg', d, 'Video film: far hills, tileable, scrolled slowly', unit='ui')

    # The meadow the boy runs on: a tufted grass edge over warm soil, with flowers.
    d = Doc(W, 200)
    top = []
    x = -B
    while x <= W + B + 0.01:
        ph = (x % 32) / 32
        top.append((x, 26 - 9 * abs(math.sin(math.pi * ph)) ** 0.6))
        x += 3.2
    d.add(rect(-B, 40, W + 2 * B, 164, 0, d.lin([(0, '#d9975c'), (1, '#a9683e')]), None))
    d.add(poly(top + [(W + B, 60), (-B, 60)], d.lin([(0, '#8fe06a'), (1, '#5cc060')]), None))
    d.add(line(top, INK, SW))
    d.add(line([(-B, 60), (W + B, 60)], INK, 2.4))
    for i, x in enumerate(range(40, W, 160)):
        col = [PINK, YELLOW, WHITE, ORANGE][i % 4]
        y = 30 + (i % 3) * 6
        d.add(line([(x, y + 14), (x, y + 2)], '#3fa34d', 2.5))
        for k in range(5):
            a = 2 * math.pi * k / 5
            d.add(circ(x + 5 * math.cos(a), y + 5 * math.sin(a), 4, col, INK, 1.4))
        d.add(circ(x, y, 3, GOLD, None))
    for (x, y, rx, ry, c) in [(70, 110, 9, 5, '#b9774a'), (300, 150, 12, 6, '#c48352'), (520, 95, 6, 4, '#eab27a'),
                              (760, 165, 14, 7, '#b9774a'), (980, 120, 8, 5, '#eab27a'), (1180, 175, 7, 4, '#eab27a')]:
        d.add(ell(x, y, rx, ry, c, None))
    save(DIR + 'meadow.svg', d, 'Video film: the meadow, tileable, scrolled under the running boy', unit='ui')


def gen_bits():
    # Clouds spread unevenly over a strip as wide as the view, so the row they
    # make when it tiles does not read as one cloud stamped over and over.
    d = Doc(W, 320)
    for j, (cx, cy, sc) in enumerate([(150, 90, 1.1), (520, 230, 0.7), (820, 120, 0.9), (1130, 250, 0.6)]):
        d.add(cloud(cx, cy, sc, WHITE, '#dcefff', '#a9cde6', j))
    save(DIR + 'clouds.svg', d, 'Video film: drifting clouds, tileable', unit='ui')

    d = Doc(40, 40)
    d.add(path(sparkle_d(20, 20, 18), WHITE, None))
    d.add(path(sparkle_d(20, 20, 9), '#fff3a0', None))
    save(DIR + 'sparkle.svg', d, 'Video film: a twinkle', unit='ui')

    # The progress bar: a soft ink pill with a golden fill drawn from the left.
    d = Doc(1120, 28)
    d.add(rect(2, 2, 1116, 24, 12, INK, '#fff6e5', 3, op=0.55))
    save(DIR + 'progress_track.svg', d, 'Video film: the progress bar\'s track', unit='ui')
    d = Doc(1120, 28)
    d.add(rect(2, 2, 1116, 24, 12, d.lin([(0, '#ffe98a'), (1, GOLD_DK)]), INK, 3))
    d.add(rect(14, 6, 1092, 6, 3, WHITE, None, op=0.45))
    save(DIR + 'progress_fill.svg', d, 'Video film: the progress bar\'s golden fill (drawn from the left)', unit='ui')


def layer(images, size, keys, **more):
    out = {'images': images if isinstance(images, list) else [images], 'size': list(size)}
    out.update(more)
    out['keys'] = [dict(k) for k in keys]
    return out


def key(t, x, y, rotation=None, alpha=None):
    k = {'t': round(t, 3), 'at': [round(x, 1), round(y, 1)]}
    if rotation is not None:
        k['rotation'] = rotation
    if alpha is not None:
        k['alpha'] = alpha
    return k


def film():
    boy = ['player/greenhatboy/move_%d.svg' % i for i in range(4)]
    bx, feet = 430, MEADOW_TOP + 4
    by = feet - 140        # the boy's art is 140 px with his feet 65 px below its middle, drawn twice as large
    layers = [
        layer(DIR + 'sky.svg', (W, H), [key(0, W / 2, H / 2)]),
        # The sun climbs over the whole film, whatever its length, turning slowly.
        layer(DIR + 'sun.svg', (220, 220), [key(0, 1010, 330, 0), key(1, 1010, 170, -40)], clock='film', ease=True),
        layer(DIR + 'clouds.svg', (W, 320), [key(0, W / 2, 190)], tileX=True, scrollX=-30),
        layer(DIR + 'hills.svg', (W, 260), [key(0, W / 2, HORIZON - 130 + 90)], tileX=True, scrollX=-50),
        layer(DIR + 'meadow.svg', (W, 200), [key(0, W / 2, MEADOW_TOP - 26 + 100)], tileX=True, scrollX=-260),
        # The boy runs on the spot while the meadow goes by under him, a little bounce to each step.
        layer(boy, (280, 280), [key(0, bx, by), key(0.2, bx, by - 10), key(0.4, bx, by)], fps=10, period=0.4,
              ease=True),
        # The plane glides over him, rising and dipping with its nose along its path.
        layer('plane/plane.svg', (240, 120), [key(0, 700, 250, 6), key(1.2, 760, 200, -4), key(2.4, 700, 250, 6)],
              period=2.4, ease=True),
    ]
    # Gems pop up from the meadow ahead of him one after another, rise and fade.
    for i, x in enumerate((640, 840, 1040)):
        t0 = 0.5 * i
        keys = [key(0, x, 600, 0, 0)]
        if t0 > 0:
            keys.append(key(t0, x, 600, 0, 0))
        keys += [key(t0 + 0.15, x, 560, 0, 1), key(t0 + 0.9, x - 30, 400, 20, 1), key(t0 + 1.3, x - 40, 360, 30, 0)]
        layers.append(layer('ui/gem.svg', (84, 84), keys, period=2.4))
    for i, (x, y) in enumerate(((560, 330), (960, 300), (1160, 420), (300, 260))):
        t0 = 0.3 * i
        keys = [key(0, x, y, 0, 0), key(t0 + 0.01, x, y, 0, 0), key(t0 + 0.3, x, y, 45, 1), key(t0 + 0.6, x, y, 90, 0)]
        layers.append(layer(DIR + 'sparkle.svg', (44, 44), keys, period=1.6))
    # Backings for what the engine writes over the film: the caption's ribbon and the seconds' pill.
    layers.append(layer('ui/title_ribbon.svg', (500, 117), [key(0, W / 2, 98)]))
    layers.append(layer('ui/key_pill.svg', (124, 50), [key(0, 92, 54)]))
    return {
        'comment': 'Generated by tools/art/video.py; edit the script, not this file.',
        'background': [0.39, 0.74, 0.94],
        'layers': layers,
        'progressTrack': DIR + 'progress_track.svg',
        'progressFill': DIR + 'progress_fill.svg',
        'closeButton': 'ui/btn_close.svg',
    }


def gen_video():
    gen_sky()
    gen_land()
    gen_bits()
    full = os.path.join(ROOT, FILM)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(json.dumps(film(), ensure_ascii=False, separators=(',', ':')) + '\n')
