"""The rectangles of a sprite that hold all of its visible pixels, so that the game need not fill the empty rest."""

from .image import Image

# Smooth sampling reads a pixel's neighbours, and a mipmap's larger texels reach a little further.
REACH = 2
GRID = 12  # the most cells a side into which the visible box is cut
SMALLEST_CELL = 12  # pixels; finer cuts cost more corners than they save
MOST_PARTS = 6
PIXELS_A_PART = 4096  # a larger sprite may have a part for each so many of its pixels
LEAST_SAVED = 0.25  # of the visible box, for cutting it at all


def _cuts(low, high, count):
    return [low + (high - low) * i // count for i in range(count + 1)]


def _grown(low, high, limit):
    return max(0, low - REACH), min(limit, high + REACH)


def _filled_cells(image, xs, ys):
    """For each row of cells, whether each cell has a visible pixel within REACH of it."""
    columns = [_grown(xs[i], xs[i + 1], image.width) for i in range(len(xs) - 1)]
    alphas = (row[3::4] for row in image.rows())
    rows = [[alpha[left:right].count(0) != right - left for left, right in columns] for alpha in alphas]
    filled = []
    for cell in range(len(ys) - 1):
        low, high = _grown(ys[cell], ys[cell + 1], image.height)
        filled.append([any(rows[y][column] for y in range(low, high)) for column in range(len(columns))])
    return filled


def _runs(cells):
    """(first, end) of each stretch of filled cells."""
    runs, start = [], None
    for index, filled in enumerate([*cells, False]):
        if filled and start is None:
            start = index
        elif not filled and start is not None:
            runs.append((start, index))
            start = None
    return runs


def _area(parts):
    return sum(width * height for *_, width, height in parts)


def drawn_parts(image: Image):
    """(left, top, width, height) rectangles in the sprite's pixels, or None when the sprite is best drawn whole."""
    box = image.visible_box()
    if not box:
        return None
    (left, right), (top, bottom) = _grown(box[0], box[2], image.width), _grown(box[1], box[3], image.height)
    xs = _cuts(left, right, max(1, min(GRID, (right - left) // SMALLEST_CELL)))
    ys = _cuts(top, bottom, max(1, min(GRID, (bottom - top) // SMALLEST_CELL)))
    open_parts, parts = {}, []  # a run of cells that the row above had too grows that part downwards
    for row, cells in enumerate(_filled_cells(image, xs, ys)):
        runs = _runs(cells)
        parts += [open_parts.pop(run) for run in list(open_parts) if run not in runs]
        for run in runs:
            part = open_parts.setdefault(run, [xs[run[0]], ys[row], xs[run[1]] - xs[run[0]], 0])
            part[3] = ys[row + 1] - part[1]
    parts = [tuple(part) for part in parts + list(open_parts.values())]
    whole = (right - left) * (bottom - top)
    if len(parts) > max(MOST_PARTS, whole // PIXELS_A_PART) or _area(parts) > (1 - LEAST_SAVED) * whole:
        parts = [(left, top, right - left, bottom - top)]
    return None if parts == [(0, 0, image.width, image.height)] else parts
