"""The station directory's reader and writer on a full 500-slot R7000.DIR,
measured in process by directory_bench (Google Benchmark), so that neither
figure is the difference of two noisy process starts.
"""

import json
import os
import subprocess

from bench_rig import StepFailed
from full_directory import SLOTS, WriteFullDirectory

REPETITIONS = 15
GOAL = 0.01                 # s: well inside what an operator would notice
BYTES_PER_SECOND = 10e9     # faster than any reader or writer that touches each byte
FIGURES = (("ReadDirectory", f"directory read, {SLOTS} slots", "ParseDirectory"),
           ("WriteDirectory", f"directory write, {SLOTS} slots", "FormatDirectory"))


def Us(value):
    return f"{value * 1e6:.1f} us" if value < 1e-3 else f"{value * 1e3:.1f} ms"


def Repetitions(binary, path):
    """Each benchmark's seconds per iteration, one for each repetition."""
    run = subprocess.run([binary, path, f"--benchmark_repetitions={REPETITIONS}",
                          "--benchmark_min_time=0.05", "--benchmark_format=json"],
                         capture_output=True, timeout=120)
    if run.returncode != 0:
        raise StepFailed(f"directory_bench: status {run.returncode}: {run.stderr.decode()}")
    times = {}
    for result in json.loads(run.stdout)["benchmarks"]:
        if result.get("run_type") == "iteration":
            if result["time_unit"] != "ns":
                raise StepFailed(f"directory_bench: times in {result['time_unit']}")
            times.setdefault(result["run_name"], []).append(result["real_time"] / 1e9)
    return times


def DirectoryIoFigures(report, build, root):
    binary = os.path.join(build, "directory_bench")
    path = os.path.join(root, "full.dir")
    WriteFullDirectory(path)
    size = os.path.getsize(path)
    floor = size / BYTES_PER_SECOND
    try:
        if not os.access(binary, os.X_OK):
            raise StepFailed(f"{binary} is missing (libbenchmark-dev not installed?)")
        times = Repetitions(binary, path)
    except (StepFailed, OSError, subprocess.TimeoutExpired, ValueError, KeyError) as failure:
        for _, name, _ in FIGURES:
            report.Fail(name, f"median < {Us(GOAL)}", failure)
        return
    for run, name, function in FIGURES:
        samples = times.get(run)
        if not samples or len(samples) != REPETITIONS:
            report.Fail(name, f"median < {Us(GOAL)}", f"{run}: {len(samples or [])} repetitions")
            continue
        report.AddBetween(name, samples, floor, GOAL, Us)
        report.Note(f"{name}: {function} of the {size}-byte R7000.DIR of the directory "
                    f"figures (every slot filled), in process by bench/directory_bench.cpp; "
                    f"each of {REPETITIONS} repetitions the mean of as many calls as fill "
                    f"50 ms. It runs only on a file that reads back byte for byte. Floor: "
                    f"every byte touched once at {BYTES_PER_SECOND / 1e9:.0f} GB/s.")
