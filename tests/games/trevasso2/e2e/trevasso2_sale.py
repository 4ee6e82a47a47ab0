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
from light_sale import TOTAL_BET, lit, stake_and_sell  # noqa: E402
from sale_steps import BOARD, claim, history_lists, printed_ticket, private_printer  # noqa: E402
from terminal_e2e import LOAD_TIMEOUT, Session, all_of, find, hidden, run_tests, shown, sprite_is, text_is  # noqa: E402

SHOWCASE = BOARD + "Showcase"
REVEAL_TIMEOUT = 120
PICS = "pictures/trevasso2/"


def gold_tinted(s, chip):
    """The chip's middle, as the window shows it, is tinted gold: the tint leaves no blue in it."""
    _, _, blue = s.region_colour(chip, 0.3, 0.7, 0.3, 0.7)
    return blue < 30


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
            # The chosen chip is tinted gold (no blue left in it); the opening chip 10 is blue again.
            ticket = stake_and_sell(self, s, "Trevasso2", "Animal",
                                    chip_chosen=lambda d: gold_tinted(s, "Canvas/Chips/Bet50") and not gold_tinted(s, "Canvas/Chips/Bet10"))

            text = printed_ticket(self, cups, ticket)
            self.assertIn("Game Name: Trevasso 2", text)
            self.assertIn("Ticket ID: " + ticket, text)
            # The staked numbers in number order with their points; the cat's two chips add up on one item.
            self.assertIn("Item Point Item Point 1 50 3 100 5 50 7 50 9 50 11 50 -", " ".join(text.split()))

            # The draw ends on the cat: the light runs round the board, then the cat grows in the showcase.
            s.wait_for(lambda d: bool(lit(d, "Animal")), "the light on a tile", timeout=REVEAL_TIMEOUT)
            s.screenshot()
            s.wait_for(all_of(sprite_is(SHOWCASE + "/Animal", PICS + "animal_cat.svg"), text_is(SHOWCASE + "/Number/Text", "3"),
                              showcase_open), timeout=LOAD_TIMEOUT)
            s.wait_for(shown(BOARD + "Animal_3/Light"))
            s.screenshot()

            # The ticket is claimed in the claim field: 100 stood on the drawn animal.
            claim(self, s, ticket, 10000 - TOTAL_BET)

            # Printing can be switched off; the ticket panel lists the sold ticket.
            s.wait_for(hidden("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.click_and_wait("Canvas/Commands/PrintButton", sprite_is("Canvas/Commands/PrintButton", PICS + "print_off.svg"))
            history_lists(s, ticket)


if __name__ == "__main__":
    run_tests()
