"""A copy of the build, such as a package, runs on its own. PLAYTEST names the driver."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

PLAYTEST = Path(os.environ["PLAYTEST"])
PATIENCE_SECONDS = 300


def content_report(program):
    done = subprocess.run([program, "content"], capture_output=True, text=True, timeout=PATIENCE_SECONDS)
    if done.returncode != 0:
        raise AssertionError(f"`{program} content` ended with {done.returncode}:\n{done.stderr[-4000:]}")
    return json.loads(done.stdout)


class CopiedBuild(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.copy = self.folder / "build"
        self.copy.mkdir()
        self.program = shutil.copy2(PLAYTEST, self.copy)
        # As `cp -a` and an archive do: the link to the sources' content stays a link.
        shutil.copytree(PLAYTEST.parent / "assets", self.copy / "assets", symlinks=True)
        self.link = self.copy / "assets/content"

    def point_link_at(self, target):
        self.link.unlink()
        self.link.symlink_to(target, target_is_directory=True)

    def test_a_copy_whose_sources_have_moved_reads_its_own_content(self):
        self.point_link_at(self.folder / "moved away")
        report = content_report(self.program)
        self.assertEqual(report["errors"], 0)
        self.assertEqual(report, content_report(PLAYTEST))

    def test_content_behind_the_link_is_read_as_it_is_without_a_build(self):
        edited = self.folder / "edited"
        shutil.copytree(self.link, edited)
        registry = edited / "scriptableobjects/registry.yaml"
        mistake = "NotARegistry: {class: NoSuchClass}"
        lines = [*registry.read_text().splitlines(), mistake]
        registry.write_text("\n".join(lines) + "\n")
        self.point_link_at(edited)
        done = subprocess.run([self.program, "content"], capture_output=True, text=True, timeout=PATIENCE_SECONDS)
        self.assertIn(f"registry.yaml:{len(lines)}: class", done.stderr)


if __name__ == "__main__":
    unittest.main()
