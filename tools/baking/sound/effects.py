"""Mixes the layers of an effect recipe (see sound/README.md)."""

from .. import BakeError
from .sox import FLOAT, RATE, levelled, sox

LOUDEST_MOMENT_DB = -15
HEADROOM_DB = -18  # for filters and for mixing


def _envelope(shape, length):
    decay = ("fade", "t", 0.001, length, length - 0.002)
    shapes = {
        "hit": decay * 2,
        "ring": decay,
        "hold": ("fade", "t", 0.005, length, min(0.3 * length, 0.5)),
        "swell": ("fade", "h", 0.4 * length, length, 0.58 * length),
    }
    if shape not in shapes:
        raise BakeError(f"'{shape}' is not an envelope ({', '.join(shapes)})")
    return shapes[shape]


def _render_layer(line, target):
    head, _, effects = line.partition("|")
    start, length, gain, shape, *voice = head.split()
    sox(
        *("-r", RATE, "-c", 1, "-n", *FLOAT, target),
        *("synth", length, *voice, "gain", HEADROOM_DB, *effects.split()),
        *_envelope(shape, float(length)),
        *("gain", "-n", HEADROOM_DB + float(gain), "pad", start),
    )


def render(path, scratch):
    """Returns a mono WAV file's bytes."""
    level, layers = 0, []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        try:
            if line.startswith("level "):
                level = float(line.removeprefix("level "))
            elif line.strip() and not line.startswith("#"):
                layers.append(scratch / f"layer{number}.wav")
                _render_layer(line, layers[-1])
        except (BakeError, ValueError) as error:
            raise BakeError(f"line {number}: {error}") from None
    if not layers:
        raise BakeError("the recipe has no layers")
    mix = scratch / "mix.wav"
    sox(*(["-m"] if len(layers) > 1 else []), *layers, mix, "highpass", 30)
    return levelled(mix, scratch / "effect.wav", "RMS Pk dB", LOUDEST_MOMENT_DB + level)
