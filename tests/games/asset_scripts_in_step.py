#!/usr/bin/env python3
"""Fails when a game's asset script no longer writes the committed files byte for byte.

Runs scripts/<game>/make-<game>-assets for each game named on the command line in a copy of the
tree's scripts/ and assets/, then lists every file of the copy's assets/ that the script changed
or added. A screen edited by hand, or a script that moved on without its files being written
again, shows up here instead of in the next person's unexpected diff."""

import argparse
import filecmp
import pathlib
import shutil
import subprocess
import sys
import tempfile


def differing(committed: pathlib.Path, written: pathlib.Path):
    """The files under `written` that are missing from `committed` or differ from it."""
    for path in sorted(written.rglob("*")):
        if not path.is_file():
            continue
        relative = path.relative_to(written)
        original = committed / relative
        if not original.is_file():
            yield f"{relative} (new)"
        elif not filecmp.cmp(original, path, shallow=False):
            yield f"{relative} (changed)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("games", nargs="+")
    args = parser.parse_args()
    faults = []
    for game in args.games:
        with tempfile.TemporaryDirectory() as scratch:
            copy = pathlib.Path(scratch)
            shutil.copytree(args.root / "scripts", copy / "scripts")
            shutil.copytree(args.root / "assets", copy / "assets")
            script = copy / "scripts" / game / f"make-{game}-assets"
            run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=240)
            if run.returncode != 0:
                faults.append(f"{game}: the script failed ({run.returncode}):\n{run.stderr}")
                continue
            faults += [f"{game}: {line}" for line in differing(args.root / "assets", copy / "assets")]
    if faults:
        print("These files are not what their scripts write; run the script and commit, or mend the script:")
        print("\n".join(faults))
        return 1
    print(f"in step: {', '.join(args.games)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
