#!/usr/bin/env python3
"""A symbol sale through the real window: sign in, open Hestran from the lobby, put 50 on the sun
and 50 on every odd symbol through the Odd group button, print the ticket on a private cupsd with a
cups-pdf queue and read it back (its barcode is the stand-in's ticket id, a symbol icon and its
amount for each staked symbol), let the stand-in's draw end on the sun, watch the running light
stop there, claim the ticket in the claim field, open the ticket panel and read the ticket's
details, which stay until their close button is pressed. Runs on the shared harness of tests/e2e."""

import os
import shutil
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, claim, history_lists, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, all_of, control, find, game_id, hidden, ready,  # noqa: E402
                          rect_grew, run_tests, shown, text_is)

GAME = game_id("Hestran")
REVEAL_TIMEOUT = 120
HISTORY = "Canvas/InfoPanel/Window/HistoryPage/"
DETAILS = "Canvas/TicketDetailsPopup"


def lit(dump):
    """The symbols whose highlight is shown."""
    return [n for n in range(1, 13) if (lambda o: o is not None and o.get("active"))(find(dump, f"{BOARD}Symbol_{n}/Light"))]


class HestranSale(unittest.TestCase):
    def test_a_symbol_and_a_group_bet_are_printed_revealed_on_the_drawn_symbol_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            # The balance shows as plain decimal text ("10000", "9650.5").
            open_for_sale(s, "Hestran", seconds_left=45, full_balance="10000")
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 2})

            s.click_and_wait("Canvas/Chips/Bet50", rect_grew(s, "Canvas/Chips/Bet50"))
            s.click_and_wait(BOARD + "Symbol_3", text_is(TOTAL, "50"))
            # Odd: one chip on each of 1, 3, 5, 7, 9 and 11.
            s.click_and_wait("Canvas/Groups/OddButton", all_of(text_is(TOTAL, "350"), text_is(HEADER_BALANCE, "9650")))
            s.screenshot()

            # The sold stakes leave the board (printer mode).
            ticket, sent = sell(s)
            for number in ("1", "3", "5", "7", "9", "11"):
                self.assertIn('"drawno":"%s"' % number, sent)
            self.assertNotIn('"drawno":"2"', sent)
            self.assertIn('"totalBet":"350"', sent)

            # A page with pictures is printed as one picture: its barcode is what reads back.
            printed_ticket(self, cups, ticket)
            if os.environ.get("HESTRAN_TICKET_COPY"):
                shutil.copy(cups.pdfs()[0], os.environ["HESTRAN_TICKET_COPY"])

            # The draw ends on the sun: the light runs over the board and stops there.
            s.wait_for(lambda d: len(lit(d)) == 1, "the light on a symbol", timeout=REVEAL_TIMEOUT)
            s.screenshot()
            # The light stands on the sun once the draw has settled: the board opens again.
            s.wait_for(all_of(lambda d: lit(d) == [3], ready("Canvas/Commands/BetButton")), "the light standing on the sun",
                       timeout=LOAD_TIMEOUT)
            s.wait_for(lambda d: any(o.get("text") == "3" and o["path"].startswith("Canvas/Strip/Cards")
                                     for o in d["objects"]), "the sun in the results strip", timeout=LOAD_TIMEOUT)
            s.screenshot()

            # The ticket is claimed in the claim field: 100 stood on the drawn symbol.
            claim(self, s, ticket, 9650, balance_text="%g")

            # The ticket panel lists the sold ticket.
            history_lists(s, ticket)

            # Its details stay on screen past the 2 s in which other games' popups close, until the
            # close button. A row's selection shows only in its tint; the button after it proves it.
            s.click(HISTORY + "Rows/Row0")
            s.click_and_wait(HISTORY + "DetailsButton", all_of(shown(DETAILS), text_is(DETAILS + "/Panel/TicketId", ticket)),
                             timeout=LOAD_TIMEOUT)
            time.sleep(3)
            s.wait_for(all_of(shown(DETAILS), text_is(DETAILS + "/Panel/TicketId", ticket)), "the details still shown")
            s.screenshot()
            s.click_and_wait(DETAILS + "/Panel/CloseButton", hidden(DETAILS))


if __name__ == "__main__":
    run_tests()
