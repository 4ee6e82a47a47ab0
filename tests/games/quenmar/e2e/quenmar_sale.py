#!/usr/bin/env python3
"""A split bet on the roulette through the real window: sign in, open Quenmar from the lobby, put
10 on the line between 17 and 18, sell it, let the stand-in's draw end on 17, watch the wheel
turn and come to rest on 17, and claim the ticket: the half of the stake on 17 is paid. Runs on
the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import claim, open_for_sale  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, account, all_of, control, game_id,  # noqa: E402
                          hidden, run_tests, shown, text_is, wait_until)

RETAILER = account("retailer1")
GAME = game_id("Quenmar")
TABLE = "Canvas/Table/"
SPLIT = TABLE + "H1Bet_Row_6"          # the line between 18 (top row) and 17 (middle row)
TOTAL = "Canvas/Totals/TotalValue"
MESSAGE = "Canvas/MessageBar/Text"
ROTOR = "Canvas/Wheel/Rotor"
# The double-zero wheel clockwise from the rotor's zero angle, as the rotor picture draws it.
WHEEL = ["0", "28", "9", "26", "30", "11", "7", "20", "32", "17", "5", "22", "34", "15", "3", "24", "36", "13", "1",
         "00", "27", "10", "25", "29", "12", "8", "19", "31", "18", "6", "21", "33", "16", "4", "23", "35", "14", "2"]
REVEAL_TIMEOUT = 120


def number_under_marker(dump):
    """The number whose pocket stands at the top, read from the rotor's turn in the dump."""
    rotor = next(o for o in dump["objects"] if o["path"] == ROTOR)
    turn = (-rotor.get("rotation", 0.0)) % 360
    return WHEEL[round(turn / (360 / 38)) % 38]


class QuenmarSale(unittest.TestCase):
    def test_a_split_bet_is_sold_revealed_on_the_drawn_number_and_paid(self):
        with Session(args=["--screen", "Login"]) as s:
            # Time enough to bet before the close at 10 s, and a draw short enough to wait for.
            open_for_sale(s, "Quenmar", seconds_left=32)
            s.screenshot()

            s.click_and_wait("Canvas/Chips/Low/Bet10", all_of(shown("Canvas/Chips/Low/Bet10/Glow_3"),
                                                              hidden("Canvas/Chips/Low/Bet1/Glow_1")))
            s.click_and_wait(SPLIT, all_of(text_is(TOTAL, "10"), text_is(HEADER_BALANCE, "9990.00")))
            before = len(control(s, "GET", "/__control/state")["tickets"])
            s.click_and_wait("Canvas/Commands/BetButton", text_is(MESSAGE, "Your Bet Has Been Accepted."),
                             timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = next(t for t in tickets if t["userId"] == RETAILER.user_id and t["status"] == "pending")["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"][-1]["body"]
            self.assertIn('"drawno":"18"', sent)
            self.assertIn('"drawno":"17"', sent)
            self.assertIn('"drawtotal":5', sent)
            s.screenshot()

            # The stand-in's draw ends on 17; the wheel turns at zero and rests on 17.
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "17"})
            s.wait_for(text_is("Canvas/DemoGame", "Real Game"), timeout=REVEAL_TIMEOUT)
            s.wait_for(shown("Canvas/WheelBackdrop"))
            s.screenshot()
            s.wait_for(hidden("Canvas/WheelBackdrop"), timeout=LOAD_TIMEOUT)
            rest = s.wait_until_settled(ROTOR)
            self.assertEqual(number_under_marker(s.dump()), "17", rest)
            s.screenshot()

            # The ticket is claimed in the claim field: half the stake was on 17.
            claim(self, s, ticket, 9990)

            # The info panel lists the ticket as this game's, claimed.
            s.wait_for(hidden("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            row = "Canvas/InfoPanel/Window/HistoryPage/Rows/Row0/"
            s.click_and_wait("Canvas/Header/InfoButton", all_of(text_is(row + "TicketId", ticket),
                                                                text_is(row + "Status", "Claimed")), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(row + "GameId"), "Quenmar")
            s.screenshot()


if __name__ == "__main__":
    run_tests()
