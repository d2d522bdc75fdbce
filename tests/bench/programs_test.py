#!/usr/bin/python3
"""The benchmark run on real programs: what it reads of a program freshly written to disk, and
the program that plays the game window flip after flip.

Usage: programs_test.py GAME PROBE TURN_COST [unittest arguments]"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
BENCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "bench.py")
sys.path.insert(0, os.path.dirname(BENCH))
import bench  # noqa: E402

GAME, PROBE, TURNS = sys.argv[1:4]
OFFSCREEN = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8", LC_ALL="C.UTF-8")


def private_dirty(table):
    """The p.dirty column of each program's row in the benchmark's tables."""
    figures = {}
    for line in table.splitlines():
        words = line.split()
        if len(words) >= 10 and words[0] in ("game", "bare"):
            figures.setdefault(words[0], []).append(float(words[8]))
    return figures


class FreshlyWrittenProgram(unittest.TestCase):
    # A program copied a moment ago has its pages still waiting in the page cache to be written
    # out, which the kernel counts as private dirty memory of the one process that maps them:
    # up to a quarter of a MiB for the game straight after a build. The copy stands as the game,
    # the program itself as the bare window.
    def test_holds_as_much_private_dirty_memory_as_the_same_program_written_long_ago(self):
        with tempfile.TemporaryDirectory() as scratch:
            copy = os.path.join(scratch, "copy of the game")
            shutil.copy(GAME, copy)
            result = subprocess.run(
                [sys.executable, BENCH, "--game", copy, "--bare", GAME, "--fonts", GAME,
                 "--probe", PROBE, "--turns", TURNS, "--runs", "5", "--instruction-runs", "0",
                 "--flips", "0", "--platform", "offscreen", "--locale", "C.UTF-8"],
                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        figures = private_dirty(result.stdout)
        self.assertEqual(len(figures.get("game", [])), 1, result.stdout)
        self.assertEqual(len(figures.get("bare", [])), 1, result.stdout)
        # Two runs of one program differ by some tens of KiB in 3 MiB.
        self.assertAlmostEqual(figures["game"][0] / figures["bare"][0], 1, delta=0.03,
                               msg=result.stdout)


class TurnCost(unittest.TestCase):
    def play(self, flips):
        return subprocess.run([TURNS, str(flips)], env=OFFSCREEN, capture_output=True, text=True,
                              timeout=60)

    # Eleven ordinary cards to a window: every third flip passes the turn with a box, and the
    # twelfth flip is the first of a new window.
    def test_plays_the_flips_asked_for_and_answers_every_box(self):
        for flips, boxes in ((0, 0), (1, 0), (3, 1), (11, 3), (12, 3), (14, 4), (30, 8)):
            with self.subTest(flips=flips):
                result = self.play(flips)
                self.assertEqual((result.returncode, result.stdout),
                                 (0, "%d flips, %d boxes answered\n" % (flips, boxes)),
                                 result.stderr)

    def test_waits_after_its_flips_for_the_benchmark_to_read_its_memory(self):
        with tempfile.TemporaryFile() as log:
            milliseconds, figures = bench.run_to_first_frame([TURNS, "12"], OFFSCREEN, None, log)
            log.seek(0)
            self.assertEqual(log.read().decode().splitlines()[-1:], ["12 flips, 3 boxes answered"])
        self.assertGreater(milliseconds, 0)
        self.assertGreater(figures["Private_Dirty"], 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
