#!/usr/bin/env python3
"""A chart sale through the real window: sign in, open Tazvoren from the lobby, put 10 on the chart
number 250 (left table), 10 on 255 (right table) and 10 on the single 7, print the ticket on a
private cupsd with a cups-pdf queue and read it back (its barcode is the stand-in's ticket id, its
rows the three bets three to a row), let the stand-in's draw end on 250-7, watch the three wheels
come to rest on 2, 5 and 0 with the chart number shown and both results on the strip, and claim
the ticket in the claim field. Runs on the shared harness of tests/e2e."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, open_game, read_ticket, rect_grew, run_tests, shown, sign_in, text_is,
                          wait_until)

RETAILER = account("retailer1")
GAME = game_id("Tazvoren")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
REVEAL_TIMEOUT = 120


def digit_at(dump, path):
    """The digit under a wheel's pointer, from its rotation in the dump (digit d sits 36 d degrees clockwise)."""
    angle = find(dump, path).get("rotation", 0.0)
    return round(((-angle) % 360) / 36) % 10



def newest_card(dump, column):
    """The text of the leftmost card of a strip column (a rebuilt strip's cards carry new names)."""
    prefix = f"Canvas/Strip/{column}/"
    cards = [o for o in dump.get("objects", []) if o["path"].startswith(prefix) and o["path"].endswith("/Result")
             and o["path"].count("/") == prefix.count("/") + 1 and o.get("active", True)]
    cards.sort(key=lambda o: o["rect"]["x"])
    return cards[0].get("text") if cards else None


class TazvorenSale(unittest.TestCase):
    def test_a_chart_number_and_a_single_are_printed_revealed_on_the_drawn_result_and_claimed(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                self.sell_reveal_and_claim(cups)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            # Time enough to bet before the close at 12 s, and a draw short enough to wait for.
            open_game(s, "Tazvoren", seconds_left=50)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "250-7"})

            s.click_and_wait("Canvas/Chips/Chip10", rect_grew(s, "Canvas/Chips/Chip10"))
            s.click_and_wait(BOARD + "Left/Bet_250", text_is(TOTAL, "10"))
            s.click_and_wait(BOARD + "Right/Bet_255", text_is(TOTAL, "20"))
            s.click_and_wait(BOARD + "Singles/Bet_7", all_of(text_is(TOTAL, "30"), text_is(HEADER_BALANCE, "9970.00")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            control(s, "DELETE", "/__control/requests")
            # Return prints: the sold stakes leave the board (printer mode).
            s.key_and_wait("Return", text_is(BOARD + "Singles/Bet_7/Stake", ""), timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            self.assertEqual(len(control(s, "GET", "/__control/requests?path=/api/app/nextdrawnew")["requests"]), 1)
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbetnew")["requests"][-1]["body"]
            for line in ('{"drawno":"250","qty":10,"drawtotal":10}', '{"drawno":"255","qty":10,"drawtotal":10}',
                         '{"drawno":"7","qty":10,"drawtotal":10}'):
                self.assertIn(line, sent)
            self.assertIn('"timeid":"tazvoren-', sent)
            self.assertIn('"totalBet":"30"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            decoded, text = read_ticket(pdfs[0])
            self.assertEqual(decoded, "CODE-128:" + ticket)
            # Three bets a row, sorted by their number text.
            self.assertIn("No. Point No. Point No. Point 250 10 255 10 7 10", " ".join(text.replace("-", " ").split()))

            # The draw ends on 250-7: the wheels turn at zero and rest on 2, 5 and 0.
            s.wait_for(all_of(shown("Canvas/Result"), text_is("Canvas/Result/Number", "250")), timeout=REVEAL_TIMEOUT)
            d = s.dump()
            self.assertEqual([digit_at(d, f"Canvas/Wheels/Wheel{i}") for i in range(3)], [2, 5, 0])
            self.assertEqual([find(d, f"Canvas/Wheels/Digit{i}")["text"] for i in range(3)], ["2", "5", "0"])
            s.wait_for(lambda dump: newest_card(dump, "Triples") == "250" and newest_card(dump, "Singles") == "7",
                       "the strip's newest chart number 250 and single 7", timeout=LOAD_TIMEOUT)
            s.screenshot()

            # The ticket is claimed in the claim field: the chart number and the single won.
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertEqual(won["win"], 10 * 200 + 10 * 9)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9970 + won["win"])), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
