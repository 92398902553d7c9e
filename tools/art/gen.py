#!/usr/bin/env python3
"""Draws all of windloft's art as SVG files under assets/art/.

Run from anywhere: python3 tools/art/gen.py
It rewrites assets/art/ completely (stale .svg files are removed) and writes
assets/art/INDEX.md from the same table, so the index never drifts from the
files.

House rules, because the game rasterises these with nanosvg (SDL2_image):
- only path/circle/ellipse/rect/polygon/polyline/line, groups with
  transforms, and linear/radial gradients in objectBoundingBox units, with
  the box fractions written as percentages (nanosvg takes bare numbers as px);
- presentation attributes only (no <style>, no classes, no <use>, no text,
  no filters, masks or clip paths);
- 100 px = 1 world unit, pivot = canvas centre.
"""
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
OUT = os.path.join(ROOT, 'assets', 'art')

# ---------------------------------------------------------------- palette --
INK = '#5a3d31'        # the one soft outline colour everything shares
SW = 3.0               # outline width at 100 px per unit
SKIN = '#ffd9b3'
SKIN_SH = '#f4b98c'
BLUSH = '#ff8f8f'
EYE = '#3b2620'
MOUTH = '#b8473f'
TONGUE = '#ff8a80'
WHITE = '#ffffff'
RED = '#e75952'
ORANGE = '#ff9f43'
YELLOW = '#ffd23f'
GREEN = '#5cc060'
BLUE = '#4aa3df'
PINK = '#ff8fb8'
BROWN = '#8a5a3b'
POO = '#8b5a2b'
POO_DK = '#6a4220'
STINK = '#9ccc65'
GOLD = '#ffc83d'
GOLD_DK = '#e59a1f'

# Silhouette mode: when set, every fill and stroke becomes this colour.
_SIL = [None]


def n(v):
    """Short number text for attributes."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ('%.2f' % r).rstrip('0').rstrip('.')


def _paint(c):
    if c is None or c == 'none':
        return 'none'
    if _SIL[0] is not None:
        return _SIL[0]
    return c


def _attrs(fill='none', stroke=INK, sw=SW, op=None, fop=None, extra=None):
    a = ' fill="%s"' % _paint(fill)
    if stroke and stroke != 'none':
        a += (' stroke="%s" stroke-width="%s" stroke-linejoin="round"'
              ' stroke-linecap="round"' % (_paint(stroke), n(sw)))
    if op is not None:
        a += ' opacity="%s"' % n(op)
    if fop is not None:
        a += ' fill-opacity="%s"' % n(fop)
    if extra:
        for k, v in extra.items():
            a += ' %s="%s"' % (k, v)
    return a


def path(d, fill='none', stroke=INK, sw=SW, **kw):
    return '<path d="%s"%s/>' % (d, _attrs(fill, stroke, sw, **kw))


def circ(cx, cy, r, fill='none', stroke=INK, sw=SW, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (
        n(cx), n(cy), n(r), _attrs(fill, stroke, sw, **kw))


def ell(cx, cy, rx, ry, fill='none', stroke=INK, sw=SW, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        n(cx), n(cy), n(rx), n(ry), _attrs(fill, stroke, sw, **kw))


def rect(x, y, w, h, rx=0, fill='none', stroke=INK, sw=SW, **kw):
    r = ' rx="%s" ry="%s"' % (n(rx), n(rx)) if rx else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        n(x), n(y), n(w), n(h), r, _attrs(fill, stroke, sw, **kw))


def pts(points):
    return ' '.join('%s,%s' % (n(x), n(y)) for x, y in points)


def poly(points, fill='none', stroke=INK, sw=SW, **kw):
    return '<polygon points="%s"%s/>' % (pts(points), _attrs(fill, stroke, sw, **kw))


def line(points, stroke=INK, sw=SW, **kw):
    return '<polyline points="%s"%s/>' % (pts(points), _attrs('none', stroke, sw, **kw))


def pathpts(points, close=True):
    d = 'M ' + ' L '.join('%s %s' % (n(x), n(y)) for x, y in points)
    return d + (' Z' if close else '')


def grp(children, transform=None, op=None):
    if isinstance(children, str):
        children = [children]
    children = [c for c in flatten(children) if c]
    if not children:
        return ''
    a = ''
    if transform:
        a += ' transform="%s"' % transform
    if op is not None:
        a += ' opacity="%s"' % n(op)
    return '<g%s>%s</g>' % (a, ''.join(children))


def flatten(items):
    for it in items:
        if isinstance(it, (list, tuple)):
            yield from flatten(it)
        elif it:
            yield it


def smooth(points, close=True):
    """Catmull-Rom through points, as cubic Beziers: soft blobby outlines."""
    m = len(points)
    if m < 3:
        return pathpts(points, close)
    d = 'M %s %s' % (n(points[0][0]), n(points[0][1]))
    rng = range(m) if close else range(m - 1)
    for i in rng:
        p0 = points[(i - 1) % m] if (close or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % m]
        p3 = points[(i + 2) % m] if (close or i + 2 < m) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d += ' C %s %s %s %s %s %s' % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]),
                                       n(p2[0]), n(p2[1]))
    return d + (' Z' if close else '')


def blob(cx, cy, rx, ry, k=10, wob=0.12, seed=0, rot=0.0):
    """A soft irregular round shape (bushes, clouds, splats)."""
    out = []
    for i in range(k):
        a = 2 * math.pi * i / k + rot
        w = 1.0 + wob * math.sin(seed * 1.7 + i * 2.3) * math.cos(seed * 0.9 + i * 1.1)
        out.append((cx + math.cos(a) * rx * w, cy + math.sin(a) * ry * w))
    return smooth(out)


def heart_d(cx, cy, s):
    """Heart of width about 2*s, its dip at (cx, cy - 0.35 s)."""
    return ('M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z' % (
        n(cx), n(cy + s * 0.9),
        n(cx - s * 1.5), n(cy + s * 0.1), n(cx - s * 0.9), n(cy - s * 1.2), n(cx), n(cy - s * 0.35),
        n(cx + s * 0.9), n(cy - s * 1.2), n(cx + s * 1.5), n(cy + s * 0.1), n(cx), n(cy + s * 0.9)))


def star_pts(cx, cy, r1, r2, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180.0 * i / k)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def sparkle_d(cx, cy, r):
    """Four-pointed twinkle."""
    q = r * 0.22
    return ('M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        n(cx), n(cy - r),
        n(cx + q), n(cy - q), n(cx + r), n(cy),
        n(cx + q), n(cy + q), n(cx), n(cy + r),
        n(cx - q), n(cy + q), n(cx - r), n(cy),
        n(cx - q), n(cy - q), n(cx), n(cy - r)))


def spiral(cx, cy, r0, r1, turns, a0=0.0, steps=40, squash=1.0):
    out = []
    for i in range(steps + 1):
        t = i / float(steps)
        a = a0 + t * turns * 2 * math.pi
        r = r0 + (r1 - r0) * t
        out.append((cx + r * math.cos(a), cy + r * math.sin(a) * squash))
    return out


def shade(hex_colour, f):
    """Darken (f < 1) or lighten (f > 1) a #rrggbb colour."""
    h = hex_colour.lstrip('#')
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if f < 1:
        rgb = [int(c * f) for c in rgb]
    else:
        rgb = [int(c + (255 - c) * (f - 1)) for c in rgb]
    return '#%02x%02x%02x' % tuple(max(0, min(255, c)) for c in rgb)


def pc(v):
    return n(v * 100.0) + '%'


# ------------------------------------------------------------ documents --
class Doc:
    """One SVG file: a canvas, its gradients and its body.

    raster_scale (0.0625 to 1): soft art with no edge that must stay crisp
    (a glare over the whole view) asks the game to rasterise it at that
    fraction of the size it is drawn at and draw it scaled up, smoothed, so
    that it holds a fraction of the memory.
    """

    def __init__(self, w, h, raster_scale=None):
        self.w, self.h = w, h
        self.raster_scale = raster_scale
        self.defs = []
        self.body = []

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = 'g%d' % len(self.defs)
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o), c, (' stop-opacity="%s"' % n(a)) if a is not None else '')
            for o, c, a in [(t + (None,))[:3] for t in stops])
        # nanosvg reads bare numbers as pixels even in objectBoundingBox
        # units, so the box fractions are written as percentages.
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, pc(x1), pc(y1), pc(x2), pc(y2), s))
        return 'url(#%s)' % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = 'g%d' % len(self.defs)
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o), c, (' stop-opacity="%s"' % n(a)) if a is not None else '')
            for o, c, a in [(t + (None,))[:3] for t in stops])
        f = ''
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (pc(fx), pc(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, pc(cx), pc(cy), pc(r), f, s))
        return 'url(#%s)' % gid

    def add(self, *items):
        self.body.extend(flatten(items))
        return self

    def text(self):
        scale = ''
        if self.raster_scale is not None:
            if not 0.0625 <= self.raster_scale <= 1:
                raise ValueError('raster_scale %r is not from 0.0625 to 1' % self.raster_scale)
            scale = ' data-raster-scale="%g"' % self.raster_scale
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
               'viewBox="0 0 %s %s"%s>' % (n(self.w), n(self.h), n(self.w), n(self.h), scale)]
        if self.defs:
            out.append('<defs>' + ''.join(self.defs) + '</defs>')
        out.extend(self.body)
        out.append('</svg>')
        return '\n'.join(out) + '\n'


WRITTEN = []   # (relpath, description, world size text, frames text)


def save(rel, doc, what, frames='', unit='world'):
    full = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(doc.text())
    if unit == 'world':
        size = '%s x %s' % (n(doc.w / 100.0), n(doc.h / 100.0))
    else:
        size = '%s x %s px (UI)' % (n(doc.w), n(doc.h))
    if doc.raster_scale is not None:
        size += ', rasterised at %g of its drawn size' % doc.raster_scale
    WRITTEN.append((rel, what, size, frames))


# -------------------------------------------------------------- faces --
def eye(kind, x, y, s=1.0, back=False, lashes=False):
    if kind == 'open':
        out = [ell(x, y, 3.5 * s, 5 * s, EYE, None),
               circ(x + 1.1 * s, y - 1.9 * s, 1.4 * s, WHITE, None)]
        if lashes:
            out.append(line([(x + 1 * s, y - 5 * s), (x + 3.5 * s, y - 8 * s)], EYE, 1.8))
            out.append(line([(x + 3 * s, y - 4 * s), (x + 6 * s, y - 6 * s)], EYE, 1.8))
        return out
    if kind == 'wide':
        return [circ(x, y, 5.5 * s, WHITE, INK, 2),
                circ(x + 1.3 * s, y, 3 * s, EYE, None),
                circ(x + 2.2 * s, y - 1.2 * s, 1.1 * s, WHITE, None)]
    if kind == 'happy':
        return path('M %s %s Q %s %s %s %s' % (n(x - 4 * s), n(y + 1.5 * s), n(x), n(y - 4.5 * s),
                                               n(x + 4 * s), n(y + 1.5 * s)), stroke=EYE, sw=2.8)
    if kind == 'closed':
        return path('M %s %s Q %s %s %s %s' % (n(x - 4 * s), n(y), n(x), n(y + 3.5 * s),
                                               n(x + 4 * s), n(y)), stroke=EYE, sw=2.8)
    if kind == 'squeeze':
        d = -1 if back else 1
        return line([(x - 4 * s * d, y - 3.6 * s), (x + 3 * s * d, y), (x - 4 * s * d, y + 3.6 * s)],
                    EYE, 2.8)
    if kind == 'x':
        r = 3.8 * s
        return [line([(x - r, y - r), (x + r, y + r)], EYE, 2.8),
                line([(x - r, y + r), (x + r, y - r)], EYE, 2.8)]
    if kind == 'heart':
        return [path(heart_d(x, y, 4.6 * s), RED, '#b83a34', 1.2),
                circ(x - 1.8 * s, y - 1.8 * s, 1.1 * s, WHITE, None)]
    if kind == 'swirl':
        return line(spiral(x, y, 0.4, 4.6 * s, 2.0, steps=30), EYE, 1.9)
    if kind == 'angry':
        d = -1 if back else 1
        return [ell(x, y + 0.8 * s, 3.3 * s, 4.2 * s, EYE, None),
                line([(x - 4.5 * s * d, y - 7.5 * s), (x + 4 * s * d, y - 4 * s)], EYE, 2.6)]
    if kind == 'red':   # evil cat
        return [ell(x, y, 3.6 * s, 4.6 * s, '#ff3b30', None),
                ell(x + 0.6 * s, y, 1.2 * s, 3.6 * s, '#4a0000', None)]
    raise ValueError(kind)


def mouth(kind, x, y, s=1.0):
    if kind == 'smile':
        return path('M %s %s Q %s %s %s %s' % (n(x - 5 * s), n(y - 1 * s), n(x + 0.5 * s), n(y + 5 * s),
                                               n(x + 6 * s), n(y - 2.5 * s)), stroke=INK, sw=2.5)
    if kind == 'grin':
        return [path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
            n(x - 6 * s), n(y - 2 * s), n(x + 1 * s), n(y + 1 * s), n(x + 7 * s), n(y - 3.5 * s),
            n(x + 4 * s), n(y + 8 * s), n(x - 6 * s), n(y - 2 * s)), MOUTH, INK, 2.2),
            ell(x + 0.5 * s, y + 3.5 * s, 2.6 * s, 1.6 * s, TONGUE, None)]
    if kind == 'o':
        return ell(x, y, 3 * s, 3.6 * s, MOUTH, INK, 2)
    if kind == 'bigo':
        return ell(x, y + 1 * s, 4.5 * s, 5.5 * s, MOUTH, INK, 2.2)
    if kind == 'pucker':
        return ell(x, y, 2.6 * s, 3.2 * s, MOUTH, INK, 2)
    if kind == 'closed':
        return path('M %s %s Q %s %s %s %s' % (n(x - 3 * s), n(y), n(x), n(y + 1.5 * s),
                                               n(x + 3 * s), n(y - 0.5 * s)), stroke=INK, sw=2.3)
    if kind == 'wavy':
        d = 'M %s %s' % (n(x - 7 * s), n(y))
        for i in range(4):
            d += ' q %s %s %s %s' % (n(1.75 * s), n((-3 if i % 2 == 0 else 3) * s), n(3.5 * s), 0)
        return path(d, stroke=INK, sw=2.3)
    if kind == 'frown':
        return path('M %s %s Q %s %s %s %s' % (n(x - 5 * s), n(y + 2.5 * s), n(x), n(y - 3 * s),
                                               n(x + 5 * s), n(y + 2 * s)), stroke=INK, sw=2.5)
    if kind == 'tongue':
        return [ell(x, y, 4 * s, 3.2 * s, MOUTH, INK, 2),
                path('M %s %s Q %s %s %s %s' % (n(x - 1 * s), n(y + 1 * s), n(x + 2 * s), n(y + 9 * s),
                                                n(x + 4.5 * s), n(y + 1.5 * s)), TONGUE, INK, 1.8)]
    if kind == 'yell':   # open and turned down at the corners
        return [path('M %s %s Q %s %s %s %s Z' % (
            n(x - 6 * s), n(y + 4 * s), n(x), n(y - 6 * s), n(x + 6 * s), n(y + 4 * s)), MOUTH, INK, 2.2)]
    if kind == 'shout':
        return [path('M %s %s L %s %s Q %s %s %s %s Z' % (
            n(x - 6 * s), n(y - 2 * s), n(x + 6 * s), n(y - 2 * s), n(x), n(y + 8 * s),
            n(x - 6 * s), n(y - 2 * s)), MOUTH, INK, 2.2)]
    raise ValueError(kind)


