#!/usr/bin/env python3
"""A symbol sale through the real window: sign in, open Hestran from the lobby, put 50 on the sun
and 50 on every odd symbol through the Odd group button, print the ticket on a private cupsd with a
cups-pdf queue and read it back (its barcode is the stand-in's ticket id, a symbol icon and its
amount for each staked symbol), let the stand-in's draw end on the sun, watch the running light
stop there, claim the ticket in the claim field and open the ticket panel. Runs on the shared
harness of tests/e2e."""

import os
import shutil
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from light_sale import TOTAL_BET, lit, stake_and_sell  # noqa: E402
from sale_steps import claim, history_lists, printed_ticket, private_printer  # noqa: E402
from terminal_e2e import LOAD_TIMEOUT, Session, all_of, hidden, ready, run_tests, shown, text_is  # noqa: E402

REVEAL_TIMEOUT = 120
HISTORY = "Canvas/InfoPanel/Window/HistoryPage/"
DETAILS = "Canvas/TicketDetailsPopup"


class HestranSale(unittest.TestCase):
    def test_a_symbol_and_a_group_bet_are_printed_revealed_on_the_drawn_symbol_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # The balance shows as plain decimal text ("10000", "9650.5").
            ticket = stake_and_sell(self, s, "Hestran", "Symbol", balance_text="%g")

            # A page with pictures is printed as one picture: its barcode is what reads back.
            printed_ticket(self, cups, ticket)
            if os.environ.get("HESTRAN_TICKET_COPY"):
                shutil.copy(cups.pdfs()[0], os.environ["HESTRAN_TICKET_COPY"])

            # The draw ends on the sun: the light runs over the board and stops there.
            s.wait_for(lambda d: len(lit(d, "Symbol")) == 1, "the light on a symbol", timeout=REVEAL_TIMEOUT)
            s.screenshot()
            # The light stands on the sun once the draw has settled: the board opens again.
            s.wait_for(all_of(lambda d: lit(d, "Symbol") == [3], ready("Canvas/Commands/BetButton")),
                       "the light standing on the sun", timeout=LOAD_TIMEOUT)
            s.wait_for(lambda d: any(o.get("text") == "3" and o["path"].startswith("Canvas/Strip/Cards")
                                     for o in d["objects"]), "the sun in the results strip", timeout=LOAD_TIMEOUT)
            s.screenshot()

            # The ticket is claimed in the claim field: 100 stood on the drawn symbol.
            claim(self, s, ticket, 10000 - TOTAL_BET, balance_text="%g")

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
