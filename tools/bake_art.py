#!/usr/bin/env python3
"""Bakes the drawings in ART_DIR into OUT_DIR/atlas: PNG pages, and sprites.tsv to say where each sprite is."""

import argparse
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from baking import BakeError
from baking.art.atlas import SINGLE_PAGE_FOLDER, build_pages
from baking.art.sprites import TRIM_MARGIN, Source
from baking.files import Cache, publish


def find_sources(art_dir):
    """The drawings by top folder. There is always a ui page, for the sake of the sprite `white`."""
    if not art_dir.is_dir():
        raise BakeError(f"{art_dir}: no such folder")
    folders = {"ui": []}
    for path in sorted(art_dir.glob("*/**/*.svg")):
        folder = path.relative_to(art_dir).parts[0]
        # The actors' frames are trimmed to the pixel: their one page must hold them all.
        margin = 0 if folder == SINGLE_PAGE_FOLDER else TRIM_MARGIN
        folders.setdefault(folder, []).append(Source(path, margin))
    return folders


def render(source, cache):
    source.sprites(cache)


def bake_folder(folder, sources, key, cache):
    """Returns the pages, their lines, and each sprite's name with the index of its source."""

    def make():
        owned = [(sprite, index) for index, source in enumerate(sources) for sprite in source.sprites(cache)]
        return *build_pages(folder, [sprite for sprite, _ in owned]), [(sprite.name, index) for sprite, index in owned]

    return cache.get(key, make)


def bake(art_dir, out_dir):
    cache = Cache(out_dir / "cache", "art")
    folders = find_sources(art_dir)
    keys = {source: source.key() for sources in folders.values() for source in sources}
    jobs = [(name, sources, (name, [keys[source] for source in sources]), cache) for name, sources in folders.items()]
    with ProcessPoolExecutor() as pool:
        renders = [pool.submit(render, source, cache) for source, key in keys.items() if not cache.has(key)]
        if errors := [str(job.exception()) for job in renders if job.exception()]:
            raise BakeError("\n".join(errors))
        packing = {job[0]: pool.submit(bake_folder, *job) for job in jobs if not cache.has(job[2])}
        results = [packing[job[0]].result() if job[0] in packing else bake_folder(*job) for job in jobs]

    files, table, owners = {}, [], {"white": "the baker"}
    for sources, (pages, lines, names) in zip(folders.values(), results):
        if taken := files.keys() & pages.keys():
            raise BakeError(f"{sources[0].path.parent}: the page {min(taken)} is already taken by another folder")
        files.update(pages)
        table += lines
        for name, index in names:
            if name in owners:
                raise BakeError(f"{sources[index].path}: the name '{name}' is already taken by {owners[name]}")
            owners[name] = sources[index].path
    publish(out_dir / "atlas", {**files, "sprites.tsv": "".join(line + "\n" for line in table).encode()})


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("art_dir", type=Path)
    parser.add_argument("out_dir", type=Path)
    try:
        bake(**vars(parser.parse_args()))
    except BakeError as error:
        sys.exit(str(error))
