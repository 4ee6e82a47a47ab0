#!/usr/bin/env python3
"""Writes pellisk_wheel.json, the Pellisk wheel's clips, in the clip format of
src/games/common/ClipData.h. Run it again after changing a timing; the output is deterministic.

Parts of the wheel (children of the object that plays the clips):
  Disc       the ten digit sectors; digit d stands under the pointer at rotation -36 * d
  Blur       motion streaks over the disc, shown (scale 1) only while the disc turns fast
  Pointer    the flapper at the top, knocked aside by the pegs as they pass
  Booster2X  the "2X" badge over the hub, grown in at the end of a booster-2 clip
  Booster4X  the "4X" badge, likewise for booster 4

Clips, for d in 0..9: "d" (reveal), "A2X_d" and "A4X_d" (reveal with its badge), "Dd" (rest pose).
"""

import json
import math
from pathlib import Path

SPIN_SECONDS = 5.0     # the disc's turn, from rest to rest
BADGE_SECONDS = 1.0    # the badge growing in after the stop
TURNS = 5              # whole turns before the stop
STEP = 0.1             # seconds between keys of the disc's ease
PEG_DEGREES = 36       # a peg per sector knocks the pointer


def rest_angle(d):
    """The disc's rotation with digit d under the pointer, in 0..360."""
    return (360 - 36 * d) % 360


def disc_angle(d, t):
    """Shoved at full speed, then eased out onto the digit (clockwise, positive). Every reveal
    starts from the same angle, so the streaks are shown from the first frame: they hide the
    step from the last rest pose."""
    final = TURNS * 360 + rest_angle(d)
    u = min(max(t / SPIN_SECONDS, 0.0), 1.0)
    return final * (1 - (1 - u) ** 3)


def disc_track(d):
    keys = []
    steps = int(round(SPIN_SECONDS / STEP))
    for i in range(steps + 1):
        t = round(i * STEP, 3)
        keys.append({"t": t, "rot": round(disc_angle(d, t), 2)})
    return {"part": "Disc", "keys": keys}


def blur_track(d):
    """The streaks while the disc turns faster than about a turn a second; they turn with it."""
    keys = [{"t": 0.0, "rot": 0, "scale": [1, 1]}]
    shown = True
    steps = int(round(SPIN_SECONDS / STEP))
    for i in range(1, steps + 1):
        t = round(i * STEP, 3)
        speed = (disc_angle(d, t) - disc_angle(d, t - STEP)) / STEP
        fast = speed > 360
        s = 1 if fast else 0
        if fast != shown or fast:
            keys.append({"t": t, "rot": round(disc_angle(d, t), 2), "scale": [s, s]})
        shown = fast
    keys.append({"t": SPIN_SECONDS, "rot": round(disc_angle(d, SPIN_SECONDS), 2), "scale": [0, 0]})
    return {"part": "Blur", "keys": keys}


def pointer_track(d):
    """The flapper is knocked left each time a peg passes, and springs back between pegs."""
    keys = [{"t": 0.0, "rot": 0}]
    t = 0.0
    last_peg = 0
    while t < SPIN_SECONDS - 0.1:
        t = round(t + 0.02, 3)
        peg = int(disc_angle(d, t) // PEG_DEGREES)
        if peg != last_peg:
            speed = (disc_angle(d, t) - disc_angle(d, max(t - 0.05, 0))) / 0.05
            knock = -min(24, 6 + speed / 60)
            keys.append({"t": t, "rot": round(knock, 1)})
            keys.append({"t": round(t + 0.015, 3), "rot": round(knock * 0.4, 1)})
            t = round(t + 0.015, 3)
            last_peg = peg
    keys.append({"t": SPIN_SECONDS, "rot": 0})
    # Keep the keys in time order (the spring-back may pass the next knock at full speed).
    ordered = []
    for k in keys:
        if ordered and k["t"] <= ordered[-1]["t"]:
            continue
        ordered.append(k)
    return {"part": "Pointer", "keys": ordered}


def hidden(part):
    return {"part": part, "keys": [{"t": 0, "scale": [0, 0]}]}


def badge_track(part):
    t0 = SPIN_SECONDS
    return {"part": part, "keys": [
        {"t": 0, "scale": [0, 0]},
        {"t": t0, "scale": [0, 0]},
        {"t": round(t0 + 0.35, 3), "scale": [1.25, 1.25]},
        {"t": round(t0 + 0.55, 3), "scale": [0.92, 0.92]},
        {"t": round(t0 + 0.75, 3), "scale": [1.06, 1.06]},
        {"t": round(t0 + BADGE_SECONDS, 3), "scale": [1, 1]},
    ]}


def reveal(d, booster):
    parts = [disc_track(d), blur_track(d), pointer_track(d)]
    if booster == 2:
        parts += [badge_track("Booster2X"), hidden("Booster4X")]
    elif booster == 4:
        parts += [hidden("Booster2X"), badge_track("Booster4X")]
    else:
        parts += [hidden("Booster2X"), hidden("Booster4X")]
    length = SPIN_SECONDS + (BADGE_SECONDS if booster in (2, 4) else 0.4)
    return {"length": length, "parts": parts}


def rest(d):
    return {"length": 0, "parts": [
        {"part": "Disc", "keys": [{"t": 0, "rot": rest_angle(d)}]},
        {"part": "Blur", "keys": [{"t": 0, "scale": [0, 0]}]},
        {"part": "Pointer", "keys": [{"t": 0, "rot": 0}]},
        hidden("Booster2X"), hidden("Booster4X"),
    ]}


def main():
    clips = {}
    for d in range(10):
        clips[str(d)] = reveal(d, None)
        clips[f"A2X_{d}"] = reveal(d, 2)
        clips[f"A4X_{d}"] = reveal(d, 4)
        clips[f"D{d}"] = rest(d)
    out = Path(__file__).with_name("pellisk_wheel.json")
    out.write_text(json.dumps({"clips": clips}, separators=(",", ":"), sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
