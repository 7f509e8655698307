#!/usr/bin/env python3
"""Draws Tessavane's symbol icons and writes them to resources/symbols/.

Every symbol is composed from a few shared primitives (rounded rectangles, documents, folders, windows,
arrows, speakers, badges, cursors) on a 24 x 24 grid. All artwork uses the single colour #000000, which the
program replaces with the palette's text colour when it loads an icon. Only plain SVG elements are written
(path, circle, rect, line, polyline, polygon, g), so the files render with Qt's SVG renderer.

Two techniques keep the outline style clean without masks:
  * erasing: an outline that passes behind another shape is drawn as polylines with the hidden part cut away;
  * knocking out: a filled shape with a glyph cut out of it is one path filled with the even-odd rule.

Usage: scripts/make-symbols.py            (writes the SVG files and cmake/SymbolFiles.cmake)
"""

import math
import os
import sys

BLACK = "#000000"
STROKE = 1.8
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "resources", "symbols")
CMAKE_FILE = os.path.join(ROOT, "cmake", "SymbolFiles.cmake")

# --------------------------------------------------------------------------------------------------------------
# Numbers and vectors


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def length(a):
    return math.hypot(a[0], a[1])


def unit(a):
    n = length(a)
    return (a[0] / n, a[1] / n)


def perp(a):
    return (-a[1], a[0])


def polar(c, r, deg):
    """Point at clock angle deg (0 = up, 90 = right, clockwise on screen) on a circle."""
    t = math.radians(deg)
    return (c[0] + r * math.sin(t), c[1] - r * math.cos(t))


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


# --------------------------------------------------------------------------------------------------------------
# SVG elements


def attrs(extra):
    out = []
    for k, v in extra.items():
        if v is None:
            continue
        out.append(f'{k.replace("_", "-")}="{fmt(v) if isinstance(v, float) else v}"')
    return (" " + " ".join(out)) if out else ""


FILLED = {"fill": BLACK}  # filled and outlined, so corners stay round
SOLID = {"fill": BLACK, "stroke": "none"}  # filled only (exact geometry, used for knock-outs)
EVENODD = {"fill": BLACK, "stroke": "none", "fill_rule": "evenodd"}


def line(x1, y1, x2, y2, **a):
    return f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{attrs(a)}/>'


def polyline(points, **a):
    return f'<polyline points="{pts(points)}"{attrs(a)}/>'


def polygon(points, **a):
    return f'<polygon points="{pts(points)}"{attrs(a)}/>'


def circle(cx, cy, r, **a):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{attrs(a)}/>'


def rect(x, y, w, h, r=0, **a):
    rr = f' rx="{fmt(r)}" ry="{fmt(r)}"' if r else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{rr}{attrs(a)}/>'


def path(d, **a):
    return f'<path d="{d}"{attrs(a)}/>'


def group(elements, transform):
    return [f'<g transform="{transform}">'] + list(elements) + ["</g>"]


def svg(elements):
    body = "\n".join("  " + e for e in elements)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        'width="24" height="24" viewBox="0 0 24 24">\n'
        f'<g fill="none" stroke="{BLACK}" stroke-width="{fmt(STROKE)}" '
        'stroke-linecap="round" stroke-linejoin="round">\n'
        f"{body}\n</g>\n</svg>\n"
    )


# --------------------------------------------------------------------------------------------------------------
# Sub-paths (for knock-outs with the even-odd rule) and sampled outlines (for erasing)


def sp_poly(points):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z"


def sp_circle(cx, cy, r):
    return (f"M{fmt(cx - r)} {fmt(cy)} A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx + r)} {fmt(cy)} "
            f"A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx - r)} {fmt(cy)} Z")


def sp_rrect(x, y, w, h, r):
    return (f"M{fmt(x + r)} {fmt(y)} H{fmt(x + w - r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + w)} {fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + w - r)} {fmt(y + h)} H{fmt(x + r)} "
            f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x)} {fmt(y + h - r)} V{fmt(y + r)} "
            f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + r)} {fmt(y)} Z")


def sp_rounded_poly(points, r):
    """Closed polygon whose corners are rounded with quadratic curves of about radius r."""
    n = len(points)
    d = ""
    for i in range(n):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % n]
        a = add(cur, mul(unit(sub(prev, cur)), r))
        b = add(cur, mul(unit(sub(nxt, cur)), r))
        d += ("M" if i == 0 else " L") + f"{fmt(a[0])} {fmt(a[1])} Q{fmt(cur[0])} {fmt(cur[1])} {fmt(b[0])} {fmt(b[1])}"
    return d + " Z"


def sp_stroke(points, w):
    """Outline of a polyline drawn with width w, round caps and round joins (a closed sub-path)."""
    h = w / 2
    segs = [unit(sub(points[i + 1], points[i])) for i in range(len(points) - 1)]
    normals = [perp(d) for d in segs]

    def side(s):
        out = [("L", add(points[0], mul(normals[0], s * h)))]
        for k in range(1, len(points) - 1):
            p, n0, n1 = points[k], mul(normals[k - 1], s), mul(normals[k], s)
            turn = cross(segs[k - 1], segs[k])
            if s * turn > 1e-9:  # inner side: the two offset lines meet
                a0, d0 = add(points[k - 1], mul(n0, h)), segs[k - 1]
                a1, d1 = add(p, mul(n1, h)), segs[k]
                t = cross(sub(a1, a0), d1) / cross(d0, d1)
                out.append(("L", add(a0, mul(d0, t))))
            else:  # outer side: an arc around the joint
                u, v = mul(n0, h), mul(n1, h)
                out.append(("L", add(p, u)))
                out.append(("A", add(p, v), 1 if cross(u, v) > 0 else 0))
        out.append(("L", add(points[-1], mul(normals[-1], s * h))))
        return out

    left, right = side(1), side(-1)
    d = f"M{fmt(left[0][1][0])} {fmt(left[0][1][1])}"

    def emit(items):
        s = ""
        for it in items:
            if it[0] == "L":
                s += f" L{fmt(it[1][0])} {fmt(it[1][1])}"
            else:
                s += f" A{fmt(h)} {fmt(h)} 0 0 {it[2]} {fmt(it[1][0])} {fmt(it[1][1])}"
        return s

    d += emit(left[1:])
    end = right[-1][1]
    d += f" A{fmt(h)} {fmt(h)} 0 0 0 {fmt(end[0])} {fmt(end[1])}"  # end cap
    rev = []  # walk the right side backwards, flipping arc directions
    items = right
    for i in range(len(items) - 2, -1, -1):
        it = items[i]
        nxt = items[i + 1]
        if nxt[0] == "A":
            rev.append(("A", it[1], 1 - nxt[2]))
        else:
            rev.append(("L", it[1]))
    d += emit(rev)
    start = left[0][1]
    d += f" A{fmt(h)} {fmt(h)} 0 0 0 {fmt(start[0])} {fmt(start[1])} Z"  # start cap
    return d


