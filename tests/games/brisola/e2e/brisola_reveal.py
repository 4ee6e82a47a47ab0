#!/usr/bin/env python3
"""The wheel reveal through the real window: sell ten on a digit, let the stand-in's draw end on it with a
booster, and watch the wheel spin and come to rest on its slot (its rotation read from the
inspection dump), the centre ball stop on a booster picture, the strip show the new result and the
winning position blink. Runs on the shared harness of tests/e2e against the stand-in server."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from brisola_sale import GAME, USER  # noqa: E402
from terminal_e2e import (DEFAULT_TIMEOUT, HEADER_BALANCE as BALANCE, LOAD_TIMEOUT, HarnessError, Session,  # noqa: E402
                          control, find, open_game, rect_grew, run_tests, sign_in, text_is, wait_until)

DISC = "Canvas/Wheel/Disc"
RED_PIN = "Canvas/Wheel/RedPin"
BALL = "Canvas/Wheel/CenterBall"
NO_STAKE = "pictures/button_secondary.svg"
STAKE = "pictures/button_primary.svg"
# The wheel's slot table: the digit of slot i rests under the pointer when the wheel object is
# turned 2 + 18 * i degrees clockwise.
REWARDS = [1, -1, 0, -1, 9, -1, 8, -1, 7, -1, 6, -1, 5, -1, 4, -1, 3, -1, 2, -1]


def rotation(dump, path=DISC):
    o = find(dump, path)
    return None if o is None else o.get("rotation", 0.0)


def resting_on(digit):
    """The wheel's rotation (clockwise on screen, any whole turn) puts `digit`'s slot under the pointer."""
    want = 2 + 18 * REWARDS.index(digit)

    def holds(dump):
        r = rotation(dump)
        return r is not None and abs(((r - want) + 180) % 360 - 180) < 0.2
    return holds


def newest_result(dump):
    cards = [o for o in dump["objects"] if o["path"].startswith("Canvas/Strip/Cards/") and o["path"].endswith("/Result")]
    return cards[0].get("text") if cards else None


class BrisolaReveal(unittest.TestCase):
    def test_the_wheel_comes_to_rest_on_the_servers_result_and_its_position_blinks(self):
        with Session(args=["--screen", "Login"], window_size=(1920, 1080)) as s:
            sign_in(s, "retailer1", by_button=True)
            open_game(s, "Brisola", seconds_left=40)
            s.wait_for_text(BALANCE, "10000.00", timeout=LOAD_TIMEOUT)

            # The draw will end on 6, or on 3 where the wheel already rests on 6 (the stand-in's
            # earlier results are random), so that coming to rest shows a real turn.
            shown = s.wait_for(lambda d: newest_result(d), "the earlier results on the strip", timeout=LOAD_TIMEOUT)
            digit = 3 if resting_on(6)(shown) else 6
            position = f"Canvas/Board/Bet_{digit}"

            # Sell ten on it.
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait(position, text_is("Canvas/Totals/TotalValue", "10"))
            s.click("Canvas/Commands/BetButton")
            wait_until(lambda: [t for t in control(s, "GET", "/__control/state")["tickets"]
                                if t["userId"] == USER and t["stake"] == 10], "the sold ticket")
            before = rotation(s.dump())
            self.assertFalse(resting_on(digit)(s.dump()), f"the wheel already rests on {digit}")

            # The draw ends on that digit with a booster.
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": str(digit), "booster": 1})
            control(s, "POST", "/__control/seconds-left", {"gameId": GAME, "seconds": 6})

            # It turns (the controls are off meanwhile), its digits upright, then rests on the digit.
            spinning = s.wait_for(lambda d: rotation(d) != before and not find(d, "Canvas/Board/Bet_1")["interactable"],
                                  "the wheel turning with the board shut", timeout=LOAD_TIMEOUT)
            for o in spinning["objects"]:
                if o["path"].startswith(DISC + "/Digit_"):
                    self.assertEqual(o.get("rotation", 0.0), 0.0, o["path"])
            # Angles are sampled before anything slow (a screenshot can take seconds on a loaded
            # machine), so a slow frame rate cannot make the turn look like a jump.
            turns = {rotation(spinning)}
            shot = False
            deadline = time.monotonic() + LOAD_TIMEOUT
            while time.monotonic() < deadline:
                d = s.dump()
                turns.add(rotation(d))
                if len(turns) > 3 and not shot:
                    s.screenshot()
                    shot = True
                if resting_on(digit)(d) and find(d, "Canvas/Board/Bet_1")["interactable"]:
                    break
                time.sleep(0.05)
            else:
                raise HarnessError(f"the wheel did not come to rest on {digit} with the board open: {rotation(s.dump())}")
            self.assertGreater(len(turns), 3, "the wheel jumped instead of turning")
            # The centre ball runs on for a moment after the wheel stands, then stops on a booster picture.
            boosters = ["pictures/ball/ball_05.svg", "pictures/ball/ball_10.svg", "pictures/ball/ball_15.svg"]
            s.wait_for(lambda d: find(d, BALL)["sprite"] in boosters, "the centre ball on a booster picture",
                       timeout=LOAD_TIMEOUT)
            s.screenshot()

            # The winning position blinks with the pointer: both of its pictures show, then both pin states.
            seen = set()
            pins = set()
            deadline = time.monotonic() + DEFAULT_TIMEOUT
            while time.monotonic() < deadline and (len(seen) < 2 or len(pins) < 2):
                d = s.dump()
                seen.add(find(d, position)["sprite"])
                pins.add(find(d, RED_PIN)["active"])
                time.sleep(0.03)
            self.assertEqual(seen, {NO_STAKE, STAKE})
            self.assertEqual(pins, {True, False})
            self.assertEqual(find(s.dump(), "Canvas/Board/Bet_2")["sprite"], NO_STAKE)

            # The strip's newest card shows the drawn digit.
            s.wait_for(lambda d: newest_result(d) == str(digit), f"the strip's newest card on {digit}", timeout=LOAD_TIMEOUT)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
