#!/usr/bin/env python3
"""A claim whose answer is lost after the server paid: the terminal never says that nothing was
claimed, the balance it asks again shows the payment, and a second claim finds nothing left. The
real client must tell a lost answer from a request that never reached the server. Runs on the
shared harness of tests/e2e against the stand-in server."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from brisola_sale import GAME, USER  # noqa: E402
from sale_steps import open_for_sale  # noqa: E402
from terminal_e2e import (HEADER_BALANCE as BALANCE, LOAD_TIMEOUT, Session, all_of, control, hidden,  # noqa: E402
                          run_tests, shown, text_is)

POPUP = "Canvas/NoWinPopup"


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


if __name__ == "__main__":
    run_tests()