def sp_cross(c, arm, w, angle=45):
    """Union of two crossing strokes (an X or a plus) with round ends, as one closed sub-path."""
    h = w / 2
    dirs = [polar((0, 0), 1, angle + 90 * k) for k in range(4)]
    d = ""
    for k in range(4):
        a, b = dirs[k], dirs[(k + 1) % 4]
        tip_r = add(add(c, mul(a, arm)), mul(b, -h))
        tip_l = add(add(c, mul(a, arm)), mul(b, h))
        inner = add(c, mul(add(a, b), h))
        d += ("M" if k == 0 else " L") + f"{fmt(tip_r[0])} {fmt(tip_r[1])}"
        d += f" A{fmt(h)} {fmt(h)} 0 0 1 {fmt(tip_l[0])} {fmt(tip_l[1])} L{fmt(inner[0])} {fmt(inner[1])}"
    return d + " Z"


def arc_pts(c, r, a0, a1, step=7.5):
    n = max(2, int(abs(a1 - a0) / step) + 1)
    return [polar(c, r, a0 + (a1 - a0) * i / (n - 1)) for i in range(n)]


def circle_pts(cx, cy, r):
    return arc_pts((cx, cy), r, 0, 360)


def rrect_pts(x, y, w, h, r):
    out = []
    for cx, cy, a0 in ((x + w - r, y + r, 0), (x + w - r, y + h - r, 90), (x + r, y + h - r, 180), (x + r, y + r, 270)):
        out += arc_pts((cx, cy), r, a0, a0 + 90, 15)
    return out + [out[0]]


def clip_halfplane(poly, origin, normal):
    """Part of a convex polygon on the side of the line through origin that normal points to."""
    out = []
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        dp, dq = dot(sub(p, origin), normal), dot(sub(q, origin), normal)
        if dp >= 0:
            out.append(p)
        if (dp >= 0) != (dq >= 0):
            out.append(add(p, mul(sub(q, p), dp / (dp - dq))))
    return out


def split_by_slash(poly, a, b, gap):
    """Two pieces of a convex polygon on both sides of the band |distance to line ab| < gap."""
    n = perp(unit(sub(b, a)))
    pieces = [clip_halfplane(poly, add(a, mul(n, gap)), n), clip_halfplane(poly, add(a, mul(n, -gap)), mul(n, -1))]
    return [p for p in pieces if len(p) >= 3]


# Erasing ------------------------------------------------------------------------------------------------------


def visible_runs(points, hidden):
    """Splits a polyline into the runs of it that are not hidden (hidden is a predicate on points)."""
    runs, cur = [], []
    for i in range(len(points) - 1):
        p, q = points[i], points[i + 1]
        n = max(1, int(length(sub(q, p)) / 0.05))
        prev_t, prev_h = 0.0, hidden(p)
        if not prev_h and not cur:
            cur = [p]
        for k in range(1, n + 1):
            t = k / n
            pt = add(p, mul(sub(q, p), t))
            h = hidden(pt)
            if h != prev_h:
                lo, hi = prev_t, t  # refine the boundary
                for _ in range(12):
                    mid = (lo + hi) / 2
                    if hidden(add(p, mul(sub(q, p), mid))) == prev_h:
                        lo = mid
                    else:
                        hi = mid
                edge = add(p, mul(sub(q, p), (lo + hi) / 2))
                if h:
                    cur.append(edge)
                    runs.append(cur)
                    cur = []
                else:
                    cur = [edge]
            prev_t, prev_h = t, h
        if not prev_h:
            cur.append(q)
    if cur:
        runs.append(cur)
    closed = length(sub(points[0], points[-1])) < 1e-6
    if closed and len(runs) > 1 and runs[0][0] == points[0] and runs[-1][-1] == points[-1]:
        runs[0] = runs.pop() + runs[0][1:]
    return [r for r in runs if len(r) >= 2 and sum(length(sub(r[i + 1], r[i])) for i in range(len(r) - 1)) > 0.3]


def erased(polylines, *hiders):
    """Polylines with every part hidden by one of the hiders removed, as SVG elements."""
    out = []
    for pl in polylines:
        for run in visible_runs(pl, lambda p: any(h(p) for h in hiders)):
            out.append(polyline(run))
    return out


def in_rect(x, y, w, h, margin=0.0):
    return lambda p: x - margin < p[0] < x + w + margin and y - margin < p[1] < y + h + margin


def in_circle(cx, cy, r):
    return lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2 < r * r


def outside_circle(cx, cy, r):
    return lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2 > r * r


def near_segment(a, b, dist):
    def hidden(p):
        ab = sub(b, a)
        t = max(0.0, min(1.0, dot(sub(p, a), ab) / dot(ab, ab)))
        return length(sub(p, add(a, mul(ab, t)))) < dist
    return hidden


def near_polygon(poly, dist):
    def hidden(p):
        inside = False
        for i in range(len(poly)):
            a, b = poly[i], poly[i - 1]
            if (a[1] > p[1]) != (b[1] > p[1]) and p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0]:
                inside = not inside
        return inside or any(near_segment(poly[i - 1], poly[i], dist)(p) for i in range(len(poly)))
    return hidden


# --------------------------------------------------------------------------------------------------------------
# Shared pictures


def arrow(x1, y1, x2, y2, head=3.2):
    """A straight arrow from (x1, y1) pointing at (x2, y2)."""
    d = unit((x2 - x1, y2 - y1))
    n = perp(d)
    tip = (x2, y2)
    back = sub(tip, mul(d, head))
    return [line(x1, y1, x2, y2), polyline([add(back, mul(n, head)), tip, add(back, mul(n, -head))])]


def corner_arrow(x1, y1, x2, y2, head=4.0):
    """A diagonal arrow with an L-shaped head pointing at the corner (x2, y2)."""
    sx, sy = (1 if x2 > x1 else -1), (1 if y2 > y1 else -1)
    return [line(x1, y1, x2, y2), polyline([(x2 - sx * head, y2), (x2, y2), (x2, y2 - sy * head)])]


def chevron(x, y, w, h, direction):
    """An open arrowhead whose point is at (x, y); direction is 'left', 'right', 'up' or 'down'."""
    if direction == "left":
        return polyline([(x + w, y - h), (x, y), (x + w, y + h)])
    if direction == "right":
        return polyline([(x - w, y - h), (x, y), (x - w, y + h)])
    if direction == "up":
        return polyline([(x - h, y + w), (x, y), (x + h, y + w)])
    return polyline([(x - h, y - w), (x, y), (x + h, y - w)])


def doc_pts(x, y, w, h, fold=5.0, r=2.0):
    """Outline of a document with a folded top-right corner, as a closed polyline."""
    out = [(x + w - fold, y)] + arc_pts((x + r, y + r), r, 360, 270, 15)
    out += arc_pts((x + r, y + h - r), r, 270, 180, 15)
    out += arc_pts((x + w - r, y + h - r), r, 180, 90, 15)
    out += [(x + w, y + fold), (x + w - fold, y)]
    return out


def document(x=5, y=2.5, w=14, h=19, fold=5.0):
    return [polyline(doc_pts(x, y, w, h, fold)), polyline([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)])]


