"""The octopus figure: a lit dome head over three tapering Bezier arms.

A figure is rendered as a field of tones, one per pixel, sampled at the
pixel's centre: None outside the figure, SUCKER for a sucker ring, and
otherwise a number on the figure's tone scale (0 = the darkest colour, the
one of eyes and mouth; BODY_TONE = the plain body colour; 1 = the palest
highlight). `palette_ramp` turns key colours into a palette on that scale
and `snap` maps the tones onto it.
"""

import math

BODY_TONE = 0.80
SHADE_FLOOR = 0.12
SUCKER = "sucker"


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def palette_ramp(keys, count):
    """`count` (tone, rgb) entries from (tone, "RRGGBB") keys, darkest first.

    Even steps go between neighbouring keys, shared out among the gaps in
    proportion to their width on the tone scale (largest remainder first),
    so the palette runs from dark to light and holds every key exactly.
    """
    gaps = list(zip(keys, keys[1:]))
    spare = count - len(keys)
    widths = [b[0] - a[0] for a, b in gaps]
    shares = [spare * w / sum(widths) for w in widths]
    steps = [int(s) for s in shares]
    for i in sorted(range(len(gaps)), key=lambda i: (steps[i] - shares[i], i))[:spare - sum(steps)]:
        steps[i] += 1
    entries = []
    for ((ta, ca), (tb, cb)), n in zip(gaps, steps):
        a, b = hex_rgb(ca), hex_rgb(cb)
        entries.append((ta, a))
        for k in range(1, n + 1):
            f = k / (n + 1)
            entries.append((ta + (tb - ta) * f, tuple(round(p + (q - p) * f) for p, q in zip(a, b))))
    entries.append((keys[-1][0], hex_rgb(keys[-1][1])))
    return entries


def snap(tones, entries, sucker_index, transparent_index):
    """Palette indices for a tone field: the entry of the nearest tone."""
    def index(tone):
        if tone is None:
            return transparent_index
        if tone == SUCKER:
            return sucker_index
        return min(range(len(entries)), key=lambda k: (abs(entries[k][0] - tone), k))
    return [[index(tone) for tone in row] for row in tones]


def _normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


# One light from the upper left, in front: the lower right falls into shade.
LIGHT = _normalize((-0.6, -0.75, 0.6))


def lit_tone(normal, gloss):
    """Tone of a surface point facing `normal` (unit, z towards the viewer).

    Wherever the point faces the light well it keeps the plain body
    colour, so that colour stays the commonest; turning away it darkens
    down to SHADE_FLOOR. `gloss` = (sharpness, strength) adds a specular
    spot that brightens towards the palest highlight.
    """
    diffuse = sum(n * l for n, l in zip(normal, LIGHT))
    full, dark = 0.62, -0.1
    if diffuse >= full:
        tone = BODY_TONE
    else:
        tone = BODY_TONE - (full - diffuse) / (full - dark) * (BODY_TONE - SHADE_FLOOR)
    tone = max(tone, SHADE_FLOOR)
    sharpness, strength = gloss
    # z of the light reflected about the normal: 1 where it meets the eye.
    reflected_z = 2 * diffuse * normal[2] - LIGHT[2]
    tone += max(0.0, reflected_z) ** sharpness * strength
    return min(tone, 1.0)


