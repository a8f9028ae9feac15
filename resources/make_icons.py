#!/usr/bin/env python3
"""Draws the info sign, the two padlocks and the redo arrow in a 512-unit box.

Writes resources/info.svg, resources/lockclose.svg, resources/lockopen.svg and laf/QvIconPaths.cpp
(the padlocks and the redo arrow in JUCE's binary path format). Run from the repository root.
"""
import math
import struct

K = 0.5522847498  # cubic handle length of a quarter circle


def arc(cx, cy, r, a0, a1):
    """Cubic segments of a circular arc from angle a0 to a1 (radians, y down, 0 = +x)."""
    n = max(1, int(math.ceil(abs(a1 - a0) / (math.pi / 2) - 1e-9)))
    segs = []
    step = (a1 - a0) / n
    h = 4.0 / 3.0 * math.tan(step / 4.0)
    for i in range(n):
        t0, t1 = a0 + i * step, a0 + (i + 1) * step
        p0 = (cx + r * math.cos(t0), cy + r * math.sin(t0))
        p1 = (cx + r * math.cos(t1), cy + r * math.sin(t1))
        c0 = (p0[0] - h * r * math.sin(t0), p0[1] + h * r * math.cos(t0))
        c1 = (p1[0] + h * r * math.sin(t1), p1[1] - h * r * math.cos(t1))
        segs.append(("C", c0, c1, p1))
    return segs


def pt(cx, cy, r, a):
    return (cx + r * math.cos(a), cy + r * math.sin(a))


class Sub:
    def __init__(self, start):
        self.start = start
        self.segs = []

    def line(self, p):
        self.segs.append(("L", p))
        return self

    def curve(self, c0, c1, p):
        self.segs.append(("C", c0, c1, p))
        return self

    def arc(self, cx, cy, r, a0, a1):
        self.segs += arc(cx, cy, r, a0, a1)
        return self

    def end(self):
        return self.segs[-1][-1] if self.segs else self.start

    def area(self):
        pts = [self.start]
        cur = self.start
        for s in self.segs:
            if s[0] == "L":
                pts.append(s[1])
            else:
                for k in range(1, 9):
                    t = k / 8.0
                    u = 1 - t
                    pts.append(tuple(u * u * u * cur[i] + 3 * u * u * t * s[1][i] + 3 * u * t * t * s[2][i]
                                     + t * t * t * s[3][i] for i in range(2)))
            cur = s[-1]
        return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                         for i in range(len(pts)))

    def reversed(self):
        pts = [self.start] + [s[-1] for s in self.segs]
        r = Sub(pts[-1])
        for i in range(len(self.segs) - 1, -1, -1):
            s = self.segs[i]
            if s[0] == "L":
                r.line(pts[i])
            else:
                r.curve(s[2], s[1], pts[i])
        return r

    def oriented(self, positive):
        return self if (self.area() > 0) == positive else self.reversed()


def rounded_rect(x0, y0, x1, y1, r):
    s = Sub((x0 + r, y0))
    s.line((x1 - r, y0)).arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    s.line((x1, y1 - r)).arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    s.line((x0 + r, y1)).arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    s.line((x0, y0 + r)).arc(x0 + r, y0 + r, r, math.pi, 1.5 * math.pi)
    return s


def circle(cx, cy, r):
    s = Sub((cx + r, cy))
    return s.arc(cx, cy, r, 0, 2 * math.pi)


def keyhole(cx, cy, r, top_half, bottom_y, bottom_half):
    """A disc with a slot below it that widens downward."""
    a = math.asin(top_half / r)
    join_y = cy + r * math.cos(a)
    s = Sub((cx + top_half, join_y))
    s.arc(cx, cy, r, math.pi / 2 - a, -1.5 * math.pi + a)  # around the top, right to left
    s.line((cx - bottom_half, bottom_y)).line((cx + bottom_half, bottom_y))
    return s


def body_with_shackle(x0, y0, x1, r, left_out, right_out, thickness, top, open_right_end=None):
    """Outer outline of a padlock body (x0..x1, y0..512) and its shackle rising to `top`.
    With open_right_end the shackle's right leg stops at that y and its inside is part of the outline."""
    cx = 0.5 * (left_out + right_out)
    ro = 0.5 * (right_out - left_out)
    ri = ro - thickness
    cy = top + ro
    s = Sub((left_out, y0))
    s.line((left_out, cy)).arc(cx, cy, ro, math.pi, 2 * math.pi)
    if open_right_end is None:
        s.line((right_out, y0))
    else:
        s.line((right_out, open_right_end)).line((right_out - thickness, open_right_end))
        s.line((right_out - thickness, cy)).arc(cx, cy, ri, 0, -math.pi)
        s.line((left_out + thickness, y0))
    s.line((x1 - r, y0)).arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    s.line((x1, 512 - r)).arc(x1 - r, 512 - r, r, 0, math.pi / 2)
    s.line((x0 + r, 512)).arc(x0 + r, 512 - r, r, math.pi / 2, math.pi)
    s.line((x0, y0 + r)).arc(x0 + r, y0 + r, r, math.pi, 1.5 * math.pi)
    inner = None
    if open_right_end is None:
        inner = Sub((left_out + thickness, y0))
        inner.line((left_out + thickness, cy)).arc(cx, cy, ri, math.pi, 2 * math.pi)
        inner.line((right_out - thickness, y0))
    return s, inner


