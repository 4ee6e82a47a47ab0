#!/usr/bin/env python3
"""Peak resident memory of one signed-in terminal through Login -> lobby -> Brisola, against a
bare SDL2 window, both in a private Xvfb display (the e2e harness's, with the stand-in server).

The terminal signs in as a seeded retailer, waits for its lobby, opens Brisola from it and lets the
countdown tick for a few seconds; its peak (VmHWM) is then read from /proc. The bare window runs
240 frames in a display of its own; its peak comes from the kernel's accounting when it ends.

    python3 bench/memory_visit.py --terminal build/release/src/app/terminal \\
        --bare build/release/bench/bare_window [--rounds 3]

Prints one JSON line: the medians in MB and the difference.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from terminal_e2e import Session, open_game, sign_in  # noqa: E402


def peak_kb(pid: int) -> int:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def visit(terminal: str) -> float:
    with Session(terminal, args=["--silent"]) as s:
        sign_in(s, "retailer1")
        open_game(s, "Brisola")
        time.sleep(5)  # the countdown ticks, replies arrive
        return peak_kb(s._terminal.pid) / 1024.0


def bare_peak(program: str) -> float:
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        display = ":" + xvfb.stdout.readline().strip()
        child = subprocess.Popen([program, "--frames", "240"], env={**os.environ, "DISPLAY": display},
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            raise RuntimeError("the bare window failed")
        return usage.ru_maxrss / 1024.0
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--terminal", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    terminal = [visit(args.terminal) for _ in range(args.rounds)]
    bare_window = [bare_peak(args.bare) for _ in range(args.rounds)]
    t = statistics.median(terminal)
    b = statistics.median(bare_window)
    print(json.dumps({"visit_peak_mb": round(t, 1), "bare_sdl_mb": round(b, 1), "difference_mb": round(t - b, 1),
                      "runs_mb": [round(x, 1) for x in terminal], "bare_runs_mb": [round(x, 1) for x in bare_window]}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
