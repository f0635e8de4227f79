#!/usr/bin/env python3
"""Bakes the recipes and tunes in SOUND_DIR into OUT_DIR/sound/*.wav and OUT_DIR/music/*.ogg."""

import argparse
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from baking import BakeError
from baking.files import Cache, publish
from baking.sound import effects, music

# Sources, renderer, output folder, output suffix.
KINDS = (("music/*.abc", music.render, "music", ".ogg"), ("effects/*.sfx", effects.render, "sound", ".wav"))


def bake_file(path, render, cache):
    def make():
        with tempfile.TemporaryDirectory() as scratch:
            return render(path, Path(scratch))

    try:
        return cache.get((path.suffix, path.read_bytes()), make)
    except BakeError as error:
        raise BakeError(f"{path}: {error}") from None


def bake(sound_dir, out_dir):
    if not sound_dir.is_dir():
        raise BakeError(f"{sound_dir}: no such folder")
    cache = Cache(out_dir / "cache", "sound")
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        folders = {
            folder: {path.stem + suffix: pool.submit(bake_file, path, render, cache) for path in sound_dir.glob(pattern)}
            for pattern, render, folder, suffix in KINDS
        }
    if errors := [str(job.exception()) for jobs in folders.values() for job in jobs.values() if job.exception()]:
        raise BakeError("\n".join(sorted(errors)))
    for folder, jobs in folders.items():
        publish(out_dir / folder, {name: job.result() for name, job in jobs.items()})


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sound_dir", type=Path)
    parser.add_argument("out_dir", type=Path)
    try:
        bake(**vars(parser.parse_args()))
    except BakeError as error:
        sys.exit(str(error))
