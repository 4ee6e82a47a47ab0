#!/usr/bin/env python3
"""A race ticket through the real window: sign in, open Galdrin from the lobby, put 10 on horse 7
and 10 on every odd horse through the ODD group button, print the ticket on a private cupsd with a
cups-pdf queue and read it back (its barcode and its item lines), let the stand-in's draw end on
horse 7 with a booster, watch the race: the view comes up at zero, horse 7 is first past the post
and the winner plate names it, the view goes, the header shows horse 7 and its booster badge; then
claim the ticket in the claim field and open the info panel. Runs on the shared harness of
tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, claim, history_lists, open_for_sale, printed_ticket, private_printer, stake_and_odd  # noqa: E402
from terminal_e2e import (LOAD_TIMEOUT, Session, all_of, control, find, game_id, hidden, run_tests, shown,  # noqa: E402
                          sprite_is, text_is)

GAME = game_id("Galdrin")
RACE = "Canvas/RaceView/Race/"
REVEAL_TIMEOUT = 120


def horse_x(dump, n):
    return find(dump, RACE + "Horse%d" % n)["rect"]["x"]


def winner_ahead(n):
    """Horse n's picture is right of every other horse's, and the winner plate is up."""
    def holds(d):
        plate = find(d, RACE + "Winner/Name")
        return (plate is not None and plate.get("text") and
                all(horse_x(d, n) > horse_x(d, m) for m in range(1, 13) if m != n))
    return holds


class GaldrinSale(unittest.TestCase):
    def test_a_horse_and_a_group_bet_are_printed_raced_to_the_drawn_horse_and_claimed(self):
        with private_printer() as cups:
            self.sell_race_and_claim(cups)

    def sell_race_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_for_sale(s, "Galdrin", seconds_left=45)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 3})

            ticket = stake_and_odd(self, s, BOARD + "Horse_7", BOARD + "AllOddBet", 10)

            text = printed_ticket(self, cups, ticket)
            self.assertIn("Game Name: Galdrin", text)
            self.assertIn("Ticket ID: " + ticket, text)
            # Two horses to a line, in number order (the text may come back with its spaces narrowed).
            for line in (r"1\s+10\s+3\s+10", r"5\s+10\s+7\s+20", r"9\s+10\s+11\s+10"):
                self.assertRegex(text, line)

            # The draw ends on horse 7: the race runs at zero and horse 7 wins it.
            s.wait_for(shown("Canvas/RaceView"), timeout=REVEAL_TIMEOUT)
            s.screenshot()
            s.wait_for(winner_ahead(7), "horse 7 first past the post", timeout=30)
            s.wait_for(text_is(RACE + "Winner/Name", "Toofan"))
            s.screenshot()
            s.wait_for(hidden("Canvas/RaceView"), timeout=30)
            # The previous draw may have been horse 7 as well, so the scripted booster tells this draw's row apart.
            s.wait_for(all_of(text_is("Canvas/LastRace/Name", "Toofan"),
                              text_is("Canvas/LastRace/NumberPlate/Number", "7"),
                              sprite_is("Canvas/LastRace/Booster", "pictures/galdrin/badge_3x.svg")), timeout=LOAD_TIMEOUT)

            # The ticket is claimed in the claim field: 20 were on the drawn horse.
            claim(self, s, ticket, 9930)

            # The info panel lists the ticket.
            history_lists(s, ticket)


if __name__ == "__main__":
    run_tests()
