#!/usr/bin/env python3
"""A claim or a cancel whose answer is lost after the server acted: the terminal never says that
nothing was done, it looks the ticket up and says what the server holds, the balance it asks again
shows the payment or the refund, and a second claim finds nothing left. The real client must tell
a lost answer (none, cut short, or a server error in its place) from a request that never reached
the server. Runs on the shared harness of tests/e2e against the stand-in server."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from brisola_sale import GAME, USER  # noqa: E402
from sale_steps import open_for_sale, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE as BALANCE, LOAD_TIMEOUT, Session, all_of, control, hidden,  # noqa: E402
                          rect_grew, run_tests, shown, text_is)

POPUP = "Canvas/NoWinPopup"
WIN_POPUP = "Canvas/WinClaimPopup"
FIELD = "Canvas/Claim/Field"
WINDOW = "Canvas/InfoPanel/Window/"
HISTORY = WINDOW + "HistoryPage/"
ROW0 = HISTORY + "Rows/Row0/"


class BrisolaLostClaim(unittest.TestCase):
    def test_a_claim_paid_but_unanswered_is_shown_as_possibly_claimed(self):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Brisola", seconds_left=55)
            held = control(s, "POST", "/__control/win", {"userId": USER, "gameId": GAME, "win": 45})
            # The server pays, then the connection closes before its answer.
            control(s, "POST", "/__control/faults", {"path": "/api/app/allclaimbet", "after": "drop"})
            s.click_and_wait("Canvas/Header/AllClaimButton", shown(POPUP), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(POPUP + "/Panel/Text"),
                             "The server's answer was lost: the tickets may have been claimed. Check the ticket history.")
            s.screenshot()
            # The balance asked again shows what the server paid.
            s.wait_for(all_of(hidden(POPUP), text_is(BALANCE, "10045.00")), timeout=LOAD_TIMEOUT)
            ticket = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == held["ticketid"])
            self.assertEqual(ticket["status"], "claimed", ticket)
            s.click_and_wait("Canvas/Header/AllClaimButton", shown(POPUP), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(POPUP + "/Panel/Text"), "No winning tickets to claim")


    def test_a_claim_paid_but_answered_with_a_server_error_is_told_as_claimed(self):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Brisola", seconds_left=55)
            held = control(s, "POST", "/__control/win", {"userId": USER, "gameId": GAME, "win": 45})
            # The server pays, then answers 500 in place of its reply.
            control(s, "POST", "/__control/faults", {"path": "/api/app/claim", "after": "status"})
            s.type_into(FIELD, held["ticketid"])
            s.key_and_wait("Return", shown(WIN_POPUP), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(WIN_POPUP + "/Panel/Text"),
                             "The server's answer was lost, but it holds ticket %s as claimed." % held["ticketid"])
            s.screenshot()
            s.wait_for(all_of(hidden(WIN_POPUP), text_is(BALANCE, "10045.00")), timeout=LOAD_TIMEOUT)

    def test_a_cancel_made_but_unanswered_is_told_as_cancelled_and_refunded(self):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Brisola", seconds_left=55)
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait("Canvas/Board/Bet_7", text_is(BALANCE, "9990.00"))
            ticket, _ = sell(s, send=lambda: s.click("Canvas/Commands/BetButton"))
            s.click_and_wait("Canvas/Header/InfoButton", text_is(ROW0 + "TicketId", ticket), timeout=LOAD_TIMEOUT)
            s.click(HISTORY + "Rows/Row0")
            # The server cancels and refunds, then the connection closes before its answer.
            control(s, "POST", "/__control/faults", {"path": "/api/app/cancelticket", "after": "drop"})
            s.click_and_wait(HISTORY + "CancelButton",
                             text_is(WINDOW + "CancelBox/Text", "The server's answer was lost, but it holds ticket %s as cancelled."
                                     % ticket), timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.wait_for(all_of(text_is(BALANCE, "10000.00"), text_is(ROW0 + "Status", "Cancelled")), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