def shape_with_holes(outer, holes):
    return [outer.oriented(True)] + [h.oriented(False) for h in holes]


def lock_close():
    outer, inner = body_with_shackle(42, 212.7, 470, 62, 110, 402, 58, 0)
    return shape_with_holes(outer, [inner, keyhole(256, 332, 38, 14, 440, 26)])


def lock_open():
    outer, _ = body_with_shackle(63, 242.1, 449, 56, 128, 400, 56, 0, open_right_end=174)
    return shape_with_holes(outer, [keyhole(256, 352, 34, 13, 450, 24)])


def info():
    disc = circle(256, 256, 256)
    dot = circle(262, 128, 38)
    stem = Sub((232, 198))
    for p in [(308, 198), (276, 368), (326, 368), (318, 410), (176, 410), (184, 368), (204, 368)]:
        stem.line(p)
    return shape_with_holes(disc, [dot, stem])


def redo():
    # Arrowhead base from (306, 343) to (512, 245), tip at (472, 432); a thick arc leaves it to the left.
    def on_base(t):
        return (306 + t * 206, 343 - t * 98)

    a_out, a_in = on_base(0.72), on_base(0.29)
    s = Sub((0, 323))
    s.curve((0, 175), (108, 80), (236, 80))
    s.curve((330, 80), (404, 128), (436, 196))
    s.curve((448, 222), (452, 248), a_out)
    s.line((512, 245)).line((472, 432)).line((306, 343)).line(a_in)
    s.curve((360, 290), (346, 252), (322, 224))
    s.curve((300, 194), (270, 176), (236, 176))
    s.curve((160, 176), (98, 236), (96, 323))
    s.line((0, 323))
    return [s.oriented(True)]


def fmt(v):
    v = round(v, 2)
    return ("%d" % v) if v == int(v) else ("%.2f" % v).rstrip("0")


def svg_d(subs):
    out = []
    for s in subs:
        out.append("M%s,%s" % (fmt(s.start[0]), fmt(s.start[1])))
        for g in s.segs:
            if g[0] == "L":
                out.append("L%s,%s" % (fmt(g[1][0]), fmt(g[1][1])))
            else:
                out.append("C" + " ".join("%s,%s" % (fmt(p[0]), fmt(p[1])) for p in g[1:]))
        out.append("Z")
    return "".join(out)


def svg_doc(subs, svg_attrs, svg_style, path_fill):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<!-- Drawn for QV-Tarvex by resources/make_icons.py -->\n'
            '<svg version="1.1" xmlns="http://www.w3.org/2000/svg" x="0px" y="0px" %s'
            'viewBox="0 0 512 512" style="%s" xml:space="preserve">\n'
            '<style type="text/css">\n\t.st0{fill:#4B4B4B;}\n</style>\n'
            '<g>\n\t<path class="st0" d="%s" style="fill: %s;"></path>\n</g>\n</svg>\n'
            % (svg_attrs, svg_style, svg_d(subs), path_fill))


def path_bytes(subs):
    b = bytearray(b"n")
    f = lambda *v: b"".join(struct.pack("<f", float(x)) for x in v)
    for s in subs:
        b += b"m" + f(*s.start)
        for g in s.segs:
            b += (b"l" + f(*g[1])) if g[0] == "L" else (b"b" + f(*g[1], *g[2], *g[3]))
        b += b"c"
    b += b"e"
    return bytes(b) + b"\0\0"


def c_array(name, data):
    rows = [", ".join("%d" % x for x in data[i:i + 24]) for i in range(0, len(data), 24)]
    return ("const unsigned char %s[] = {\n    %s\n};\nconst size_t %s_size = sizeof(%s);\n"
            % (name, ",\n    ".join(rows), name, name))


def main():
    with open("resources/info.svg", "w") as fh:
        fh.write(svg_doc(info(), "", "width: 32px; height: 32px; opacity: 1;", "rgb(255, 255, 255)"))
    with open("resources/lockclose.svg", "w") as fh:
        fh.write(svg_doc(lock_close(), 'width="512px" height="512px" ', "width: 48px; height: 48px; opacity: 1;",
                         "rgb(75, 75, 75)"))
    with open("resources/lockopen.svg", "w") as fh:
        fh.write(svg_doc(lock_open(), 'width="512px" height="512px" ', "width: 32px; height: 32px; opacity: 1;",
                         "rgb(75, 75, 75)"))
    with open("laf/QvIconPaths.cpp", "w") as fh:
        fh.write("// Generated by resources/make_icons.py; edit the script, not this file.\n// clang-format off\n\n"
                 '#include "laf/QvIconPaths.h"\n\nnamespace QvIconPaths\n{\n')
        fh.write(c_array("svg_redo", path_bytes(redo())))
        fh.write(c_array("svg_lock_close", path_bytes(lock_close())))
        fh.write(c_array("svg_lock_open", path_bytes(lock_open())))
        fh.write("} // namespace QvIconPaths\n")


if __name__ == "__main__":
    main()
