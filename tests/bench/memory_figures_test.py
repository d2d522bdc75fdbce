#!/usr/bin/python3
"""The benchmark's memory figures, read from /proc lines as the kernel writes them."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import bench  # noqa: E402

# /proc/PID/status around the one line that counts, then /proc/PID/smaps_rollup.
STATUS = ("Name:\tdezuzo\nVmPeak:\t  812340 kB\nVmSize:\t  812340 kB\nVmHWM:\t   30720 kB\n"
          "VmRSS:\t   29696 kB\nRssFile:\t   20480 kB\nThreads:\t3\n")
SMAPS_ROLLUP = ("55d0c0a00000-7ffc1f3f1000 ---p 00000000 00:00 0                          [rollup]\n"
                "Rss:               29696 kB\nPss:               12800 kB\n"
                "Pss_Dirty:          3584 kB\nPss_Anon:           3072 kB\n"
                "Shared_Clean:      25600 kB\nShared_Dirty:          0 kB\n"
                "Private_Clean:       512 kB\nPrivate_Dirty:      3400 kB\n"
                "Referenced:        29696 kB\nAnonymous:          3072 kB\nSwap:                  0 kB\n")


class MemoryFigures(unittest.TestCase):
    def test_reads_the_peak_and_the_private_and_proportional_sizes_not_the_others(self):
        self.assertEqual(bench.memory_figures(STATUS + SMAPS_ROLLUP),
                         {"VmHWM": 30.0, "Private_Dirty": 3400 / 1024, "Private_Clean": 0.5,
                          "Pss": 12.5})

    def test_leaves_out_what_has_no_size_in_kb(self):
        for text in ("", "Name:\tdezuzo\nState:\tZ (zombie)\nThreads:\t1\n", "VmHWM:\t\n",
                     "VmHWM:\t 100 MB\n", "VmRSS:\t 100 kB\n", "Private_Dirty: many kB\n"):
            with self.subTest(text=text):
                self.assertEqual(bench.memory_figures(text), {})

    def test_a_process_without_a_figure_is_an_error(self):
        # This process itself has every figure; a process id that no process has, none.
        figures = bench.read_memory(os.getpid())
        self.assertEqual(sorted(figures), sorted(bench.MEMORY_FIELDS + ("Private",)))
        self.assertEqual(figures["Private"], figures["Private_Dirty"] + figures["Private_Clean"])
        with self.assertRaises(OSError):
            bench.read_memory(2 ** 22 + 1)


# The end of callgrind's log as it writes it, for a run that counted from its start.
CALLGRIND_LOG = ("==4242== Callgrind, a call-graph generating cache profiler\n"
                 "==4242== Command: dezuzo\n==4242== \n==4242== For interactive control, run "
                 "'callgrind_control -h'.\n==4242== \n==4242== Events    : Ir\n"
                 "==4242== Collected : 74925837\n==4242== \n==4242== I   refs:      74,925,837\n")


class CallgrindCount(unittest.TestCase):
    def test_reads_the_collected_count_of_the_summary(self):
        self.assertEqual(bench.collected(CALLGRIND_LOG), 74925837)

    def test_a_log_without_a_summary_has_no_count(self):
        for text in ("", CALLGRIND_LOG.split("==4242== Collected")[0],
                     "Collected : 12\n", "==4242== Collected : many\n"):
            with self.subTest(text=text):
                self.assertIsNone(bench.collected(text))


if __name__ == "__main__":
    unittest.main(verbosity=2)
