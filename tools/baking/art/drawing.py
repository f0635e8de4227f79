"""Reads a drawing and the attributes of its root element (see art/README.md)."""

import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass

from .. import BakeError
from .motions import DEFAULT_FRAMES, MOTIONS, Motion

UNITS_PER_WORLD_UNIT = 64
PIXELS_PER_WORLD_UNIT = 128
PALETTE_PAGE = "data-page-"  # followed by the name of a palette: the drawing's own or a swap's


@dataclass(frozen=True)
class Sequence:
    name: str
    motion: Motion | None
    frames: int


def numbers(element, attribute, count, default=None):
    text = element.get(attribute)
    if text is None:
        return default
    values = tuple(float(word) for word in text.replace(",", " ").split())
    if len(values) != count:
        raise BakeError(f'{attribute}="{text}" needs {count} number(s)')
    return values


def _parse_sequence(text):
    match = re.fullmatch(r"([\w-]+)(?:=(\w+))?(?::([1-9]\d*))?", text)
    if not match:
        raise BakeError(f"'{text}' in data-motions is not name[=shared motion][:frames]")
    name, shared, frames = match.groups()
    if shared and shared not in MOTIONS:
        raise BakeError(f"'{shared}' is not a shared motion ({', '.join(MOTIONS)})")
    motion = MOTIONS.get(shared or name)
    return Sequence(name, motion, int(frames or (motion.frames if motion else DEFAULT_FRAMES)))


def _parse_palette(text):
    pairs = [pair.split(":") for pair in text.lower().split()]
    if any(len(pair) != 2 for pair in pairs):
        raise BakeError(f"'{text}' is not a list of #old:#new colours")
    return dict(pairs)


class Drawing:
    def __init__(self, source):
        self.root = ET.fromstring(source)
        for element in self.root.iter():
            element.tag = element.tag.rpartition("}")[2]
        self.view_box = numbers(self.root, "viewBox", 4)
        if not self.view_box or min(self.view_box[2:]) <= 0:
            raise BakeError("the root element needs a viewBox")
        left, top, width, height = self.view_box
        (self.world_width,) = numbers(self.root, "data-width", 1, (width / UNITS_PER_WORLD_UNIT,))
        self.world_height = self.world_width * height / width
        (pixels,) = numbers(self.root, "data-pixels", 1, (self.world_width * PIXELS_PER_WORLD_UNIT,))
        self.size = (max(1, round(pixels)), max(1, round(pixels * height / width)))
        self.origin = numbers(self.root, "data-origin", 2, (left + width / 2, top + height / 2))
        self.slices = numbers(self.root, "data-slice", 4, (0, 0, 0, 0))
        self.sequences = [_parse_sequence(word) for word in self.root.get("data-motions", "").split()]
        self.page, self.own_page = (_page_name(self.root, attribute) for attribute in ("data-page", "data-own-page"))
        if self.page and self.own_page:
            raise BakeError("data-page and data-own-page cannot both be given")
        # A palette that only some scenes draw can go, its still picture with its frames, on a page of its own.
        self.palette_pages = {
            attribute.removeprefix(PALETTE_PAGE): _page_name(self.root, attribute)
            for attribute in self.root.keys()
            if attribute.startswith(PALETTE_PAGE)
        }
        self.swaps = {
            attribute.removeprefix("data-swap-"): _parse_palette(value)
            for attribute, value in self.root.items()
            if attribute.startswith("data-swap-")
        }


def _page_name(root, attribute):
    name = root.get(attribute, "")
    if name and not re.fullmatch(r"[a-z0-9_]+", name):
        raise BakeError(f'{attribute}="{name}" is not a page name of lower-case letters, digits and _')
    return name
