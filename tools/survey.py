#!/usr/bin/env python3
"""Lets the bot play many runs over seeds and classes, and prints how it fared.

    tools/survey.py --runs 20 -- --map Meadow --upgrades
"""

import argparse
import json
import os
import statistics
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

CLASSES = ["Archer", "Warrior", "Magician", "Assassin", "Summoner"]


def play(playtest, number, options):
    command = [playtest, "run", "--seed", str(number + 1), "--class", str(number % len(CLASSES)), *options]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(command)} failed:\n{done.stderr[-2000:]}")
    return json.loads(done.stdout)


def describe(name, reports):
    def median(key):
        return statistics.median(report[key] for report in reports)

    wins = sum(report["result"] == "win" for report in reports)
    seconds = " ".join(f"{report['seconds']:.0f}" for report in reports[:8])
    print(f"{name:9} won {wins}/{len(reports)}  median: {median('seconds'):.0f} s, level {median('level'):.0f}, "
          f"{median('kills'):.0f} kills, {median('reward'):.0f} coins, boss {median('boss_seconds'):.0f} s  [{seconds}]")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count()), help="runs at once")
    parser.add_argument("--playtest", default=str(Path(__file__).parent.parent / "build/playtest"))
    parser.add_argument("options", nargs="*", help="passed on to `playtest run`")
    arguments = parser.parse_args()

    with ThreadPoolExecutor(arguments.jobs) as pool:
        reports = list(pool.map(lambda n: play(arguments.playtest, n, arguments.options), range(arguments.runs)))
    describe("all", reports)
    if arguments.runs >= 2 * len(CLASSES):
        for index, name in enumerate(CLASSES):
            describe(name, reports[index :: len(CLASSES)])


if __name__ == "__main__":
    main()