def face(p, eyes, mth, cheek, skin, s=1.0, lashes=False, puff_r=7.0):
    """Eyes, mouth and cheeks; a puffed cheek swells out past the head."""
    out = []
    puff = p.get('puff', 0.0)
    cx, cy = cheek
    if puff > 0:
        r = (puff_r + 10 * puff) * s
        pcx, pcy = cx + 4 * puff * s, cy + 3 * s
        out.append(circ(pcx, pcy, r, skin, INK, SW))
        out.append(ell(pcx - r * 0.3, pcy - r * 0.35, r * 0.35, r * 0.2, WHITE, None, op=0.45))
        out.append(ell(pcx - r * 0.1, pcy + r * 0.15, r * 0.45, r * 0.3, BLUSH, None, op=0.55))
        mx, my = pcx + r * 0.92, pcy + r * 0.1
    else:
        mx, my = mth
    if p.get('blush') and puff <= 0:
        out.append(ell(cx - 1, cy, 6 * s, 3.6 * s, BLUSH, None, op=0.75))
        out.append(ell(eyes[0][0] - 8 * s, cy + 1, 4 * s, 2.6 * s, BLUSH, None, op=0.6))
    ek = p.get('eyes', 'open')
    out.append(eye(ek, eyes[0][0], eyes[0][1], s * 0.92, back=True, lashes=lashes))
    out.append(eye(ek, eyes[1][0], eyes[1][1], s, back=False, lashes=lashes))
    mk = p.get('mouth', 'smile')
    if puff > 0 and mk in ('o', 'closed'):
        mk = 'pucker'
    out.append(mouth(mk, mx, my, s))
    return out


# ---------------------------------------------------------- characters --
def limb(x, y, angle, length, width, fill, tip=None, stroke=INK):
    """A rounded limb hanging from a joint; angle > 0 swings it towards +x."""
    parts = [rect(-width / 2.0, -width / 2.0, width, length + width / 2.0, width / 2.0, fill, stroke)]
    if tip:
        parts.append(tip)
    return grp(parts, 'translate(%s,%s) rotate(%s)' % (n(x), n(y), n(-angle)))


class Character:
    """Side-view chibi on a 140x140 canvas, feet 0.65 below the pivot."""
    key = ''
    hip_y = -30
    hip_x = (-6, 6)          # back, front
    leg_len = 24
    leg_w = 11
    shoulder = ((-5, -57), (4, -56))
    arm_len = 22
    arm_w = 9
    head_c = (2, -90)
    head_r = 34
    skin = SKIN
    lashes = False
    eyes = ((9, -3), (24, -4))
    mouth_at = (20, 14)
    cheek_at = (20, 9)
    torso_r = 17
    hat_top = 46

    # parts, overridden per character
    def leg(self, p, front):
        col = self.skin if front else shade(self.skin, 0.9)
        L = self.leg_len
        shoe = self.shoe_col if front else shade(self.shoe_col, 0.85)
        tip = [rect(-self.leg_w / 2.0, L - 8, self.leg_w, 6, 2, WHITE if front else '#e8e8e8', INK, 2.2),
               path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
                   n(-7), n(L + 5), n(-8), n(L - 4), n(2), n(L - 4),
                   n(13), n(L - 3), n(12), n(L + 5)), shoe, INK, SW)]
        return limb(self.hip_x[1 if front else 0], self.hip_y,
                    p.get('legF' if front else 'legB', 0), L, self.leg_w, col, tip)

    def arm(self, p, front):
        col = self.skin if front else shade(self.skin, 0.9)
        sleeve = self.shirt if front else shade(self.shirt, 0.85)
        L = self.arm_len
        tip = [circ(0, L, 6, col, INK, SW),
               rect(-self.arm_w / 2.0 - 1.5, -self.arm_w / 2.0 - 1, self.arm_w + 3, 12, 4.5, sleeve, INK, SW)]
        sx, sy = self.shoulder[1 if front else 0]
        return limb(sx, sy, p.get('armF' if front else 'armB', 0), L, self.arm_w, col, tip)

    def torso(self, p):
        return [path('M -13 -63 Q 0 -67 13 -63 Q 19 -48 16.5 -31 Q 0 -27 -16.5 -31 Q -19 -48 -13 -63 Z',
                     self.shirt, INK, SW),
                path('M -17.5 -41 L 17.5 -41 Q 18.6 -35 17.6 -28.5 L 2.5 -28.5 L 0 -32 L -2.5 -28.5 '
                     'L -17.6 -28.5 Q -18.6 -35 -17.5 -41 Z', self.shorts, INK, SW)]

    def head_back(self, p):
        return []

    def head_front(self, p):
        return []

    def head(self, p):
        hx, hy = self.head_c
        inner = [self.head_back(p),
                 circ(0, 0, self.head_r, self.skin, INK, SW),
                 ell(-12, 5, 6, 7.5, self.skin, INK, 2.6),
                 path('M -13 2 Q -10 5 -13 8', stroke=SKIN_SH, sw=2),
                 self.head_front(p),
                 face(p, self.eyes, self.mouth_at, self.cheek_at, self.skin, lashes=self.lashes)]
        if p.get('splat'):
            inner.append(poo_splat(0, -self.head_r + 2, 0.85))
        if p.get('intake'):
            inner.append(intake_lines(44, 12, p.get('intake')))
        if p.get('breath'):
            inner.append(breath_puffs(42, 16, p.get('breath')))
        return grp(inner, 'translate(%s,%s) rotate(%s)' % (n(hx), n(hy), n(p.get('tilt', 0))))

    def torso_extras(self, p):
        out = []
        if p.get('splat'):
            out.append(path(blob(6, -50, 6, 4, 8, 0.25, 3), POO, INK, 2))
            out.append(path(blob(-8, -37, 4, 3, 7, 0.3, 5), POO, INK, 2))
        return out

    def silhouette(self):
        """Circles (x, y, r) that cover the figure, for laying it down."""
        hx, hy = self.head_c
        return [(hx, hy, self.head_r + 2), (0, -46, self.torso_r), (0, -6, 8),
                (hx + 48, hy - 8, 8), (hx, hy - self.hat_top, 8), (hx - 40, hy - 10, 6)]

    def figure(self, p):
        L = self.leg_len
        if 'bob' in p:
            bob = p['bob']
        else:
            a = max(abs(p.get('legF', 0)), abs(p.get('legB', 0)))
            bob = (L + 4) * (1 - math.cos(math.radians(a)))
        bob += p.get('rise', 0)
        ut = 'translate(0,%s) rotate(%s,0,%s)' % (n(bob), n(p.get('lean', 0)), n(self.hip_y))
        lt = 'translate(0,%s)' % n(bob)
        return [grp(self.arm(p, False), ut),
                grp([self.leg(p, False), self.leg(p, True)], lt),
                grp([self.torso(p), self.torso_extras(p), self.head(p), self.arm(p, True)], ut)]


class GreenHatBoy(Character):
    key = 'greenhatboy'
    shirt = '#ff9f43'
    shorts = '#3f7fd0'
    shoe_col = '#e75952'
    cap = '#4cbb5a'
    cap_dk = '#2f8f40'
    hair = '#7a4a2a'

    def torso(self, p):
        return super().torso(p) + [rect(-17.5, -54, 35, 5, 0, YELLOW, None),
                                   path('M -17.2 -54 L 17.2 -54 M -17.6 -49 L 17.6 -49', stroke=INK, sw=1.6)]

    def head_back(self, p):
        return [path('M -33 -8 Q -42 8 -31 18 Q -30 8 -24 5 Z', self.hair, INK, 2.6)]

    def head_front(self, p):
        return [path('M 19 -9 Q 25 0 31 -8 Z', self.hair, INK, 2.2),
                path('M 24 -14 Q 50 -17 61 -6 Q 49 1 27 -5 Z', self.cap_dk, INK, SW),
                path('M -36 -3 C -39 -48 30 -55 36 -12 Q 0 -18 -36 -3 Z', self.cap, INK, SW),
                path('M -30 -10 Q 0 -18 33 -15', stroke=self.cap_dk, sw=2.4),
                ell(-8, -33, 9, 4, WHITE, None, op=0.35),
                circ(-4, -42, 3.5, self.cap_dk, INK, 2.2),
                circ(12, -28, 7.5, WHITE, INK, 2.2),
                path('M 8.5 -25 Q 11 -33 17 -31 Q 16 -24 8.5 -25 Z', self.cap, INK, 1.4)]


class YellowHatBoy(Character):
    key = 'yellowhatboy'
    hat_top = 50
    shirt = '#5bb8ea'
    shorts = '#9c6b3c'
    shoe_col = '#355f8f'
    hat = '#ffd23f'
    hat_dk = '#e8a91c'
    hair = '#3e2b22'

    def torso(self, p):
        return super().torso(p) + [
            path('M -12 -62 L 12 -62 L 2 -50 Z', RED, INK, 2.4),
            path('M -17 -45 L 17 -45', stroke=WHITE, sw=2.6)]

    def head_back(self, p):
        return [path('M -32 -10 L -42 -2 L -33 2 L -40 10 L -29 11 L -31 19 Q -24 8 -20 4 Z',
                     self.hair, INK, 2.6)]

    def head_front(self, p):
        return [path('M 16 -11 L 22 -2 L 25 -9 L 31 -3 L 32 -12 Z', self.hair, INK, 2.2),
                ell(2, -14, 49, 9.5, self.hat, INK, SW),
                path('M -43 -14 Q 2 -7 49 -14', stroke=self.hat_dk, sw=2),
                path('M -25 -15 C -29 -52 31 -54 29 -16 Q 2 -10 -25 -15 Z', self.hat, INK, SW),
                path('M -26 -23 Q 2 -16 30 -24 L 29.5 -16 Q 2 -10 -25.5 -15 Z', RED, INK, 2.4),
                ell(-6, -38, 8, 3.5, WHITE, None, op=0.4),
                path('M -14 -28 L -10 -44 M 0 -30 L 2 -47 M 14 -29 L 15 -44', stroke=self.hat_dk, sw=1.6)]


class WhiteNurse(Character):
    key = 'whitenurse'
    hat_top = 52
    shirt = '#ffffff'
    shoe_col = '#f7f7f7'
    hair = '#6b3a24'
    lashes = True

    def leg(self, p, front):
        col = self.skin if front else shade(self.skin, 0.9)
        L = self.leg_len
        shoe = WHITE if front else '#e6e6e6'
        tip = [path('M -7 %s Q -8 %s 2 %s Q 12 %s 11 %s Z' % (n(L + 5), n(L - 4), n(L - 4), n(L - 2), n(L + 5)),
                    shoe, INK, SW),
               rect(-2, L + 3, 9, 2.5, 1, RED, None)]
        return limb(self.hip_x[1 if front else 0], self.hip_y,
                    p.get('legF' if front else 'legB', 0), L, self.leg_w - 1, col, tip)

    def torso(self, p):
        return [path('M -13 -63 Q 0 -67 13 -63 Q 18 -50 15 -43 L 23 -25 Q 0 -19 -23 -25 L -15 -43 '
                     'Q -18 -50 -13 -63 Z', WHITE, INK, SW),
                path('M -16 -42 Q 0 -38 16 -42', stroke='#cfdbe8', sw=2.4),
                path('M -20 -28 Q 0 -23 20 -28', stroke='#dbe5f0', sw=2.2),
                rect(-1, -58, 10, 3.5, 0.8, RED, None), rect(2.25, -61.25, 3.5, 10, 0.8, RED, None),
                path('M -8 -64 L 0 -58 L 8 -64', stroke='#cfdbe8', sw=2.2)]

    def arm(self, p, front):
        col = self.skin if front else shade(self.skin, 0.9)
        sleeve = WHITE if front else '#e4ebf2'
        L = self.arm_len
        tip = [circ(0, L, 5.5, col, INK, SW),
               rect(-self.arm_w / 2.0 - 1.5, -self.arm_w / 2.0 - 1, self.arm_w + 3, 11, 4.5, sleeve, INK, SW)]
        sx, sy = self.shoulder[1 if front else 0]
        return limb(sx, sy, p.get('armF' if front else 'armB', 0), L, self.arm_w - 1, col, tip)

    def head_back(self, p):
        return [circ(-31, -16, 12.5, self.hair, INK, SW),
                path('M -34 -4 Q -44 18 -30 26 Q -26 14 -22 8 Z', self.hair, INK, 2.6)]

    def head_front(self, p):
        return [path('M -36 6 C -44 -40 24 -56 36 -10 Q 24 -18 14 -13 Q 4 -8 -6 -12 Q -16 -6 -22 4 '
                     'Q -28 10 -36 6 Z', self.hair, INK, SW),
                ell(-4, -26, 10, 4, WHITE, None, op=0.25),
                path('M -16 -31 L 22 -38 L 20 -53 L -12 -48 Z', WHITE, INK, SW),
                path('M -15 -36 L 21.5 -43', stroke='#cfdbe8', sw=2),
                rect(0, -46, 9, 3.2, 0.8, RED, None), rect(2.9, -49, 3.2, 9, 0.8, RED, None)]