def document_pts(x=5, y=2.5, w=14, h=19, fold=5.0):
    return [doc_pts(x, y, w, h, fold), [(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)]]


def text_lines(x, y, w, rows, gap=3.5, last=0.6):
    out = []
    for i in range(rows):
        ww = w * last if i == rows - 1 and rows > 1 else w
        out.append(line(x, y + i * gap, x + ww, y + i * gap))
    return out


def folder_d(x=2.5, y=4.5, w=19, h=15):
    """Folder outline with a tab on the top left."""
    return (f"M{fmt(x)} {fmt(y + 2)} A2 2 0 0 1 {fmt(x + 2)} {fmt(y)} H{fmt(x + 5.5)} "
            f"L{fmt(x + 7.5)} {fmt(y + 2.5)} H{fmt(x + w - 2)} A2 2 0 0 1 {fmt(x + w)} {fmt(y + 4.5)} "
            f"V{fmt(y + h - 2)} A2 2 0 0 1 {fmt(x + w - 2)} {fmt(y + h)} H{fmt(x + 2)} "
            f"A2 2 0 0 1 {fmt(x)} {fmt(y + h - 2)} Z")


def folder(filled=False):
    out = [path(folder_d(), **(FILLED if filled else {}))]
    if not filled:
        out.append(line(2.5, 9, 21.5, 9))
    return out


def window_pts(x, y, w, h):
    return [rrect_pts(x, y, w, h, 2), [(x, y + 4), (x + w, y + 4)]]


def window(x=2.5, y=4, w=19, h=16):
    """A window: a rounded frame with a title bar."""
    return [rect(x, y, w, h, 2), line(x, y + 4, x + w, y + 4)]


def speaker_pts(x=3, y=12, s=1.0):
    """Speaker (box and cone) whose box starts at x and is vertically centred on y."""
    p = [(0, -2.6), (3.6, -2.6), (8.2, -6.8), (8.2, 6.8), (3.6, 2.6), (0, 2.6)]
    return [(x + px * s, y + py * s) for px, py in p]


def speaker_pieces(x, y, s):
    """The speaker as two convex pieces (box and cone) for knock-outs."""
    box = [(0, -2.6), (3.6, -2.6), (3.6, 2.6), (0, 2.6)]
    cone = [(3.6, -2.6), (8.2, -6.8), (8.2, 6.8), (3.6, 2.6)]
    return [[(x + px * s, y + py * s) for px, py in piece] for piece in (box, cone)]


def waves(c, radii, spread=48):
    return [path(arc_d(c, r, 90 - spread, 90 + spread)) for r in radii]


