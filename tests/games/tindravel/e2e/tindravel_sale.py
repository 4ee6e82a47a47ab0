#!/usr/bin/env python3
"""A lottery ticket through the real window: sign in, open Tindravel from the lobby, put 10 on the
King of Hearts (item 3) and 10 on each Jack through the JACKS row button, print the ticket on a
private cupsd with a cups-pdf queue and read it back (its barcode and its items), see the "Draw
Closed" overlay before the draw, let the stand-in's draw end on item 3 with a booster, watch the
reveal stop on the King of Hearts with "3x"; then claim the ticket in the claim field. Runs on the
shared harness of tests/e2e."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, hidden, open_game, read_ticket, run_tests, shown, sign_in,
                          text_is, wait_until)

RETAILER = account("retailer1")
GAME = game_id("Tindravel")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
REVEAL_TIMEOUT = 120


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


def card_shows(n):
    def holds(d):
        card = find(d, "Canvas/Reveal/Card")
        return card is not None and card.get("sprite") == "pictures/tindravel/card_%d.svg" % n
    return holds


class TindravelSale(unittest.TestCase):
    def test_a_card_and_a_row_bet_are_printed_revealed_and_claimed(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                self.sell_reveal_and_claim(cups)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            open_game(s, "Tindravel", seconds_left=45)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 3})

            s.click_and_wait(BOARD + "Card_3", text_is(TOTAL, "10"))
            s.click_and_wait(BOARD + "AllJacksBet", all_of(text_is(TOTAL, "50"), text_is(HEADER_BALANCE, "9950.00"),
                                                          text_is(BOARD + "AllJacksBet/Total", "40")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            control(s, "DELETE", "/__control/requests")
            s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbetnew")["requests"][-1]["body"]
            self.assertIn('"timeid":"tindravel-', sent)
            for item in ("1", "3", "4", "7", "10"):
                self.assertIn('"drawno":"%s"' % item, sent)
            self.assertIn('"totalBet":"50"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            decoded, text = read_ticket(pdfs[0])
            self.assertEqual(decoded, "CODE-128:" + ticket)
            self.assertIn("Game Name: Tindravel", text)
            self.assertIn("Ticket ID: " + ticket, text)

            # Before the draw the board is closed under its overlay; the reveal stops on item 3.
            s.wait_for(shown(BOARD + "DrawClosed"), timeout=REVEAL_TIMEOUT)
            s.screenshot()
            s.wait_for(hidden(BOARD + "DrawClosed"), timeout=30)
            s.wait_for(text_is("Canvas/Reveal/Booster", "3x"), timeout=30)
            self.assertTrue(card_shows(3)(s.dump()))
            s.screenshot()

            # The ticket is claimed in the claim field: 10 were on the drawn card.
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertGreater(won["win"], 0)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9950 + won["win"])), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
