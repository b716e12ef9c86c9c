"""Tiny SVG writer shared by the art modules.

Only the SVG subset that the game's rasteriser (SDL2_image / nanosvg) draws reliably is produced:
path, rect, circle, ellipse, polygon, polyline, line, g with transform, linear and radial gradients.
No text, no <use>, no clip paths, masks or filters, no external references.
"""

import math

from palette import OUTLINE


def _fmt(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        if s.endswith(".0"):
            s = s[:-2]
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{_fmt(value)}"')
    return " ".join(parts)


# Set once on the root group and inherited, so each element only states what differs.
DEFAULT_SW = 3


def _style(fill, stroke, sw, opacity, extra):
    kw = dict(fill=fill if fill is not None else "none")
    if not stroke:
        kw["stroke"] = "none"
    else:
        if stroke != OUTLINE:
            kw["stroke"] = stroke
        if sw != DEFAULT_SW:
            kw["stroke_width"] = sw
    if opacity is not None and opacity < 1:
        kw["opacity"] = opacity
    kw.update(extra)
    return attrs(**kw)


def rect(x, y, w, h, fill, stroke=OUTLINE, sw=3, rx=0, opacity=None, **extra):
    rx_attr = f' rx="{_fmt(rx)}"' if rx else ""
    return (f'<rect x="{_fmt(x)}" y="{_fmt(y)}" width="{_fmt(w)}" height="{_fmt(h)}"{rx_attr} '
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=3, opacity=None, **extra):
    return (f'<circle cx="{_fmt(cx)}" cy="{_fmt(cy)}" r="{_fmt(r)}" '
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=3, opacity=None, **extra):
    return (f'<ellipse cx="{_fmt(cx)}" cy="{_fmt(cy)}" rx="{_fmt(rx)}" ry="{_fmt(ry)}" '
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def path(d, fill, stroke=OUTLINE, sw=3, opacity=None, **extra):
    return f'<path d="{d}" {_style(fill, stroke, sw, opacity, extra)}/>'


def poly(points, fill, stroke=OUTLINE, sw=3, opacity=None, **extra):
    pts = " ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {_style(fill, stroke, sw, opacity, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, sw=3, opacity=None):
    return (f'<line x1="{_fmt(x1)}" y1="{_fmt(y1)}" x2="{_fmt(x2)}" y2="{_fmt(y2)}" '
            f'{_style(None, stroke, sw, opacity, {})}/>')


def polyline(points, stroke=OUTLINE, sw=3, opacity=None):
    pts = " ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points)
    return f'<polyline points="{pts}" {_style(None, stroke, sw, opacity, {})}/>'


def group(children, transform=None, opacity=None):
    head = "<g"
    if transform:
        head += f' transform="{transform}"'
    if opacity is not None and opacity < 1:
        head += f' opacity="{_fmt(opacity)}"'
    return head + ">" + "".join(flatten(children)) + "</g>"


def translate(x, y):
    return f"translate({_fmt(float(x))} {_fmt(float(y))})"


def flatten(items):
    out = []
    for item in items:
        if item is None:
            continue
        if isinstance(item, (list, tuple)):
            out.extend(flatten(item))
        else:
            out.append(item)
    return out


# Gradient coordinates are written in percent: nanosvg reads bare bounding-box fractions as pixels.
def _pct(v):
    return f"{_fmt(float(v) * 100)}%"


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{_pct(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{_pct(x1)}" y1="{_pct(y1)}" x2="{_pct(x2)}" '
            f'y2="{_pct(y2)}">{s}</linearGradient>')


def radial_gradient(gid, stops):
    s = "".join(
        f'<stop offset="{_pct(o)}" stop-color="{c}" stop-opacity="{_fmt(float(a))}"/>'
        for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


def document(w, h, body, defs=()):
    defs_text = f"<defs>{''.join(defs)}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{defs_text}<g stroke="{OUTLINE}" stroke-width="{DEFAULT_SW}" '
            f'stroke-linejoin="round" stroke-linecap="round">{"".join(flatten(body))}</g></svg>\n')


def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom curve through points, as an SVG path of cubic Beziers."""
    n = len(points)
    d = [f"M{_fmt(float(points[0][0]))} {_fmt(float(points[0][1]))}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C" + " ".join(f"{_fmt(float(v))}" for v in (*c1, *c2, *p2)))
    return "".join(d) + "Z"


def blob_points(cx, cy, rx, ry, count, wobble, rng, phase=0.0):
    """Points round an ellipse, each pushed in or out by up to `wobble` (a fraction)."""
    pts = []
    for i in range(count):
        a = phase + 2 * math.pi * i / count
        k = 1 + rng.uniform(-wobble, wobble)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shade(hex_color, factor):
    """Darken (factor < 1) or lighten (factor > 1) a #rrggbb colour."""
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{min(r, 255):02x}{min(g, 255):02x}{min(b, 255):02x}"
