"""Animation keys, and the motions that all drawings share. Figures face right."""

from dataclasses import dataclass

from .. import BakeError

TRACKS = ("x", "y", "rotate", "scale", "scale-x", "scale-y", "opacity")
DEFAULT_FRAMES = 6


def parse_keys(text):
    """'x 0 4; scale 1 2' gives {'x': [0, 4], 'scale': [1, 2]}."""
    tracks = {}
    for clause in filter(str.strip, text.split(";")):
        track, *keys = clause.split()
        if track not in TRACKS or not keys:
            raise BakeError(f"'{clause.strip()}' is not one of {', '.join(TRACKS)} followed by numbers")
        tracks[track] = [float(key) for key in keys]
    return tracks


def sample(keys, progress):
    position = progress * (len(keys) - 1)
    index = int(position)
    following = keys[min(index + 1, len(keys) - 1)]
    return keys[index] + (following - keys[index]) * (position - index)


@dataclass(frozen=True)
class Motion:
    """Distances are in 64ths of the drawing. A loop's last key repeats its first and is never shown."""

    frames: int
    figure: str  # keys for everything but the shadow, about the feet
    parts: dict  # keys by class
    loops: bool = False
    shadow: str = ""
    flash: tuple = (0,)  # keys for how white the figure is


MOTIONS = {
    "walk": Motion(
        frames=6,
        loops=True,
        figure="y 0 -2.4 -1 0 -2.4 -1 0; rotate 3 1 -1 -1 1 3 3; scale-y .96 1.02 1 .96 1.02 1 .96",
        shadow="scale 1 .9 .96 1 .9 .96 1",
        parts={
            "leg-front": "rotate -30 -12 18 30 12 -22 -30; y 0 0 0 0 -1.8 -1.8 0",
            "leg-back": "rotate 30 12 -22 -30 -12 18 30; y 0 -1.8 -1.8 0 0 0 0",
            "arm-front": "rotate 12 6 -6 -12 -6 6 12",
            "arm-back": "rotate -12 -6 6 12 6 -6 -12",
            "head": "rotate -1 2 3 1 -2 -3 -1; y .6 .6 -.3 .6 .6 -.3 .6",
            "weapon": "rotate 0 4 4 0 -4 -4 0",
            "tail": "rotate 0 12 12 0 -12 -12 0",
            "wing-front": "rotate -14 -6 10 18 10 -6 -14",
            "wing-back": "rotate 14 6 -10 -18 -10 6 14",
        },
    ),
    "breathe": Motion(
        frames=4,
        loops=True,
        figure="scale-y 1 .985 .965 .985 1; scale-x 1 1.01 1.02 1.01 1",
        parts={
            "head": "y 0 .2 .7 .6 0",
            "arm-front": "rotate 0 1 4 3 0",
            "arm-back": "rotate 0 1 4 3 0",
            "tail": "rotate 0 6 0 -6 0",
            "wing-front": "rotate -4 0 6 0 -4",
            "wing-back": "rotate 4 0 -6 0 4",
        },
    ),
    "flap": Motion(
        frames=4,
        loops=True,
        figure="y 1.5 0 -2.5 -1 1.5",
        shadow="scale 1.05 1 .85 .95 1.05",
        parts={
            "wing-front": "rotate -32 4 42 0 -32; scale-x .92 1 .85 .8 .92",
            "wing-back": "rotate 32 -4 -42 0 32; scale-x .92 1 .85 .8 .92",
            "tail": "rotate 0 10 0 -10 0",
            "leg-front": "rotate 6 12 18 12 6",
            "leg-back": "rotate 12 18 12 6 12",
        },
    ),
    "swing": Motion(
        frames=7,
        figure="rotate -1 -5 -9 -10 11 8 2; x 0 -.5 -1.5 -2 2 1.5 .5; scale-y .97 1 1.03 1.04 .93 .96 1",
        parts={
            "arm-front": "rotate -10 -35 -58 -66 26 20 6",
            "arm-back": "rotate -5 -20 -40 -46 18 12 4",
            "weapon": "rotate 0 -6 -14 -18 28 18 5",
            "head": "rotate 0 -2 -5 -6 6 4 1",
            "leg-front": "rotate 0 2 6 8 -24 -18 -5",
            "leg-back": "rotate 0 5 9 10 12 8 2",
            "tail": "rotate 0 -6 -12 -14 18 10 2",
            "wing-front": "rotate -5 -18 -30 -36 34 20 5",
            "wing-back": "rotate 5 18 30 36 -34 -20 -5",
        },
    ),
    "flinch": Motion(
        frames=3,
        figure="rotate -9 -6 -2; x -1.5 -1.5 -.5; scale-x 1.07 .97 1; scale-y .91 1.03 1",
        flash=(0.9, 0.45, 0),
        parts={
            "head": "rotate -9 -6 -1",
            "arm-front": "rotate -24 -14 -4",
            "arm-back": "rotate -30 -18 -5",
            "wing-front": "rotate -24 -12 -4",
            "wing-back": "rotate 24 12 4",
        },
    ),
    "fall": Motion(
        frames=5,
        figure="rotate -12 -36 -68 -90 -88; x 2 11 20 23 23; y -1 -6 -8 -7 -8; scale 1 .96 .9 .86 .86;"
        "scale-x 1 1 1 .82 .86; opacity 1 1 1 .9 .6",
        shadow="scale-x 1 1.1 1.3 1.5 1.5; opacity 1 1 1 .9 .6",
        flash=(0.6, 0.15, 0, 0, 0),
        parts={
            "head": "rotate -8 -10 6 -6 0",
            "arm-front": "rotate -30 -45 -20 45 65",
            "arm-back": "rotate -40 -55 -30 35 60",
            "leg-front": "rotate -10 -28 -38 -18 -6",
            "leg-back": "rotate 0 -10 -24 -8 4",
            "wing-front": "rotate -25 -10 20 50 60",
            "wing-back": "rotate 25 10 -20 -50 -60",
        },
    ),
    "burst": Motion(
        frames=6,
        figure="scale-x 1.12 .96 1.06 1.1 1.12 1.12; scale-y .86 1.06 1.06 1.04 1 .96; opacity 1 1 1 .85 .55 .22",
        shadow="scale 1 1 .9 .7 .5 .2; opacity 1 0",
        flash=(0.9, 0.55, 0.2, 0, 0, 0),
        parts={
            part: f"x 0 {x * 0.6} {x * 0.9} {x}; y 0 {y * 0.6 - 2} {y * 0.9 - 1} {y + 2}; rotate 0 {turn}; scale 1 .9 .7 .4"
            for part, (x, y, turn) in {
                "head": (-3, -15, -50),
                "body": (-2, 1, 25),
                "arm-front": (14, 2, 110),
                "arm-back": (12, -13, -120),
                "leg-front": (12, 2, -100),
                "leg-back": (-14, 2, 100),
                "wing-front": (13, -6, 70),
                "wing-back": (-13, -6, -70),
                "weapon": (4, -8, 140),
                "tail": (-13, -4, -80),
            }.items()
        },
    ),
}
