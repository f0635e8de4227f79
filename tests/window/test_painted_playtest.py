"""Paints the test driver's frames in a real window under Xvfb. PLAYTEST names the driver."""

import json
import os
import subprocess
import tempfile
import unittest

PLAYTEST = os.environ["PLAYTEST"]
PATIENCE_SECONDS = 300
PAINT_FIELDS = {"paint_cpu_us_median", "paint_wall_us_median", "paint_wall_us_p99", "paint_wall_us_max", "covered_screens"}


class PaintedPlaytest(unittest.TestCase):
    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory())
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1280x720x24"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=folder)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        hidden = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")
        self.env = {name: value for name, value in os.environ.items() if name not in hidden}
        self.env.update(DISPLAY=":" + server.stdout.readline().strip(), SDL_AUDIODRIVER="dummy")

    def playtest(self, command):
        done = subprocess.run([PLAYTEST, *command.split()], capture_output=True, text=True, env=self.env,
                              timeout=PATIENCE_SECONDS)
        self.assertEqual(done.returncode, 0, f"`playtest {command}`:\n{done.stderr[-4000:]}")
        return json.loads(done.stdout)

    def test_painting_a_run_leaves_it_as_it_was(self):
        run = "run --map Dark --seconds 25 --immortal --seed 3"
        plain, painted = self.playtest(run), self.playtest(run + " --paint 640x360")
        self.assertEqual(painted["state_hash"], plain["state_hash"])
        self.assertEqual(set(painted) - set(plain), PAINT_FIELDS)
        self.assertGreater(painted["covered_screens"], 0.9, "the ground covers the window")
        self.assertGreater(painted["peak_rss_mb"], plain["peak_rss_mb"], "the pictures take room")

    def test_the_bench_reports_its_painting_beside_the_simulation(self):
        plain = self.playtest("bench --enemies 30")
        painted = self.playtest("bench --enemies 30 --paint 320x180")
        self.assertEqual(set(painted) - set(plain), PAINT_FIELDS | {"peak_rss_mb"})
        self.assertGreater(painted["paint_wall_us_p99"], 0)
        self.assertGreaterEqual(painted["paint_wall_us_p99"], painted["paint_wall_us_median"])
        self.assertGreaterEqual(painted["paint_wall_us_max"], painted["paint_wall_us_p99"])

    def test_a_size_that_is_no_size_is_refused(self):
        for size in ("640", "640x", "0x360", "640x360x2", "ax360"):
            done = subprocess.run([PLAYTEST, "bench", "--paint", size], capture_output=True, text=True, env=self.env)
            self.assertNotEqual(done.returncode, 0, size)
            self.assertIn("WIDTHxHEIGHT", done.stderr, size)


if __name__ == "__main__":
    unittest.main()
