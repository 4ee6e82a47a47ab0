#!/usr/bin/env python3
"""A sale that the server recorded while the terminal was killed before the answer came: after a
restart the terminal finds the sale in the ticket history, prints its ticket and says so, and the
server holds that one ticket only. Runs on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (LOAD_TIMEOUT, Session, control, open_game, rect_grew, run_tests, sign_in,  # noqa: E402
                          text_is, text_matches, wait_until)

NOTICE = "Canvas/BetNotAccepted/Text"


class LostSale(unittest.TestCase):
    def test_a_sale_cut_off_by_a_kill_is_found_and_printed_after_the_restart(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, "retailer1", by_button=True)
            open_game(s, "Brisola", seconds_left=55)
            s.wait_for(text_matches("Canvas/Timer/NextDraw", lambda t: t.strip() != "", "the next draw's time"))
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait("Canvas/Board/Bet_4", text_is("Canvas/Totals/TotalValue", "10"))
            # The server records the sale and holds its answer long enough for the kill.
            control(s, "POST", "/__control/faults", {"path": "/api/app/createbet", "after": "drop", "delayMs": 30000})
            control(s, "DELETE", "/__control/requests")
            s.click("Canvas/Commands/BetButton")
            wait_until(lambda: control(s, "GET", "/__control/state")["tickets"], "the server to record the sale")
            s.kill_terminal()

            control(s, "DELETE", "/__control/requests")
            s.restart_terminal()
            sign_in(s, "retailer1", by_button=True)
            open_game(s, "Brisola")
            tickets = control(s, "GET", "/__control/state")["tickets"]
            self.assertEqual(len(tickets), 1, tickets)
            ticket = tickets[0]["ticketid"]
            s.wait_for(text_is(NOTICE, f"The server recorded the sale of 10 points: ticket {ticket} is printed."), timeout=LOAD_TIMEOUT)
            prints = wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/printticket")["requests"],
                                "the ticket's print request")
            self.assertIn(f"ticketid={ticket}", prints[0]["query"])
            self.assertEqual(len(control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"]), 0)
            self.assertEqual(len(control(s, "GET", "/__control/state")["tickets"]), 1)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
