"""The SoX steps that effects and tunes share."""

import re

from .. import BakeError
from ..files import run

RATE = 44100
CEILING_DB = -1.5
FLOAT = ("-e", "floating-point", "-b", 32)


def sox(*arguments):
    """Runs SoX repeatably: the same noise every time, and no dither."""
    return run("sox", "-R", "-D", *arguments)


def stats(path):
    """The figures of `sox stats` by label, such as 'Pk lev dB'."""
    # The running RMS ignores its first quarter of a second, which is all there is of a short effect.
    report = sox(path, "-n", "pad", 0.3, "stats").stderr.decode()
    return {label: float(value) for label, value in re.findall(r"^(.+? dB) +(\S+)", report, re.MULTILINE)}


def levelled(source, target, measure, decibels):
    """Returns the bytes of `target`: the source with one figure of its stats at a level, or as near as its peaks allow."""
    figures = stats(source)
    if figures["Pk lev dB"] < -90:
        raise BakeError("the result is silent")
    encoding = ("-C", 4) if target.suffix == ".ogg" else ("-e", "signed-integer", "-b", 16)
    sox(source, *encoding, target, "gain", min(decibels - figures[measure], CEILING_DB - figures["Pk lev dB"]))
    return target.read_bytes()
