#!/usr/bin/env python3
"""An animal-board sale through the real window: sign in, open Trevasso1 from the lobby, put 50 on
each animal of the upper line through its group button and 10 more on the chicken (7), print the
ticket on a private cupsd with a cups-pdf queue and read it back (its barcode is the stand-in's
ticket id, its items the stakes), let the stand-in's draw end on the chicken, watch it fly to
the centre, come back and hide, and claim the ticket in the claim field. Runs on the shared harness
of tests/e2e."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, hidden, open_game, read_ticket, rect_grew, run_tests, shown, sign_in,
                          text_is, wait_until)

RETAILER = account("retailer1")
GAME = game_id("Trevasso1")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
CHICKEN = "Canvas/Figures/Figure_7"
REVEAL_TIMEOUT = 120


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


def grown(path, width):
    """The figure is drawn at least `width` pixels wide (it grows on its way to the centre)."""
    return lambda d: (lambda o: o is not None and o.get("active") and o["rect"]["width"] >= width)(find(d, path))


class Trevasso1Sale(unittest.TestCase):
    def test_a_line_bet_is_printed_revealed_on_the_drawn_animal_and_claimed(self):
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
            open_game(s, "Trevasso1", seconds_left=40)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7"})

            s.click_and_wait("Canvas/Chips/Bet50", rect_grew(s, "Canvas/Chips/Bet50"))
            s.click_and_wait("Canvas/Groups/UpperLineButton",
                             all_of(text_is(TOTAL, "300"), text_is(HEADER_BALANCE, "9700.00")))
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait(BOARD + "Bet_7", all_of(text_is(TOTAL, "310"), text_is(HEADER_BALANCE, "9690.00")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            control(s, "DELETE", "/__control/requests")
            # The sold stakes leave the board (printer mode).
            s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"][-1]["body"]
            for n in range(1, 8):
                self.assertIn('"drawno":"%d"' % n, sent)
            self.assertIn('"totalBet":"310"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            decoded, text = read_ticket(pdfs[0])
            self.assertEqual(decoded, "CODE-128:" + ticket)
            # The items between the column heading and the rule, in number order (pdftotext reads
            # the columns apart).
            items = text.split("Item  Point  Item  Point" if "Item  Point  Item  Point" in text else "Point")[-1]
            items = items.split("----")[0].split()
            self.assertEqual(items, ["1", "50", "2", "50", "3", "50", "4", "50", "5", "50", "6", "50", "7", "10"])

            # The draw ends on the chicken: it flies to the centre, waits, comes back and hides.
            s.wait_for(shown(CHICKEN), timeout=REVEAL_TIMEOUT)
            # At the centre it is 2.5 times its size on the board (170 canvas units there).
            board = s.dump()["window"]["width"] / 1920 * 170
            s.wait_for(grown(CHICKEN, 2.4 * board), timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.wait_for(hidden(CHICKEN), timeout=LOAD_TIMEOUT)
            s.screenshot()

            # The ticket is claimed in the claim field: 10 were on the drawn animal.
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertGreater(won["win"], 0)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9690 + won["win"])), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
