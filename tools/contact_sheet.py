#!/usr/bin/env python3
"""Lays drawings out on one labelled picture, to be looked at."""

import argparse
import base64
import glob
import itertools
import sys
from concurrent.futures import ProcessPoolExecutor
from html import escape
from pathlib import Path

from baking import BakeError
from baking.art.sprites import Source, rasterise
from baking.files import Cache

SHEET_WIDTH = 1800
LABEL_HEIGHT = 18
LETTER_WIDTH = 7
GAP = 8


def find_drawings(patterns):
    paths = []
    for pattern in patterns:
        for match in map(Path, sorted(glob.glob(pattern, recursive=True))):
            paths += sorted(match.rglob("*.svg")) if match.is_dir() else [match]
    if not paths:
        raise BakeError("no drawing matches " + " ".join(patterns))
    return paths


def strips(sprites, with_frames):
    """Yields (label, sprites) for every drawing at rest and, if asked, every sequence."""
    for label, frames in itertools.groupby(sprites, lambda sprite: sprite.name.rsplit("/", 1)[0]):
        if with_frames or "/" not in label:
            yield label, list(frames)


def lay_out(labelled, largest):
    """Returns the sheet's height and its markup."""
    markup, x, y, row_height = [], GAP, GAP, 0
    for label, frames in labelled:
        width, height = frames[0].width, frames[0].height
        scale = min(1, largest / max(width, height), (SHEET_WIDTH - 2 * GAP) / (width * len(frames)))
        width, height = round(width * scale), round(height * scale)
        strip_width = max(width * len(frames), LETTER_WIDTH * len(label))
        if x > GAP and x + strip_width > SHEET_WIDTH:
            x, y, row_height = GAP, y + row_height, 0
        for index, sprite in enumerate(frames):
            box = f'x="{x + index * width}" y="{y}" width="{width}" height="{height}"'
            png = base64.b64encode(sprite.image().to_png()).decode()
            markup.append(f'<rect {box} fill="none" stroke="#0002"/><image {box} href="data:image/png;base64,{png}"/>')
        markup.append(f'<text x="{x}" y="{y + height + 13}">{escape(label)}</text>')
        x += strip_width + GAP
        row_height = max(row_height, height + LABEL_HEIGHT + GAP)
    return y + row_height, "".join(markup)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", type=Path, help="the PNG to write")
    parser.add_argument("drawings", nargs="+", help="files, folders or glob patterns")
    parser.add_argument("--frames", action="store_true", help="show every frame of every sequence")
    parser.add_argument("--size", type=int, default=256, help="shrink larger sprites to this many pixels")
    parser.add_argument("--background", default="#4f7f55")
    options = parser.parse_intermixed_args()

    cache = Cache(Path(__file__).resolve().parent.parent / ".cache", "art")
    with ProcessPoolExecutor() as pool:
        jobs = [pool.submit(Source(path).sprites, cache) for path in find_drawings(options.drawings)]
    sprites = [sprite for job in jobs if not job.exception() for sprite in job.result()]
    height, markup = lay_out(strips(sprites, options.frames), options.size)
    backdrop = f'<rect width="100%" height="100%" fill="{options.background}"/>'
    options.out.parent.mkdir(parents=True, exist_ok=True)
    options.out.write_bytes(
        rasterise(SHEET_WIDTH, height, f'{backdrop}<g font-family="sans-serif" font-size="12" fill="#fff">{markup}</g>')
    )
    if errors := [str(job.exception()) for job in jobs if job.exception()]:
        raise BakeError("\n".join(errors))


if __name__ == "__main__":
    try:
        main()
    except BakeError as error:
        sys.exit(str(error))
