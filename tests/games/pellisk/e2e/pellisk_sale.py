#!/usr/bin/env python3
"""Pellisk through the real window: sign in, open Pellisk from the lobby, stake with the mouse and a
typed digit, print the sale (its ticket found in a private cupsd's cups-pdf queue, its barcode read
back as the stand-in's ticket id), then watch the draw close its bets, end on the stand-in's fixed
result and blink the drawn digit's position. Runs on the shared harness of tests/e2e."""

import os
import sys
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve()
ROOT = HERE.parents[4]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, control, find, game_id,  # noqa: E402
                          open_game, read_ticket, run_tests, shown, sign_in, text_is, wait_until)

GAME = game_id("Pellisk")
TOTAL = "Canvas/Totals/TotalValue"
DRAW_SECONDS = 40  # seconds left in the draw when the screen opens


class PelliskSale(unittest.TestCase):
    def test_a_sale_prints_its_ticket_and_the_draw_ends_on_the_fixed_result(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                with Session(args=["--screen", "Login"]) as s:
                    who = sign_in(s, "retailer1", by_button=True)
                    opened = time.monotonic()
                    open_game(s, "Pellisk", seconds_left=DRAW_SECONDS)
                    # Queued once the draw's end is set: the draw running before may end first.
                    control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 2})
                    s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
                    self.assertEqual(s.text("Canvas/Commands/BetButton/Text"), "Print")
                    self.assertTrue(s.obj("Canvas/Chips/Bet5/Highlight")["active"])

                    s.click_and_wait("Canvas/Chips/Bet10", shown("Canvas/Chips/Bet10/Highlight"))
                    s.click_and_wait("Canvas/Board/Bet_7", text_is(TOTAL, "10"))
                    s.wait_for(shown("Canvas/Board/Bet_7/Marker"))
                    s.key_and_wait("3", text_is(TOTAL, "20"))
                    s.wait_for_text(HEADER_BALANCE, "9980.00")
                    s.screenshot()

                    control(s, "DELETE", "/__control/requests")
                    s.click("Canvas/Commands/BetButton")
                    sent = wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"],
                                      "the create-bet request")
                    self.assertEqual(sent[0]["body"],
                                     '{"userId":"%s","adminId":"%s","gameId":"%s","totalBet":"20","draws":['
                                     '{"drawno":"7","drawqty":1.0,"drawtotal":10.0,"label":"10"},'
                                     '{"drawno":"3","drawqty":1.0,"drawtotal":10.0,"label":"10"}]}'
                                     % (who.user_id, who.admin_id, GAME))
                    ticket = control(s, "GET", "/__control/state")["tickets"][-1]["ticketid"]
                    pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
                    self.assertEqual(len(pdfs), 1)
                    decoded, text = read_ticket(pdfs[0])
                    self.assertEqual(decoded, "CODE-128:" + ticket)
                    self.assertIn("Game Name: Pellisk", text)
                    self.assertIn("Ticket ID: " + ticket, text)

                    # Bets close 11 s before the draw; at its end the drawn digit's position blinks.
                    left = DRAW_SECONDS - (time.monotonic() - opened)
                    s.wait_for(lambda d: not find(d, "Canvas/Board/Bet_5")["interactable"], "bets closed",
                               timeout=max(left, 0) + LOAD_TIMEOUT)
                    s.wait_for(shown("Canvas/Board/Bet_7/Glow"), "the drawn digit blinks", timeout=LOAD_TIMEOUT)
                    s.screenshot()
                    self.assertIn("🎯 Winning Number: 7", s.log())
                    self.assertIn("🎯 Bosster: 2", s.log())
                    # The ticket won 10 x 9 x 2 on the drawn 7: the server's temporary win shows.
                    s.wait_for_text("Canvas/Totals/WinValue", "180", timeout=LOAD_TIMEOUT)
            finally:
                os.environ.pop("CUPS_SERVER", None)


if __name__ == "__main__":
    run_tests()
