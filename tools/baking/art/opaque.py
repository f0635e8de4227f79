"""The rectangles of a sliced sprite within which every pixel is opaque: the game leaves out what they hide."""

OPAQUE = 255


def _opaque_over(alpha, columns, rows):
    return all(alpha[y][x] == OPAQUE for y in rows for x in columns)


def opaque_rectangles(image, slices):
    """(left, top, width, height) rectangles in the sprite's pixels: the widest and the tallest that hold the middle
    between the slices, which stretches, and are opaque all over. Empty when the middle itself is not."""
    left, top, right, bottom = slices
    x0, x1, y0, y1 = left, image.width - right, top, image.height - bottom
    if x0 >= x1 or y0 >= y1:
        return []
    alpha = [row[3::4] for row in image.rows()]
    if not _opaque_over(alpha, range(x0, x1), range(y0, y1)):
        return []
    wide_left, wide_right, tall_top, tall_bottom = x0, x1, y0, y1
    while wide_left > 0 and _opaque_over(alpha, [wide_left - 1], range(y0, y1)):
        wide_left -= 1
    while wide_right < image.width and _opaque_over(alpha, [wide_right], range(y0, y1)):
        wide_right += 1
    while tall_top > 0 and _opaque_over(alpha, range(x0, x1), [tall_top - 1]):
        tall_top -= 1
    while tall_bottom < image.height and _opaque_over(alpha, range(x0, x1), [tall_bottom]):
        tall_bottom += 1
    return [(wide_left, y0, wide_right - wide_left, y1 - y0), (x0, tall_top, x1 - x0, tall_bottom - tall_top)]
