#!/usr/bin/env python3
"""Draws all of windloft's art as SVG files under assets/art/.

Run from anywhere: python3 tools/art/gen.py
It rewrites assets/art/ completely (stale .svg files are removed) and writes
assets/art/INDEX.md from the same table, so the index never drifts from the
files.

House rules, because the game rasterises these with nanosvg (SDL2_image):
- only path/circle/ellipse/rect/polygon/polyline/line, groups with
  transforms, and linear/radial gradients in objectBoundingBox fractions;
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


# ------------------------------------------------------------ documents --
class Doc:
    """One SVG file: a canvas, its gradients and its body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = 'g%d' % len(self.defs)
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o), c, (' stop-opacity="%s"' % n(a)) if a is not None else '')
            for o, c, a in [(t + (None,))[:3] for t in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, n(x1), n(y1), n(x2), n(y2), s))
        return 'url(#%s)' % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = 'g%d' % len(self.defs)
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o), c, (' stop-opacity="%s"' % n(a)) if a is not None else '')
            for o, c, a in [(t + (None,))[:3] for t in stops])
        f = ''
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (n(fx), n(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, n(cx), n(cy), n(r), f, s))
        return 'url(#%s)' % gid

    def add(self, *items):
        self.body.extend(flatten(items))
        return self

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
               'viewBox="0 0 %s %s">' % (n(self.w), n(self.h), n(self.w), n(self.h))]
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
    WRITTEN.append((rel, what, size, frames))
