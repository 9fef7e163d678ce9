#!/usr/bin/python3
"""Runs the data file benchmark and pandas on the same million points, one
after the other in one run, and prints the CPU time of each and the ratio.

    /usr/bin/python3 bench/pandas_anchor.py build/bin/bench_files_datafile

(Debian's own python3, where the package installs pandas.)

Needs Debian's python3-pandas (apt-get install python3-pandas); the program
itself never does.
"""
import io
import json
import math
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
import pandas as pd

POINTS = 1_000_000


def best_cpu(action, repeats=5):
    best = math.inf
    for _ in range(repeats):
        start = time.process_time()
        action()
        best = min(best, time.process_time() - start)
    return best


def ours(binary):
    out = subprocess.run(
        [binary, "--benchmark_format=json", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "min" or (
                b.get("aggregate_name") == "mean" and b["run_name"].removesuffix("/process_time") not in times):
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
            # Benchmarks that measure the process's CPU time carry it in their name.
            times[b["run_name"].removesuffix("/process_time")] = b["cpu_time"] * scale
    return times


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/bin/bench_files_datafile"
    # The points of the C++ benchmark: mV with one decimal, uA with four.
    i = np.arange(POINTS + 1)
    frame = pd.DataFrame({"mV": (-0.1 + 1e-6 * i) * 1000,
                          "uA": 50e-6 * np.sin(i / 1000.0) / 1e-6})
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "million.txt")
        write = best_cpu(lambda: frame.to_csv(path, sep="\t", header=False, index=False,
                                              float_format="%.4f", lineterminator="\r\n"))
        read = best_cpu(lambda: pd.read_csv(path, sep="\t", header=None, engine="c"))
    times = ours(binary)
    save = times["BM_SaveMillionPointFile"]
    load = times["BM_LoadMillionPointFile"]
    print(f"pandas to_csv   {write * 1e3:8.1f} ms CPU")
    print(f"ours save       {save * 1e3:8.1f} ms CPU   pandas/ours = {write / save:5.1f}")
    print(f"pandas read_csv {read * 1e3:8.1f} ms CPU")
    print(f"ours load       {load * 1e3:8.1f} ms CPU   pandas/ours = {read / load:5.1f}")


if __name__ == "__main__":
    main()
