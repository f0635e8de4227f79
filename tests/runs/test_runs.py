"""Lets the bot play everything that is registered. PLAYTEST names the driver."""

import functools
import json
import os
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# As many as tests/CMakeLists.txt reserves.
PROCESSORS = 4
PATIENCE_SECONDS = 600
CLASSES = 5


def playtest(command):
    """The report. A logged error, a crash or a hang fails, with the command that shows it again."""
    done = subprocess.run([os.environ["PLAYTEST"], *command.split()], capture_output=True, text=True,
                          timeout=PATIENCE_SECONDS)
    if done.returncode != 0:
        raise AssertionError(f"`playtest {command}` ended with {done.returncode}:\n{done.stderr[-4000:]}")
    return json.loads(done.stdout)


def play(runs):
    """The report of each run, by its options."""
    with ThreadPoolExecutor(PROCESSORS) as pool:
        return dict(zip(runs, pool.map(lambda options: playtest(f"run {options}"), runs)))


@functools.cache
def content():
    return playtest("content")


class WholeRuns(unittest.TestCase):
    def test_every_map_is_won_and_paid(self):
        runs = [f"--map {name} --class {n % CLASSES} --immortal --upgrades --seconds 1800"
                for n, name in enumerate(content()["maps"])]
        for options, report in play(runs).items():
            with self.subTest(options):
                self.assertEqual(report["result"], "win")
                self.assertGreater(report["reward"], 0)
                self.assertGreater(len(report["items"]), 8, "the shop sold next to nothing")
                self.assertEqual(bool(report["towers"]), "Bastion" in options)

    def test_standing_still_loses(self):
        self.assertEqual(playtest("run --map Meadow --idle")["result"], "lose")

    def test_the_keep_falls_without_towers(self):
        report = playtest("run --map Bastion --immortal --idle")
        self.assertEqual((report["result"], report["keep_hp"]), ("lose", -1))


class ShortRuns(unittest.TestCase):
    def test_only_the_seed_decides_a_run(self):
        picture = Path(self.enterContext(tempfile.TemporaryDirectory())) / "run.png"
        # Waits of a whole number of frames, of a share of one, and a run that follows another in the same process.
        runs = [f"--immortal --seconds 150 --seed {seed}"
                for seed in (7, f"7 --shot 70:{picture}", "7 --menu-seconds 0.05", "7 --menu-seconds 2.5",
                             "6 --runs 2", 8)]
        plain, *alike, other = (report["state_hash"] for report in play(runs).values())
        self.assertTrue(picture.exists())
        for options, state in zip(runs[1:], alike):
            with self.subTest(options):
                self.assertEqual(state, plain)
        self.assertNotEqual(plain, other)

    def test_a_monkey_leaves_nothing_behind_for_the_next_run(self):
        runs = [f"--map Bastion --monkey --fps 144 --seconds 40 --seed {seed}" for seed in (3, "2 --runs 2")]
        fresh, second = (report["state_hash"] for report in play(runs).values())
        self.assertEqual(fresh, second)

    def test_a_monkey_is_reported_on_over_all_its_lives(self):
        # This monkey leaves for the main page twice, and its last life is short.
        report = playtest("run --map Meadow --seed 7 --monkey --seconds 200")
        self.assertGreater(report["lives"], 1)
        self.assertAlmostEqual(report["seconds"], 200, delta=0.1)

    def test_every_item_plays_at_its_top_level(self):
        groups = 12
        gifts = [",".join(f"{item}:9" for item in content()["items"][n::groups]) for n in range(groups)]
        play([f"--immortal --seconds 90 --give {gift}" for gift in gifts])

    def test_every_character_fights(self):
        runs = [f"--character {name} --class {n % CLASSES} --immortal --seconds 120"
                for n, name in enumerate(content()["characters"])]
        for options, report in play(runs).items():
            with self.subTest(options):
                self.assertGreater(report["kills"], 0)


class Monkey(unittest.TestCase):
    def test_random_input_breaks_no_map(self):
        heroes = content()["characters"]
        runs = play([f"--map {name} --character {heroes[n % len(heroes)]} --seed {n} --monkey --seconds 150"
                     for n, name in enumerate(content()["maps"])])
        for options, report in runs.items():
            with self.subTest(options):
                self.assertAlmostEqual(report["seconds"], 150, delta=0.1)


if __name__ == "__main__":
    unittest.main()
