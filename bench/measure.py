#!/usr/bin/env python3
"""Runs commands several times (after one untimed warm-up each) with their output sent to /dev/null
and prints, one line per command, the medians of its wall time (µs), CPU time (user + system, µs)
and peak memory (maximum resident set, KiB). Several commands take turns, run by run, so that a
machine whose speed drifts (other work, a shared host) slows them alike and their ratios stay fair. Times are taken here with microsecond resolution; the peak memory comes from
GNU time, because a child started straight from Python would report Python's own resident set when
it is larger (the kernel counts the memory of the process that ran exec).

Usage: measure.py RUNS COMMAND [ARG]... [-- COMMAND [ARG]...]...
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

GNU_TIME = "/usr/bin/time"


def run_once(command, report):
    with open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        child = subprocess.Popen([GNU_TIME, "-f", "%M", "-o", report] + command, stdout=sink,
                                 stderr=sink)
        # GNU time waits for the command, so its usage includes the command's.
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"measure.py: {command[0]} exited with status {code}")
    with open(report) as f:
        peak = int(f.read().split()[-1])
    cpu = usage.ru_utime + usage.ru_stime
    return wall * 1e6, cpu * 1e6, peak


def split_commands(words):
    commands = [[]]
    for word in words:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    return [c for c in commands if c]


def main():
    runs = int(sys.argv[1])
    commands = split_commands(sys.argv[2:])
    if not os.access(GNU_TIME, os.X_OK):
        sys.exit("measure.py: GNU time (/usr/bin/time, Debian package time) is missing")
    samples = [[] for _ in commands]
    with tempfile.NamedTemporaryFile(prefix="measure") as report:
        for command in commands:
            run_once(command, report.name)
        for _ in range(runs):
            for command, taken in zip(commands, samples):
                taken.append(run_once(command, report.name))
    for taken in samples:
        print(" ".join(str(int(statistics.median(s[k] for s in taken))) for k in range(3)))


if __name__ == "__main__":
    main()
