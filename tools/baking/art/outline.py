"""A few-cornered convex outline round a sprite's visible pixels, for sprites whose rectangles would leave more empty
pixels inside: a round glow, a ring or a slanting bolt. The game draws on it only where the sprite is large on the
display, since each corner more adds a seam along which the rasteriser shades pixels twice."""

from .parts import REACH

MOST_CORNERS = 8  # before the outline is cut to the sprite's box, which adds at most four
# A picture of this many pixels or more is mostly drawn large: a glow, a burst, a tower. There a corner more adds a
# short seam and leaves out a wide sliver, where on a small figure of the crowd it would cost more than it saves.
LARGE_PIXELS = 128 * 128
MOST_CORNERS_LARGE = 12
LEAST_SAVED = 0.1  # of the area that the sprite is drawn on otherwise
LEAST_SAVED_PIXELS = 256  # below that, the outline's corners cost more than it saves at the sizes a display shows


def _grown_rows(image):
    """The corners of each row of visible pixels, grown by REACH on every side and kept within the sprite."""
    points = []
    for y, row in enumerate(image.rows()):
        alpha = row[3::4]
        if right := len(alpha.rstrip(b"\0")):
            left = image.width - len(alpha.lstrip(b"\0"))
            low, high = max(0, left - REACH), min(image.width, right + REACH)
            for corner_y in (max(0, y - REACH), min(image.height, y + 1 + REACH)):
                points += [(low, corner_y), (high, corner_y)]
    return points


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _hull(points):
    """Counter-clockwise in the sprite's pixels (y down), without points on its edges."""
    points = sorted(set(points))
    if len(points) < 3:
        return points

    def half(ordered):
        chain = []
        for point in ordered:
            while len(chain) >= 2 and _cross(chain[-2], chain[-1], point) <= 0:
                chain.pop()
            chain.append(point)
        return chain[:-1]

    return half(points) + half(reversed(points))


def _met(a, b, c, d):
    """Where the line through a and b meets the one through c and d, beyond b and before c; None if they do not."""
    across = (b[0] - a[0]) * (d[1] - c[1]) - (b[1] - a[1]) * (d[0] - c[0])
    if across <= 1e-9:  # parallel, or they meet behind the edge
        return None
    t = ((c[0] - a[0]) * (d[1] - c[1]) - (c[1] - a[1]) * (d[0] - c[0])) / across
    return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])) if t >= 1 else None


def _fewer_corners(hull, most):
    """Drops edges, each time the one whose neighbours, drawn on to meet, add the least area, until `most` are left."""
    hull = list(hull)
    while len(hull) > most:
        best = None
        for i in range(len(hull)):
            a, b, c, d = (hull[(i + k) % len(hull)] for k in range(-1, 3))
            met = _met(a, b, c, d)
            if met and (best is None or abs(_cross(b, met, c)) < best[0]):
                best = (abs(_cross(b, met, c)), i, met)
        if best is None:
            return None
        _, i, met = best
        hull[i] = met
        del hull[(i + 1) % len(hull)]
    return hull


def _clipped(polygon, width, height):
    """The part of a convex polygon within the sprite."""
    for axis, limit, keep_below in ((0, 0, False), (0, width, True), (1, 0, False), (1, height, True)):
        inside = (lambda p: p[axis] <= limit) if keep_below else (lambda p: p[axis] >= limit)
        kept = []
        for i, start in enumerate(polygon):
            end = polygon[(i + 1) % len(polygon)]
            if inside(start):
                kept.append(start)
            if inside(start) != inside(end):
                t = (limit - start[axis]) / (end[axis] - start[axis])
                kept.append(tuple(s + t * (e - s) for s, e in zip(start, end)))
        polygon = kept
    return polygon


def area(polygon):
    return abs(sum(_cross((0, 0), polygon[i - 1], polygon[i]) for i in range(len(polygon)))) / 2


def most_corners(image):
    """Before the outline is cut to the sprite's box."""
    return MOST_CORNERS_LARGE if image.width * image.height >= LARGE_PIXELS else MOST_CORNERS


def drawn_outline(image, drawn_area):
    """The corners, in the sprite's pixels, of a convex outline that holds every visible pixel and all that smooth
    sampling reads round it, when it leaves out enough of `drawn_area`; otherwise None."""
    hull = _hull(_grown_rows(image))
    if len(hull) < 3:
        return None
    outline = _fewer_corners(hull, most_corners(image))
    if not outline:
        return None
    outline = _clipped(outline, image.width, image.height)
    saved = drawn_area - area(outline)
    return outline if saved >= max(LEAST_SAVED * drawn_area, LEAST_SAVED_PIXELS) else None