class ApeMan(Character):
    key = 'apeman'
    fur = '#9a6440'
    fur_dk = '#7a4c2e'
    light = '#f1cfa2'
    skin = '#f1cfa2'
    shoe_col = '#f1cfa2'
    arm_len = 27
    eyes = ((10, -6), (25, -7))
    mouth_at = (23, 14)
    cheek_at = (22, 8)

    def leg(self, p, front):
        col = self.fur if front else self.fur_dk
        L = self.leg_len
        foot = self.light if front else shade(self.light, 0.88)
        tip = [path('M -7 %s Q -8 %s 1 %s Q 13 %s 13 %s Z' % (n(L + 5), n(L - 3), n(L - 3), n(L - 2), n(L + 5)),
                    foot, INK, SW),
               path('M 7 %s L 7 %s M 10 %s L 10 %s' % (n(L + 1), n(L + 4.5), n(L + 1), n(L + 4.5)), stroke=INK, sw=1.5)]
        return limb(self.hip_x[1 if front else 0], self.hip_y,
                    p.get('legF' if front else 'legB', 0), L, self.leg_w + 1, col, tip)

    def arm(self, p, front):
        col = self.fur if front else self.fur_dk
        hand = self.light if front else shade(self.light, 0.88)
        L = self.arm_len
        tip = [circ(0, L + 1, 7, hand, INK, SW)]
        sx, sy = self.shoulder[1 if front else 0]
        return limb(sx, sy, p.get('armF' if front else 'armB', 0), L, self.arm_w + 1, col, tip)

    def torso(self, p):
        return [path('M -15 -64 Q 0 -69 15 -64 Q 21 -48 18 -31 Q 0 -27 -18 -31 Q -21 -48 -15 -64 Z',
                     self.fur, INK, SW),
                ell(3, -47, 11, 12, self.light, INK, 2.4),
                path('M -19 -38 L 19 -38 L 20 -27 L 14 -23 L 9 -29 L 4 -22 L -1 -29 L -6 -22 L -11 -29 '
                     'L -16 -23 L -20 -27 Z', '#6cbf4a', INK, 2.6),
                path('M -14 -33 L -12 -36 M 0 -33 L 1 -36 M 12 -33 L 13 -36', stroke='#3f8f2a', sw=1.6)]

    def head(self, p):
        hx, hy = self.head_c
        L = self.light
        inner = [circ(-15, -2, 10.5, self.fur, INK, SW), circ(-15, -2, 5.5, L, None),
                 circ(0, 0, self.head_r, self.fur, INK, SW),
                 path('M -18 -28 L -12 -43 L -5 -31 L 2 -45 L 8 -31 L 16 -40 L 16 -28 Z', self.fur, INK, SW),
                 circ(0, 0, self.head_r - 1.5, self.fur, None),
                 # muzzle and eye patch as one light shape: outline first, then fill over it
                 ell(16, 7, 21, 16, L, INK, SW + 1), ell(15, -6, 18, 12, L, INK, SW + 1),
                 ell(16, 7, 21, 16, L, None), ell(15, -6, 18, 12, L, None),
                 path('M 1 -16 Q 16 -22 32 -16', stroke=self.fur_dk, sw=4),
                 ell(31, 3, 1.6, 2.2, EYE, None), ell(26, 3.5, 1.6, 2.2, EYE, None),
                 face(p, self.eyes, self.mouth_at, self.cheek_at, L)]
        if p.get('splat'):
            inner.append(poo_splat(0, -self.head_r + 2, 0.85))
        if p.get('intake'):
            inner.append(intake_lines(46, 12, p.get('intake')))
        if p.get('breath'):
            inner.append(breath_puffs(50, 16, p.get('breath')))
        return grp(inner, 'translate(%s,%s) rotate(%s)' % (n(hx), n(hy), n(p.get('tilt', 0))))


class ColoredEgg(Character):
    key = 'coloredegg'
    hip_y = -18
    hip_x = (-9, 7)
    leg_len = 13
    leg_w = 6.5
    shoulder = ((-10, -64), (8, -62))
    arm_len = 22
    arm_w = 6.5
    head_c = (0, -68)
    egg_a = 40
    egg_b = 55
    shoe_col = '#e75952'
    limb_col = '#6b4a3a'
    eyes = ((9, -16), (26, -14))
    mouth_at = (23, 0)
    cheek_at = (24, -4)
    torso_r = 38

    def hw(self, y):
        c = max(-1.0, min(1.0, -y / float(self.egg_b)))
        return self.egg_a * math.sqrt(max(0.0, 1 - c * c)) * (1 - 0.13 * c)

    def egg_outline(self, k=72):
        out = []
        for i in range(k):
            t = 2 * math.pi * i / k
            c = math.cos(t)
            out.append((self.egg_a * math.sin(t) * (1 - 0.13 * c), -self.egg_b * c))
        return out

    def band(self, y0, y1, teeth, amp, col):
        """A zig-zag stripe across the egg, kept inside its outline."""
        top, bot = [], []
        for i in range(teeth * 2 + 1):
            x = -self.egg_a + 2.0 * self.egg_a * i / (teeth * 2)
            zy0 = y0 + (amp if i % 2 else -amp)
            zy1 = y1 + (amp if i % 2 else -amp)
            for (zy, dst) in ((zy0, top), (zy1, bot)):
                w = self.hw(zy) - 0.5
                dst.append((max(-w, min(w, x)), zy))
        return poly(top + bot[::-1], col, None)

    def leg(self, p, front):
        L = self.leg_len
        shoe = self.shoe_col if front else shade(self.shoe_col, 0.85)
        tip = [path('M -6 %s Q -7 %s 2 %s Q 11 %s 10 %s Z' % (n(L + 5), n(L - 3), n(L - 3), n(L - 2), n(L + 5)),
                    shoe, INK, SW)]
        col = self.limb_col if front else shade(self.limb_col, 0.8)
        return limb(self.hip_x[1 if front else 0], self.hip_y,
                    p.get('legF' if front else 'legB', 0), L, self.leg_w, col, tip)

    def arm(self, p, front):
        L = self.arm_len
        col = self.limb_col if front else shade(self.limb_col, 0.8)
        tip = [circ(0, L, 5.5, WHITE if front else '#e9e9e9', INK, SW)]
        sx, sy = self.shoulder[1 if front else 0]
        return limb(sx, sy, p.get('armF' if front else 'armB', 0), L, self.arm_w, col, tip)

    def torso(self, p):
        return []

    def head(self, p):
        hx, hy = self.head_c
        eg = self.egg_outline()
        inner = [path(smooth(eg), '#fff3d6', INK, SW),
                 self.band(-45, -37, 7, 3, '#ff6b6b'),
                 self.band(-30, -25, 9, 2, '#ffd23f'),
                 self.band(20, 28, 7, 3, '#4d96ff'),
                 self.band(33, 38, 9, 2, '#6bcb77'),
                 circ(-24, -8, 4, '#c77dff', None), circ(-30, 8, 3, '#ff8fb8', None),
                 circ(-14, 12, 3.5, '#6bcb77', None), circ(-18, -20, 2.5, '#4d96ff', None),
                 circ(6, 14, 2.5, '#ffd23f', None), circ(-6, 44, 3, '#ff6b6b', None),
                 circ(14, 45, 2.6, '#c77dff', None),
                 path(smooth(eg), 'none', INK, SW),
                 path('M -20 -40 Q -30 -26 -31 -10', stroke=WHITE, sw=4, op=0.6),
                 face(p, self.eyes, self.mouth_at, self.cheek_at, '#fff3d6')]
        if p.get('splat'):
            inner.append(poo_splat(2, -self.egg_b + 2, 1.0))
        if p.get('intake'):
            inner.append(intake_lines(50, -4, p.get('intake')))
        if p.get('breath'):
            inner.append(breath_puffs(52, 0, p.get('breath')))
        return grp(inner, 'translate(%s,%s)' % (n(hx), n(hy)))

    def torso_extras(self, p):
        return []

    def silhouette(self):
        hx, hy = self.head_c
        return [(hx, hy - 25, 32), (hx, hy + 5, 40), (hx, hy + 30, 30), (0, -6, 7)]

    def figure(self, p):
        q = dict(p)
        for k in ('legF', 'legB'):
            q[k] = q.get(k, 0) * 1.3
        return Character.figure(self, q)


# ------------------------------------------------------- pose extras --
def poo_splat(x, y, s):
    """A soft brown pile that has landed on a head, dripping down its sides."""
    out = [path(blob(x, y + 4 * s, 27 * s, 8 * s, 12, 0.18, 2), POO, INK, SW)]
    for dx, ln in ((-22, 13), (-9, 9), (17, 15), (25, 8)):
        out.append(path('M %s %s q %s %s %s %s q %s %s %s %s Z' % (
            n(x + (dx - 3.5) * s), n(y + 6 * s), n(-1 * s), n(ln * s), n(3.5 * s), n(ln * s),
            n(4.5 * s), 0, n(3.5 * s), n(-ln * s)), POO, INK, 2.4))
    out.append(path(blob(x, y + 4 * s, 25 * s, 6.5 * s, 12, 0.18, 2), POO, None))
    for (ox, oy, rx, ry) in ((0, -3, 19, 7.5), (1.5, -11, 14, 6.5), (3, -18.5, 9, 5.5)):
        out.append(ell(x + ox * s, y + oy * s, rx * s, ry * s, POO, INK, SW))
        out.append(path('M %s %s Q %s %s %s %s' % (n(x + (ox - rx * 0.6) * s), n(y + (oy - ry * 0.2) * s),
                                                   n(x + ox * s), n(y + (oy - ry * 0.9) * s),
                                                   n(x + (ox + rx * 0.5) * s), n(y + (oy - ry * 0.45) * s)),
                        stroke='#b07a45', sw=2))
    out.append(path('M %s %s q 2 -9 7 -8 q -1 4 -3 8 Z' % (n(x + 3 * s), n(y - 23 * s)), POO, INK, 2.4))
    return out


def intake_lines(x, y, phase):
    c = '#8ccbed'
    k = 6 if phase == 1 else 0
    return [line([(x + 14 - k, y - 16), (x + 4 - k, y - 6)], c, 3),
            line([(x + 18 - k, y), (x + 6 - k, y)], c, 3),
            line([(x + 14 - k, y + 16), (x + 4 - k, y + 6)], c, 3),
            circ(x + 22 - k, y - 8, 2, c, None), circ(x + 22 - k, y + 9, 2, c, None)]


def breath_puffs(x, y, phase):
    c = '#8ccbed'
    out = []
    for i in range(phase):
        out.append(circ(x + 6 + i * 9, y + (i % 2) * 3 - 2, 3.5 + i * 1.2, WHITE, c, 2.2))
    out.append(line([(x, y - 8), (x + 10, y - 12)], c, 2.5))
    out.append(line([(x, y + 8), (x + 10, y + 12)], c, 2.5))
    return out


def hearts(items):
    out = []
    for (x, y, s, a) in items:
        out.append(grp([path(heart_d(0, 0, s), '#ff5c7a', INK, 2.4),
                        ell(-s * 0.45, -s * 0.35, s * 0.28, s * 0.18, WHITE, None, op=0.7)],
                       'translate(%s,%s) rotate(%s)' % (n(x), n(y), n(a))))
    return out


def stink(x, y, phase, h=26):
    d = 'M %s %s' % (n(x), n(y))
    amp = 4 if phase == 0 else -4
    for i in range(3):
        d += ' q %s %s %s %s' % (n(amp), n(-h / 6.0), 0, n(-h / 3.0))
        amp = -amp
    return path(d, stroke=STINK, sw=3.2)


def fly_bug(x, y, phase):
    w = 5 if phase else 3
    return [ell(x - 2, y - 3, w, 3, '#e8f4ff', INK, 1.2, op=0.9),
            ell(x + 2, y - 3, w, 3, '#e8f4ff', INK, 1.2, op=0.9),
            circ(x, y, 2.5, '#3b3b3b', None)]


def dizzy_stars(cx, cy, phase):
    out = []
    for i in range(3):
        a = math.radians(phase * 40 + i * 120)
        x = cx + math.cos(a) * 26
        y = cy + math.sin(a) * 7
        s = 6 + 1.5 * math.sin(a)
        out.append(poly(star_pts(x, y, s, s * 0.45), YELLOW, INK, 1.8))
    out.append(ell(cx, cy, 26, 7, 'none', '#ffe27a', 1.6, op=0.6))
    return out


def halo(cx, cy):
    return [ell(cx, cy, 18, 5.5, 'none', GOLD_DK, 6.5), ell(cx, cy, 18, 5.5, 'none', '#ffe680', 3.5)]


# ----------------------------------------------------------- the frames --
def _rot(pt, deg):
    a = math.radians(deg)
    x, y = pt[0], pt[1]
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))


def key_circles(ch, p):
    """Circles covering head, body, hands and feet of a pose (figure coords)."""
    out = list(ch.silhouette())
    for front in (False, True):
        hx = ch.hip_x[1 if front else 0]
        a = p.get('legF' if front else 'legB', 0)
        if isinstance(ch, ColoredEgg):
            a *= 1.3
        fx, fy = _rot((0, ch.leg_len + 2), -a)
        out.append((hx + fx, ch.hip_y + fy, 10))
        sx, sy = ch.shoulder[1 if front else 0]
        a = p.get('armF' if front else 'armB', 0)
        fx, fy = _rot((0, ch.arm_len), -a)
        out.append((sx + fx, sy + fy, 7))
    return out


def lay(ch, p, facing):
    """Lay the figure on the ground: on its back (facing=-1) or belly (+1)."""
    circles = key_circles(ch, p)
    best = None
    for step in range(0, 41):
        deg = facing * (90 - step)
        rc = [(_rot(c, deg), c[2]) for c in circles[:2]]
        bottoms = [c[0][1] + c[1] for c in rc]
        score = abs(bottoms[0] - bottoms[1])
        if best is None or score < best[0] - 0.01:
            best = (score, deg)
    deg = best[1]
    rc = [(_rot(c, deg), c[2]) for c in circles]
    minx = min(c[0] - r for c, r in rc)
    maxx = max(c[0] + r for c, r in rc)
    low = max(c[1] + r for c, r in rc)
    width = maxx - minx
    s = min(1.0, 134.0 / width)
    tx = 70 - s * (minx + maxx) / 2.0
    ty = 136 - s * low
    head = _rot(ch.head_c, deg)
    hc = (tx + s * head[0], ty + s * head[1])
    return 'translate(%s,%s) scale(%s) rotate(%s)' % (n(tx), n(ty), n(s), n(deg)), hc, s


def frame(ch, p):
    d = Doc(140, 140)
    lie = p.get('lie')
    if not lie:
        d.add(ell(70, 135, 30, 4, '#000000', None, op=0.12))
        body = ch.figure(p)
        d.add(grp(body, 'translate(70,135) scale(0.9)'))
        d.add(grp(p.get('over', []), 'translate(70,135) scale(0.9)'))
    else:
        t, hc, s = lay(ch, p, -1 if lie == 'back' else 1)
        d.add(ell(70, 136, 56, 4, '#000000', None, op=0.12))
        d.add(grp(ch.figure(p), t))
        over = p.get('over_fn')
        if over:
            d.add(over(hc, s))
    return d


