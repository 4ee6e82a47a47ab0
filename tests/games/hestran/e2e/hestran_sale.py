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
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, open_game, hidden, read_ticket, ready, rect_grew, run_tests, shown, sign_in, text_is,
                          wait_until)

RETAILER = account("retailer1")
GAME = game_id("Hestran")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
REVEAL_TIMEOUT = 120


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


def lit(dump):
    """The symbols whose highlight is shown."""
    return [n for n in range(1, 13) if (lambda o: o is not None and o.get("active"))(find(dump, f"{BOARD}Symbol_{n}/Light"))]


class HestranSale(unittest.TestCase):
    def test_a_symbol_and_a_group_bet_are_printed_revealed_on_the_drawn_symbol_and_claimed(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                self.sell_reveal_and_claim(cups)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_game(s, "Hestran", seconds_left=45)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 2})

            s.click_and_wait("Canvas/Chips/Bet50", rect_grew(s, "Canvas/Chips/Bet50"))
            s.click_and_wait(BOARD + "Symbol_3", text_is(TOTAL, "50"))
            # Odd: one chip on each of 1, 3, 5, 7, 9 and 11.
            s.click_and_wait("Canvas/Groups/OddButton", all_of(text_is(TOTAL, "350"), text_is(HEADER_BALANCE, "9650.00")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            # The sold stakes leave the board (printer mode).
            s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"][-1]["body"]
            for number in ("1", "3", "5", "7", "9", "11"):
                self.assertIn('"drawno":"%s"' % number, sent)
            self.assertNotIn('"drawno":"2"', sent)
            self.assertIn('"totalBet":"350"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            if os.environ.get("HESTRAN_TICKET_COPY"):
                shutil.copy(pdfs[0], os.environ["HESTRAN_TICKET_COPY"])
            # A page with pictures is printed as one picture: its barcode is what reads back.
            decoded, _ = read_ticket(pdfs[0])
            self.assertEqual(decoded, "CODE-128:" + ticket)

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
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertGreater(won["win"], 0)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9650 + won["win"])), timeout=LOAD_TIMEOUT)

            # The ticket panel lists the sold ticket.
            s.wait_for(hidden("Canvas/WinClaimPopup"))
            s.click_and_wait("Canvas/Header/InfoButton", shown("Canvas/InfoPanel"))
            s.wait_for(lambda d: any(o.get("text") == ticket for o in d["objects"] if o["path"].startswith("Canvas/InfoPanel")),
                       "the sold ticket in the history", timeout=LOAD_TIMEOUT)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
