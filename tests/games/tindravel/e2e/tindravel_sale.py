#!/usr/bin/env python3
"""A lottery ticket through the real window: sign in, open Tindravel from the lobby, put 10 on the
King of Hearts (item 3) and 10 on each Jack through the JACKS row button, print the ticket on a
private cupsd with a cups-pdf queue and read it back (its barcode and its items), see the "Draw
Closed" overlay before the draw, let the stand-in's draw end on item 3 with a booster, watch the
reveal stop on the King of Hearts with "3x"; then claim the ticket in the claim field. Runs on the
shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, claim, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import HEADER_BALANCE, Session, all_of, control, find, game_id, hidden, run_tests, shown, text_is  # noqa: E402

GAME = game_id("Tindravel")
REVEAL_TIMEOUT = 120


def card_shows(n):
    def holds(d):
        card = find(d, "Canvas/Reveal/Card")
        return card is not None and card.get("sprite") == "pictures/tindravel/card_%d.svg" % n
    return holds


class TindravelSale(unittest.TestCase):
    def test_a_card_and_a_row_bet_are_printed_revealed_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Tindravel", seconds_left=45)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 3})

            s.click_and_wait(BOARD + "Card_3", text_is(TOTAL, "10"))
            s.click_and_wait(BOARD + "AllJacksBet", all_of(text_is(TOTAL, "50"), text_is(HEADER_BALANCE, "9950.00"),
                                                          text_is(BOARD + "AllJacksBet/Total", "40")))
            s.screenshot()

            ticket, sent = sell(s, "/api/app/createbetnew")
            self.assertIn('"timeid":"tindravel-', sent)
            for item in ("1", "3", "4", "7", "10"):
                self.assertIn('"drawno":"%s"' % item, sent)
            self.assertIn('"totalBet":"50"', sent)

            text = printed_ticket(self, cups, ticket)
            self.assertIn("Game Name: Tindravel", text)
            self.assertIn("Ticket ID: " + ticket, text)
            # The fetched ticket also shows its lines in the view-bet panel, which covers the claim field.
            s.wait_for(shown("Canvas/ViewBetPanel"), timeout=REVEAL_TIMEOUT)
            s.click_and_wait("Canvas/ViewBetPanel/Window/CloseButton", hidden("Canvas/ViewBetPanel"))

            # Before the draw the board is closed under its overlay; the reveal stops on item 3.
            s.wait_for(shown(BOARD + "DrawClosed"), timeout=REVEAL_TIMEOUT)
            s.screenshot()
            s.wait_for(hidden(BOARD + "DrawClosed"), timeout=30)
            s.wait_for(text_is("Canvas/Reveal/Booster", "3x"), timeout=30)
            self.assertTrue(card_shows(3)(s.dump()))
            s.screenshot()

            # The ticket is claimed in the claim field: 10 were on the drawn card.
            claim(self, s, ticket, 9950)


if __name__ == "__main__":
    run_tests()
