"""Plays an ABC tune on a General MIDI sound font and closes it into a loop."""

import re
from pathlib import Path

from .. import BakeError
from ..files import run
from .sox import RATE, levelled, sox

SOUND_FONT = Path("/usr/share/sounds/sf2/TimGM6mb.sf2")
AVERAGE_DB = -21
JINGLE_FADE_SECONDS = 0.4


def _write_midi(path, midi):
    report = run("abc2midi", path, "-o", midi).stdout.decode(errors="replace")
    if complaints := re.findall(r"^(?:Error|Warning).*", report, re.MULTILINE):
        raise BakeError("; ".join(complaints))


def _seconds(midi):
    """The written length of a tune in one tempo. The file runs a little over, hence the rounding to quavers."""
    listing = run("mftext", midi).stdout.decode(errors="replace")
    ticks_per_beat = int(re.search(r"division=(\d+)", listing)[1])
    microseconds_per_beat = int(re.search(r"quarter-note=(\d+)", listing)[1])
    last_tick = max(map(int, re.findall(r"Time=(\d+)", listing)))
    return round(2 * last_tick / ticks_per_beat) / 2 * microseconds_per_beat / 1e6


def render(path, scratch):
    """Returns a stereo Ogg Vorbis file's bytes."""
    if not SOUND_FONT.exists():
        raise BakeError(f"{SOUND_FONT} is missing: install timgm6mb-soundfont")
    midi, played, tail, mix = (scratch / name for name in ("tune.mid", "played.wav", "tail.wav", "mix.wav"))
    _write_midi(path, midi)
    run("fluidsynth", "-niq", "-g", 0.3, "-r", RATE, "-O", "float", "-F", played, SOUND_FONT, midi)
    end = f"{round(_seconds(midi) * RATE)}s"
    if re.search(r"^R: *jingle", path.read_text(encoding="utf-8"), re.MULTILINE):
        sox(played, mix, "fade", "h", 0, end, JINGLE_FADE_SECONDS)
    else:
        # What still rings after the last bar is laid over the first, so the loop has no seam.
        sox(played, tail, "trim", end, "fade", "t", 0, "-0", 0.2)
        sox("-m", played, tail, mix, "trim", 0, end)
    return levelled(mix, scratch / "tune.ogg", "RMS lev dB", AVERAGE_DB)
