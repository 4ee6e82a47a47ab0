#!/usr/bin/env python3
"""One bet through the real window: sign in, open Brisola from the lobby, watch the countdown run,
place chips with the mouse and the keyboard, press Bet, and find the create-bet body in the
stand-in server's request log. Runs on the shared harness of tests/e2e."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, account, control, game_id, open_game,  # noqa: E402
                          rect_grew, run_tests, sign_in, text_is, text_matches, wait_until)

RETAILER = account("retailer1")
USER = RETAILER.user_id
GAME = game_id("Brisola")
SECONDS = "Canvas/Timer/Seconds"
TOTAL = "Canvas/Totals/TotalValue"


class BrisolaSale(unittest.TestCase):
    def test_a_retailer_signs_in_places_chips_and_sells_a_bet(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            set_at = time.monotonic()
            open_game(s, "Brisola", seconds_left=50)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)

            # The countdown follows the server's draw and runs on. However slow the frames, it
            # never shows more than the draw had left nor less than that minus the time gone by.
            def shown_seconds(test, what):
                d = s.wait_for(text_matches(SECONDS, lambda t: t.isdigit() and test(int(t)), what))
                return int(next(o for o in d["objects"] if o["path"] == SECONDS)["text"])

            def at_least_left(shown):
                return shown >= 50 - (time.monotonic() - set_at) - 1

            first = shown_seconds(lambda n: True, "a number of seconds")
            self.assertTrue(first <= 50 and at_least_left(first), f"the countdown shows {first}; the draw had 50 s left")
            later = shown_seconds(lambda n: n < first, f"less than {first}")
            self.assertTrue(at_least_left(later), f"the countdown ran ahead of the clock: {later}")

            # Chips with the mouse and the keyboard (main row and keypad), one step at a time:
            # digits that go down in one frame place one chip.
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait("Canvas/Board/Bet_7", text_is(TOTAL, "10"))
            s.key_and_wait("3", text_is(TOTAL, "20"))
            s.key_and_wait("KP_0", text_is(TOTAL, "30"))
            s.wait_for_text(HEADER_BALANCE, "9970.00")
            self.assertEqual(s.text("Canvas/Board/Bet_7/Chips/ChipLabel/Value"), "10")
            s.screenshot()

            control(s, "DELETE", "/__control/requests")
            s.click("Canvas/Commands/BetButton")
            sent = wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"],
                              "the create-bet request")
            self.assertEqual(len(sent), 1)
            expected = ('{"userId":"%s","adminId":"%s","gameId":"%s","totalBet":"30","draws":['
                        '{"drawno":"7","drawqty":1.0,"drawtotal":10.0,"label":"10"},'
                        '{"drawno":"3","drawqty":1.0,"drawtotal":10.0,"label":"10"},'
                        '{"drawno":"0","drawqty":1.0,"drawtotal":10.0,"label":"10"}]}') % (USER, RETAILER.admin_id, GAME)
            self.assertEqual(sent[0]["body"], expected)
            wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/printticket")["requests"],
                       "the ticket's print request")
            tickets = control(s, "GET", "/__control/state")["tickets"]
            self.assertTrue(any(t["userId"] == USER and t["stake"] == 30 for t in tickets), tickets)
            self.assertFalse(any(o["path"] == "Canvas/BetNotAccepted" and o["active"] for o in s.dump()["objects"]))
            s.screenshot()


if __name__ == "__main__":
    run_tests()
