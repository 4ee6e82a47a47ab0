#!/usr/bin/env python3
"""An animal-board sale through the real window: sign in, open Trevasso1 from the lobby, put 50 on
each animal of the upper line through its group button and 10 more on the chicken (7), print the
ticket on a private cupsd with a cups-pdf queue and read it back (its barcode is the stand-in's
ticket id, its items the stakes), let the stand-in's draw end on the chicken, watch it fly to
the centre, come back and hide, and claim the ticket in the claim field. Runs on the shared harness
of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, claim, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, all_of, control, find, game_id, hidden,  # noqa: E402
                          rect_grew, run_tests, shown, text_is)

GAME = game_id("Trevasso1")
CHICKEN = "Canvas/Figures/Figure_7"
REVEAL_TIMEOUT = 120


def grown(path, width):
    """The figure is drawn at least `width` pixels wide (it grows on its way to the centre)."""
    return lambda d: (lambda o: o is not None and o.get("active") and o["rect"]["width"] >= width)(find(d, path))


class Trevasso1Sale(unittest.TestCase):
    def test_a_line_bet_is_printed_revealed_on_the_drawn_animal_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_for_sale(s, "Trevasso1", seconds_left=40)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7"})

            s.click_and_wait("Canvas/Chips/Bet50", rect_grew(s, "Canvas/Chips/Bet50"))
            s.click_and_wait("Canvas/Groups/UpperLineButton",
                             all_of(text_is(TOTAL, "300"), text_is(HEADER_BALANCE, "9700.00")))
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait(BOARD + "Bet_7", all_of(text_is(TOTAL, "310"), text_is(HEADER_BALANCE, "9690.00")))
            s.screenshot()

            # The sold stakes leave the board (printer mode).
            ticket, sent = sell(s)
            for n in range(1, 8):
                self.assertIn('"drawno":"%d"' % n, sent)
            self.assertIn('"totalBet":"310"', sent)

            text = printed_ticket(self, cups, ticket)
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
            claim(self, s, ticket, 9690)


if __name__ == "__main__":
    run_tests()
