#!/usr/bin/env python3
"""A card sale through the real window: sign in, open Feyvarn16 from the lobby, put 10 on the king
of hearts and 5 on every heart through the hearts group button, print the ticket on a private
cupsd with a cups-pdf queue and read it back (its barcode is the stand-in's ticket id), let the
stand-in's draw end on the king of hearts, watch the two rings come to rest with K and hearts under
the pointer and the hub show the card, and claim the ticket in the claim field. Runs on the shared
harness of tests/e2e (card_wheel_sale.py)."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from card_wheel_sale import CardSale, sell_reveal_and_claim  # noqa: E402
from terminal_e2e import run_tests  # noqa: E402

# The rings' stop angles (anticlockwise) of the king and of hearts.
SALE = CardSale(game="Feyvarn16", pictures="pictures/feyvarn16", card="KH", suit_group="AllHeartBet",
                suit_cards=("AH", "JH", "QH", "KH"), rank_angle=67.4, suit_angle=-67.6)


class Feyvarn16Sale(unittest.TestCase):
    def test_a_card_and_a_group_bet_are_printed_revealed_on_the_drawn_card_and_claimed(self):
        sell_reveal_and_claim(self, SALE)


if __name__ == "__main__":
    run_tests()