def character_poses(ch):
    """Every clip of a playable character: name -> list of poses."""
    hy = ch.head_c[1]
    top = hy - ch.head_r       # top of the head in figure coordinates
    idle = dict(armF=-8, armB=8, eyes='open', mouth='smile')
    walk = []
    for i in range(4):
        ph = [(24, -24, -22, 22), (0, 0, 0, 0), (-24, 24, 22, -22), (0, 0, 0, 0)][i]
        walk.append(dict(legF=ph[0], legB=ph[1], armF=ph[2], armB=ph[3], lean=5,
                         rise=-3 if i % 2 else 0, eyes='open', mouth='smile', tilt=2 if i % 2 else 0))
    clips = {
        'idle': [dict(idle), dict(idle, bob=1.5, armF=-12, armB=12, tilt=-2, mouth='closed')],
        'move': walk,
        'jump': [dict(legF=38, legB=-26, armF=112, armB=-125, lean=-4, bob=-4, eyes='happy', mouth='grin')],
        'inhale': [dict(armF=-22, armB=-14, lean=-5, puff=0.45, eyes='wide', mouth='closed', intake=1),
                   dict(armF=-32, armB=-24, lean=-9, rise=-2, puff=1.0, eyes='wide', mouth='closed', intake=2)],
        'blow': [dict(armF=-40, armB=-50, lean=9, puff=0.75, eyes='squeeze', mouth='o', breath=1),
                 dict(armF=-48, armB=-58, lean=13, puff=0.35, eyes='squeeze', mouth='o', breath=2),
                 dict(armF=-22, armB=-30, lean=6, puff=0.1, eyes='open', mouth='o', breath=0)],
        'loved': [dict(armF=68, armB=58, eyes='heart', mouth='grin', blush=True, tilt=-5,
                       over=hearts([(-34, top + 10, 7, -15), (38, top + 2, 9, 12)])),
                  dict(armF=72, armB=62, eyes='heart', mouth='grin', blush=True, tilt=5, rise=-3,
                       over=hearts([(-30, top + 2, 9, -10), (40, top + 12, 6.5, 18), (6, top - 2, 5.5, 0)]))],
        'shitted': [dict(armF=95, armB=-100, eyes='squeeze', mouth='wavy', splat=True, lean=-3,
                         over=[stink(-36, top + 24, 0), stink(44, top + 22, 1), stink(-44, top + 42, 1)]),
                    dict(armF=105, armB=-90, eyes='squeeze', mouth='wavy', splat=True, lean=3, rise=-2,
                         over=[stink(-38, top + 22, 1), stink(42, top + 24, 0), stink(48, top + 44, 0),
                               fly_bug(-28, top + 6, 1), fly_bug(30, top + 8, 0)])],
    }
    clips['tripped'] = [
        dict(lie='belly', bob=0, legF=-70, legB=-35, armF=165, armB=150, eyes='swirl', mouth='bigo',
             over_fn=lambda hc, s: dizzy_stars(hc[0] - 2, hc[1] - 36 * s, 0)),
        dict(lie='belly', bob=0, legF=-40, legB=-75, armF=172, armB=145, eyes='swirl', mouth='bigo',
             over_fn=lambda hc, s: dizzy_stars(hc[0] - 2, hc[1] - 36 * s, 1.5)),
    ]
    clips['dead'] = [
        dict(lie='back', bob=0, legF=30, legB=12, armF=110, armB=60, eyes='x', mouth='tongue',
             over_fn=lambda hc, s: halo(hc[0] + 4, hc[1] - 44 * s)),
        dict(lie='back', bob=0, legF=34, legB=16, armF=115, armB=55, eyes='x', mouth='tongue',
             over_fn=lambda hc, s: halo(hc[0] + 4, hc[1] - 50 * s)),
    ]
    return clips


CLIP_ORDER = [('idle', 'breathing loop'), ('move', 'walk cycle: contact, pass, contact, pass'),
              ('jump', 'in the air, legs tucked'), ('inhale', 'cheeks filling, 0 then 1'),
              ('blow', 'puffing out: full, emptying, recovering'), ('dead', 'on its back, halo bobbing'),
              ('loved', 'kissed: heart eyes, blushing, hearts'), ('tripped', 'fallen on its belly, dizzy'),
              ('shitted', 'soiled: brown splat, stink lines')]

PLAYERS = [('GreenHatBoy', GreenHatBoy()), ('ApeMan', ApeMan()), ('YellowHatBoy', YellowHatBoy()),
           ('WhiteNurse', WhiteNurse()), ('ColoredEgg', ColoredEgg())]


def gen_players():
    # the figure shown in a pit: any character, fallen, as a dark shape
    ch = GreenHatBoy()
    p = dict(character_poses(ch)['dead'][0])
    p.pop('over_fn')
    _SIL[0] = '#2e1d16'
    d = frame(ch, p)
    _SIL[0] = None
    d.body = d.body[1:]     # no ground shadow under a figure deep in a hole
    save('pit/fake_player.svg', d, 'Fake character shown in a pit: a fallen figure as a dark silhouette (same canvas as the characters)')
    for name, ch in PLAYERS:
        clips = character_poses(ch)
        for clip, what in CLIP_ORDER:
            frames = clips[clip]
            for i, p in enumerate(frames):
                save('player/%s/%s_%d.svg' % (ch.key, clip, i), frame(ch, p),
                     '%s %s frame %d of %d (%s)' % (name, clip, i, len(frames), what),
                     '%d/%d' % (i, len(frames)))



# ------------------------------------------------------ air and plane --
AIR_BLUE = '#8ccbed'


def tube(points, w, col=WHITE, edge=AIR_BLUE, close=False):
    """A soft outlined stroke: a wide edge-coloured line under a white one."""
    d = smooth(points, close) if len(points) > 2 else pathpts(points, close)
    return [path(d, 'none', edge, w + 4.5), path(d, 'none', col, w)]


def gen_air():
    for f in range(3):
        d = Doc(120, 70)
        glow = d.rad([(0, WHITE, 0.7), (0.6, '#eaf7ff', 0.35), (1, WHITE, 0)])
        d.add(ell(62, 35, 58, 33, glow, None))
        sh = f * 5
        d.add(tube([(6 + sh, 20), (34 + sh, 12), (62, 17), (80, 22)], 5.5))
        d.add(tube([(2 + sh, 38), (30 + sh, 42), (58, 38)], 6.5))
        d.add(tube([(14 + sh, 57), (44 + sh, 62), (76, 54), (92, 46)], 5))
        a0 = math.radians(-120 * f)
        d.add(tube(spiral(84, 35, 3, 22, 1.3, a0 + math.pi, steps=30, squash=0.85), 7))
        for i, (x, y, r) in enumerate([(24, 29, 4.5), (48, 52, 3.5), (104, 14, 3), (108, 56, 3.5),
                                       (70, 8, 2.5)]):
            dx = ((f + i) % 3) * 3
            d.add(circ(x + dx, y, r, WHITE, AIR_BLUE, 2))
        save('air/air_%d.svg' % f, d, 'Air: the puff of air, a white gust swirling to the right, frame %d of 3 (loop)' % f,
             '%d/3' % f)


def plane_shapes(wing=WHITE, far='#dfe9f3', keel='#c4d8ec', stripe=RED, paw=False):
    out = [poly([(10, 3), (78, 22), (24, 12)], far, INK, 2.2),
           poly([(3, 9), (78, 22), (22, 25)], wing, INK, 2.2),
           poly([(22, 25), (78, 22), (31, 37)], keel, INK, 2.2),
           poly([(11, 14.5), (21, 16.6), (24, 23), (14, 21.5)], stripe, None),
           line([(22, 25), (78, 22)], INK, 1.6),
           line([(9, 12), (44, 17.5)], WHITE, 2, op=0.8)]
    if paw:
        out += [ell(46, 20.5, 4, 3, '#ff7fa8', None)] + [circ(x, y, 1.6, '#ff7fa8', None)
                                                          for x, y in ((41, 16.5), (45, 15.5), (49.5, 16), (52, 18.5))]
    return out


def gen_plane():
    d = Doc(80, 40)
    d.add(plane_shapes())
    save('plane/plane.svg', d, 'Paper plane, nose to the right (+x)')
    d = Doc(80, 40)
    d.add(plane_shapes('#ffe3ef', '#ffd0e2', '#ffb1cc', GOLD, paw=True))
    save('plane/plane_mercy.svg', d, 'Paper plane after a cat revived it (pink, paw print): the cats\' planeImage')
    d = Doc(12, 12)
    d.add(circ(6, 6, 4.5, WHITE, AIR_BLUE, 2))
    save('plane/marker_dot.svg', d, 'Marker line dot (plane above the view)')
    d = Doc(24, 8)
    d.add(rect(1.5, 1.5, 21, 5, 2.5, WHITE, AIR_BLUE, 1.5))
    save('plane/marker_dash.svg', d, 'Marker line dash, for a dashed vertical marker')
    # The edge marker of a plane out of view: a cream tag pointing right (it
    # is mirrored for the left edge) with a small plane on it; its distance
    # is a text drawn under it.
    d = Doc(120, 80)
    tag = [(10, 12), (84, 12), (112, 40), (84, 68), (10, 68)]
    d.add(poly([(x, y + 4) for x, y in tag], '#e0a868', None))
    d.add(poly(tag, '#fff6e5', INK, 4))
    d.add(grp(plane_shapes(), 'translate(14,20) scale(0.8)'))
    save('plane/edge_marker.svg', d, 'Edge marker of a plane out of view, pointing right (+x)')
    d = Doc(80, 40)
    d.add(grp([poly([(8, 14), (60, 16), (70, 28), (36, 30)], '#d9d3cb', INK, 2.5),
               poly([(36, 30), (70, 28), (74, 36), (40, 36)], '#b9b0a6', INK, 2.5),
               poly([(10, 14), (30, 6), (44, 15)], '#e6e0d8', INK, 2.5),
               line([(24, 20), (40, 22), (50, 19)], INK, 1.6),
               line([(44, 27), (56, 24)], INK, 1.4)], 'rotate(12,40,20)'))
    save('pit/fake_plane.svg', d, 'Fake plane shown in a pit: crumpled, nose down')


# ------------------------------------------------------------- ground --
TILE_W, TILE_H, SURF = 400, 200, 22


def periodic(fn, period, x0, x1):
    """Repeat a feature drawer at every period in [x0, x1] (tileable edges)."""
    out = []
    k = int(math.floor(x0 / float(period))) - 1
    while k * period <= x1 + period:
        out.append(fn(k * period))
        k += 1
    return out


def grass_top(d, x0, x1, top, bot, scallop):
    """Grass band from x0 to x1: tufted top edge, scalloped lower edge."""
    P = 25
    ptop = []
    x = x0
    while x <= x1 + 0.01:
        ph = (x % P) / P
        y = SURF - 3 - 7 * abs(math.sin(math.pi * ph)) ** 0.6
        ptop.append((x, y))
        x += P / 10.0
    pbot = []
    x = x1
    while x >= x0 - 0.01:
        ph = (x % P) / P
        pbot.append((x, SURF + 12 + 6 * math.sin(math.pi * ph)))
        x -= P / 10.0
    d.add(poly(ptop + pbot, top, None))
    d.add(line(pbot, INK, 2.4))
    d.add(line(ptop, INK, SW))
    d.add(line([(xx, yy + 5) for xx, yy in ptop], bot if scallop else top, 2.2, op=0.7))


def gen_ground():
    # Level1: green grass on warm soil
    d = Doc(TILE_W, TILE_H)
    soil = d.lin([(0, '#d9975c'), (1, '#a9683e')])
    d.add(rect(0, SURF, TILE_W, TILE_H - SURF, 0, soil, None))
    for (x, y, rx, ry, c) in [(40, 80, 9, 5, '#b9774a'), (120, 130, 12, 6, '#c48352'), (190, 70, 6, 4, '#eab27a'),
                              (260, 150, 14, 7, '#b9774a'), (330, 95, 8, 5, '#eab27a'), (80, 170, 7, 4, '#eab27a'),
                              (300, 60, 5, 3, '#b9774a'), (360, 175, 10, 5, '#c48352'), (160, 185, 6, 3, '#b9774a'),
                              (220, 110, 5, 3, '#eab27a')]:
        d.add(ell(x, y, rx, ry, c, None))
    for (x, y) in [(60, 120), (230, 80), (350, 140)]:
        d.add(path('M %s %s q 6 -6 12 -2 q 6 4 12 -1' % (x, y), stroke='#8c5430', sw=2.2, op=0.7))
    grass_top(d, 0, TILE_W, '#6cc24a', '#4e9e35', True)
    for (x, c) in [(70, '#ffffff'), (185, YELLOW), (290, '#ff8fb8')]:
        d.add(line([(x, SURF - 2), (x, SURF - 14)], '#3f8f2a', 2))
        for k in range(5):
            a = math.radians(k * 72)
            d.add(circ(x + 4 * math.cos(a), SURF - 16 + 4 * math.sin(a), 3, c, INK, 1.2))
        d.add(circ(x, SURF - 16, 2.4, ORANGE, None))
    save('ground/level1_ground.svg', d, 'Level1 ground tile: grass on soil; tiles horizontally; walkable surface 0.78 above the pivot')

    # Level2: autumn leaf litter over stony soil
    d = Doc(TILE_W, TILE_H)
    soil = d.lin([(0, '#9a7560'), (1, '#6e5244')])
    d.add(rect(0, SURF, TILE_W, TILE_H - SURF, 0, soil, None))
    stones = [(30, 62, 22, 13), (86, 58, 18, 12), (140, 66, 24, 14), (200, 60, 19, 12), (254, 64, 23, 13),
              (312, 59, 20, 12), (366, 66, 22, 14), (60, 98, 20, 12), (118, 104, 22, 13), (178, 98, 18, 11),
              (236, 104, 24, 13), (296, 99, 19, 12), (350, 106, 21, 12), (90, 146, 23, 13), (210, 150, 20, 12),
              (320, 148, 22, 13), (150, 182, 18, 10), (270, 186, 20, 10), (30, 176, 16, 10)]
    for i, (x, y, rx, ry) in enumerate(stones):
        c = ['#b7aaa3', '#a59892', '#c5bab2', '#9d918c'][i % 4]
        d.add(path(blob(x, y, rx, ry, 9, 0.08, i), c, '#5a4a44', 2.2))
        d.add(ell(x - rx * 0.3, y - ry * 0.4, rx * 0.35, ry * 0.2, WHITE, None, op=0.35))
    grass_top(d, 0, TILE_W, '#e3a043', '#c0742a', True)
    for i, (x, y, a, c) in enumerate([(40, SURF + 2, 20, '#e2553a'), (110, SURF - 1, -30, '#ffbf3d'),
                                      (175, SURF + 4, 60, '#c0492f'), (238, SURF, -10, '#ff8a3d'),
                                      (305, SURF + 3, 35, '#ffbf3d'), (360, SURF - 2, -50, '#e2553a')]):
        d.add(grp([path('M 0 -6 Q 6 -2 0 6 Q -6 -2 0 -6 Z', c, INK, 1.6), line([(0, -5), (0, 5)], INK, 1)],
                  'translate(%s,%s) rotate(%s)' % (x, y, a)))
    save('ground/level2_ground.svg', d, 'Level2 ground tile: autumn leaves over cobbles; tiles horizontally; walkable surface 0.78 above the pivot')

    for lvl, top, bot, soil0, soil1, hole0 in (
            (1, '#6cc24a', '#4e9e35', '#d9975c', '#a9683e', '#4a2c1a'),
            (2, '#e3a043', '#c0742a', '#9a7560', '#6e5244', '#3a2a30')):
        d = Doc(200, 200)
        soil = d.lin([(0, soil0), (1, soil1)])
        hole = d.lin([(0, hole0), (0.5, '#1e120c'), (1, '#0c0705')])
        d.add(rect(0, SURF, 200, 178, 0, hole, None))
        d.add(path('M 0 %s L 30 %s Q 40 60 28 120 Q 22 170 34 200 L 0 200 Z' % (SURF, SURF), soil, None))
        d.add(path('M 200 %s L 170 %s Q 160 70 172 120 Q 178 165 166 200 L 200 200 Z' % (SURF, SURF), soil, None))
        d.add(path('M 30 %s Q 40 60 28 120 Q 22 170 34 200' % (SURF + 8), stroke=INK, sw=SW))
        d.add(path('M 170 %s Q 160 70 172 120 Q 178 165 166 200' % (SURF + 8), stroke=INK, sw=SW))
        d.add(ell(100, 40, 62, 8, '#000000', None, op=0.25))
        for (x, y) in [(50, 90), (140, 70), (80, 150), (130, 130)]:
            d.add(path('M %s %s q 4 8 0 14 q -3 5 1 9' % (x, y), stroke='#5a3a26', sw=2, op=0.6))
        d.add(ell(14, 90, 5, 3, shade(soil1, 0.85), None))
        d.add(ell(186, 140, 6, 3, shade(soil1, 0.85), None))
        grass_top(d, 0, 36, top, bot, True)
        grass_top(d, 164, 200, top, bot, True)
        d.add(path('M 36 %s q 6 10 -2 18' % (SURF - 4), top, INK, 2.4))
        d.add(path('M 164 %s q -6 10 2 18' % (SURF - 4), top, INK, 2.4))
        save('pit/level%d_pit.svg' % lvl, d, 'Level%d pit: a hole in the ground, its edges match the ground tile; surface 0.78 above the pivot' % lvl)


