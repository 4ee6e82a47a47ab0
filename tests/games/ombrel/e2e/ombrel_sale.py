#!/usr/bin/env python3
"""A number-lottery ticket through the real window: sign in, open Ombrel from the lobby, put 10
on number 3 and 50 on number 11, print the ticket on a private cupsd with a cups-pdf queue and
read it back (its barcode and its numbers), see the board close before the draw, let the
stand-in's draw end on number 3 with a booster of 2, watch the result strip take the draw at its
front; then claim the ticket in the claim field. Runs on the shared steps of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, claim, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import HEADER_BALANCE, Session, all_of, control, find, game_id, run_tests, text_is  # noqa: E402

GAME = game_id("Ombrel")
DRAW_TIMEOUT = 120


def closed(dump):
    """The board's buttons are shut (bets closed)."""
    tile = find(dump, BOARD + "Bet3")
    return tile is not None and tile.get("interactable") is False


def first_result_is(number):
    """The first cell of the result strip shows `number`."""
    def holds(d):
        cells = [o for o in d["objects"] if o["path"].startswith("Canvas/Strips/Results/") and o["path"].count("/") == 3]
        label = find(d, cells[0]["path"] + "/Result") if cells else None
        return label is not None and label.get("text") == number
    return holds


class OmbrelSale(unittest.TestCase):
    def test_two_numbers_are_printed_drawn_and_claimed(self):
        with private_printer() as cups:
            self.sell_draw_and_claim(cups)

    def sell_draw_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Ombrel", seconds_left=45)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 2})

            s.click_and_wait(BOARD + "Bet3", text_is(TOTAL, "10"))
            # The chip shows no state of its own: the stake of the next click proves it was taken.
            s.click("Canvas/Chips/Bet50")
            s.click_and_wait(BOARD + "Bet11", all_of(text_is(TOTAL, "60"), text_is(HEADER_BALANCE, "9940.00")))
            s.screenshot()

            ticket, sent = sell(s, "/api/app/createbetnew")
            self.assertIn('"timeid":"ombrel-', sent)
            self.assertIn('"drawno":3,', sent)
            self.assertIn('"drawno":11,', sent)
            self.assertIn('"totalBet":"60"', sent)

            text = printed_ticket(self, cups, ticket)
            self.assertIn("Game Name: Ombrel", text)
            self.assertIn("Ticket ID: " + ticket, text)
            # The text read back from the PDF keeps the words, not the columns' blanks.
            self.assertIn("Item Point Item Point 3 10 11 50", " ".join(text.split()))

            # Bets close before the draw; at zero the strips take the draw, newest first.
            s.wait_for(closed, timeout=DRAW_TIMEOUT)
            s.wait_for(first_result_is("3"), timeout=60)
            s.screenshot()

            # The ticket is claimed in the claim field: 10 were on the drawn number.
            claim(self, s, ticket, 9940)


if __name__ == "__main__":
    run_tests()