def arc_d(c, r, a0, a1):
    """Arc from clock angle a0 clockwise to a1."""
    p0, p1 = polar(c, r, a0), polar(c, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{fmt(p0[0])} {fmt(p0[1])} A{fmt(r)} {fmt(r)} 0 {large} 1 {fmt(p1[0])} {fmt(p1[1])}"


def cursor_poly(tx, ty, s=1.0):
    """Pointer arrow with its tip at (tx, ty), pointing up and to the left."""
    shape = [(0, 0), (0, 10.5), (2.7, 8), (4.5, 12), (6.3, 11.2), (4.6, 7.4), (8.2, 7.4)]
    return [(tx + x * s, ty + y * s) for x, y in shape]


def cursor(tx, ty, s=1.0):
    return polygon(cursor_poly(tx, ty, s), **FILLED)


def eye_pts(cx=12, cy=12, w=19.5, h=13):
    """Almond-shaped eye outline (convex), sampled."""
    out = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = math.cos(t)
        y = math.sin(t) * (1 - 0.35 * x * x)
        out.append((cx + x * w / 2, cy + y * h / 2))
    return out


def star_pts(c, outer, inner, points=5, rot=0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        out.append(polar(c, r, rot + i * 180 / points))
    return out


def sparkle_d(cx, cy, r):
    """Four-pointed sparkle with curved sides."""
    k = r * 0.18
    return (f"M{fmt(cx)} {fmt(cy - r)} Q{fmt(cx + k)} {fmt(cy - k)} {fmt(cx + r)} {fmt(cy)} "
            f"Q{fmt(cx + k)} {fmt(cy + k)} {fmt(cx)} {fmt(cy + r)} Q{fmt(cx - k)} {fmt(cy + k)} {fmt(cx - r)} {fmt(cy)} "
            f"Q{fmt(cx - k)} {fmt(cy - k)} {fmt(cx)} {fmt(cy - r)} Z")


def gear_pts(c, outer, inner, teeth):
    out = []
    step = 360 / teeth
    for i in range(teeth):
        a = i * step
        out += [polar(c, inner, a - step * 0.5), polar(c, inner, a - step * 0.22),
                polar(c, outer, a - step * 0.14), polar(c, outer, a + step * 0.14),
                polar(c, inner, a + step * 0.22)]
    return out + [out[0]]


def viewfinder(x=3, y=3, w=18, h=18, arm=4.5):
    """Four corner brackets."""
    return [
        path(f"M{fmt(x)} {fmt(y + arm)} V{fmt(y + 2)} A2 2 0 0 1 {fmt(x + 2)} {fmt(y)} H{fmt(x + arm)}"),
        path(f"M{fmt(x + w - arm)} {fmt(y)} H{fmt(x + w - 2)} A2 2 0 0 1 {fmt(x + w)} {fmt(y + 2)} V{fmt(y + arm)}"),
        path(f"M{fmt(x + w)} {fmt(y + h - arm)} V{fmt(y + h - 2)} A2 2 0 0 1 {fmt(x + w - 2)} {fmt(y + h)} H{fmt(x + w - arm)}"),
        path(f"M{fmt(x + arm)} {fmt(y + h)} H{fmt(x + 2)} A2 2 0 0 1 {fmt(x)} {fmt(y + h - 2)} V{fmt(y + h - arm)}"),
    ]


def calendar_parts(x=3, y=4.5, w=18, h=16.5):
    out = [rect(x, y, w, h, 2.5), line(x, y + 4.5, x + w, y + 4.5),
           line(x + 4.5, y - 2, x + 4.5, y + 1.5), line(x + w - 4.5, y - 2, x + w - 4.5, y + 1.5)]
    for row in range(2):
        for col in range(4):
            out.append(circle(x + 3.5 + col * 3.67, y + 8.5 + row * 4, 0.9, **SOLID))
    return out


def framed(inner=None, x=2.5, y=4.5, w=19, h=15):
    """Rectangle outline with an optional filled block (given in the 14 x 10 inner area's units)."""
    out = [rect(x, y, w, h, 2.5)]
    if inner:
        ix, iy, iw, ih = inner
        out.append(rect(x + 2.5 + ix, y + 2.5 + iy, iw, ih, 1, **SOLID))
    return out


def badge_knockout(cx, cy, r, glyph):
    """A filled circle with glyph sub-paths cut out of it."""
    return path(sp_circle(cx, cy, r) + " " + glyph, **EVENODD)


def exclamation_holes(cx, top, bottom, dot_y, w=2.0):
    return sp_stroke([(cx, top), (cx, bottom)], w) + " " + sp_circle(cx, dot_y, w * 0.62)


# --------------------------------------------------------------------------------------------------------------
# The symbols

S = {}


def symbol(name):
    def register(fn):
        S[name] = fn
        return fn
    return register


def alias(name, other):
    S[name] = S[other]


# Screens and windows ------------------------------------------------------------------------------------------

@symbol("display")
def _():
    return [rect(2.5, 3.5, 19, 13.5, 2), line(12, 17, 12, 20.5), line(8, 20.5, 16, 20.5)]


@symbol("desktopcomputer")
def _():
    return [rect(2.5, 3, 19, 14, 2), line(2.5, 13.5, 21.5, 13.5),
            polyline([(10, 17), (9.5, 20.8)]), polyline([(14, 17), (14.5, 20.8)]), line(8, 20.8, 16, 20.8)]


@symbol("tv.music.note")
def _():
    return [rect(2.5, 3.5, 19, 14, 2), line(8, 20.5, 16, 20.5),
            path("M10.7 13.6 V7.6 L15.2 6.6 V12.4", stroke_width=1.6),
            circle(9.4, 13.6, 1.5, **FILLED), circle(13.9, 12.4, 1.5, **FILLED)]


@symbol("macwindow.on.rectangle")
def _():
    back = rrect_pts(2.5, 3, 14.5, 11.5, 2)
    return erased([back], in_rect(7.5, 8.5, 14, 12.5, 1.6)) + window(7.5, 8.5, 14, 12.5)


@symbol("macwindow")
def _():
    return window(2.5, 4, 19, 16)


@symbol("macwindow.and.cursorarrow")
def _():
    tip = (12.5, 11)
    cur = cursor_poly(*tip, 0.85)
    return erased(window_pts(2.5, 3.5, 18, 14), near_polygon(cur, 2.0)) + [cursor(*tip, 0.85)]


@symbol("macwindow.badge.exclamationmark")
def _():
    bx, by, br = 17.5, 17, 4.8
    return (erased(window_pts(2.5, 3.5, 17, 14), in_circle(bx, by, br + 1.6))
            + [badge_knockout(bx, by, br, exclamation_holes(bx, 14.6, 16.8, 19.4, 1.7))])


@symbol("menubar.rectangle")
def _():
    return [rect(2.5, 4, 19, 16, 2.5),
            path("M2.5 8.5 V6.5 A2.5 2.5 0 0 1 5 4 H19 A2.5 2.5 0 0 1 21.5 6.5 V8.5 Z", **FILLED)]


@symbol("rectangle.dock")
def _():
    return [rect(2.5, 4, 19, 16, 2.5), rect(6.5, 15, 11, 2.2, 1.1, **FILLED)]


@symbol("rectangle.on.rectangle")
def _():
    back = rrect_pts(2.5, 3.5, 14, 11, 2)
    return erased([back], in_rect(7.5, 9.5, 14, 11, 0.0)) + [rect(7.5, 9.5, 14, 11, 2)]


@symbol("square.on.square")
def _():
    back = rrect_pts(3, 3, 12, 12, 2.5)
    return erased([back], in_rect(9, 9, 12, 12, 0.0)) + [rect(9, 9, 12, 12, 2.5)]


@symbol("rectangle.on.rectangle.angled")
def _():
    c, a = (10.5, 10.5), math.radians(-12)

    def rot(p):
        d = sub(p, c)
        return (c[0] + d[0] * math.cos(a) - d[1] * math.sin(a), c[1] + d[0] * math.sin(a) + d[1] * math.cos(a))
    back = [rot(p) for p in rrect_pts(3.5, 5, 14, 10.5, 2)]
    return erased([back], in_rect(7, 9.5, 14.5, 11, 0.0)) + [rect(7, 9.5, 14.5, 11, 2)]


@symbol("rectangle.stack")
def _():
    return [rect(3, 9, 18, 12, 2.5), line(5.5, 5.75, 18.5, 5.75), line(8, 2.75, 16, 2.75)]


@symbol("rectangle.stack.fill")
def _():
    return [rect(3, 9, 18, 12, 2.5, **FILLED), line(5.5, 5.75, 18.5, 5.75), line(8, 2.75, 16, 2.75)]


@symbol("rectangle.3.group")
def _():
    return [rect(2.5, 4, 9, 16, 2), rect(14, 4, 7.5, 6.75, 2), rect(14, 13.25, 7.5, 6.75, 2)]


@symbol("rectangle.inset.fill")
def _():
    return framed((0, 0, 14, 10))


@symbol("rectangle.center.inset.fill")
def _():
    return framed((3.5, 2.5, 7, 5))


@symbol("rectangle.leftthird.inset.filled")
def _():
    return framed((0, 0, 4.2, 10))


alias("rectangle.leadingthird.inset.filled", "rectangle.leftthird.inset.filled")


@symbol("rectangle.trailingthird.inset.filled")
def _():
    return framed((9.8, 0, 4.2, 10))


@symbol("rectangle.topthird.inset.filled")
def _():
    return framed((0, 0, 14, 3))


@symbol("rectangle.bottomthird.inset.filled")
def _():
    return framed((0, 7, 14, 3))


@symbol("rectangle.inset.bottomleading.filled")
def _():
    return framed((0, 5, 6, 5))


@symbol("inset.filled.topleft.rectangle")
def _():
    return framed((0, 0, 6.5, 4.5))


@symbol("inset.filled.topright.rectangle")
def _():
    return framed((7.5, 0, 6.5, 4.5))


@symbol("inset.filled.bottomleft.rectangle")
def _():
    return framed((0, 5.5, 6.5, 4.5))


@symbol("inset.filled.bottomright.rectangle")
def _():
    return framed((7.5, 5.5, 6.5, 4.5))


@symbol("minus.square.fill")
def _():
    return [path(sp_rrect(2.6, 2.6, 18.8, 18.8, 4) + " " + sp_stroke([(7.5, 12), (16.5, 12)], 2.2), **EVENODD)]


@symbol("arrow.up.right.and.arrow.down.left.rectangle")
def _():
    return [rect(2.5, 4, 19, 16, 2.5)] + corner_arrow(12.8, 11.2, 17.5, 7.7, 3.6) + corner_arrow(11.2, 12.8, 6.5, 16.3, 3.6)


@symbol("arrow.up.left.and.arrow.down.right.rectangle")
def _():
    return [rect(2.5, 4, 19, 16, 2.5)] + corner_arrow(11.2, 11.2, 6.5, 7.7, 3.6) + corner_arrow(12.8, 12.8, 17.5, 16.3, 3.6)


@symbol("arrow.up.left.and.arrow.down.right")
def _():
    return corner_arrow(10.5, 10.5, 4, 4, 5) + corner_arrow(13.5, 13.5, 20, 20, 5)


@symbol("rectangle.compress.vertical")
def _():
    return ([rect(3, 10, 18, 4, 1.5)] + arrow(12, 2.5, 12, 7.5, 2.6) + arrow(12, 21.5, 12, 16.5, 2.6))


@symbol("selection.pin.in.out")
def _():
    out = []
    x0, y0, x1, y1 = 4.5, 4.5, 19.5, 19.5
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        # Three dashes between the corner handles of each side.
        d = sub(b, a)
        for k in range(3):
            t0, t1 = 0.3 + k * 0.16, 0.3 + k * 0.16 + 0.08
            p, q = add(a, mul(d, t0)), add(a, mul(d, t1))
            out.append(line(p[0], p[1], q[0], q[1]))
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        out.append(rect(x - 1.7, y - 1.7, 3.4, 3.4, 0.8, **FILLED))
    return out


@symbol("square.grid.2x2")
def _():
    return [rect(x, y, 7.5, 7.5, 2) for y in (3, 13.5) for x in (3, 13.5)]


@symbol("square.grid.3x3")
def _():
    return [rect(x, y, 4.4, 4.4, 1.2) for y in (3, 9.8, 16.6) for x in (3, 9.8, 16.6)]


# Documents and folders ----------------------------------------------------------------------------------------

@symbol("doc")
def _():
    return document()


@symbol("doc.text")
def _():
    return document() + text_lines(8.5, 11.5, 7, 3, 3.3)


@symbol("arrow.down.doc")
def _():
    return document() + arrow(12, 10, 12, 17.8, 3.2)


@symbol("doc.zipper")
def _():
    out = document()
    for i in range(6):
        y = 4.8 + i * 1.6
        out.append(line(10.8, y, 12, y) if i % 2 == 0 else line(12, y, 13.2, y))
    out.append(rect(10.4, 14.2, 3.2, 4.6, 1.2, **FILLED))
    return out


@symbol("doc.on.clipboard")
def _():
    board = [rrect_pts(3, 4, 12.5, 16.5, 2), rrect_pts(6, 2.5, 6.5, 3.2, 1)]
    dx, dy, dw, dh = 10, 9, 11, 13
    return erased(board, in_rect(dx, dy, dw, dh, 1.6)) + document(dx, dy, dw, dh, 4)


@symbol("clipboard")
def _():
    board = [rrect_pts(4.5, 4, 15, 18, 2.2)]
    clip = rect(8.5, 2.2, 7, 3.8, 1.2, **FILLED)
    return erased(board, in_rect(8, 1.8, 8, 4.6, 0.4)) + [clip] + text_lines(8, 11, 8, 3, 3.3)


@symbol("doc.badge.gearshape")
def _():
    c = (17, 17)
    gear = gear_pts(c, 4.9, 3.5, 7)
    return (erased(document_pts(3.5, 2.5, 13, 18), in_circle(c[0], c[1], 6.5))
            + [polyline(gear), circle(c[0], c[1], 1.4)])


@symbol("note.text")
def _():
    return [rect(4, 3, 16, 18, 2.5), path("M4 7.5 H20", stroke_width=STROKE)] + text_lines(7.5, 11, 9, 3, 3.3)


@symbol("folder")
def _():
    return folder()


@symbol("folder.fill")
def _():
    return folder(True)


@symbol("folder.badge.plus")
def _():
    return folder() + [line(12, 11.5, 12, 17.5), line(9, 14.5, 15, 14.5)]


@symbol("book")
def _():
    return [path("M12 6.5 C10 5 7 4.5 2.5 5 V18.5 C7 18 10 18.5 12 20"),
            path("M12 6.5 C14 5 17 4.5 21.5 5 V18.5 C17 18 14 18.5 12 20"), line(12, 6.5, 12, 20)]


@symbol("calendar")
def _():
    return calendar_parts()


@symbol("calendar.badge.plus")
def _():
    bx, by, br = 17.5, 17.5, 4.8
    body = [rrect_pts(2.5, 4.5, 16.5, 15.5, 2.5), [(2.5, 9), (19, 9)]]
    plus = sp_cross((bx, by), 2.6, 1.7, angle=0)
    out = erased(body, in_circle(bx, by, br + 1.6))
    out += [line(7, 2.5, 7, 6), line(14.5, 2.5, 14.5, 6)]
    for x, y in ((6.5, 12.5), (10, 12.5), (13.5, 12.5), (6.5, 16), (10, 16)):
        out.append(circle(x, y, 0.9, **SOLID))
    return out + [badge_knockout(bx, by, br, plus)]


@symbol("envelope")
def _():
    return [rect(2.5, 5, 19, 14, 2.5), polyline([(3.5, 6.5), (12, 13), (20.5, 6.5)])]


@symbol("message")
def _():
    return [path("M12 4 C17 4 21 7.3 21 11.5 C21 15.7 17 19 12 19 C10.9 19 9.8 18.8 8.8 18.5 L4 20.5 "
                 "L5.3 16.6 C3.8 15.3 3 13.5 3 11.5 C3 7.3 7 4 12 4 Z")]


@symbol("list.bullet")
def _():
    out = []
    for y in (6, 12, 18):
        out += [circle(4.5, y, 1.3, **SOLID), line(9, y, 20.5, y)]
    return out


@symbol("music.note.list")
def _():
    return (text_lines(3, 6, 10, 3, 4.5, 0.6)
            + [path("M18.6 17.5 V5 L21.3 6.2", stroke_width=STROKE), circle(16.6, 17.6, 2.2, **FILLED)])


@symbol("curlybraces")
def _():
    return [path("M9 3.5 H8 A2 2 0 0 0 6 5.5 V9.5 A2.5 2.5 0 0 1 3.5 12 A2.5 2.5 0 0 1 6 14.5 V18.5 A2 2 0 0 0 8 20.5 H9"),
            path("M15 3.5 H16 A2 2 0 0 1 18 5.5 V9.5 A2.5 2.5 0 0 0 20.5 12 A2.5 2.5 0 0 0 18 14.5 V18.5 A2 2 0 0 1 16 20.5 H15")]


@symbol("terminal")
def _():
    return [rect(2.5, 4, 19, 16, 2.5), polyline([(6.5, 9), (9.5, 12), (6.5, 15)]), line(11.5, 15.5, 16.5, 15.5)]


@symbol("text.viewfinder")
def _():
    return viewfinder() + text_lines(8, 9, 8, 3, 3, 0.6)


@symbol("text.magnifyingglass")
def _():
    return (text_lines(3, 5, 16, 1) + [line(3, 10, 8.5, 10), line(3, 15, 7, 15),
            circle(14.5, 13.5, 4.5), line(17.8, 16.8, 21, 20)])


@symbol("camera.viewfinder")
def _():
    return viewfinder() + [path("M7.5 10 A1.2 1.2 0 0 1 8.7 8.8 H10 L11 7.5 H13 L14 8.8 H15.3 A1.2 1.2 0 0 1 16.5 10 "
                                "V15.3 A1.2 1.2 0 0 1 15.3 16.5 H8.7 A1.2 1.2 0 0 1 7.5 15.3 Z", stroke_width=1.6),
                           circle(12, 12.6, 2, stroke_width=1.6)]


# Controls and media -------------------------------------------------------------------------------------------

@symbol("magnifyingglass")
def _():
    return [circle(10.5, 10.5, 6.5), line(15.3, 15.3, 20.5, 20.5, stroke_width=2.2)]


@symbol("command")
def _():
    return [path("M9 9 V6 A3 3 0 1 0 6 9 H18 A3 3 0 1 0 15 6 V18 A3 3 0 1 0 18 15 H6 A3 3 0 1 0 9 18 Z")]


@symbol("keyboard")
def _():
    out = [rect(2, 5.5, 20, 13, 2.5)]
    for y, xs in ((9.5, (6, 9, 12, 15, 18)), (12.5, (7.5, 10.5, 13.5, 16.5))):
        for x in xs:
            out.append(circle(x, y, 0.95, **SOLID))
    out.append(line(8, 15.5, 16, 15.5))
    return out


@symbol("waveform")
def _():
    heights = (3, 8, 14, 6, 11, 16, 7, 4)
    return [line(3 + i * 2.57, 12 - h / 2, 3 + i * 2.57, 12 + h / 2) for i, h in enumerate(heights)]


@symbol("backward.fill")
def _():
    return [polygon([(11, 6.5), (3, 12), (11, 17.5)], **FILLED), polygon([(20.5, 6.5), (12.5, 12), (20.5, 17.5)], **FILLED)]


@symbol("forward.fill")
def _():
    return [polygon([(13, 6.5), (21, 12), (13, 17.5)], **FILLED), polygon([(3.5, 6.5), (11.5, 12), (3.5, 17.5)], **FILLED)]


@symbol("playpause")
def _():
    return [polygon([(3, 6.5), (11, 12), (3, 17.5)], **FILLED),
            rect(14.3, 6.2, 2.2, 11.6, 1, **FILLED), rect(19, 6.2, 2.2, 11.6, 1, **FILLED)]


@symbol("play.slash")
def _():
    a, b = (4, 4), (20, 20)
    tri = [(6.5, 4.5), (19.5, 12), (6.5, 19.5), (6.5, 4.5)]
    return erased([tri], near_segment(a, b, 2.4)) + [line(a[0], a[1], b[0], b[1])]


@symbol("speaker.wave.1.fill")
def _():
    return [polygon(speaker_pts(4.5, 12), **FILLED)] + waves((12.7, 12), [4.2])


@symbol("speaker.wave.2.fill")
def _():
    return [polygon(speaker_pts(3, 12), **FILLED)] + waves((11.2, 12), [4.2, 8])


@symbol("speaker.wave.2")
def _():
    return [polygon(speaker_pts(3, 12))] + waves((11.2, 12), [4.2, 8])


@symbol("speaker.slash.circle.fill")
def _():
    a, b = (6, 6), (18, 18)
    holes = []
    for piece in speaker_pieces(7.6, 12, 1.0):
        for part in split_by_slash(piece, a, b, 1.6):
            holes.append(sp_poly(part))
    return [path(sp_circle(12, 12, 10) + " " + " ".join(holes) + " " + sp_stroke([a, b], 1.8), **EVENODD)]


@symbol("switch.2")
def _():
    return [rect(3, 3.5, 18, 7, 3.5), circle(17.5, 7, 2, **FILLED),
            rect(3, 13.5, 18, 7, 3.5), circle(6.5, 17, 2)]


@symbol("slider.horizontal.3")
def _():
    out = []
    for y, x in ((5.5, 15), (12, 8), (18.5, 13)):
        out += [line(3, y, 21, y), circle(x, y, 2.3, **FILLED)]
    return out


@symbol("gauge")
def _():
    c = (12, 13)
    out = [path(arc_d(c, 9, 240, 480))]
    for a in (270, 315, 360, 405, 450):
        p, q = polar(c, 6.4, a), polar(c, 7.4, a)
        out.append(line(p[0], p[1], q[0], q[1]))
    tip = polar(c, 5.8, 400)
    return out + [line(c[0], c[1], tip[0], tip[1]), circle(c[0], c[1], 1.5, **SOLID)]


@symbol("stopwatch")
def _():
    c = (12, 13.5)
    return [circle(c[0], c[1], 8), line(10, 2.5, 14, 2.5), line(12, 2.5, 12, 5.5),
            line(18.1, 6.2, 19.5, 4.8), line(12, 13.5, 12, 9), circle(12, 13.5, 1.1, **SOLID)]


@symbol("timer")
def _():
    # A dial open at the top, where its winding stem enters, with the hand pointing back to the stem.
    c, r = (12, 12.5), 8.8
    hand = polar(c, 5.4, 315)
    return [path(arc_d(c, r, 14, 346)), line(12, 3.7, 12, 7.2), line(c[0], c[1], hand[0], hand[1]),
            circle(c[0], c[1], 1.3, **SOLID)]


@symbol("paintpalette")
def _():
    # A painter's palette: a round board with a bite for the thumb at its lower right, and four dabs of paint.
    c, r = (12, 12), 9.3
    a, b = polar(c, r, 100), polar(c, r, 160)
    board = (f"M{fmt(a[0])} {fmt(a[1])} A{fmt(r)} {fmt(r)} 0 1 0 {fmt(b[0])} {fmt(b[1])} "
             f"C15.2 18.4 12.6 15.4 14.6 13.6 C16.2 12.2 18.6 13.8 {fmt(a[0])} {fmt(a[1])}")
    dabs = [circle(x, y, 1.6, **SOLID) for x, y in ((7.2, 12.6), (8.4, 7.8), (12.8, 6.2), (16.8, 8.4))]
    return [path(board)] + dabs


@symbol("clock.fill")
def _():
    hands = sp_stroke([(12, 6.5), (12, 12), (15.6, 14.2)], 2)
    return [path(sp_circle(12, 12, 10) + " " + hands, **EVENODD)]


@symbol("clock.arrow.2.circlepath")
def _():
    c, r = (12, 12), 8.5
    out = [path(arc_d(c, r, 300, 405)), path(arc_d(c, r, 120, 225))]
    for a in (405, 225):  # arrowheads at the ends of both arcs, pointing along the turn
        tip = polar(c, r, a)
        d = unit(sub(polar(c, r, a + 1), tip))
        n = perp(d)
        base = sub(tip, mul(d, 3))
        out.append(polyline([add(base, mul(n, 2.6)), tip, add(base, mul(n, -2.6))]))
    out += [polyline([(12, 8), (12, 12), (14.8, 13.8)])]
    return out


@symbol("sun.max")
def _():
    out = [circle(12, 12, 4)]
    for i in range(8):
        p, q = polar((12, 12), 7, i * 45), polar((12, 12), 9.5, i * 45)
        out.append(line(p[0], p[1], q[0], q[1]))
    return out


@symbol("moon.fill")
def _():
    # A crescent: a big disc with a smaller, offset disc taken out of it.
    c1, r1 = (12, 12.5), 8.8
    c2, r2 = (16.8, 7.6), 7.2
    d = length(sub(c2, c1))
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    u = unit(sub(c2, c1))
    m = add(c1, mul(u, a))
    p1, p2 = add(m, mul(perp(u), h)), add(m, mul(perp(u), -h))
    return [path(f"M{fmt(p1[0])} {fmt(p1[1])} A{fmt(r1)} {fmt(r1)} 0 1 1 {fmt(p2[0])} {fmt(p2[1])} "
                 f"A{fmt(r2)} {fmt(r2)} 0 0 0 {fmt(p1[0])} {fmt(p1[1])} Z", **FILLED)]


@symbol("lock.fill")
def _():
    body = sp_rrect(4.6, 10.1, 14.8, 11.3, 2.6)
    hole = sp_stroke([(12, 14.6), (12, 17)], 2.2)
    return [path("M8 10.5 V7.5 A4 4 0 0 1 16 7.5 V10.5"), path(body + " " + hole, **EVENODD)]


@symbol("bell.badge")
def _():
    return [path("M5.5 16.5 V11.5 A5.5 5.5 0 0 1 14 6.8"),
            path("M16.5 11.2 V16.5 L18 18.3 H4 L5.5 16.5"),
            path("M9.5 20.8 A2 2 0 0 0 13.5 20.8"), circle(18, 6.5, 3, **FILLED)]


@symbol("wifi")
def _():
    c = (12, 19)
    return [path(arc_d(c, r, -45, 45)) for r in (4.8, 9.2, 13.6)] + [circle(12, 19, 1.4, **SOLID)]


@symbol("powerplug.fill")
def _():
    return [line(9, 3, 9, 7), line(15, 3, 15, 7),
            path("M6 7.5 H18 V11 A6 6 0 0 1 6 11 Z", **FILLED), line(12, 17, 12, 21)]


@symbol("globe")
def _():
    return [circle(12, 12, 9.2), path("M12 2.8 C7.5 7 7.5 17 12 21.2 C16.5 17 16.5 7 12 2.8"),
            line(2.8, 12, 21.2, 12)]


@symbol("sparkles")
def _():
    return [path(sparkle_d(10, 13.5, 7.5), **FILLED), path(sparkle_d(18.3, 5.2, 3), **FILLED),
            path(sparkle_d(19, 17.5, 1.8), **FILLED)]


@symbol("wand.and.stars")
def _():
    return [line(3.5, 20.5, 13, 11), line(14.6, 9.4, 16.5, 7.5, stroke_width=3),
            path(sparkle_d(7.5, 5, 3), **FILLED), path(sparkle_d(19, 14.5, 2.6), **FILLED),
            path(sparkle_d(19.5, 3.8, 1.4), **FILLED)]


@symbol("eyedropper")
def _():
    shape = [rect(10, 1.5, 4, 5.5, 2, **FILLED), line(8, 8, 16, 8),
             path("M10.4 8 V16.5 L12 19.5 L13.6 16.5 V8"), line(12, 19.5, 12, 21)]
    return group(shape, "rotate(45 12 12)")


@symbol("smiley.fill")
def _():
    mouth = sp_stroke(arc_pts((12, 11.5), 5, 118, 242, 8), 2)
    return [path(sp_circle(12, 12, 10) + " " + sp_circle(8.7, 9.5, 1.4) + " " + sp_circle(15.3, 9.5, 1.4) + " " + mouth,
                 **EVENODD)]


@symbol("trash")
def _():
    return [line(3.5, 6.5, 20.5, 6.5), path("M9 6.5 V4.5 A1 1 0 0 1 10 3.5 H14 A1 1 0 0 1 15 4.5 V6.5"),
            path("M5.8 6.5 L6.8 19.3 A2 2 0 0 0 8.8 21.2 H15.2 A2 2 0 0 0 17.2 19.3 L18.2 6.5"),
            line(10, 10.5, 10, 17.5), line(14, 10.5, 14, 17.5)]


@symbol("trash.fill")
def _():
    can = "M4.9 6.5 H19.1 L18.1 19.4 A2.9 2.9 0 0 1 15.2 22.1 H8.8 A2.9 2.9 0 0 1 5.9 19.4 Z"
    holes = sp_stroke([(10, 10.5), (10, 17.5)], 1.7) + " " + sp_stroke([(14, 10.5), (14, 17.5)], 1.7)
    return [line(3.5, 5, 20.5, 5), path("M9 5 V3.8 A1 1 0 0 1 10 2.8 H14 A1 1 0 0 1 15 3.8 V5"),
            path(can + " " + holes, **EVENODD)]


@symbol("xmark")
def _():
    return [line(5, 5, 19, 19, stroke_width=2.6), line(19, 5, 5, 19, stroke_width=2.6)]


@symbol("memorychip")
def _():
    pins = [line(x, 17, x, 20.5) for x in (5.5, 9.5, 14.5, 18.5)]
    cells = [rect(x, 9.8, 3.2, 4.4) for x in (6, 10.4, 14.8)]
    return [rect(2.5, 7, 19, 10, 1.5)] + cells + pins


@symbol("link")
def _():
    return group([rect(1.8, 8.8, 11.4, 6.4, 3.2), rect(10.8, 8.8, 11.4, 6.4, 3.2)], "rotate(-45 12 12)")


@symbol("nosign")
def _():
    p, q = polar((12, 12), 9, 315), polar((12, 12), 9, 135)
    return [circle(12, 12, 9), line(p[0], p[1], q[0], q[1])]


@symbol("arrow.left.square")
def _():
    return [rect(3, 3, 18, 18, 3.5)] + arrow(16.5, 12, 7.5, 12, 3.4)


@symbol("arrow.right.square")
def _():
    return [rect(3, 3, 18, 18, 3.5)] + arrow(7.5, 12, 16.5, 12, 3.4)


@symbol("square.and.arrow.up")
def _():
    return [path("M8.5 9.5 H7 A2 2 0 0 0 5 11.5 V19 A2 2 0 0 0 7 21 H17 A2 2 0 0 0 19 19 V11.5 A2 2 0 0 0 17 9.5 H15.5")] \
        + arrow(12, 15, 12, 2.8, 3.4)


@symbol("arrow.uturn.left.circle")
def _():
    return [circle(12, 12, 9.5), path("M8.2 9.3 H13.3 A3.1 3.1 0 0 1 13.3 15.5 H9.8"), chevron(8, 9.3, 2.4, 2.4, "left")]


@symbol("chevron.left")
def _():
    return [chevron(7.5, 12, 7.5, 7.5, "left")]


@symbol("chevron.right")
def _():
    return [chevron(16.5, 12, 7.5, 7.5, "right")]


@symbol("plus")
def _():
    return [line(12, 4, 12, 20), line(4, 12, 20, 12)]


# Pointers and hands -------------------------------------------------------------------------------------------

@symbol("cursorarrow.click")
def _():
    tip = (10, 10)
    out = []
    for a in (270, 315, 0):
        p, q = polar(tip, 3, a), polar(tip, 6, a)
        out.append(line(p[0], p[1], q[0], q[1]))
    return out + [cursor(*tip)]


@symbol("cursorarrow.rays")
def _():
    tip = (10, 10)
    out = []
    for a in (0, 45, 225, 270, 315):
        p, q = polar(tip, 3, a), polar(tip, 6.2, a)
        out.append(line(p[0], p[1], q[0], q[1]))
    return out + [cursor(*tip)]


@symbol("dot.circle.and.cursorarrow")
def _():
    tip = (12, 12)
    cur = cursor_poly(*tip, 0.9)
    return (erased([circle_pts(10, 10, 7.5)], near_polygon(cur, 2.0))
            + [circle(10, 10, 2.2, **SOLID), cursor(*tip, 0.9)])


@symbol("hand.tap")
def _():
    return [path("M7.6 14.5 V7.6 A1.7 1.7 0 0 1 11 7.6 V11.6 A1.7 1.7 0 0 1 14.4 11.6 V12.3 A1.7 1.7 0 0 1 17.8 12.3 "
                 "V16 C17.8 19.4 15.7 21.6 12.5 21.6 H11.6 C9.7 21.6 8.5 20.8 7.5 19.4 L4.9 15.6 "
                 "A1.5 1.5 0 0 1 7.1 13.7 L7.6 14.5"),
            path(arc_d((9.3, 7.6), 4.7, 295, 425))]


@symbol("person.crop.circle")
def _():
    shoulders = arc_pts((12, 22.5), 7.3, 270, 450, 4)
    return [circle(12, 12, 9.5), circle(12, 9.5, 3.3)] + erased([shoulders], outside_circle(12, 12, 9.5))


# Notices -------------------------------------------------------------------------------------------------------

@symbol("x.circle.fill")
def _():
    return [badge_knockout(12, 12, 10, sp_cross((12, 12), 4.4, 2.1))]


alias("xmark.circle.fill", "x.circle.fill")


@symbol("checkmark")
def _():
    return [polyline([(4.5, 12.6), (9.6, 17.6), (19.5, 6.4)])]


@symbol("checkmark.circle.fill")
def _():
    return [badge_knockout(12, 12, 10, sp_stroke([(7.6, 12.4), (10.7, 15.4), (16.4, 8.8)], 2.1))]


@symbol("checkmark.circle")
def _():
    return [circle(12, 12, 9.5), polyline([(7.6, 12.4), (10.7, 15.4), (16.4, 8.8)])]


@symbol("exclamationmark.triangle.fill")
def _():
    tri = sp_rounded_poly([(12, 2.2), (22.4, 20.6), (1.6, 20.6)], 2.4)
    return [path(tri + " " + exclamation_holes(12, 8.5, 13.6, 16.9, 2.1), **EVENODD)]


@symbol("info.circle")
def _():
    return [circle(12, 12, 9.5), circle(12, 7.6, 1.25, **SOLID), polyline([(10.5, 10.8), (12, 10.8), (12, 16.6)]),
            line(10.3, 16.6, 13.7, 16.6)]


@symbol("questionmark.circle")
def _():
    return [circle(12, 12, 9.5), path("M9.3 9.5 A2.8 2.8 0 1 1 13.4 12 C12.6 12.4 12 13 12 13.9 V14.2"),
            circle(12, 17.1, 1.2, **SOLID)]


@symbol("bolt.circle")
def _():
    return [circle(12, 12, 9.5), polygon([(13, 5.8), (8, 13), (11.6, 13), (11, 18.2), (16, 11), (12.4, 11)], stroke_width=1.4,
                                         **{"fill": BLACK})]


@symbol("star")
def _():
    return [polygon(star_pts((12, 12.6), 9.5, 4.2))]


@symbol("star.fill")
def _():
    return [polygon(star_pts((12, 12.6), 9.5, 4.2), **FILLED)]


@symbol("circle.dotted")
def _():
    return [circle(*polar((12, 12), 9, i * 30), 1.05, **SOLID) for i in range(12)]


@symbol("circle.dashed")
def _():
    return [path(arc_d((12, 12), 9, i * 36 + 8, i * 36 + 26)) for i in range(10)]


@symbol("party.popper")
def _():
    return [polygon([(3, 21), (7.2, 9.6), (14.4, 16.8)]), path("M9.5 9 C10.5 7 10 5.5 11.5 3.5"),
            path("M15 14.5 C17 13.5 18.5 14 20.5 12.5"), circle(15, 5.5, 1.1, **SOLID), circle(19, 8.5, 1.1, **SOLID),
            circle(20.5, 3.5, 0.9, **SOLID), line(13.3, 9.5, 16.5, 6.8)]


@symbol("gearshape")
def _():
    return [polyline(gear_pts((12, 12), 9.8, 7.4, 8)), circle(12, 12, 3)]


@symbol("gear")
def _():
    # Twelve fine teeth around a ring with a hub and six spokes; unlike "gearshape", which is a bold eight-tooth cog.
    c = (12, 12)
    spokes = [line(*polar(c, 2.6, a), *polar(c, 5.6, a)) for a in range(0, 360, 60)]
    return [polyline(gear_pts(c, 10, 8.2, 12)), circle(12, 12, 5.6), circle(12, 12, 1.6, **SOLID)] + spokes


def slashed_eye(eye, pupil_r, a, b, gap):
    """Sub-paths of an eye (hole) with its pupil (filled) cut in two by a band around the slash ab."""
    pupil = circle_pts(12, 12, pupil_r)[:-1]
    subs = []
    for part in split_by_slash(eye, a, b, gap):
        subs.append(sp_poly(part))
    for part in split_by_slash(pupil, a, b, gap):
        subs.append(sp_poly(part))
    return subs


@symbol("eye.slash.fill")
def _():
    a, b = (4, 4), (20, 20)
    return [path(" ".join(slashed_eye(eye_pts(), 3.4, a, b, 1.75)), **EVENODD), line(a[0], a[1], b[0], b[1])]


@symbol("eye.slash.circle.fill")
def _():
    a, b = (6, 6), (18, 18)
    subs = [sp_circle(12, 12, 10)] + slashed_eye(eye_pts(12, 12, 15, 10.4), 3, a, b, 1.55)
    subs.append(sp_stroke([a, b], 1.7))
    return [path(" ".join(subs), **EVENODD)]


# --------------------------------------------------------------------------------------------------------------


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    names = sorted(S)
    for old in os.listdir(OUT_DIR):
        if old.endswith(".svg") and old[:-4] not in S:
            os.remove(os.path.join(OUT_DIR, old))
    for name in names:
        with open(os.path.join(OUT_DIR, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(S[name]()))
    with open(CMAKE_FILE, "w", encoding="utf-8") as f:
        f.write("# The symbol icons compiled into the program. Generated by scripts/make-symbols.py.\n")
        f.write("set(TESSAVANE_SYMBOL_FILES\n")
        for file_path in sorted(f"resources/symbols/{name}.svg" for name in names):
            f.write(f"    {file_path}\n")
        f.write(")\n")
    print(f"wrote {len(names)} symbols", file=sys.stderr)


if __name__ == "__main__":
    main()