# -------------------------------------------------------- backgrounds --
def house(x, w, h, col, roof, base, win, kind, seed, ink):
    """One town house standing on y = base."""
    out = []
    top = base - h
    out.append(rect(x, top, w, h, 6, col, ink, 2.5))
    if kind == 'gable':
        out.append(poly([(x - 8, top + 4), (x + w / 2.0, top - w * 0.45), (x + w + 8, top + 4)], roof, ink, 2.5))
    elif kind == 'flat':
        out.append(rect(x - 5, top - 10, w + 10, 14, 4, roof, ink, 2.5))
    elif kind == 'dome':
        out.append(path('M %s %s Q %s %s %s %s Z' % (n(x - 4), n(top + 4), n(x + w / 2.0), n(top - w * 0.7),
                                                     n(x + w + 4), n(top + 4)), roof, ink, 2.5))
    elif kind == 'tower':
        out.append(poly([(x - 6, top + 4), (x + w / 2.0, top - w * 1.1), (x + w + 6, top + 4)], roof, ink, 2.5))
    cols = max(1, int((w - 16) // 30))
    rows = max(1, int((h - 60) // 44))
    gx = (w - cols * 16) / float(cols + 1)
    for r in range(rows):
        for c in range(cols):
            wx = x + gx + c * (16 + gx)
            wy = top + 24 + r * 44
            lit = ((seed * 7 + r * 3 + c * 5) % 4) != 0
            out.append(rect(wx, wy, 16, 20, 4, win if lit else shade(col, 0.85), ink, 1.8))
    out.append(rect(x + w / 2.0 - 10, base - 32, 20, 32, 8, shade(col, 0.7), ink, 2))
    return out


BG_INK = '#7b6470'


def bush(x, base, r, col):
    return [path(blob(x, base - r * 0.7, r * 1.2, r * 0.85, 9, 0.15, int(x) % 7), col, BG_INK, 2.5),
            ell(x - r * 0.4, base - r * 1.05, r * 0.35, r * 0.2, WHITE, None, op=0.25)]


def round_tree(x, base, h, crown, trunk, ink=BG_INK):
    return [rect(x - 6, base - h * 0.5, 12, h * 0.5, 4, trunk, BG_INK, 2.5),
            path(blob(x, base - h * 0.62, h * 0.32, h * 0.36, 10, 0.12, int(x) % 5), crown, BG_INK, 2.5),
            ell(x - h * 0.1, base - h * 0.78, h * 0.1, h * 0.06, WHITE, None, op=0.25)]


def gen_backgrounds():
    W = 2400
    for lvl, stops in ((1, [(0, '#63bdf0'), (0.55, '#a9dcf7'), (1, '#fff1d2')]),
                       (2, [(0, '#8f6fcf'), (0.5, '#c7a3e1'), (1, '#ffd1b3')])):
        d = Doc(400, 1000)
        d.add(rect(0, 0, 400, 1000, 0, d.lin(stops), None))
        save('background/level%d_sky.svg' % lvl, d, 'Level%d sky gradient backdrop (stretch to fill the view)' % lvl)

    # buildings, level 1: a cheerful daytime town
    H = 700
    d = Doc(W, H)
    base = H - 10
    cols = ['#f7c59f', '#f2a7a0', '#a8d8c8', '#ffe29a', '#c9b6e4', '#9fc8e8', '#f9d5e5', '#c8e6a0']
    roofs = ['#e07a5f', '#8d6e63', '#6a9fb5', '#e56b6f', '#7f6aa3', '#d08c60']
    kinds = ['gable', 'flat', 'gable', 'dome', 'flat', 'tower', 'gable', 'flat']
    x = 40
    i = 0
    items = []
    while x < W - 160:
        w = [120, 150, 100, 170, 130, 90, 140, 110][i % 8]
        h = [260, 380, 220, 300, 440, 330, 250, 360][(i * 3) % 8]
        if x + w > W - 40:
            break
        items.append(house(x, w, h, shade(cols[i % len(cols)], 1.15), shade(roofs[i % len(roofs)], 1.2), base,
                           '#fffbe3', kinds[i % len(kinds)], i, '#a08c96'))
        x += w + [30, 60, 20, 80, 40, 50][i % 6]
        if i % 3 == 1:
            items.append(round_tree(x - 20, base, 150, '#7fcf6a', '#9b6b43'))
        i += 1
    d.add(items)
    d.add(periodic(lambda px: bush(px + 30, H, 26, '#6fbf5a'), 100, 0, W))
    d.add(periodic(lambda px: bush(px + 80, H + 6, 20, '#5eae4c'), 100, 0, W))
    save('background/level1_buildings.svg', d, 'Level1 parallax layer: town skyline, tileable, bottom edge is the horizon')

    # buildings, level 2: an autumn town at dusk
    d = Doc(W, H)
    cols = ['#7d5a8c', '#a0667a', '#6d5c8f', '#b9826b', '#8a6f9e', '#9c5f6e']
    roofs = ['#4e3a5e', '#6b3f4e', '#3f3a66', '#7a4a3a']
    x = 50
    i = 0
    items = []
    while x < W - 160:
        w = [110, 160, 95, 140, 120, 80][i % 6]
        h = [300, 420, 260, 360, 480, 320][(i * 5) % 6]
        if x + w > W - 50:
            break
        items.append(house(x, w, h, shade(cols[i % len(cols)], 1.1), roofs[i % len(roofs)], base, '#ffd97a',
                           ['tower', 'gable', 'flat', 'gable', 'dome', 'tower'][i % 6], i, '#5e4a66'))
        x += w + [40, 70, 30, 60][i % 4]
        if i % 2 == 0:
            items.append(round_tree(x - 22, base, 140, ['#ff9f43', '#e56b3a', '#ffc24b'][i % 3], '#6b4a3a'))
        i += 1
    d.add(items)
    d.add(periodic(lambda px: bush(px + 30, H, 26, '#d9822b'), 100, 0, W))
    d.add(periodic(lambda px: bush(px + 80, H + 6, 20, '#b8612a'), 100, 0, W))
    save('background/level2_buildings.svg', d, 'Level2 parallax layer: autumn town at dusk, tileable, bottom edge is the horizon')

    # clouds
    for lvl, fill, shadow, edge in ((1, WHITE, '#dcefff', '#a9cde6'), (2, '#ffe6f0', '#f0c2da', '#c996bf')):
        d = Doc(W, 500)
        for j, (cx, cy, sc) in enumerate([(160, 120, 1.0), (560, 300, 0.7), (900, 90, 1.3), (1300, 260, 0.9),
                                          (1700, 140, 1.1), (2100, 330, 0.75), (2250, 80, 0.6)]):
            d.add(cloud(cx, cy, sc, fill, shadow, edge, j))
        save('background/level%d_clouds.svg' % lvl, d, 'Level%d parallax layer: clouds, tileable, transparent' % lvl)


def cloud(cx, cy, sc, fill, shadow, edge, seed):
    bumps = [(-70, 10, 34), (-36, -14, 42), (8, -28, 50), (52, -10, 40), (84, 10, 30), (0, 14, 44),
             (-40, 16, 34), (46, 16, 34)]
    out = []
    for (x, y, r) in bumps:
        out.append(circ(cx + x * sc, cy + y * sc, r * sc + 2.5, edge, None))
    for (x, y, r) in bumps:
        out.append(circ(cx + x * sc, cy + y * sc, r * sc, fill, None))
    out.append(ell(cx, cy + 26 * sc, 92 * sc, 12 * sc, shadow, None))
    out.append(ell(cx - 30 * sc, cy - 26 * sc, 22 * sc, 9 * sc, WHITE, None, op=0.6))
    return out


# --------------------------------------------------------------- finish --
def gen_finish():
    d = Doc(300, 340)
    for px in (34, 266):
        d.add(rect(px - 11, 70, 22, 266, 8, WHITE, INK, SW))
        for k in range(6):
            d.add(rect(px - 9.5, 86 + k * 44, 19, 20, 0, RED, None))
        d.add(rect(px - 11, 70, 22, 266, 8, 'none', INK, SW))
        d.add(rect(px - 18, 322, 36, 14, 6, '#8d6e63', INK, SW))
        d.add(line([(px, 70), (px, 18)], INK, 4))
        d.add(poly([(px, 18), (px + (36 if px < 150 else -36), 28), (px, 40)], YELLOW if px < 150 else GREEN, INK, 2.5))
        d.add(circ(px, 16, 5, GOLD, INK, 2.5))
    d.add(path('M 20 52 Q 150 30 280 52 L 280 110 Q 150 88 20 110 Z', WHITE, INK, SW))
    for r in range(3):
        for c in range(13):
            if (r + c) % 2 == 0:
                continue
            x0 = 20 + c * 20
            x1 = x0 + 20

            def yy(x, k):
                t = (x - 20) / 260.0
                top = 52 - 22 * 4 * t * (1 - t) * 0.9
                return top + k * 19.3
            d.add(poly([(x0, yy(x0, r)), (x1, yy(x1, r)), (x1, yy(x1, r + 1)), (x0, yy(x0, r + 1))], '#3b2f2f', None))
    d.add(path('M 20 52 Q 150 30 280 52 L 280 110 Q 150 88 20 110 Z', 'none', INK, SW))
    flags = []
    for k in range(11):
        t = (k + 0.5) / 11.0
        x = 24 + 252 * t
        y = 118 + 26 * 4 * t * (1 - t)
        flags.append(poly([(x - 10, y - 4), (x + 10, y - 4), (x, y + 14)], [RED, YELLOW, BLUE, GREEN, PINK][k % 5], INK, 2))
    d.add(path('M 22 114 Q 150 150 278 114', stroke=INK, sw=2))
    d.add(flags)
    for (bx, by, c) in ((17, 150, PINK), (283, 170, BLUE)):
        d.add(path('M %s %s q -6 30 4 60' % (bx, by + 22), stroke=INK, sw=1.6))
        d.add(ell(bx, by, 14, 18, c, INK, 2.5))
        d.add(ell(bx - 5, by - 6, 4, 6, WHITE, None, op=0.5))
    save('finish/finish_arch.svg', d, 'Finish line arch with checkered banner and bunting; posts stand on its bottom edge')

    # the little girl: front view, on a 100x110 canvas, feet 0.5 below the pivot
    for clip, frames in (('idle', 2), ('happy', 2), ('anger', 2)):
        for f in range(frames):
            d = Doc(100, 110)
            d.add(ell(50, 105, 24, 3.5, '#000000', None, op=0.12))
            d.add(little_girl(clip, f))
            names = {'idle': 'LittleGirl idle', 'happy': 'LittleGirl happy (got the letter)',
                     'anger': 'LittleGirlAnger (got the evil letter)'}
            save('finish/littlegirl_%s_%d.svg' % (clip, f), d, '%s, frame %d of %d' % (names[clip], f, frames),
                 '%d/%d' % (f, frames))

    d = Doc(50, 36)
    d.add(envelope('#fff3d6', '#f2dcb0', RED, 'heart'))
    save('finish/letter.svg', d, 'Letter: a cream envelope with a heart seal')
    d = Doc(50, 36)
    d.add(envelope('#6d5c8f', '#54466f', '#2b2238', 'bolt'))
    save('finish/evil_letter.svg', d, 'Evil letter: a dark purple envelope with a lightning seal')
    d = Doc(40, 24)
    d.add(shoe_shapes())
    save('finish/shoe.svg', d, 'The girl\'s shoe, toe to the right (thrown and spinning)')


def envelope(body, flap, seal, kind):
    out = [rect(3, 4, 44, 29, 4, body, INK, 2.5),
           path('M 4 31 L 20 18 M 46 31 L 30 18', stroke=shade(flap, 0.85), sw=1.8),
           path('M 4 6 L 25 22 L 46 6', flap, INK, 2.5)]
    if kind == 'heart':
        out.append(path(heart_d(25, 21, 5.5), seal, INK, 1.6))
    else:
        out.append(circ(25, 21, 6.5, seal, INK, 1.8))
        out.append(poly([(26, 15), (21, 22), (25, 22), (23, 27), (29, 19), (25, 19)], YELLOW, None))
    return out


def shoe_shapes():
    return [path('M 4 14 Q 4 6 12 7 L 20 9 Q 28 9 33 12 Q 38 15 36 19 L 6 19 Q 3 18 4 14 Z', '#ff6f91', INK, 2.4),
            rect(4, 18, 33, 4, 2, '#b8405e', INK, 1.8),
            path('M 12 8 Q 18 3 24 9', stroke=INK, sw=2.2),
            circ(24, 9.5, 2, YELLOW, INK, 1.2),
            ell(28, 13, 4, 1.6, WHITE, None, op=0.5)]


GIRL_DRESS = '#ff8fb8'
GIRL_HAIR = '#6b3a24'


def little_girl(clip, f):
    out = []
    lift = -4 if (clip == 'happy' and f == 1) else 0
    stomp = clip == 'anger' and f == 1
    # legs
    for lx, up in ((42, stomp), (58, False)):
        ly = 84 + lift - (6 if up else 0)
        out.append(rect(lx - 4.5, ly, 9, 16, 4, SKIN, INK, 2.4))
        out.append(rect(lx - 4.5, ly + 10, 9, 5, 1.5, WHITE, INK, 1.8))
        out.append(path('M %s %s q 0 -5 6 -5 q 7 0 7 5 Z' % (lx - 6.5, ly + 20), '#ff6f91', INK, 2.4))
    # arms
    if clip == 'happy':
        arms = [(37, 60, -125 - 10 * f), (63, 60, 125 + 10 * f)]
    elif clip == 'anger':
        arms = [(37, 60, -25 if f == 0 else -35), (63, 60, 25 if f == 0 else 35)]
    else:
        arms = [(37, 60, -10 - 4 * f), (63, 60, 10 + 4 * f)]
    for (ax, ay, a) in arms:
        fist = clip == 'anger'
        out.append(limb(ax, ay + lift, a, 14, 7, SKIN, circ(0, 15, 5.5 if fist else 4.5, SKIN, INK, 2.4)))
    # dress
    out.append(path('M 38 %s Q 50 %s 62 %s L 70 %s Q 50 %s 30 %s Z' % (
        56 + lift, 53 + lift, 56 + lift, 87 + lift, 92 + lift, 87 + lift), GIRL_DRESS, INK, SW))
    out.append(path('M 32 %s Q 50 %s 68 %s' % (82 + lift, 87 + lift, 82 + lift), stroke=WHITE, sw=2.5))
    out.append(path('M 42 %s L 50 %s L 58 %s L 50 %s Z' % (56 + lift, 61 + lift, 56 + lift, 66 + lift),
                    WHITE, INK, 2))
    for k, (cx, cy) in enumerate(((44, 72), (55, 76), (48, 82), (60, 85))):
        out.append(circ(cx, cy + lift, 1.8, WHITE, None))
    # head
    tilt = {('idle', 1): 5, ('happy', 0): -4, ('happy', 1): 4}.get((clip, f), 0)
    shake = 2 if (clip == 'anger' and f == 1) else 0
    head = []
    head.append(path(blob(-24, 6, 8, 12, 8, 0.1, 1), GIRL_HAIR, INK, 2.6))
    head.append(path(blob(24, 6, 8, 12, 8, 0.1, 2), GIRL_HAIR, INK, 2.6))
    for sx in (-1, 1):
        head.append(path('M %s -6 l %s -6 l 0 12 Z' % (sx * 20, sx * 8), RED, INK, 2))
        head.append(path('M %s -6 l %s -6 l 0 12 Z' % (sx * 20, -sx * 8), RED, INK, 2))
        head.append(circ(sx * 20, -6, 2.6, RED, INK, 1.6))
    head.append(circ(0, 0, 24, SKIN, INK, SW))
    head.append(path('M -24 4 C -28 -30 28 -30 24 4 Q 18 -10 8 -12 Q 2 -4 -6 -12 Q -16 -10 -24 4 Z',
                     GIRL_HAIR, INK, SW))
    head.append(ell(-8, -16, 7, 3, WHITE, None, op=0.25))
    if clip == 'anger':
        head.append(circ(0, 2, 21, '#ff5b5b', None, op=0.28))
        # Brows low at the nose, high at the temples, and a mouth open downwards: cross, not worried.
        head += [eye('angry', -9, 3, 1.0), eye('angry', 9, 3, 1.0, back=True)]
        head.append(mouth('yell', 0, 14, 0.9))
    elif clip == 'happy':
        head += [eye('happy', -9, 3), eye('happy', 9, 3)]
        head.append(mouth('grin', 0, 12, 0.9))
        head.append(ell(-14, 9, 4.5, 2.6, BLUSH, None, op=0.8))
        head.append(ell(14, 9, 4.5, 2.6, BLUSH, None, op=0.8))
    else:
        head += [eye('open', -9, 3, 1.0, lashes=False), eye('open', 9, 3, 1.0)]
        head.append(mouth('smile', 0, 12, 0.8))
        head.append(ell(-14, 9, 4.5, 2.6, BLUSH, None, op=0.6))
        head.append(ell(14, 9, 4.5, 2.6, BLUSH, None, op=0.6))
    out.append(grp(head, 'translate(%s,%s) rotate(%s)' % (50 + shake, 32 + lift, tilt)))
    if clip == 'anger':
        for (sx, sy, r) in ((20, 20 - 3 * f, 5), (13, 13 - 3 * f, 3.5), (80, 20 - 3 * f, 5.5), (87, 13 - 3 * f, 3.5)):
            out.append(circ(sx, sy, r, '#f2f2f2', '#b0b0b0', 1.8))
        out.append(path('M 70 %s l 6 -4 l -1 5 l 6 -3' % (18 - f * 2), stroke=RED, sw=2.4))
        out.append(path('M 30 %s l -6 -4 l 1 5 l -6 -3' % (18 - f * 2), stroke=RED, sw=2.4))
    if clip == 'happy':
        out += hearts([(16, 22 - 4 * f, 5, -15), (84, 18 + 3 * f, 6, 15)])
    return out


# ----------------------------------------------------------------- cats --
CAT = dict(fur='#ffad5c', dark='#e5792a', belly='#fff1de', eye='open', evil=False)
EVIL = dict(fur='#5a4a6e', dark='#3b2f4a', belly='#9a8cab', eye='red', evil=True)


def cat_head(cx, cy, c, mood='open', r=16):
    fur, dark, belly = c['fur'], c['dark'], c['belly']
    out = [poly([(cx - 12, cy - 8), (cx - 8, cy - 25), (cx + 1, cy - 13)], fur, INK, SW),
           poly([(cx - 9.5, cy - 11), (cx - 7.5, cy - 20), (cx - 3, cy - 13)], '#ff9fb0' if not c['evil'] else '#7a5a8a', None),
           poly([(cx + 3, cy - 14), (cx + 12, cy - 25), (cx + 14, cy - 7)], fur, INK, SW),
           poly([(cx + 5.5, cy - 14), (cx + 11, cy - 21), (cx + 12, cy - 11)], '#ff9fb0' if not c['evil'] else '#7a5a8a', None),
           circ(cx, cy, r, fur, INK, SW),
           path('M %s %s l 2 5 M %s %s l 0 6 M %s %s l -2 5' % (cx - 5, cy - r + 1, cx, cy - r, cx + 5, cy - r + 1),
                stroke=dark, sw=2.4),
           ell(cx + 7, cy + 6, 9, 6.5, belly, INK, 2.2)]
    if mood == 'closed':
        out += [eye('happy', cx - 1, cy - 2, 0.8), eye('happy', cx + 9, cy - 3, 0.85)]
    else:
        out += [eye(c['eye'], cx - 1, cy - 2, 0.85, back=True), eye(c['eye'], cx + 9, cy - 3, 0.9)]
    if c['evil']:
        out += [line([(cx - 6, cy - 9), (cx + 1, cy - 6)], INK, 2.4), line([(cx + 13, cy - 10), (cx + 7, cy - 7)], INK, 2.4)]
    out += [poly([(cx + 12, cy + 1.5), (cx + 16, cy + 1.5), (cx + 14, cy + 4.5)], '#ff7f96', INK, 1.2),
            path('M %s %s q 1.5 3 3.5 0 q 2 3 3.5 0' % (cx + 9.5, cy + 6.5), stroke=INK, sw=1.8)]
    if c['evil']:
        out.append(poly([(cx + 11, cy + 7.5), (cx + 13, cy + 7.5), (cx + 12, cy + 11)], WHITE, INK, 1))
    for dy in (-1, 3):
        out.append(line([(cx + 17, cy + 3 + dy), (cx + 26, cy + 1 + dy * 1.8)], INK, 1.3))
    return out


def cat_body(c, pose, f):
    """Side-view cat facing right on a 100x80 canvas, paws at y = 75."""
    fur, dark = c['fur'], c['dark']
    out = []
    if pose == 'walk':
        sw_ = 14 if f == 0 else -14
        out += tube([(28, 52), (16, 40), (14, 24), (20, 14 + 3 * f)], 5.5, fur, INK)
        for (x, a) in ((36, -sw_), (60, sw_)):
            out.append(limb(x, 58, a, 12, 7, dark, None))
        out.append(ell(46, 54, 24, 13.5, fur, INK, SW))
        out.append(ell(52, 60, 14, 6, c['belly'], None))
        for x in (36, 44, 52):
            out.append(path('M %s 42 q 2 5 0 9' % x, stroke=dark, sw=2.6))
        for (x, a) in ((32, sw_), (56, -sw_)):
            out.append(limb(x, 60, a, 10, 7.5, fur, ell(1.5, 11, 5, 3.2, fur, INK, 2.2)))
        out.append(cat_head(72, 40 + (1 if f else 0), c))
    elif pose == 'sit':
        out += tube([(30, 70), (50, 74), (68, 72), (76, 66)], 5.5, fur, INK)
        out.append(ell(40, 60, 18, 14, fur, INK, SW))
        out.append(ell(52, 52, 12, 18, fur, INK, SW))
        out.append(ell(55, 56, 7, 11, c['belly'], None))
        out.append(path('M 32 52 q 3 5 0 10 M 40 50 q 3 5 0 10', stroke=dark, sw=2.6))
        for x in (50, 58):
            out.append(rect(x - 3.5, 58, 7, 16, 3.5, fur, INK, 2.4))
        out.append(ell(40, 71, 7, 4, fur, INK, 2.4))
        out.append(cat_head(58, 32, c))
    return out


def wings(x, y, up, kind='feather', col=WHITE):
    a = -30 if up else 10
    if kind == 'bat':
        d = 'M 0 0 L -10 -24 L -16 -10 L -24 -22 L -28 -6 L -36 -14 L -30 6 Q -14 2 0 0 Z'
        c = '#3b2f4a'
    elif kind == 'bug':
        return grp([ell(-12, -12, 17, 9, '#dff3ff', '#8ccbed', 2.2, op=0.85),
                    ell(-6, -20, 12, 6.5, '#dff3ff', '#8ccbed', 2.2, op=0.85)],
                   'translate(%s,%s) rotate(%s)' % (x, y, a))
    else:
        d = ('M 0 0 Q -6 -22 -22 -26 Q -20 -18 -30 -16 Q -24 -10 -32 -4 Q -22 -2 -26 4 Q -12 6 0 0 Z')
        c = col
    return grp([path(d, c, INK, 2.4),
                path('M -8 -6 Q -16 -10 -22 -14 M -8 -2 Q -16 -2 -24 -2', stroke='#c9dbe8' if kind != 'bat' else '#5a4a6e',
                     sw=1.6)], 'translate(%s,%s) rotate(%s)' % (x, y, a))


def mini_plane(x, y, s, image='plane'):
    shapes = plane_shapes() if image == 'plane' else plane_shapes('#ffe3ef', '#ffd0e2', '#ffb1cc', GOLD, True)
    return grp(shapes, 'translate(%s,%s) scale(%s)' % (x, y, s))


def cat_mercy(c, f):
    out = []
    up = f == 0
    out.append(wings(40, 38 - 2 * f, up, 'bat' if c['evil'] else 'feather'))
    out.append(grp([ell(40, 46, 16, 13, c['fur'], INK, SW), ell(46, 50, 8, 7, c['belly'], None)], None))
    out += tube([(26, 48), (16, 40), (14, 30)], 5, c['fur'], INK)
    out.append(wings(44, 36 - 2 * f, not up, 'bat' if c['evil'] else 'feather', '#f4f8ff'))
    out.append(mini_plane(36, 52, 0.62))
    for x in (52, 60):
        out.append(limb(x, 50, 20, 8, 6.5, c['fur'], circ(0, 9, 3.6, c['fur'], INK, 2)))
    out.append(cat_head(58, 28 - f, c, 'closed' if not c['evil'] else 'open'))
    if c['evil']:
        out += [poly([(50, 14 - f), (52, 6 - f), (56, 13 - f)], '#e74c3c', INK, 1.8),
                poly([(62, 13 - f), (67, 6 - f), (68, 15 - f)], '#e74c3c', INK, 1.8)]
    else:
        out += halo(58, 6 - f)
    for (sx, sy, r) in ((18, 20, 4), (86, 30, 5), (80, 62, 3.5), (14, 64, 3)):
        if (sx + f * 10) % 20 < 12:
            out.append(path(sparkle_d(sx, sy + 2 * f, r), '#fff3a8', GOLD_DK, 1.2))
    return out


def fly_body(f, mercy=False):
    fur, dark = '#a9c4e6', '#7d9cc8'
    out = []
    out.append(wings(44, 28, f == 0, 'bug'))
    out.append(limb(44, 52, -10 + 8 * f, 8, 5, dark, None))
    out.append(limb(54, 52, 10 - 8 * f, 8, 5, dark, None))
    out.append(circ(50, 40, 19, fur, INK, SW))
    out.append(path('M 36 36 q 4 -3 8 0 M 34 44 q 4 -3 8 0', stroke=dark, sw=2.4))
    out.append(ell(56, 46, 10, 8, '#eef5ff', None))
    out.append(wings(50, 25, f == 1, 'bug'))
    out += [poly([(40, 26), (42, 12), (50, 22)], fur, INK, 2.6), poly([(52, 22), (61, 11), (63, 26)], fur, INK, 2.6)]
    out += [line([(48, 22), (46, 10)], INK, 1.8), circ(46, 9, 2.4, '#ff8fb8', INK, 1.4)]
    c = dict(CAT, eye='open')
    out += [eye('wide' if not mercy else 'happy', 53, 37, 0.85), eye('wide' if not mercy else 'happy', 63, 36, 0.9)]
    out += [poly([(66, 42), (70, 42), (68, 45)], '#ff7f96', INK, 1.2), mouth('smile', 62, 47, 0.6)]
    if mercy:
        out += halo(54, 6 - f)
        out.append(mini_plane(30, 50, 0.55))
        for (sx, sy, r) in ((16, 20, 4), (86, 24, 5), (84, 64, 3.5)):
            out.append(path(sparkle_d(sx, sy + 2 * f, r), '#fff3a8', GOLD_DK, 1.2))
    return grp(out, 'translate(0,%s)' % (8 - 2 * f))


def gen_cats():
    for key, c, nm in (('cat', CAT, 'Cat'), ('evilcat', EVIL, 'EvilCat')):
        d = Doc(100, 80)
        d.add(ell(48, 75, 26, 3.5, '#000000', None, op=0.12))
        d.add(cat_body(c, 'sit', 0))
        save('cats/%s_sit.svg' % key, d, '%s sitting, waiting on the course (faces right)' % nm)
        for f in range(2):
            d = Doc(100, 80)
            d.add(ell(48, 75, 26, 3.5, '#000000', None, op=0.12))
            d.add(cat_body(c, 'walk', f))
            save('cats/%s_walk_%d.svg' % (key, f), d, '%s walking, frame %d of 2 (faces right; mirror to walk left)' % (nm, f),
                 '%d/2' % f)
        for f in range(2):
            d = Doc(100, 80)
            d.add(cat_mercy(c, f))
            save('cats/%s_mercy_%d.svg' % (key, f), d, '%s mercy: flying up with the plane, frame %d of 2 (wing beat)' % (nm, f),
                 '%d/2' % f)
    for f in range(2):
        d = Doc(100, 80)
        d.add(fly_body(f))
        save('cats/fly_%d.svg' % f, d, 'Fly: the flying cat that hovers along, frame %d of 2 (wing buzz)' % f, '%d/2' % f)
    for f in range(2):
        d = Doc(100, 80)
        d.add(fly_body(f, True))
        save('cats/fly_mercy_%d.svg' % f, d, 'Fly mercy: rising with the plane, frame %d of 2' % f, '%d/2' % f)

    d = Doc(180, 110)
    body = 'M 36 6 L 144 6 Q 174 6 174 36 L 174 56 Q 174 84 144 84 L 56 84 L 30 104 L 38 84 L 36 84 Q 6 84 6 56 L 6 36 Q 6 6 36 6 Z'
    d.add(path(body, WHITE, INK, SW + 1))
    d.add(path('M 24 20 Q 30 12 44 12', stroke='#e4eef7', sw=4))
    save('cats/speech_bubble.svg', d, 'Speech bubble for the cat\'s cry (empty; the game draws the text in the box 0.1..1.7 x 0.1..0.8), tail at bottom left')

    for f in range(2):
        d = Doc(120, 120)
        glow = d.rad([(0, '#fff7c2', 0.95), (0.45, '#ffe680', 0.5), (1, '#ffe680', 0)])
        d.add(circ(60, 60, 58, glow, None))
        for k in range(8):
            a = math.radians(k * 45 + f * 22.5)
            d.add(path('M %s %s L %s %s L %s %s Z' % (
                n(60 + 14 * math.cos(a - 0.12)), n(60 + 14 * math.sin(a - 0.12)),
                n(60 + 54 * math.cos(a)), n(60 + 54 * math.sin(a)),
                n(60 + 14 * math.cos(a + 0.12)), n(60 + 14 * math.sin(a + 0.12))), '#fff3a8', None, op=0.55))
        for i, (x, y, r) in enumerate([(30, 30, 8), (92, 40, 6), (80, 90, 9), (28, 84, 5), (60, 16, 5), (102, 72, 4)]):
            if (i + f) % 2 == 0:
                d.add(path(sparkle_d(x, y, r), WHITE, GOLD_DK, 1.4))
            else:
                d.add(path(sparkle_d(x, y - 6, r * 0.7), '#fff3a8', GOLD_DK, 1.2))
        save('cats/mercy_effect_%d.svg' % f, d, 'Mercy rise effect: golden glow, rays and sparkles, frame %d of 2 (twinkle)' % f,
             '%d/2' % f)


# ------------------------------------------------------------ countdown --
DIGIT_PATHS = {
    '3': 'M 58 74 C 76 40 140 38 142 82 C 144 112 114 124 94 128 C 124 130 150 148 148 182 C 144 226 80 230 54 194',
    '2': 'M 56 86 C 60 40 142 36 144 86 C 146 124 98 150 58 210 L 150 210',
    '1': 'M 68 84 L 112 50 L 112 212',
}
DIGIT_COL = {'3': '#ff6b6b', '2': '#ffb43f', '1': '#5cc060'}


def gen_countdown():
    for k in ('3', '2', '1'):
        d = Doc(200, 260)
        p = DIGIT_PATHS[k]
        col = DIGIT_COL[k]
        d.add(grp(path(p, 'none', '#000000', 60), 'translate(6,8)', op=0.2))
        d.add(path(p, 'none', INK, 60))
        d.add(path(p, 'none', WHITE, 52))
        d.add(path(p, 'none', col, 42))
        d.add(grp(path(p, 'none', shade(col, 1.45), 12), 'translate(-7,-7)', op=0.8))
        save('countdown/count_%s.svg' % k, d, 'Countdown digit "%s" (UI, 1280x720 reference)' % k, unit='ui')
    d = Doc(420, 420)
    d.add(poly(star_pts(210, 210, 206, 150, 16), '#ffd23f', GOLD_DK, 4))
    d.add(poly(star_pts(210, 210, 180, 140, 16, -90 + 180 / 16.0), '#ffe98a', None))
    for k in range(12):
        a = k * 30
        d.add(grp([ell(0, -118, 30, 44, '#ff9ec4' if k % 2 else '#ffc1da', INK, 4)],
                  'translate(210,210) rotate(%s)' % a))
    d.add(circ(210, 210, 104, '#fff8e1', INK, 5))
    d.add(circ(210, 210, 92, 'none', '#ffe08a', 6))
    for (x, y, r) in ((70, 80, 14), (350, 90, 12), (360, 340, 16), (64, 330, 10)):
        d.add(path(sparkle_d(x, y, r), WHITE, GOLD_DK, 2))
    save('countdown/go_burst.svg', d, 'Go-signal decoration: starburst and flower behind the go text (UI)', unit='ui')


# ------------------------------------------------------------------- UI --
def round_button(d, size, top, bot, rim):
    c = size / 2.0
    r = c - 8
    return [circ(c, c + 5, r, shade(bot, 0.7), None),
            circ(c, c, r, d.lin([(0, top), (1, bot)]), INK, 5),
            circ(c, c, r - 8, 'none', rim, 3, op=0.7),
            ell(c - r * 0.32, c - r * 0.52, r * 0.38, r * 0.2, WHITE, None, op=0.45)]


def thick_glyph(d_path, w=14, col=WHITE, close=False):
    return [path(d_path, 'none', INK, w + 8), path(d_path, 'none', col, w)]


def gen_ui():
    d = Doc(160, 160)
    d.add(round_button(d, 160, '#8fe06a', '#3fa34d', '#c9f7b0'))
    d.add(poly([(80, 34), (120, 80), (97, 80), (97, 120), (63, 120), (63, 80), (40, 80)], WHITE, INK, 5))
    save('ui/btn_jump.svg', d, 'Jump button: round, green, up arrow', unit='ui')

    d = Doc(160, 160)
    d.add(round_button(d, 160, '#7fd3ff', '#2f86d6', '#c7ecff'))
    sp = spiral(98, 76, 4, 24, 1.15, math.pi, steps=30)
    d.add(thick_glyph(smooth(sp, False), 10))
    d.add(thick_glyph('M 36 66 Q 60 58 80 64', 10))
    d.add(thick_glyph('M 30 88 Q 64 96 96 102', 10))
    d.add(thick_glyph('M 46 112 Q 60 118 74 116', 8))
    save('ui/btn_blow.svg', d, 'Blow button: round, blue, wind swirl', unit='ui')

    d = Doc(440, 60)
    d.add(rect(4, 4, 432, 52, 26, '#fff4df', INK, 5))
    d.add(rect(14, 14, 412, 32, 16, '#6b4b3e', INK, 2.5))
    d.add(rect(20, 17, 400, 6, 3, WHITE, None, op=0.15))
    save('ui/powerbar_frame.svg', d, 'Power bar frame; the fill goes in its track at (14,14) size 412x32', unit='ui')
    d = Doc(412, 32)
    d.add(rect(0, 0, 412, 32, 0, d.lin([(0, '#ffe14d'), (0.5, '#ffa53d'), (1, '#ff5a4a')], 0, 0, 1, 0), None))
    d.add(rect(0, 5, 412, 7, 0, WHITE, None, op=0.35))
    save('ui/powerbar_fill.svg', d, 'Power bar fill: a plain horizontal bar, fill from the left', unit='ui')

    d = Doc(96, 96)
    d.add(round_button(d, 96, '#ffc46b', '#f08a24', '#ffe2b8'))
    d.add(rect(32, 28, 11, 38, 5, WHITE, INK, 3.5))
    d.add(rect(53, 28, 11, 38, 5, WHITE, INK, 3.5))
    save('ui/btn_pause.svg', d, 'Pause button', unit='ui')

    d = Doc(240, 240)
    d.add(rect(6, 10, 228, 226, 40, '#e0a868', None))
    d.add(rect(6, 4, 228, 226, 40, '#fff6e5', INK, 5))
    d.add(rect(16, 14, 208, 206, 32, 'none', '#f2c98f', 4))
    save('ui/panel_bg.svg', d, 'Panel background, 9-slice friendly: keep 48 px borders, plain centre', unit='ui')

    # The HUD's stats box: the panel family at the box's own shape, since a stretched
    # square panel would squash its corners.
    d = Doc(280, 150)
    d.add(rect(4, 8, 272, 140, 30, '#e0a868', None, op=0.9))
    d.add(rect(4, 3, 272, 140, 30, '#fff6e5', INK, 4, op=0.92))
    d.add(rect(12, 10, 256, 126, 24, 'none', '#f2c98f', 3))
    save('ui/stats_panel.svg', d, 'HUD stats box (distance, score, wind): rounded cream panel at 280x150', unit='ui')

    # A key hint's backing: a soft ink pill so white key names read on soil and sky alike.
    d = Doc(180, 30)
    d.add(rect(1.5, 1.5, 177, 27, 13.5, INK, '#fff6e5', 2, op=0.72))
    save('ui/key_pill.svg', d, 'Backing pill under a button key hint', unit='ui')

    for nm, top, bot in (('green', '#8fe06a', '#3fa34d'), ('orange', '#ffc46b', '#f08a24'), ('blue', '#7fd3ff', '#2f86d6')):
        d = Doc(320, 110)
        d.add(rect(6, 16, 308, 88, 44, shade(bot, 0.7), INK, 5))
        d.add(rect(6, 6, 308, 88, 44, d.lin([(0, top), (1, bot)]), INK, 5))
        d.add(rect(26, 14, 268, 22, 11, WHITE, None, op=0.3))
        save('ui/btn_%s.svg' % nm, d, 'Button background, %s (label drawn by the game; 9-slice with 50 px ends)' % nm, unit='ui')

    d = Doc(72, 72)
    d.add(poly([(18, 14), (54, 14), (66, 28), (36, 64), (6, 28)], '#5ee0f0', INK, 3.5))
    d.add(poly([(18, 14), (28, 28), (6, 28)], '#b8f6ff', None))
    d.add(poly([(28, 28), (36, 64), (6, 28)], '#2bb3d6', None))
    d.add(poly([(44, 28), (66, 28), (36, 64)], '#3ccbe4', None))
    d.add(poly([(28, 28), (44, 28), (36, 14)], '#9ef0fb', None))
    d.add(line([(6, 28), (66, 28)], INK, 2))
    d.add(line([(18, 14), (28, 28), (36, 64), (44, 28), (54, 14)], INK, 1.6, op=0.6))
    d.add(poly([(18, 14), (54, 14), (66, 28), (36, 64), (6, 28)], 'none', INK, 3.5))
    d.add(path(sparkle_d(56, 12, 7), WHITE, None))
    save('ui/gem.svg', d, 'Gem icon', unit='ui')

    d = Doc(72, 72)
    d.add(round_button(d, 72, '#8fe06a', '#3fa34d', '#c9f7b0'))
    d.add(thick_glyph('M 36 20 L 36 52 M 20 36 L 52 36', 9))
    save('ui/btn_add.svg', d, 'Add (+) button', unit='ui')
    d = Doc(72, 72)
    d.add(round_button(d, 72, '#ff8a80', '#e2453c', '#ffc9c4'))
    d.add(thick_glyph('M 24 24 L 48 48 M 48 24 L 24 48', 9))
    save('ui/btn_close.svg', d, 'Close (X) button', unit='ui')

    for on in (True, False):
        d = Doc(96, 96)
        d.add(round_button(d, 96, '#ffe27a', '#f2b41f', '#fff3c2'))
        d.add(path('M 22 38 L 34 38 L 50 24 L 50 72 L 34 58 L 22 58 Z', WHITE, INK, 3.5))
        if on:
            d.add(thick_glyph('M 58 38 Q 64 48 58 58', 4))
            d.add(thick_glyph('M 66 30 Q 78 48 66 66', 4))
        else:
            d.add(path('M 58 38 L 76 58 M 76 38 L 58 58', 'none', INK, 11))
            d.add(path('M 58 38 L 76 58 M 76 38 L 58 58', 'none', RED, 6))
        save('ui/sound_%s.svg' % ('on' if on else 'off'), d, 'Sound switch image, sound %s' % ('on' if on else 'off'), unit='ui')

    # The settings button: a chunky eight-toothed gear on the sound switch's lilac sibling.
    d = Doc(96, 96)
    d.add(round_button(d, 96, '#d9c2ff', '#9a78e0', '#efe4ff'))
    pts = []
    for i in range(32):
        a = 2 * math.pi * (i - 1.5) / 32
        r = 27 if (i // 2) % 2 == 0 else 19
        pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    d.add(poly(pts, WHITE, INK, 3.5))
    d.add(circ(48, 48, 8, '#9a78e0', INK, 3.5))
    save('ui/btn_settings.svg', d, 'Settings button: a gear', unit='ui')

    d = Doc(96, 96)
    d.add(poly(star_pts(48, 52, 42, 19), '#e59a1f', None))
    d.add(poly(star_pts(48, 48, 42, 19), '#ffd23f', INK, 4))
    d.add(poly(star_pts(48, 48, 24, 11), '#ffe98a', None))
    d.add(ell(38, 34, 6, 3.5, WHITE, None, op=0.6))
    save('ui/star.svg', d, 'Star decoration (titles, rewards)', unit='ui')

    d = Doc(640, 150)
    for sx in (1, -1):
        x0 = 320 - sx * 320
        d.add(poly([(x0 + sx * 6, 44), (x0 + sx * 96, 44), (x0 + sx * 96, 128), (x0 + sx * 6, 128), (x0 + sx * 36, 86)],
                   '#c9413a', INK, 5))
        d.add(poly([(x0 + sx * 70, 108), (x0 + sx * 96, 128), (x0 + sx * 96, 108)], '#8f2a24', INK, 4))
    d.add(path('M 70 22 Q 320 0 570 22 L 570 108 Q 320 86 70 108 Z', d.lin([(0, '#ff7b6b'), (1, '#e2453c')]), INK, 5))
    d.add(path('M 90 34 Q 320 14 550 34', stroke=WHITE, sw=4, op=0.45))
    for x in (110, 530):
        d.add(poly(star_pts(x, 64, 16, 7), '#ffd23f', INK, 2.5))
    save('ui/title_ribbon.svg', d, 'Title ribbon banner (text drawn by the game in its middle)', unit='ui')

    d = Doc(60, 60)
    d.add(circ(30, 33, 25, '#000000', None, op=0.15))
    d.add(circ(30, 30, 25, d.lin([(0, '#ffffff'), (1, '#e6e0d8')]), INK, 4))
    d.add(ell(24, 21, 8, 4.5, WHITE, None, op=0.9))
    save('ui/toggle_knob.svg', d, 'Toggle knob (slides along the track)', unit='ui')
    for nm, col in (('on', '#5cc060'), ('off', '#bdb3ab')):
        d = Doc(128, 64)
        d.add(rect(4, 6, 120, 52, 26, col, INK, 4))
        d.add(rect(12, 12, 104, 12, 6, shade(col, 0.8), None, op=0.6))
        save('ui/toggle_track_%s.svg' % nm, d, 'Toggle track, %s' % nm, unit='ui')

    d = Doc(200, 200)
    for (x, a, c) in ((76, 20, '#4d96ff'), (124, -20, '#e2453c')):
        d.add(grp(poly([(-16, 0), (16, 0), (16, 80), (0, 66), (-16, 80)], c, INK, 4), 'translate(%s,120) rotate(%s)' % (x, a)))
    bumps = []
    for k in range(32):
        a = 2 * math.pi * k / 32
        r = 84 if k % 2 == 0 else 76
        bumps.append((100 + r * math.cos(a), 92 + r * math.sin(a)))
    d.add(path(smooth(bumps), '#ffb43f', INK, 4))
    d.add(circ(100, 92, 64, '#fff3c9', INK, 4))
    d.add(path('M 72 56 L 128 56 Q 128 100 100 104 Q 72 100 72 56 Z', GOLD, INK, 4))
    d.add(path('M 72 62 Q 54 62 58 78 Q 62 90 76 88 M 128 62 Q 146 62 142 78 Q 138 90 124 88', stroke=INK, sw=9))
    d.add(path('M 72 62 Q 54 62 58 78 Q 62 90 76 88 M 128 62 Q 146 62 142 78 Q 138 90 124 88', stroke=GOLD, sw=4.5))
    d.add(rect(94, 102, 12, 14, 2, GOLD_DK, INK, 3.5))
    d.add(rect(80, 114, 40, 12, 4, GOLD, INK, 4))
    d.add(poly(star_pts(100, 76, 11, 5), WHITE, None, op=0.8))
    d.add(ell(84, 66, 4, 8, WHITE, None, op=0.5))
    save('ui/trophy_badge.svg', d, 'Trophy score badge (finish screen)', unit='ui')


# ----------------------------------------------------------------- demo --
def gen_demo():
    d = Doc(160, 230)
    d.add(ell(80, 224, 44, 5, '#000000', None, op=0.12))
    d.add(path('M 70 224 L 72 130 Q 60 110 50 104 M 88 224 L 88 124 Q 100 108 112 100', 'none', INK, 20))
    d.add(path('M 70 224 L 72 130 Q 60 110 50 104 M 88 224 L 88 124 Q 100 108 112 100', 'none', '#9b6b43', 13))
    d.add(rect(66, 140, 26, 86, 8, '#9b6b43', None))
    d.add(path('M 70 150 q 6 10 2 20 M 84 180 q -4 8 0 16', stroke='#7a5030', sw=2.4))
    for (x, y, r, c) in ((46, 100, 36, '#5eae4c'), (114, 96, 36, '#5eae4c'), (80, 70, 50, '#6cc24a'),
                         (50, 60, 30, '#7fd35a'), (112, 58, 30, '#7fd35a'), (80, 36, 30, '#8fe06a')):
        d.add(path(blob(x, y, r, r * 0.9, 10, 0.1, int(x + y)), c, INK, SW))
    for (x, y) in ((58, 88), (100, 70), (74, 44), (120, 100), (40, 58)):
        d.add(circ(x, y, 6, RED, INK, 2.2))
        d.add(circ(x - 2, y - 2, 1.6, WHITE, None))
    d.add(ell(66, 30, 12, 6, WHITE, None, op=0.3))
    save('demo/tree.svg', d, 'A small apple tree; stands on its bottom edge')

    d = Doc(180, 180)
    glow = d.rad([(0, '#fff6b0', 0.9), (0.6, '#ffe680', 0.35), (1, '#ffe680', 0)])
    d.add(circ(90, 90, 88, glow, None))
    for k in range(12):
        a = math.radians(k * 30)
        d.add(grp(path('M -8 -56 L 0 -80 L 8 -56 Z', ORANGE if k % 2 else YELLOW, INK, 3), 'translate(90,90) rotate(%s)' % (k * 30)))
    d.add(circ(90, 90, 50, d.rad([(0, '#ffe97a'), (1, '#ffc13d')], 0.4, 0.35, 0.7), INK, 4))
    d.add(eye('happy', 74, 84, 1.6))
    d.add(eye('happy', 106, 84, 1.6))
    d.add(mouth('grin', 90, 104, 1.6))
    d.add(ell(64, 100, 8, 4.5, BLUSH, None, op=0.7))
    d.add(ell(116, 100, 8, 4.5, BLUSH, None, op=0.7))
    save('demo/sun.svg', d, 'A smiling sun with rays')



# ---------------------------------------------------------------- cards --
def card_base(d, top, bottom):
    d.add(rect(6, 8, 112, 146, 16, '#000000', None, op=0.15))
    d.add(rect(4, 4, 112, 146, 16, d.lin([(0, top), (1, bottom)]), INK, 4))
    d.add(rect(14, 14, 92, 126, 10, 'none', WHITE, 3, op=0.7))


def gen_cards():
    # Card faces for the achievements list, 120 x 160 UI px each.
    d = Doc(120, 160)
    card_base(d, '#e9e4dc', '#c9c1b5')
    d.add(circ(60, 76, 26, 'none', '#a99d8e', 5, extra={'stroke-dasharray': '8 6'}))
    save('cards/NoAchievementCard.svg', d, 'Card face: no achievement yet (placeholder)', unit='ui')

    d = Doc(120, 160)
    card_base(d, '#cfe0f2', '#9fb8d6')
    d.add(circ(60, 60, 18, '#7f97b6', INK, 3))
    d.add(path('M 30 118 Q 30 86 60 86 Q 90 86 90 118 Z', '#7f97b6', INK, 3))
    d.add(path('M 52 52 Q 52 42 60 42 Q 69 42 69 51 Q 69 57 61 60 L 61 66', 'none', WHITE, 5))
    d.add(circ(61, 74, 3, WHITE, None))
    save('cards/FakeNewManCard.svg', d, 'Card face: a mystery newcomer (placeholder)', unit='ui')

    d = Doc(120, 160)
    card_base(d, '#f3cf9b', '#c98f52')
    d.add(circ(38, 70, 11, '#8a5a3b', INK, 3))
    d.add(circ(82, 70, 11, '#8a5a3b', INK, 3))
    d.add(circ(60, 76, 28, '#8a5a3b', INK, 3.5))
    d.add(ell(60, 84, 19, 16, SKIN, None))
    d.add(circ(51, 72, 4, EYE, None))
    d.add(circ(69, 72, 4, EYE, None))
    d.add(path('M 52 90 Q 60 96 68 90', 'none', MOUTH, 3))
    d.add(path('M 30 126 Q 40 112 52 124 Q 66 110 76 124 Q 86 112 92 126', 'none', GOLD, 5))
    save('cards/ApeManCard.svg', d, 'Card face: the ape man, found by finishing the tutorial', unit='ui')

    d = Doc(120, 160)
    card_base(d, '#fff1a6', '#f2c53d')
    d.add(circ(60, 86, 24, SKIN, INK, 3.5))
    d.add(path('M 30 72 Q 34 44 60 44 Q 86 44 90 72 Z', YELLOW, INK, 3.5))
    d.add(path('M 22 74 L 98 74', 'none', INK, 6))
    d.add(path('M 22 74 L 98 74', 'none', '#ffb627', 3))
    d.add(circ(52, 88, 3.5, EYE, None))
    d.add(circ(68, 88, 3.5, EYE, None))
    d.add(path('M 52 99 Q 60 105 68 99', 'none', MOUTH, 3))
    save('cards/YellowHatBoyCard.svg', d, 'Card face: the yellow-hat boy, found by meeting him in a level', unit='ui')

    d = Doc(120, 160)
    card_base(d, '#ffffff', '#ffd3e2')
    d.add(circ(60, 76, 32, WHITE, INK, 3.5))
    d.add(rect(52, 52, 16, 48, 3, RED, None))
    d.add(rect(36, 68, 48, 16, 3, RED, None))
    d.add(path(heart_d(92, 124, 10), PINK, INK, 2))
    save('cards/WhiteNurseCard.svg', d, 'Card face: the white nurse, found by clicking her button eleven times', unit='ui')

    d = Doc(120, 160)
    card_base(d, '#e6f7ff', '#b8e3ff')
    egg = 'M 60 40 Q 88 42 90 84 Q 90 116 60 118 Q 30 116 30 84 Q 32 42 60 40 Z'
    d.add(path(egg, '#ffffff', INK, 3.5))
    for y, col in ((62, RED), (76, ORANGE), (90, GREEN), (104, BLUE)):
        d.add(path('M 33 %d Q 46 %d 60 %d Q 74 %d 87 %d' % (y, y - 6, y, y + 6, y), 'none', col, 6))
    d.add(path(egg, 'none', INK, 3.5))
    d.add(path(sparkle_d(92, 46, 7), GOLD, None))
    save('cards/ColoredEggCard.svg', d, 'Card face: the colored egg, found by touching it in a level', unit='ui')

    d = Doc(120, 160)
    card_base(d, '#c9f1ff', '#7fc8f0')
    d.add(circ(60, 54, 16, GOLD, None, op=0.9))
    d.add(poly([(60, 120), (32, 82), (44, 68), (76, 68), (88, 82)], '#6fd6ff', INK, 3.5))
    d.add(poly([(44, 68), (52, 82), (68, 82), (76, 68)], '#b5ecff', None))
    d.add(poly([(32, 82), (88, 82), (60, 120)], '#39b5ea', None, op=0.6))
    d.add(poly([(60, 120), (32, 82), (44, 68), (76, 68), (88, 82)], 'none', INK, 3.5))
    d.add(path(sparkle_d(90, 40, 7), WHITE, None))
    save('cards/TenGemsPerDayCard.svg', d, 'Card face: ten gems a day, renewed on the first login of each day', unit='ui')

    # The new-card mark: a red dot with a white star.
    d = Doc(44, 44)
    d.add(circ(22, 22, 18, RED, INK, 3))
    d.add(poly(star_pts(22, 22, 10, 4.5), WHITE, None))
    save('cards/new_mark.svg', d, 'New-card mark on the achievements tab', unit='ui')

# ------------------------------------------------------------- tutorial --
def gen_tutor():
    # The lines the tutorial's walk goes between: a post with a pennant, the
    # start one green, the finish one chequered like the level's arch.
    for kind in ('start', 'finish'):
        d = Doc(80, 180)
        d.add(rect(36, 30, 8, 146, 3, '#f4efe6', INK, 2.5))
        d.add(ell(40, 176, 22, 5, '#000000', None, op=0.18))
        flag = [(44, 32), (78, 44), (44, 60)]
        if kind == 'start':
            d.add(poly(flag, GREEN, INK, 2.5))
            d.add(path(sparkle_d(56, 46, 5), WHITE, None))
        else:
            d.add(poly(flag, WHITE, INK, 2.5))
            for i, (x, y) in enumerate([(46, 36), (54, 40), (46, 46), (62, 44), (54, 50)]):
                d.add(rect(x, y, 6, 5, 0, EYE if i % 2 == 0 else '#444444', None, op=0.85))
        d.add(circ(40, 28, 6, GOLD, INK, 2.5))
        save('tutor/%s_line.svg' % kind, d, 'Tutorial %s line: a post with a pennant' % kind)
    # The words panel's "go on" marker: a small bouncing arrow.
    d = Doc(60, 60)
    d.add(poly([(12, 18), (48, 18), (30, 46)], GOLD, INK, 3))
    d.add(poly([(20, 22), (40, 22), (30, 36)], '#ffe98a', None))
    save('tutor/next_sign.svg', d, 'Tutorial words panel: the "go on" arrow (UI)', unit='ui')
    d = Doc(50, 50)
    d.add(circ(25, 25, 21, GOLD, INK, 3))
    d.add(circ(25, 25, 14, 'none', GOLD_DK, 3))
    d.add(path('M 25 15 L 25 35 M 20 19 L 30 19', 'none', GOLD_DK, 3))
    d.add(path(sparkle_d(16, 15, 5), WHITE, None))
    save('tutor/coin.svg', d, 'Tutorial coin')

# ----------------------------------------------------------------- main --
GENERATORS = [gen_players, gen_air, gen_plane, gen_ground, gen_backgrounds, gen_finish, gen_cats,
              gen_countdown, gen_ui, gen_demo, gen_tutor, gen_cards]
GENERATORS.append(__import__('airborne').generator(sys.modules[__name__]))  # coins and the airborne hazards
GENERATORS.append(__import__('ground').register(sys.modules[__name__]))  # the ground hazards: tools/art/ground.py
import airborne_creatures  # noqa: E402  (draws with the helpers above)
GENERATORS.append(airborne_creatures.generator(sys.modules[__name__]))
GENERATORS.append(__import__('ground_creatures').generator(sys.modules[__name__]))  # the ground family's creatures
GENERATORS.append(__import__('finders').register(sys.modules[__name__]))  # the achievement finders: tools/art/finders.py
GENERATORS.append(__import__('video').register(sys.modules[__name__]))  # the rewarded video's film: tools/art/video.py


def main():
    only = sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    for g in GENERATORS:
        if not only or g.__name__ in only:
            g()
    if only:
        return
    keep = set(os.path.normpath(os.path.join(OUT, r)) for r, _, _, _ in WRITTEN)
    for dirpath, _, names in os.walk(OUT):
        for nm in names:
            full = os.path.normpath(os.path.join(dirpath, nm))
            if nm.endswith('.svg') and full not in keep:
                os.remove(full)
    write_index()


def write_index():
    lines = [
        '# Art index',
        '',
        'Generated by `tools/art/gen.py` (run `python3 tools/art/gen.py`); edit the script, not the SVGs.',
        '',
        'Conventions:',
        '',
        '- World sprites: 100 SVG px = 1 world unit; the pivot is the centre of the canvas.',
        '- Playable characters: 1.4 x 1.4 canvas, figure about 1.3 tall and 0.9 wide, feet 0.65 below',
        '  the pivot, facing right (+x). Folder `player/<name>/`, files `<clip>_<frame>.svg`; clips',
        '  idle 2, move 4, jump 1, inhale 2, blow 3, dead 2, loved 2, tripped 2, shitted 2.',
        '- Ground tiles and pits: their walkable surface is 0.78 above the pivot (22 px below the top',
        '  edge) and their left and right edges match, so they tile with each other.',
        '- Parallax layers tile horizontally; their bottom edge is the horizon line.',
        '- UI art (`ui/`, `countdown/`) is sized in pixels of the 1280x720 reference UI.',
        '- Multi-frame files are `<name>_<frame>.svg`, frame 0 first, in play order.',
        '- Standing spots: cats and the fly 0.35 below the pivot (1 x 0.8 canvas), the little girl',
        '  0.5 below (1 x 1.1), the finish arch 1.66 below (3 x 3.4), the tree about 1.1 below.',
        '- Everything that has a facing faces right (+x), except the girl, who faces the viewer.',
        '',
        '| File | What | Size (world units, or UI px) | Frame order |',
        '|---|---|---|---|',
    ]
    for rel, what, size, frames in sorted(WRITTEN):
        order = frames.replace('/', ' of ') if frames else '-'
        lines.append('| `%s` | %s | %s | %s |' % (rel, what.replace('|', '/'), size, order))
    with open(os.path.join(OUT, 'INDEX.md'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
