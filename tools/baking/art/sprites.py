"""Renders a drawing into its sprites: at rest and in every frame, in every palette."""

import math
import re
import xml.etree.ElementTree as ET
import zlib
from dataclasses import dataclass
from pathlib import Path

from .. import BakeError
from ..files import digest, run
from .drawing import Drawing
from .image import Image, enclose
from .posing import pose

OVERSCAN = 0.25  # room around the view box for the poses of shared motions
SHEET_SIDE = 1024  # translucent groups cost the renderer a whole sheet each, so sheets stay small
LARGEST_SIDE = 4084
# The texel of the smallest copy that the game makes of a page, in page pixels. Sprites lie on the page, and frames are
# trimmed, in steps of it, so that every copy of a sprite averages the same pixels however the page is packed.
COPY_TEXEL = 4
# Transparent pixels kept around what a trimmed frame shows: bilinear sampling of the smallest copy reaches a texel and
# a half past the last one that shows anything.
TRIM_MARGIN = 6


@dataclass(frozen=True)
class Sprite:
    name: str
    width: int
    height: int
    deflated_pixels: bytes
    origin: tuple = (0.5, 0.5)  # share of the size, from the top left
    world_size: tuple = (1, 1)
    whole_size: tuple = (1, 1)  # world size before trimming; a sequence's frames share it
    slices: tuple = (0, 0, 0, 0)  # pixels
    pixels_per_drawing_unit: float = 1
    page: str = ""  # the page of its own that the drawing asks for; "" for the folder's

    def image(self):
        return Image(self.width, self.height, zlib.decompress(self.deflated_pixels))


@dataclass(frozen=True)
class Source:
    """A drawing's file. Its frames lose their empty margins, all but `margin` pixels of them, unless it is sliced."""

    path: Path
    margin: int = TRIM_MARGIN

    def key(self):
        return digest(self.path.name, self.margin, self.path.read_bytes())

    def sprites(self, cache):
        try:
            return cache.get(self.key(), self._render)
        except (BakeError, ET.ParseError, ValueError) as error:
            raise BakeError(f"{self.path}: {error}") from None

    def _render(self):
        drawing = Drawing(self.path.read_bytes())
        if max(drawing.size) > LARGEST_SIDE:
            raise BakeError("{}x{} pixels do not fit a page: lower data-pixels".format(*drawing.size))
        palettes = [(self.path.stem, {}), *drawing.swaps.items()]
        if unknown := set(drawing.palette_pages) - {name for name, _ in palettes}:
            raise BakeError(f"data-page-{min(unknown)} names no palette of this drawing")
        sprites = []
        for name, palette in palettes:
            own = drawing.palette_pages.get(name, "")
            (rest,) = _render_poses(drawing, [pose(drawing)], palette, 0)
            sprites.append(_cut(drawing, name, rest, (0, 0, *drawing.size), 0, own or drawing.own_page))
            for sequence in drawing.sequences:
                page = own or drawing.page or drawing.own_page
                sprites += self._render_sequence(drawing, f"{name}/{sequence.name}", sequence, palette, page)
        return sprites

    def _render_sequence(self, drawing, name, sequence, palette, page):
        width, height = drawing.size
        margin = math.ceil(max(width, height) * OVERSCAN) if sequence.motion else 0
        poses = [pose(drawing, sequence, frame) for frame in range(sequence.frames)]
        images = _render_poses(drawing, poses, palette, margin)
        whole = enclose([(margin, margin, margin + width, margin + height), *(image.visible_box() for image in images)])
        if any(drawing.slices):
            boxes = [whole] * len(images)
        else:
            x, y = (min(max(int(at), 0), side - 1) + margin for at, side in zip(_origin_pixel(drawing), drawing.size))
            boxes = [_trimmed(image.visible_box(), whole, (x, y, x + 1, y + 1), self.margin) for image in images]
        names = (f"{name}/{frame}" for frame in range(len(images)))
        return [
            _cut(drawing, at, image, box, margin, page, whole)
            for at, image, box in zip(names, images, boxes)
        ]


def _trimmed(shown, whole, origin, margin):
    """What a frame shows and the pixel at its origin, `margin` pixels wider on each side but within `whole`. Unless
    trimmed to the pixel, its top left lies a whole number of copy texels from that of `whole`."""
    left, top, right, bottom = enclose([shown, origin])
    step = COPY_TEXEL if margin else 1
    left, top = (start + max(0, at - margin - start) // step * step for at, start in zip((left, top), whole[:2]))
    return left, top, min(right + margin, whole[2]), min(bottom + margin, whole[3])


def _origin_pixel(drawing):
    left, top, width, height = drawing.view_box
    return (drawing.origin[0] - left) / width * drawing.size[0], (drawing.origin[1] - top) / height * drawing.size[1]


def _cut(drawing, name, image, box, margin, page="", whole=None):
    """The sprite of `image` within `box`, which lies within `whole`, the box that it had untrimmed."""
    left, top, right, bottom = whole or box
    image = image.crop(*box)
    x, y = _origin_pixel(drawing)
    density = drawing.size[0] / drawing.view_box[2]
    return Sprite(
        name,
        image.width,
        image.height,
        zlib.compress(image.pixels, 1),
        origin=((x + margin - box[0]) / image.width, (y + margin - box[1]) / image.height),
        world_size=_world_size(drawing, image.width, image.height),
        whole_size=_world_size(drawing, right - left, bottom - top),
        slices=tuple(round(border * density) for border in drawing.slices),
        pixels_per_drawing_unit=density,
        page=page,
    )


def _world_size(drawing, width, height):
    return drawing.world_width * width / drawing.size[0], drawing.world_height * height / drawing.size[1]


def _render_poses(drawing, poses, palette, margin):
    width, height = (side + 2 * margin for side in drawing.size)
    per_sheet = max(1, SHEET_SIDE**2 // (width * height))
    per_sheet = min(per_sheet, max(1, 8 * SHEET_SIDE // height))
    left, top, view_width, view_height = drawing.view_box
    to_pixels = (
        f"translate({margin} {margin}) scale({drawing.size[0] / view_width} {drawing.size[1] / view_height})"
        f" translate({-left} {-top})"
    )
    images = []
    for first in range(0, len(poses), per_sheet):
        cells = [
            f'<svg y="{row * height}" width="{width}" height="{height}"><g transform="{to_pixels}">'
            f'<svg width="{view_width}" height="{view_height}" overflow="visible">{_markup(group, palette, row)}</svg></g></svg>'
            for row, group in enumerate(poses[first : first + per_sheet])
        ]
        sheet = Image.from_png(rasterise(width, height * len(cells), "".join(cells)))
        images += [sheet.crop(0, row * height, width, (row + 1) * height) for row in range(len(cells))]
    return images


def _markup(group, palette, row):
    """The pose as text, recoloured, with ids that no other row of the sheet uses."""
    text = ET.tostring(group, encoding="unicode")
    text = re.sub(r"""( id="|href="#|url\(['"]?#)""", rf"\g<1>row{row}-", text)
    return re.sub(r"#[0-9a-fA-F]{3,8}\b", lambda colour: palette.get(colour[0].lower(), colour[0]), text)


def rasterise(width, height, markup):
    """Returns a PNG file's bytes."""
    document = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{markup}</svg>'
    return run("rsvg-convert", "--unlimited", stdin=document.encode()).stdout
