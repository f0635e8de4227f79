"""Packs the sprites of one top folder into pages, and describes where each went."""

import zlib
from dataclasses import dataclass, field

from .. import BakeError
from .image import Image
from .opaque import opaque_rectangles
from .outline import drawn_outline
from .parts import drawn_parts
from .sprites import COPY_TEXEL, Sprite

PAGE_SIDE = 4096
GUTTER = 2  # pixels on every side of a sprite, at least
WIDTH_SHARES = range(40, 200, 2)  # widths of page tried, in hundredths of the side of a square of the sprites' area
SINGLE_PAGE_FOLDER = "actors"
TILE_FOLDER = "ground"
# A scene shows few of these figures at once: each figure's frames get pages of their own, named after it (a palette
# is a figure of its own), so that a scene loads only the figures that it shows. Stills share the folder's pages.
FIGURE_FOLDERS = ("heroes", "bosses")
WHITE = Sprite("white", 4, 4, zlib.compress(b"\xff" * 64))


@dataclass
class _Shelf:
    top: int
    height: int
    used: int = 0


@dataclass
class _Page:
    """Rows of sprites, filled tallest first."""

    width: int
    height: int = 0
    shelves: list = field(default_factory=list)
    places: dict = field(default_factory=dict)

    def used_width(self):
        return max((shelf.used for shelf in self.shelves), default=0)

    def place(self, sprite):
        """Every shelf and place is a whole number of copy texels wide and high, so each sprite lies as far from the
        start of a texel as any other."""
        width, height = (_whole_texels(side + 2 * GUTTER) for side in (sprite.width, sprite.height))
        shelf = next((s for s in self.shelves if s.height >= height and s.used + width <= self.width), None)
        if not shelf:
            kept_for_white = 0 if sprite is WHITE else _whole_texels(WHITE.height + 2 * GUTTER)
            if width > self.width or self.height + height + kept_for_white > PAGE_SIDE:
                return False
            shelf = _Shelf(self.height, height)
            self.shelves.append(shelf)
            self.height += height
        self.places[_look(sprite)] = (shelf.used + GUTTER, shelf.top + GUTTER)
        shelf.used += width
        return True


def _whole_texels(pixels):
    return -(-pixels // COPY_TEXEL) * COPY_TEXEL


def _look(sprite):
    """Sprites that look the same share their place."""
    return sprite.width, sprite.deflated_pixels, any(sprite.slices), sprite is WHITE


def _pack(sprites):
    """The pages of least area among a range of widths: shelves leave less empty the better their width suits the
    sprites' heights."""
    unique = sorted({_look(sprite): sprite for sprite in sprites}.values(), key=lambda s: (-s.height, -s.width))
    area = sum(_whole_texels(s.width + 2 * GUTTER) * _whole_texels(s.height + 2 * GUTTER) for s in unique)
    widest = _whole_texels(max((sprite.width for sprite in unique), default=WHITE.width) + 2 * GUTTER)
    widths = sorted({min(PAGE_SIDE, max(widest, int(area**0.5 * share / 100))) for share in WIDTH_SHARES})
    packings = [_pack_into(width, unique) for width in widths]
    return min(packings, key=lambda pages: (len(pages), sum(page.used_width() * page.height for page in pages)))


def _pack_into(width, unique):
    pages = [_Page(width)]
    for sprite in unique:
        if not any(page.place(sprite) for page in pages):
            pages.append(_Page(width))
            if not pages[-1].place(sprite):
                raise BakeError(f"{sprite.name} is larger than a page")
    return pages


def _rectangles(rectangles):
    return ";".join(",".join(map(str, rectangle)) for rectangle in rectangles) if rectangles else "-"


def _parts_cells(sprite):
    """Where the sprite is drawn on: its rectangles, "-" for all of it, and outlines that leave out more than they
    do, "-" for none, each outline's corners apart from the next one's by "|". A sliced sprite is stretched by parts of
    its own, and has instead the rectangles within which it is opaque, "-" for none."""
    if sprite is WHITE:
        return "-\t-\t-"
    image = sprite.image()
    if any(sprite.slices):
        return "-\t-\t" + _rectangles(opaque_rectangles(image, sprite.slices))
    parts = drawn_parts(image)
    outline = drawn_outline(image, sum(w * h for *_, w, h in parts) if parts else image.width * image.height)
    corners = "|".join(";".join(f"{x:.6g},{y:.6g}" for x, y in piece) for piece in outline) if outline else "-"
    return _rectangles(parts) + "\t" + corners + "\t-"


def _line(name, page_name, place, sprite, parts="-\t-\t-"):
    measures = (*place, sprite.width, sprite.height, *sprite.origin, *sprite.world_size, *sprite.whole_size)
    measures += sprite.slices
    values = (f"{value:.6g}" for value in (*measures, sprite.pixels_per_drawing_unit))
    return "\t".join([name, page_name, *values, parts])


def _looks(sprites):
    return [(sprite, _look(sprite)) for sprite in sprites]


def _figure(folder, sprite):
    """The name of the pages that the sprite goes on."""
    if sprite.page:
        return sprite.page
    if folder in FIGURE_FOLDERS and "/" in sprite.name:
        return sprite.name.split("/")[0]
    return folder


def build_pages(folder, sprites):
    """Returns ({file name: PNG}, lines of sprites.tsv)."""
    groups = {}
    for sprite in sprites:
        groups.setdefault(_figure(folder, sprite), []).append(sprite)
    files, lines = {}, []
    for name, members in groups.items():
        group_files, group_lines = _build_group(folder, name, members)
        files.update(group_files)
        lines += group_lines
    return files, lines


def _build_group(folder, group, sprites):
    pages = _pack(sprites)
    if len(pages) > 1 and folder == SINGLE_PAGE_FOLDER:
        raise BakeError(f"{folder}/ overflows its one page: bake fewer frames or lower some data-pixels")
    files, lines, homes = {}, [], {}
    for number, page in enumerate(pages, 1):
        name = group if number == 1 else f"{group}{number}"
        page.place(WHITE)
        lines.append(_line(f"white@{name}", name, page.places[_look(WHITE)], WHITE))
        homes.update({look: (name, place) for look, place in page.places.items()})
        files[f"{name}.png"] = _paint(page, [*sprites, WHITE], tiles=folder == TILE_FOLDER).to_png()
    if group == "ui":
        lines.append(_line("white", group, pages[0].places[_look(WHITE)], WHITE))
    parts = {look: _parts_cells(sprite) for look, sprite in {_look(sprite): sprite for sprite in sprites}.items()}
    return files, lines + [_line(sprite.name, *homes[look], sprite, parts[look]) for sprite, look in _looks(sprites)]


def _paint(page, sprites, tiles):
    canvas = Image.blank(page.used_width(), page.height)
    for sprite in sprites:
        if place := page.places.get(_look(sprite)):
            border = GUTTER if tiles or any(sprite.slices) or sprite is WHITE else 0
            canvas.paste(sprite.image().extruded(border), place[0] - border, place[1] - border)
    return canvas
