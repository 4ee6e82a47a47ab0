"""The wheel's clips in the clip JSON format of the games (src/games/common/ClipData.h).

The wheel object holds three animated parts: "Rotor" (the numbered ring), "BallArm" (an empty
object turning about the centre) and "BallArm/Ball" (the ball, placed at (0, -radius) on its arm).
Every reveal clip starts from one pose (rotor at 0, ball on the track at the top) and ends with the
number's pocket, and the ball in it, under the marker at the top: its last frame is the rest pose
"D" + number, so a reveal and the next rest pose meet without a jump.

Reveal of a number (the clip named "0" ... "36", "00"), LENGTH seconds: the rotor turns clockwise and
slows evenly; the ball runs the other way on the track, drops at DROP seconds, bounces twice across
the frets and is caught by its pocket at CAUGHT seconds, then rides with the rotor to the top."""

from layout import DOUBLE_ZERO, WHEEL_ORDER

LENGTH = 7.0
DROP = 4.3
CAUGHT = 5.6
KEYS_PER_SECOND = 12
TRACK_R = 189.0       # ball radius on the track, wheel units (the wheel object is 420 wide)
POCKET_R = 104.0      # ball radius in a pocket
POCKET_DEG = 360.0 / len(WHEEL_ORDER)


def name_of(n):
    return "00" if n == DOUBLE_ZERO else str(n)


def pocket_angle(n):
    return WHEEL_ORDER.index(n) * POCKET_DEG


def rotor_angle(n, t):
    """Clockwise from 0 to two turns less the pocket's angle, slowing evenly to a stop."""
    total = 720.0 - pocket_angle(n)
    u = min(1.0, t / LENGTH)
    return total * (1 - (1 - u) ** 2)


def ball_angle(n, t):
    """Rotor angle plus the ball's angle on the rotor; the latter runs down to the pocket's angle and
    stays there from CAUGHT on. Its start is chosen so that the ball starts at the top."""
    a = pocket_angle(n)
    lead = 2160.0 + (360.0 - a) % 360.0
    u = min(1.0, t / CAUGHT)
    return rotor_angle(n, t) + a + lead * (1 - u) ** 2.4


def ball_radius(t):
    if t <= DROP:
        return TRACK_R
    if t >= CAUGHT:
        return POCKET_R
    # Two shrinking hops on the way in.
    u = (t - DROP) / (CAUGHT - DROP)
    base = TRACK_R + (POCKET_R - TRACK_R) * min(1.0, u * 1.6)
    hop = 0.0
    if 0.35 < u < 0.65:
        hop = 16.0 * (1 - ((u - 0.5) / 0.15) ** 2)
    elif 0.7 < u < 0.9:
        hop = 7.0 * (1 - ((u - 0.8) / 0.1) ** 2)
    return base + hop


def r(x):
    return round(x, 2)


def reveal(n):
    steps = int(LENGTH * KEYS_PER_SECOND)
    times = [LENGTH * i / steps for i in range(steps + 1)]
    rotor = [{"t": r(t), "rot": r(rotor_angle(n, t))} for t in times]
    arm = [{"t": r(t), "rot": r(ball_angle(n, t))} for t in times]
    hop_times = [DROP + (CAUGHT - DROP) * i / 24 for i in range(25)]
    ball = [{"t": 0, "pos": [0, -TRACK_R]}] + [{"t": r(t), "pos": [0, r(-ball_radius(t))]} for t in hop_times]
    return {"length": LENGTH, "parts": [{"part": "Rotor", "keys": rotor}, {"part": "BallArm", "keys": arm},
                                        {"part": "BallArm/Ball", "keys": ball}]}


def rest(n):
    return {"length": 0, "parts": [{"part": "Rotor", "keys": [{"t": 0, "rot": r(rotor_angle(n, LENGTH))}]},
                                   {"part": "BallArm", "keys": [{"t": 0, "rot": r(ball_angle(n, LENGTH))}]},
                                   {"part": "BallArm/Ball", "keys": [{"t": 0, "pos": [0, -POCKET_R]}]}]}


def clips():
    out = {}
    for n in list(range(37)) + [DOUBLE_ZERO]:
        out[name_of(n)] = reveal(n)
        out["D" + name_of(n)] = rest(n)
    return {"clips": out}
