#!/usr/bin/env python3
"""A triple-digit sale through the real window: sign in, open Dolvanti from the lobby, open the
hundred block 500 with its tab, put 10 on the triple 507, the double 07 and the single 7, print
the ticket on a private cupsd with a cups-pdf queue and read it back (its barcode is the
stand-in's ticket id, its rows the three bets), let the stand-in's draw end on 5-0-7, watch the
three wheels come to rest on 5, 0 and 7 with the winning number shown, and claim the ticket in
the claim field. Runs on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, claim, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, all_of, control, find, game_id,  # noqa: E402
                          rect_grew, run_tests, shown, text_is)

GAME = game_id("Dolvanti")
CLOCK = "Canvas/Timer/Time"
REVEAL_TIMEOUT = 120


def digit_at(dump, path):
    """The digit under a wheel's pointer, from its rotation in the dump (digit d sits 36 d degrees clockwise)."""
    angle = find(dump, path).get("rotation", 0.0)
    return round(((-angle) % 360) / 36) % 10


def counting(dump):
    label = find(dump, CLOCK)
    return label is not None and any(c in "123456789" for c in label.get("text", ""))


class DolvantiSale(unittest.TestCase):
    def test_a_triple_a_double_and_a_single_are_printed_revealed_on_the_drawn_digits_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 12 s, and a draw short enough to wait for.
            open_for_sale(s, "Dolvanti", seconds_left=50)
            s.wait_for(counting, "the draw clock counting down", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "5-0-7"})

            s.click_and_wait("Canvas/Chips/Chip10", rect_grew(s, "Canvas/Chips/Chip10"))
            s.click_and_wait(BOARD + "Triples/Tabs/Tab5", shown(BOARD + "Triples/Block5/Bet_507"))
            s.click_and_wait(BOARD + "Triples/Block5/Bet_507", text_is(TOTAL, "10"))
            s.click_and_wait(BOARD + "Doubles/Bet_07", text_is(TOTAL, "20"))
            s.click_and_wait(BOARD + "Singles/Bet_7", all_of(text_is(TOTAL, "30"), text_is(HEADER_BALANCE, "9970.00")))
            s.screenshot()

            # Return prints: the sold stakes leave the board (printer mode).
            ticket, sent = sell(s, send=lambda: s.key_and_wait("Return", text_is(BOARD + "Singles/Bet_7/Stake", ""),
                                                               timeout=LOAD_TIMEOUT))
            for line in ('{"drawno":"507","drawqty":10,"drawtotal":10}', '{"drawno":"07","drawqty":10,"drawtotal":10}',
                         '{"drawno":"7","drawqty":10,"drawtotal":10}'):
                self.assertIn(line, sent)
            self.assertIn('"timeid":""', sent)
            self.assertIn('"totalBet":"30"', sent)

            text = printed_ticket(self, cups, ticket)
            self.assertIn("No. Point No. Point", text)
            # Two bets a row, sorted by their number text: 07 and 507, then 7.
            self.assertIn("No. Point No. Point 07 10 507 10 7 10", " ".join(text.replace("-", " ").split()))

            # The draw ends on 5-0-7: the wheels turn at zero and rest on 5, 0 and 7.
            s.wait_for(all_of(shown("Canvas/Result"), text_is("Canvas/Result/Number", "507")), timeout=REVEAL_TIMEOUT)
            d = s.dump()
            self.assertEqual([digit_at(d, f"Canvas/Wheels/Wheel{i}") for i in range(3)], [5, 0, 7])
            s.screenshot()

            # The ticket is claimed in the claim field: all three bets won.
            claim(self, s, ticket, 9970)


if __name__ == "__main__":
    run_tests()
