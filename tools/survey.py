#!/usr/bin/env python3
"""Lets the bot play many runs over seeds and classes, and prints how it fared.

    tools/survey.py --runs 20 -- --map Meadow --upgrades
    tools/survey.py --runs 25 --each map=Meadow,Winter -- --difficulty 3
    tools/survey.py --runs 20 --item Item_saw -- --give Item_saw:3   # and what the saw dealt of each run
    tools/survey.py --runs 40 --each class=0,1,2,3,4 -- --map Dark   # each class on the same seeds

With `--each`, the same seeds are played once for every value of that option, a line is printed for each value, and
the classes are summed over all of them.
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
    # The classes take turns over the seeds, unless the options name one.
    turn = [] if "--class" in options else ["--class", str(number % len(CLASSES))]
    command = [playtest, "run", "--seed", str(number + 1), *turn, *options]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(command)} failed:\n{done.stderr[-2000:]}")
    return json.loads(done.stdout)


def describe(name, reports):
    def median(key):
        return statistics.median(report[key] for report in reports)

    wins = sum(report["result"] == "win" for report in reports)
    seconds = " ".join(f"{report['seconds']:.0f}" for report in reports[:8])
    print(f"{name:14} won {wins}/{len(reports)}  median: {median('seconds'):.0f} s, level {median('level'):.0f}, "
          f"{median('kills'):.0f} kills, {median('reward'):.0f} coins, boss {median('boss_seconds'):.0f} s  [{seconds}]")


def parse_each(text):
    """`option=a,b,c` gives the option's flag and its values; no text gives one pass without a flag."""
    if not text:
        return None, [None]
    option, _, values = text.partition("=")
    if not option or not values:
        raise SystemExit(f"--each wants OPTION=VALUE,VALUE...: {text}")
    return f"--{option}", values.split(",")


def shares(item, reports):
    """The item's damage in the runs that held it, and its share of all that the items dealt there."""
    held = [report for report in reports if any(row["id"] == item for row in report["items"])]
    if not held:
        return print(f"{item}: never held")
    dealt = [next(row["damage"] for row in report["items"] if row["id"] == item) for report in held]
    totals = [max(1, sum(row["damage"] for row in report["items"])) for report in held]
    share = statistics.median(d / t for d, t in zip(dealt, totals))
    print(f"{item}: held in {len(held)}/{len(reports)}, median {statistics.median(dealt):.0f} damage a run, "
          f"{100 * share:.1f}% of the run's")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=20, help="runs for each value of --each")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count()), help="runs at once")
    parser.add_argument("--each", help="OPTION=VALUE,VALUE...: play the same seeds with each value")
    parser.add_argument("--playtest", default=str(Path(__file__).parent.parent / "build/playtest"))
    parser.add_argument("--item", action="append", default=[], help="also tell what this item dealt")
    parser.add_argument("options", nargs="*", help="passed on to `playtest run`")
    arguments = parser.parse_args()

    flag, values = parse_each(arguments.each)
    jobs = [(value, n) for value in values for n in range(arguments.runs)]

    def options(value):
        return [flag, value, *arguments.options] if flag else arguments.options

    with ThreadPoolExecutor(arguments.jobs) as pool:
        reports = list(pool.map(lambda job: play(arguments.playtest, job[1], options(job[0])), jobs))
    by_value = {value: reports[i * arguments.runs : (i + 1) * arguments.runs] for i, value in enumerate(values)}
    describe("all", reports)
    if flag:
        for value, own in by_value.items():
            describe(value, own)
    for item in arguments.item:
        shares(item, reports)
    if arguments.runs >= 2 * len(CLASSES) and flag != "--class" and "--class" not in arguments.options:
        for index, name in enumerate(CLASSES):
            describe(name, [report for own in by_value.values() for report in own[index :: len(CLASSES)]])


if __name__ == "__main__":
    main()