def _bezier(points, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
    u = 1 - t
    a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
    return (a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3)


class Arm:
    """A tentacle: a cubic Bezier from under the head to a rounded tip.

    `ribs` = (period, width) darkens bands across the arm; `suckers` are
    distances along the arm where a white ring sits.
    """

    SAMPLES = 240

    def __init__(self, points, root_width, tip_width, ribs=None, suckers=()):
        self.samples = [_bezier(points, i / (self.SAMPLES - 1)) for i in range(self.SAMPLES)]
        self.arc = [0.0]
        for (ax, ay), (bx, by) in zip(self.samples, self.samples[1:]):
            self.arc.append(self.arc[-1] + math.hypot(bx - ax, by - ay))
        self.half_widths = [0.5 * (root_width + (tip_width - root_width) * (i / (self.SAMPLES - 1)) ** 0.8)
                            for i in range(self.SAMPLES)]
        self.ribs = ribs
        # Ring centres on whole-pixel corners give each ring the same crisp
        # 4 x 4 shape with a 2 x 2 hole of arm colour.
        self.sucker_centres = []
        for distance in suckers:
            i = min(range(self.SAMPLES), key=lambda k: abs(self.arc[k] - distance))
            self.sucker_centres.append(tuple(round(c) for c in self.samples[i]))

    def hit(self, x, y):
        """(surface normal, distance along the arm) at a point, or None."""
        best_i = min(range(self.SAMPLES),
                     key=lambda i: (self.samples[i][0] - x) ** 2 + (self.samples[i][1] - y) ** 2
                     - self.half_widths[i] ** 2)
        sx, sy = self.samples[best_i]
        hw = self.half_widths[best_i]
        dx, dy = (x - sx) / hw, (y - sy) / hw
        r2 = dx * dx + dy * dy
        if r2 > 1:
            return None
        return (dx, dy, math.sqrt(1 - r2)), self.arc[best_i]

    def on_sucker(self, x, y):
        return any(1.2 < math.hypot(x - sx, y - sy) < 1.95 for sx, sy in self.sucker_centres)


class Sprite:
    """Pixel art on top of the figure: "#" darkest tone, ":" one step up,
    anything else lets the figure show. `mirror` flips it left to right."""

    TONES = {"#": 0.0, ":": 0.16}

    def __init__(self, rows, left, top, mirror=False):
        self.rows = [row[::-1] if mirror else row for row in rows]
        self.left = left
        self.top = top

    def tone(self, x, y):
        row, col = math.floor(y) - self.top, math.floor(x) - self.left
        if 0 <= row < len(self.rows) and 0 <= col < len(self.rows[row]):
            return self.TONES.get(self.rows[row][col])
        return None


class Octopus:
    """`head` = (cx, cy, rx, ry above cy, ry below cy); `highlight` =
    (cx, cy, rx, ry) of a pale oval on the dome, or None."""

    def __init__(self, head, arms, gloss, sprites=(), highlight=None):
        self.head = head
        self.arms = arms
        self.gloss = gloss
        self.sprites = sprites
        self.highlight = highlight

    def _head_shape(self, x, y):
        """(u, v, f): offsets scaled to the dome, f <= 1 inside it."""
        cx, cy, rx, ry_top, ry_bottom = self.head
        u = (x - cx) / rx
        if y < cy:
            v = (y - cy) / ry_top
            return u, v, u * u + v * v
        # Below its middle the dome is squarer, a broad base for the arms.
        v = (y - cy) / ry_bottom
        return u, v, (abs(u) ** 2.8 + abs(v) ** 2.8) ** (2 / 2.8)

    def tone(self, x, y):
        for sprite in self.sprites:
            tone = sprite.tone(x, y)
            if tone is not None:
                return tone
        u, v, f = self._head_shape(x, y)
        if f <= 1:
            tone = lit_tone(_normalize((u, 0.9 * v, math.sqrt(1 - f))), self.gloss)
            if self.highlight:
                hx, hy, hrx, hry = self.highlight
                d2 = ((x - hx) / hrx) ** 2 + ((y - hy) / hry) ** 2
                if d2 < 1:
                    tone = max(tone, 1.0 - 0.22 * d2)
            return tone
        for arm in self.arms:
            hit = arm.hit(x, y)
            if hit is None:
                continue
            if arm.on_sucker(x, y):
                return SUCKER
            normal, along = hit
            tone = lit_tone(normal, self.gloss)
            # Just under the rim of the head the arms lie in its shadow.
            if f < 1.45:
                tone -= (1.45 - f) / 0.45 * 0.3
            if arm.ribs:
                period, width = arm.ribs
                if along > 2 and along % period < width:
                    tone -= 0.2
            return max(tone, 0.1)
        return None

    def render(self, width, height):
        return [[self.tone(i + 0.5, j + 0.5) for i in range(width)] for j in range(height)]
