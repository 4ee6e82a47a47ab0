#!/usr/bin/env python3
"""The info panel through the real window: sell a ticket, open the panel and find it in the
history, cancel it while its draw takes bets and see the stake come back, then sell again, let
the draw end on the ticket's digit and claim the ticket from the panel. Runs on the shared
harness of tests/e2e against the stand-in server."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from brisola_sale import GAME, USER  # noqa: E402
from terminal_e2e import (HEADER_BALANCE as BALANCE, LOAD_TIMEOUT, Session, all_of, control, hidden,  # noqa: E402
                          open_game, rect_grew, run_tests, shown, sign_in, text_is, wait_until)

WINDOW = "Canvas/InfoPanel/Window/"
HISTORY = WINDOW + "HistoryPage/"
ROW0 = HISTORY + "Rows/Row0/"


class BrisolaInfoPanel(unittest.TestCase):
    def sell_ten_on_seven(self, s, balance_after):
        # The chip comes off the balance mirror at once; the sale keeps it off on the server.
        s.click_and_wait("Canvas/Board/Bet_7", text_is(BALANCE, balance_after))
        before = len(control(s, "GET", "/__control/state")["tickets"])
        s.click("Canvas/Commands/BetButton")
        tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(control(s, "GET", "/__control/state")["tickets"]),
                             "the sold ticket")
        return next(t for t in tickets if t["userId"] == USER and t["status"] == "pending")["ticketid"]

    def test_the_retailer_finds_cancels_and_claims_tickets_in_the_panel(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, "retailer1", by_button=True)
            open_game(s, "Brisola", seconds_left=55)
            s.wait_for_text(BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            first = self.sell_ten_on_seven(s, "9990.00")

            # The panel shows today's ticket; cancelling it before the draw closes returns the stake.
            s.click_and_wait("Canvas/Header/InfoButton", text_is(ROW0 + "TicketId", first), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(ROW0 + "Status"), "Pending")
            self.assertEqual(s.text(ROW0 + "GameId"), "Brisola")
            s.screenshot()
            # A row's selection shows only in its tint, which the dump leaves out; input is handled
            # in the order it came, so the outcome of the button after it proves the selection.
            s.click("Canvas/InfoPanel/Window/HistoryPage/Rows/Row0")
            s.click_and_wait(HISTORY + "CancelButton", text_is(WINDOW + "CancelBox/Text", f"Ticket {first} cancelled successfully"),
                             timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.wait_for(all_of(hidden(WINDOW + "CancelBox"), text_is(BALANCE, "10000.00"), text_is(ROW0 + "Status", "Cancelled")),
                       timeout=LOAD_TIMEOUT)

            # A second ticket wins once its draw ends on 7; the panel claims it.
            s.click_and_wait(WINDOW + "CloseButton", hidden("Canvas/InfoPanel"))
            second = self.sell_ten_on_seven(s, "9990.00")
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 1})  # no random booster
            control(s, "POST", "/__control/seconds-left", {"gameId": GAME, "seconds": 5})
            control(s, "POST", "/__control/seconds-left", {"gameId": GAME, "seconds": 0})
            s.click_and_wait("Canvas/Header/InfoButton", all_of(text_is(ROW0 + "TicketId", second), text_is(ROW0 + "Status", "Won")),
                             timeout=LOAD_TIMEOUT)
            s.click("Canvas/InfoPanel/Window/HistoryPage/Rows/Row0")
            s.click_and_wait(HISTORY + "ClaimButton", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            self.assertIn("90", s.text("Canvas/WinClaimPopup/Panel/Text"))
            s.screenshot()
            s.wait_for(all_of(text_is(BALANCE, "10080.00"), text_is(ROW0 + "Status", "Claimed")), timeout=LOAD_TIMEOUT)
            claims = control(s, "GET", "/__control/requests?path=/api/app/claim")["requests"]
            self.assertEqual([r["body"] for r in claims], ['{"ticketid":"%s","id":"%s"}' % (second, USER)])

            # The report tab adds the day up: the cancelled ticket is left out.
            s.click_and_wait(WINDOW + "ReportTab", text_is(WINDOW + "ReportPage/Rows/ReportRow/PlayPoints", "10"),
                             timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(WINDOW + "ReportPage/Rows/ReportRow/Claim"), "90")
            s.screenshot()


if __name__ == "__main__":
    run_tests()
