#!/usr/bin/env python3
"""The lottery panels through the real window: pick the first two coming draws in the advance
panel, stake a card (the total and the balance count it twice), sell it as two advance tickets;
see the sold lines in the view-bet panel; cancel one of them in the cancel panel and see it read
"Canceled" and the stake come back; find the other in the reprint panel and view its bets; read the day's statement and its net-to-pay tab; list the day's
results with their cards. At a draw's zero the first coming draw leaves the advance picks with a
notice and the pick left still sells. Runs on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from panel_steps import (ACCOUNT, ADVANCE, BUTTONS, REPRINT, RESULTS, cancel_first_of_two,  # noqa: E402
                         row_count_at_least, row_paths, rows, sell_in_advance)
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, account, all_of, control, find, hidden,  # noqa: E402
                          open_game, run_tests, shown, sign_in, text_is, wait_until)

RETAILER = account("retailer1")
TOTAL = "Canvas/Totals/TotalValue"
VIEW_BET = "Canvas/ViewBetPanel/Window/"


def open_advance_draws(s, seconds_left: float) -> None:
    """Signs in, opens the game with `seconds_left` in its draw and shows the advance panel's list."""
    sign_in(s, RETAILER, by_button=True)
    open_game(s, "Tindravel", seconds_left=seconds_left)
    s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
    s.click_and_wait(BUTTONS + "AdvanceButton", all_of(shown("Canvas/AdvancePanel"), row_count_at_least(ADVANCE, "Time", 5)))


class TindravelPanels(unittest.TestCase):
    def test_advance_sale_cancel_reprint_statement_and_results(self):
        with Session(args=["--screen", "Login"]) as s:
            # Two coming draws picked by count; the current one is listed but cannot be picked.
            open_advance_draws(s, seconds_left=85)
            s.type_into(ADVANCE + "Count", "2")
            s.screenshot()
            s.click_and_wait(ADVANCE + "CloseButton", hidden("Canvas/AdvancePanel"))
            s.click_and_wait("Canvas/Board/Card_3", all_of(text_is(TOTAL, "20"), text_is(HEADER_BALANCE, "9980.00")))
            s.screenshot()

            control(s, "DELETE", "/__control/requests")
            body = sell_in_advance(s)
            self.assertEqual(len(body["advanceDraws"]), 2)
            self.assertEqual([(d["drawno"], d["drawtotal"]) for d in body["draws"]], [("3", 10)])
            s.wait_for(text_is(TOTAL, "0"), timeout=LOAD_TIMEOUT)
            s.wait_for_text(HEADER_BALANCE, "9980.00", timeout=LOAD_TIMEOUT)

            # Each fetched ticket opens the view-bet panel on its lines.
            wait_until(lambda: len(control(s, "GET", "/__control/requests?path=/api/app/printticket")["requests"]) >= 2,
                       "both tickets fetched", timeout=LOAD_TIMEOUT)
            s.wait_for(all_of(shown("Canvas/ViewBetPanel"), lambda d: rows(d, VIEW_BET, "drawNoText") == ["3"]),
                       "the sold line in the view-bet panel", timeout=LOAD_TIMEOUT)
            self.assertEqual(rows(s.dump(), VIEW_BET, "betValueText"), ["10"])
            s.click_and_wait(VIEW_BET + "CloseButton", hidden("Canvas/ViewBetPanel"))

            # The cancel panel lists both tickets as upcoming; cancelling the first gives 10 back.
            cancel_first_of_two(self, s, "9990.00")

            # The reprint panel lists the same tickets.
            s.click_and_wait(BUTTONS + "ReprintButton", row_count_at_least(REPRINT, "TicketId", 2), timeout=LOAD_TIMEOUT)
            tickets = [t["ticketid"] for t in control(s, "GET", "/__control/state")["tickets"]]
            for shown_id in rows(s.dump(), REPRINT, "TicketId")[:2]:
                self.assertIn(shown_id, tickets)
            self.assertEqual(set(rows(s.dump(), REPRINT, "Text")), {"View"})
            s.click_and_wait(row_paths(s.dump(), REPRINT, "ReprintButton")[1],
                             all_of(shown("Canvas/ViewBetPanel"), lambda d: rows(d, VIEW_BET, "drawNoText") == ["3"]),
                             timeout=LOAD_TIMEOUT)
            self.assertEqual(rows(s.dump(), VIEW_BET, "betValueText"), ["10"])
            s.screenshot()
            s.click_and_wait(VIEW_BET + "CloseButton", hidden("Canvas/ViewBetPanel"))
            s.click_and_wait(REPRINT + "CloseButton", hidden("Canvas/ReprintPanel"))

            # Today's statement: 10 played (the cancelled ticket does not count), one day row.
            s.click_and_wait(BUTTONS + "AccountButton", all_of(text_is(ACCOUNT + "Play", "10"),
                                                              row_count_at_least(ACCOUNT, "dateText", 1)),
                             timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.click_and_wait(ACCOUNT + "NetToPayTab", all_of(shown(ACCOUNT + "NetToPay"), hidden(ACCOUNT + "CounterSale")))
            s.screenshot()
            s.click_and_wait(ACCOUNT + "CloseButton", hidden("Canvas/AccountPanel"))

            # The day's results, each with its time and card.
            s.click_and_wait(BUTTONS + "ResultsButton", row_count_at_least(RESULTS, "TimeText", 1), timeout=LOAD_TIMEOUT)
            s.screenshot()
            for text in rows(s.dump(), RESULTS, "TimeText"):
                self.assertRegex(text, r"^\d\d:\d\d \d\d:\d\d:\d\d$")


class TindravelAdvanceDrawsAtTheZero(unittest.TestCase):
    def test_the_draw_that_becomes_the_boards_own_leaves_the_picks_and_the_rest_still_sell(self):
        with Session(args=["--screen", "Login"]) as s:
            open_advance_draws(s, seconds_left=30)
            # Row 1 is the first coming draw (row 0, the current one, cannot be picked).
            first = rows(s.dump(), ADVANCE, "Time")[1]
            s.type_into(ADVANCE + "Count", "2")
            asked = len(control(s, "GET", "/__control/requests?path=/api/app/advancedraws")["requests"])
            # At the zero that draw is the board's own: its pick goes, with a notice naming it.
            s.wait_for(text_is("Canvas/BetNotAccepted/Text",
                               f"The draw at {first} no longer takes advance bets: it was taken off the picks."),
                       timeout=45)
            s.screenshot()
            wait_until(lambda: len(control(s, "GET", "/__control/requests?path=/api/app/advancedraws")["requests"]) > asked,
                       "the list asked again at the zero", timeout=LOAD_TIMEOUT)
            s.click_and_wait(ADVANCE + "CloseButton", hidden("Canvas/AdvancePanel"))
            # The board reopens after the reveal; the one pick left sells without a refusal.
            s.wait_for(lambda d: (find(d, "Canvas/Board/Card_5") or {}).get("interactable", False),
                       "the board open again", timeout=LOAD_TIMEOUT)
            s.click_and_wait("Canvas/Board/Card_5", text_is(TOTAL, "10"))
            control(s, "DELETE", "/__control/requests")
            body = sell_in_advance(s)
            self.assertEqual(len(body["advanceDraws"]), 1)
            s.wait_for(text_is(TOTAL, "0"), timeout=LOAD_TIMEOUT)
            s.wait_for_text(HEADER_BALANCE, "9990.00", timeout=LOAD_TIMEOUT)
            self.assertNotIn("Bet not accepted", s.log())
            s.screenshot()

if __name__ == "__main__":
    run_tests()
