"""A few-cornered convex outline round a sprite's visible pixels, for sprites whose rectangles would leave more empty
pixels inside: a round glow, a ring or a slanting bolt. The game draws on it only where the sprite is large on the
display, since each corner more adds a seam along which the rasteriser shades pixels twice. A large picture whose
hull is far from convex, as a zigzag bolt over its glow, may be cut into a few bands of rows, each with an outline of
its own."""

from .parts import REACH

MOST_CORNERS = 8  # before the outline is cut to the sprite's box, which adds at most four
# A picture of this many pixels or more is mostly drawn large: a glow, a burst, a tower. There a corner more adds a
# short seam and leaves out a wide sliver, where on a small figure of the crowd it would cost more than it saves.
LARGE_PIXELS = 128 * 128
MOST_CORNERS_LARGE = 12
MOST_BANDS = 4
BAND_STEP = 8  # rows; the cuts between bands lie on multiples of it
# Pixels of area that a band's cut must save for each pixel of its length: the rasteriser shades along it twice.
BAND_SEAM_COST = 4
LEAST_SAVED = 0.1  # of the area that the sprite is drawn on otherwise
LEAST_SAVED_PIXELS = 256  # below that, the outline's corners cost more than it saves at the sizes a display shows


def _row_spans(image):
    """For each row, (left, right) of its visible pixels grown by REACH and kept within the sprite, or None."""
    spans = []
    for row in image.rows():
        alpha = row[3::4]
        right = len(alpha.rstrip(b"\0"))
        left = image.width - len(alpha.lstrip(b"\0"))
        spans.append((max(0, left - REACH), min(image.width, right + REACH)) if right else None)
    return spans


def _grown_rows(spans, top, bottom):
    """The corners of the visible pixels' rows, grown by REACH on every side, within the rows from top to bottom."""
    points = []
    for y in range(max(0, top - REACH), min(len(spans), bottom + REACH)):
        if spans[y]:
            for corner_y in (max(top, y - REACH), min(bottom, y + 1 + REACH)):
                points += [(spans[y][0], corner_y), (spans[y][1], corner_y)]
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


def _clipped(polygon, width, height, top=0):
    """The part of a convex polygon within the sprite, and within its rows from top to height."""
    for axis, limit, keep_below in ((0, 0, False), (0, width, True), (1, top, False), (1, height, True)):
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


def _band(spans, width, top, bottom, most):
    """The outline of the rows from top to bottom, [] where they show nothing, or None where it cannot be cut."""
    hull = _hull(_grown_rows(spans, top, bottom))
    if len(hull) < 3:
        return []
    outline = _fewer_corners(hull, most)
    return _clipped(outline, width, bottom, top) if outline else None


def _cut(above, below):
    """The corners of two neighbouring bands on the row between them; empty unless both reach it."""
    if not above or not below:
        return []
    row = max(y for _, y in above)
    if min(y for _, y in below) != row:
        return []
    return [p for p in above + below if p[1] == row]


def _cost(bands):
    """Of bands from the top down: their area, and their cuts' length at the seam cost."""
    if any(band is None for band in bands):
        return float("inf")
    seams = 0
    for above, below in zip(bands, bands[1:]):
        if xs := [x for x, _ in _cut(above, below)]:
            seams += max(xs) - min(xs)
    return sum(area(band) for band in bands if band) + BAND_SEAM_COST * seams


def _banded(spans, width, height):
    """Bands of rows, from the top down, cut where that costs least; at most MOST_BANDS."""
    outlines = {}

    def outlined(rows):
        if rows not in outlines:
            outlines[rows] = _band(spans, width, *rows, MOST_CORNERS)
        return outlines[rows]

    bands = [(0, height)]
    while len(bands) < MOST_BANDS:
        best = (_cost([outlined(rows) for rows in bands]), bands)
        for i, (top, bottom) in enumerate(bands):
            for cut in range((top // BAND_STEP + 1) * BAND_STEP, bottom - BAND_STEP + 1, BAND_STEP):
                tried = bands[:i] + [(top, cut), (cut, bottom)] + bands[i + 1 :]
                if (cost := _cost([outlined(rows) for rows in tried])) < best[0]:
                    best = (cost, tried)
        if best[1] is bands:
            break
        bands = best[1]
    return [outlined(rows) for rows in bands]


def _joined(bands):
    """The bands with the edges that neighbours share along a cut made alike, so that they meet without a gap or a
    pixel drawn twice: each takes the corners of both on the cut, and is hulled again."""
    pieces = [list(band) for band in bands if band]
    for i in range(len(pieces) - 1):
        shared = _cut(pieces[i], pieces[i + 1])
        if shared:
            ends = [min(shared), max(shared)]
            pieces[i] = _hull(pieces[i] + ends)
            pieces[i + 1] = _hull(pieces[i + 1] + ends)
    return pieces


def drawn_outline(image, drawn_area):
    """Convex outlines, each as its corners in the sprite's pixels, that together hold every visible pixel and all
    that smooth sampling reads round it and do not overlap, when they leave out enough of `drawn_area`; otherwise
    None. Mostly one; a large picture may be cut into bands."""
    spans = _row_spans(image)
    outline = _band(spans, image.width, 0, image.height, most_corners(image))
    if not outline:
        return None
    pieces = [outline]
    if image.width * image.height >= LARGE_PIXELS:
        bands = _banded(spans, image.width, image.height)
        if len(bands) > 1 and _cost(bands) < area(outline):
            pieces = _joined(bands)
    saved = drawn_area - sum(area(piece) for piece in pieces)
    return pieces if saved >= max(LEAST_SAVED * drawn_area, LEAST_SAVED_PIXELS) else None
