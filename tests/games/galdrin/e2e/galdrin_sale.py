#!/usr/bin/env python3
"""A race ticket through the real window: sign in, open Galdrin from the lobby, put 10 on horse 7
and 10 on every odd horse through the ODD group button, print the ticket on a private cupsd with a
cups-pdf queue and read it back (its barcode and its item lines), let the stand-in's draw end on
horse 7 with a booster, watch the race: the view comes up at zero, horse 7 is first past the post
and the winner plate names it, the view goes, the header shows horse 7 and its booster badge; then
claim the ticket in the claim field and open the info panel. Runs on the shared harness of
tests/e2e."""

import os
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, hidden, open_game, read_ticket, rect_grew, run_tests, shown, sign_in,
                          sprite_is, text_is, wait_until)

RETAILER = account("retailer1")
GAME = game_id("Galdrin")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
RACE = "Canvas/RaceView/Race/"
REVEAL_TIMEOUT = 120


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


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
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                self.sell_race_and_claim(cups)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def sell_race_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_game(s, "Galdrin", seconds_left=45)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 3})

            s.click_and_wait(BOARD + "Horse_7", text_is(TOTAL, "10"))
            s.click_and_wait(BOARD + "AllOddBet", all_of(text_is(TOTAL, "70"), text_is(HEADER_BALANCE, "9930.00")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            control(s, "DELETE", "/__control/requests")
            # The sold stakes leave the board (printer mode).
            s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"][-1]["body"]
            for horse in ("1", "3", "5", "7", "9", "11"):
                self.assertIn('"drawno":"%s"' % horse, sent)
            self.assertNotIn("AllOddBet", sent)
            self.assertIn('"totalBet":"70"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            decoded, text = read_ticket(pdfs[0])
            self.assertEqual(decoded, "CODE-128:" + ticket)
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
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertGreater(won["win"], 0)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9930 + won["win"])), timeout=LOAD_TIMEOUT)

            # The info panel lists the ticket.
            s.wait_for(hidden("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.click_and_wait("Canvas/Header/InfoButton", shown("Canvas/InfoPanel"))
            s.wait_for(lambda d: any(o.get("text") == ticket for o in d["objects"]
                                     if o["path"].startswith("Canvas/InfoPanel")), "the ticket in the history",
                       timeout=LOAD_TIMEOUT)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
