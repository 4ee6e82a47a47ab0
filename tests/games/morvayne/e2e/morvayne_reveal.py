#!/usr/bin/env python3
"""Morvayne through the real window: sign in, open Morvayne from the lobby, sell a bet (its ticket
found in a private cupsd's cups-pdf queue, its barcode read back as the stand-in's ticket id), then
watch the wheel spin freely at zero and stop with the stand-in's fixed result at the pointer, its
digit in the hub and its booster badge, as the --inspect dump shows it. Runs on the shared harness
of tests/e2e."""

import os
import sys
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[4]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, control, find, game_id,  # noqa: E402
                          open_game, read_ticket, run_tests, sign_in, text_is, wait_until)

GAME = game_id("Morvayne")
TOTAL = "Canvas/Totals/TotalValue"
WHEEL = "Canvas/Wheel/In"
DIGIT = "Canvas/Wheel/Preview/Digit"
BADGE = "Canvas/Wheel/Badge"
DRAW_SECONDS = 40  # seconds left in the draw when the screen opens: room for a slow sign-in before bets close at 11


def turned(dump):
    return (find(dump, WHEEL) or {}).get("rotation", 0.0) % 360


class MorvayneReveal(unittest.TestCase):
    def test_a_printed_sale_and_the_wheel_stopping_on_the_stand_ins_result(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                with Session(args=["--screen", "Login"]) as s:
                    sign_in(s, "retailer1")
                    opened = time.monotonic()
                    open_game(s, "Morvayne", seconds_left=DRAW_SECONDS)
                    # Queued once the draw's end is set: the draw running before may end first.
                    control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "4", "booster": 2})
                    s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
                    self.assertEqual(s.text("Canvas/Commands/BetButton/Text"), "Print")

                    s.click_and_wait("Canvas/Board/Bet_4", text_is(TOTAL, "5"))
                    s.click("Canvas/Commands/BetButton")
                    tickets = wait_until(lambda: [t for t in control(s, "GET", "/__control/state")["tickets"] if t["gameId"] == GAME],
                                         "the sale's ticket at the stand-in")
                    pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
                    decoded, text = read_ticket(pdfs[0])
                    self.assertEqual(decoded, "CODE-128:" + tickets[-1]["ticketid"])
                    self.assertIn("Game Name: Morvayne", text)

                    left = DRAW_SECONDS - (time.monotonic() - opened)
                    before = turned(s.dump())
                    s.wait_for(lambda d: abs(turned(d) - before) > 20, "the wheel spinning",
                               timeout=max(left, 0) + LOAD_TIMEOUT)
                    self.assertEqual(s.text(DIGIT), "", "the digit shows once the wheel stands")
                    s.screenshot()

                    # At rest: the wheel at 34 degrees (digit 4 at the pointer), the digit in the hub, the 2X badge.
                    rest = s.wait_for(text_is(DIGIT, "4"), timeout=LOAD_TIMEOUT)
                    self.assertAlmostEqual(turned(rest), 34.0, delta=0.2)
                    badge = find(rest, BADGE)
                    self.assertTrue(badge["active"])
                    self.assertEqual(badge.get("sprite"), "pictures/morvayne/badge_2x.svg")
                    s.screenshot()
                    # The settle gives betting back and the strip's newest card is the draw.
                    s.wait_for(lambda d: find(d, "Canvas/Board/Bet_5")["interactable"], "betting open again",
                               timeout=LOAD_TIMEOUT)
                    def newest_card(d):
                        results = [o for o in d["objects"] if o["path"].startswith("Canvas/Strip/Cards/")
                                   and o["path"].endswith("/Result") and o["active"]]
                        return results[0].get("text") if results else None

                    s.wait_for(lambda d: newest_card(d) == "4", "the draw on the strip's newest card", timeout=LOAD_TIMEOUT)
            finally:
                os.environ.pop("CUPS_SERVER", None)


if __name__ == "__main__":
    run_tests()
