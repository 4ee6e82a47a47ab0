#!/usr/bin/env python3
"""The Pellisk wheel through the real window: sign in, open Pellisk from the lobby, sell a bet,
then watch the wheel turn at zero (its streaks over the disc, the clip still running) and come to
rest on the stand-in's fixed result with that result's booster badge, as the --inspect dump shows
it. Runs on the shared harness of tests/e2e."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[4] / "tests" / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, control, find, game_id, open_game,  # noqa: E402
                          run_tests, sign_in, text_is, wait_until)

GAME = game_id("Pellisk")
TOTAL = "Canvas/Totals/TotalValue"
DISC = "Canvas/Wheel/Disc"
DRAW_SECONDS = 40  # seconds left in the draw when the screen opens: room for a slow start before bets close at 11


def turned(dump, path):
    """The object's rotation in [0, 360) (0 when the dump gives none)."""
    return (find(dump, path) or {}).get("rotation", 0.0) % 360


def shown_size(dump, path):
    o = find(dump, path)
    return o["rect"]["width"] if o and o["active"] else 0


class PelliskReveal(unittest.TestCase):
    def test_the_wheel_lands_on_the_stand_ins_result(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, "retailer1")
            opened = time.monotonic()
            open_game(s, "Pellisk", seconds_left=DRAW_SECONDS)
            # Queued once the draw's end is set: the draw running before may end first.
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 2})
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)

            s.click_and_wait("Canvas/Board/Bet_7", text_is(TOTAL, "5"))
            s.click("Canvas/Commands/BetButton")
            wait_until(lambda: any(t["gameId"] == GAME for t in control(s, "GET", "/__control/state")["tickets"]),
                       "the sale's ticket at the stand-in")

            # At zero the disc turns under its streaks.
            left = DRAW_SECONDS - (time.monotonic() - opened)
            spinning = s.wait_for(lambda d: shown_size(d, "Canvas/Wheel/Blur") > 100, "the wheel turning",
                                  timeout=max(left, 0) + LOAD_TIMEOUT)
            first = turned(spinning, DISC)
            later = s.wait_for(lambda d: abs(turned(d, DISC) - first) > 5, "the disc moving")
            self.assertGreater(shown_size(later, "Canvas/Wheel/Blur"), 100)
            s.screenshot()

            # At rest: digit 7 under the pointer (the disc at -36 x 7 degrees) and the 2X badge.
            wait_until(lambda: "Animation finished: A2X_7" in s.log(), "the end of the booster-2 clip of 7",
                       timeout=LOAD_TIMEOUT)
            rest = s.dump()
            self.assertAlmostEqual(turned(rest, DISC), 108.0, delta=0.2)
            self.assertEqual(shown_size(rest, "Canvas/Wheel/Blur"), 0)
            self.assertGreater(shown_size(rest, "Canvas/Wheel/Booster2X"), 100)
            self.assertEqual(shown_size(rest, "Canvas/Wheel/Booster4X"), 0)
            s.screenshot()
            # The settle gives betting back.
            s.wait_for(lambda d: find(d, "Canvas/Board/Bet_5")["interactable"], "betting open again",
                       timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
