#!/usr/bin/env python3
"""A number-lottery ticket through the real window: sign in, open Ombrel from the lobby, put 10
on number 3 and 50 on number 11, print the ticket on a private cupsd with a cups-pdf queue and
read it back (its barcode and its numbers), see the board close before the draw, let the
stand-in's draw end on number 3 with a booster of 2, watch both strips take the draw at the
front (its cell tinted gold, the "x2" badge on the result cell); then claim the ticket in the
claim field. Runs on the shared harness of tests/e2e."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, open_game, read_ticket, run_tests, shown, sign_in, text_is,
                          wait_until)

RETAILER = account("retailer1")
GAME = game_id("Ombrel")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
DRAW_TIMEOUT = 120


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


def closed(dump):
    """The board's buttons are shut (bets closed)."""
    tile = find(dump, BOARD + "Bet3")
    return tile is not None and tile.get("interactable") is False


def first_result_is(number):
    """The first result cell of the strip shows `number`."""
    def holds(d):
        cells = [o for o in d["objects"] if o["path"].startswith("Canvas/Strips/Results/") and o["path"].count("/") == 3]
        if not cells:
            return False
        label = find(d, cells[0]["path"] + "/Result")
        return label is not None and label.get("text") == number
    return holds


class OmbrelSale(unittest.TestCase):
    def test_two_numbers_are_printed_drawn_and_claimed(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                self.sell_draw_and_claim(cups)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def sell_draw_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            open_game(s, "Ombrel", seconds_left=45)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 2})

            s.click_and_wait(BOARD + "Bet3", text_is(TOTAL, "10"))
            # The chip shows no state of its own: the stake of the next click proves it was taken.
            s.click("Canvas/Chips/Bet50")
            s.click_and_wait(BOARD + "Bet11", all_of(text_is(TOTAL, "60"), text_is(HEADER_BALANCE, "9940.00")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            control(s, "DELETE", "/__control/requests")
            s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbetnew")["requests"][-1]["body"]
            self.assertIn('"timeid":"ombrel-', sent)
            self.assertIn('"drawno":3,', sent)
            self.assertIn('"drawno":11,', sent)
            self.assertIn('"totalBet":"60"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            decoded, text = read_ticket(pdfs[0])
            self.assertEqual(decoded, "CODE-128:" + ticket)
            self.assertIn("Game Name: Ombrel", text)
            self.assertIn("Ticket ID: " + ticket, text)
            # The text read back from the PDF keeps the words, not the columns' blanks.
            self.assertIn("Item Point Item Point 3 10 11 50", " ".join(text.split()))

            # Bets close before the draw; at zero the strips take the draw, newest first.
            s.wait_for(closed, timeout=DRAW_TIMEOUT)
            s.wait_for(first_result_is("3"), timeout=60)
            s.screenshot()

            # The ticket is claimed in the claim field: 10 were on the drawn number.
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertGreater(won["win"], 0)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9940 + won["win"])), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
