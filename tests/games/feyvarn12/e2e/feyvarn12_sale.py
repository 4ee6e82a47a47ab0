#!/usr/bin/env python3
"""A card sale through the real window: sign in, open Feyvarn12 from the lobby, put 10 on the king
of hearts and 5 on the jack, queen and king of hearts through the hearts group button (the game has
no aces), print the ticket through the shared 12-card generator on a private cupsd and read its
barcode back, let the draw end on the king of hearts, watch the rings rest on K (60 degrees) and
hearts (-60 degrees) with the card on the hub, and claim the ticket. Runs on the shared harness of
tests/e2e (card_wheel_sale.py)."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from card_wheel_sale import CardSale, sell_reveal_and_claim  # noqa: E402
from terminal_e2e import run_tests  # noqa: E402

SALE = CardSale(game="Feyvarn12", pictures="pictures/feyvarn12", card="KH", suit_group="AllHeartBet",
                suit_cards=("JH", "QH", "KH"), rank_angle=60, suit_angle=-60, absent=("AH",))


class Feyvarn12Sale(unittest.TestCase):
    def test_a_card_and_a_group_bet_are_printed_revealed_on_the_drawn_card_and_claimed(self):
        sell_reveal_and_claim(self, SALE)


if __name__ == "__main__":
    run_tests()
