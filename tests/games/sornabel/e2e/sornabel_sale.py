#!/usr/bin/env python3
"""A fruit sale through the real window: sign in, open Sornabel from the lobby, put 10 on number 7
and 10 on each odd number through the odd side bet, print the ticket on a private cupsd with a
cups-pdf queue and read it back (its barcode is the stand-in's ticket id), let the stand-in's draw end on 7 with booster 3, watch the three reels come to rest on
the fruit, the number and the booster and the preview show them, and claim the ticket in the claim
field. Runs on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, claim, history_lists, open_for_sale, printed_ticket, private_printer, stake_and_odd  # noqa: E402
from terminal_e2e import (LOAD_TIMEOUT, Session, all_of, control, find, game_id, run_tests, shown,  # noqa: E402
                          sprite_is, text_is)

GAME = game_id("Sornabel")
CABINET = "Canvas/Cabinet/"
REVEAL_TIMEOUT = 120
CELL = 152


def middle_row(dump, reel):
    """The symbol standing in a reel window's middle row, by its name ("S42")."""
    window = find(dump, CABINET + reel)["rect"]
    middle = window["y"] + window["height"] / 2
    for o in dump["objects"]:
        if o["path"].startswith(CABINET + reel + "/S") and o["path"].count("/") == 3:
            r = o["rect"]
            if r["y"] <= middle < r["y"] + r["height"]:
                return o["path"].rsplit("/", 1)[1]
    return None


class SornabelSale(unittest.TestCase):
    def test_a_number_and_a_side_bet_are_printed_revealed_on_the_reels_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_for_sale(s, "Sornabel", seconds_left=45)
            s.wait_for_text("Canvas/Header/GameId", GAME, timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 3})

            ticket = stake_and_odd(self, s, BOARD + "Number_7", BOARD + "AllOddBet", 10)

            # A page with pictures (the fruit icons) comes out of the queue as one picture: its
            # barcode is what reads back.
            printed_ticket(self, cups, ticket)

            # The draw ends on 7 with booster 3: the reels turn at zero and rest on it.
            # The centre glow blinks only once the reels have come to rest.
            s.wait_for(shown(CABINET + "Glow"), timeout=REVEAL_TIMEOUT)
            s.wait_for(all_of(text_is("Canvas/Preview/Number", "7"),
                              sprite_is("Canvas/Preview/Fruit", "pictures/sornabel/fruit_7.svg"),
                              sprite_is("Canvas/Preview/Booster", "pictures/sornabel/badge_3x.svg")))
            d = s.dump()
            # Number index 6 rests in slot 36 + 6 of the number reels, booster 3 in slot 41 + 3.
            self.assertEqual(middle_row(d, "Reel1"), "S42")
            self.assertEqual(middle_row(d, "Reel2"), "S42")
            self.assertEqual(middle_row(d, "Reel3"), "S44")
            s.screenshot()

            # The ticket is claimed in the claim field: 10 + 10 were on the drawn number.
            claim(self, s, ticket, 9930)

            # The ticket history panel opens once the claim's popup has gone, and lists the sold ticket.
            history_lists(s, ticket)


if __name__ == "__main__":
    run_tests()
