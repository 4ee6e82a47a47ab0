#!/usr/bin/env python3
"""A card sale through the real window: sign in, open Kestimo from the lobby, put 10 on the king of
hearts and 5 on the jack, queen and king of hearts through the hearts group button, print the
grouped ticket of the shared 16-card generator on a private cupsd and read its barcode back, let the
draw end on the king of hearts, watch the rings rest on K and hearts with the card and the 2X badge
(the first badge picture) on the hub, and claim the ticket. Runs on the shared harness of tests/e2e
(card_wheel_sale.py)."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from card_wheel_sale import CardSale, sell_reveal_and_claim  # noqa: E402
from terminal_e2e import run_tests  # noqa: E402

SALE = CardSale(game="Kestimo", pictures="pictures/kestimo", card="KH", suit_group="AllHeartBet",
                suit_cards=("JH", "QH", "KH"), rank_angle=60, suit_angle=-60, absent=("AH",))


class KestimoSale(unittest.TestCase):
    def test_a_card_and_a_group_bet_are_printed_revealed_on_the_drawn_card_and_claimed(self):
        sell_reveal_and_claim(self, SALE)


if __name__ == "__main__":
    run_tests()
