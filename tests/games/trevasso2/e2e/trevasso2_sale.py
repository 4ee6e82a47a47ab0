#!/usr/bin/env python3
"""An animal sale through the real window: sign in, open Trevasso2 from the lobby, put 50 on the
cat and 50 on every odd animal through the Odd group button, print the ticket on a private cupsd
with a cups-pdf queue and read it back (its barcode is the stand-in's ticket id, its items the
staked numbers), let the stand-in's draw end on the cat, watch the light run round the board and
the cat come up in the showcase, claim the ticket in the claim field, switch printing off and open
the ticket panel. Runs on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, claim, history_lists, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, all_of, control, find, game_id, hidden,  # noqa: E402
                          run_tests, shown, sprite_is, text_is)

GAME = game_id("Trevasso2")
SHOWCASE = BOARD + "Showcase"
REVEAL_TIMEOUT = 120
PICS = "pictures/trevasso2/"


def gold_tinted(s, chip):
    """The chip's middle, as the window shows it, is tinted gold: the tint leaves no blue in it."""
    _, _, blue = s.region_colour(chip, 0.3, 0.7, 0.3, 0.7)
    return blue < 30


def some_tile_lit(dump):
    """The light stands on one of the twelve tiles."""
    return any((lambda o: o is not None and o.get("active"))(find(dump, f"{BOARD}Animal_{n}/Light")) for n in range(1, 13))


def showcase_open(dump):
    """The showcase has grown to (nearly) its full size."""
    o = find(dump, SHOWCASE)
    return o is not None and o["rect"]["width"] > 0.9 * 300 * dump["canvas"]["scale"]


class Trevasso2Sale(unittest.TestCase):
    def test_an_animal_and_a_group_bet_are_printed_revealed_on_the_drawn_animal_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_for_sale(s, "Trevasso2", seconds_left=45)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 2})

            # The chosen chip is tinted gold (no blue left in it); the opening chip 10 is blue again.
            s.click_and_wait("Canvas/Chips/Bet50", lambda d: gold_tinted(s, "Canvas/Chips/Bet50") and not gold_tinted(s, "Canvas/Chips/Bet10"))
            s.click_and_wait(BOARD + "Animal_3", text_is(TOTAL, "50"))
            # Odd: one chip on each of 1, 3, 5, 7, 9 and 11.
            s.click_and_wait("Canvas/Groups/OddButton", all_of(text_is(TOTAL, "350"), text_is(HEADER_BALANCE, "9650.00")))
            s.screenshot()

            # The sold stakes leave the board (printer mode).
            ticket, sent = sell(s)
            for number in ("1", "3", "5", "7", "9", "11"):
                self.assertIn('"drawno":"%s"' % number, sent)
            self.assertNotIn('"drawno":"2"', sent)
            self.assertIn('"totalBet":"350"', sent)

            text = printed_ticket(self, cups, ticket)
            self.assertIn("Game Name: Trevasso 2", text)
            self.assertIn("Ticket ID: " + ticket, text)
            # The staked numbers in number order with their points; the cat's two chips add up on one item.
            self.assertIn("Item Point Item Point 1 50 3 100 5 50 7 50 9 50 11 50 -", " ".join(text.split()))

            # The draw ends on the cat: the light runs round the board, then the cat grows in the showcase.
            s.wait_for(some_tile_lit, "the light on a tile", timeout=REVEAL_TIMEOUT)
            s.screenshot()
            s.wait_for(all_of(sprite_is(SHOWCASE + "/Animal", PICS + "animal_cat.svg"), text_is(SHOWCASE + "/Number/Text", "3"),
                              showcase_open), timeout=LOAD_TIMEOUT)
            s.wait_for(shown(BOARD + "Animal_3/Light"))
            s.screenshot()

            # The ticket is claimed in the claim field: 100 stood on the drawn animal.
            claim(self, s, ticket, 9650)

            # Printing can be switched off; the ticket panel lists the sold ticket.
            s.wait_for(hidden("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.click_and_wait("Canvas/Commands/PrintButton", sprite_is("Canvas/Commands/PrintButton", PICS + "print_off.svg"))
            history_lists(s, ticket)


if __name__ == "__main__":
    run_tests()
