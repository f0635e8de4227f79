"""What both bakers share: the cache, careful writing and running other programs."""

import hashlib
import os
import pickle
import subprocess
import tempfile
from pathlib import Path

from . import BakeError


def digest(*parts):
    return hashlib.sha256(repr(parts).encode()).hexdigest()


def write_if_changed(path, data):
    """Replaces the file atomically, and leaves its date alone if it already holds the data."""
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=path.parent, suffix=".tmp", delete=False) as draft:
        draft.write(data)
    os.chmod(draft.name, 0o644)
    os.replace(draft.name, path)


def publish(folder, files):
    """Makes the folder hold exactly these files, given as {name: bytes}."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        write_if_changed(folder / name, data)
    for stale in folder.iterdir():
        if stale.name not in files and stale.suffix != ".tmp":
            stale.unlink()


def run(*command, stdin=None):
    """Returns the finished process; a failure becomes a BakeError."""
    try:
        result = subprocess.run([str(word) for word in command], input=stdin, capture_output=True)
    except FileNotFoundError:
        raise BakeError(f"{command[0]} is not installed") from None
    if result.returncode != 0:
        raise BakeError(f"{command[0]}: {result.stderr.decode(errors='replace').strip()}")
    return result


class Cache:
    """Results filed under a hash of their inputs and of the baker's code. Concurrent builds may share it."""

    def __init__(self, default_folder, package):
        self._folder = Path(os.environ.get("SWARMHOLD_BAKE_CACHE") or default_folder) / package
        code = sorted((Path(__file__).parent / package).glob("*.py"))
        self._version = digest(*(path.read_bytes() for path in code))

    def has(self, key):
        return self._path(key).exists()

    def get(self, key, make):
        path = self._path(key)
        if path.exists():
            return pickle.loads(path.read_bytes())
        value = make()
        write_if_changed(path, pickle.dumps(value))
        return value

    def _path(self, key):
        return self._folder / digest(self._version, key)
