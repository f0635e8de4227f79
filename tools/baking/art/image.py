"""Straight-alpha RGBA pictures, handled a row at a time."""

import ctypes
import ctypes.util
import functools
import struct
import zlib
from dataclasses import dataclass

from .. import BakeError

_PNG_FORMAT_RGBA = 3


class _PngImage(ctypes.Structure):
    _fields_ = [
        ("opaque", ctypes.c_void_p),
        *((name, ctypes.c_uint32) for name in "version width height format flags colormap_entries status".split()),
        ("message", ctypes.c_char * 64),
    ]


@functools.cache
def _libpng():
    # rsvg-convert brings this library along; undoing PNG row filters in Python would take minutes.
    return ctypes.CDLL(ctypes.util.find_library("png16") or "libpng16.so.16")


@dataclass
class Image:
    width: int
    height: int
    pixels: bytes

    @classmethod
    def blank(cls, width, height):
        return cls(width, height, bytearray(4 * width * height))

    @classmethod
    def from_png(cls, data):
        png = _PngImage(version=1)
        if _libpng().png_image_begin_read_from_memory(ctypes.byref(png), data, ctypes.c_size_t(len(data))):
            png.format = _PNG_FORMAT_RGBA
            pixels = ctypes.create_string_buffer(4 * png.width * png.height)
            if _libpng().png_image_finish_read(ctypes.byref(png), None, pixels, 0, None):
                return cls(png.width, png.height, pixels.raw)
        raise BakeError(f"unreadable picture: {png.message.decode()}")

    def to_png(self):
        def chunk(body):
            return struct.pack(">I", len(body) - 4) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        rows = zlib.compress(b"\0" + b"\0".join(self.rows()), 2)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR" + header) + chunk(b"IDAT" + rows) + chunk(b"IEND")

    def rows(self):
        stride = 4 * self.width
        return [self.pixels[y * stride : (y + 1) * stride] for y in range(self.height)]

    def crop(self, left, top, right, bottom):
        starts = (4 * (y * self.width + left) for y in range(top, bottom))
        length = 4 * (right - left)
        return Image(right - left, bottom - top, b"".join(self.pixels[start : start + length] for start in starts))

    def paste(self, other, x, y):
        for line, row in enumerate(other.rows(), y):
            start = 4 * (line * self.width + x)
            self.pixels[start : start + len(row)] = row

    def extruded(self, border):
        """A larger copy whose edge pixels repeat outwards."""
        rows = [row[:4] * border + row + row[-4:] * border for row in self.rows()]
        rows = rows[:1] * border + rows + rows[-1:] * border
        return Image(self.width + 2 * border, len(rows), b"".join(rows))

    def visible_box(self):
        """(left, top, right, bottom) around all that is not transparent, or None."""
        spans = []
        for y, row in enumerate(self.rows()):
            alpha = row[3::4]
            if right := len(alpha.rstrip(b"\0")):
                spans.append((self.width - len(alpha.lstrip(b"\0")), y, right, y + 1))
        return enclose(spans) if spans else None


def enclose(boxes):
    lefts, tops, rights, bottoms = zip(*filter(None, boxes))
    return min(lefts), min(tops), max(rights), max(bottoms)
