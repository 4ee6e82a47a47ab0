#!/usr/bin/env python3
"""A sale that the server recorded while the terminal was killed before the answer came: after a
restart the terminal finds the sale in the ticket history, prints its ticket and says so, and the
server holds that one ticket only. A sale the server records only after the terminal's 30 s
ceiling is kept in doubt, with the board locked, until the lookups find it. Runs on the shared
harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, control, open_game, rect_grew, run_tests, sign_in,  # noqa: E402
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


    def test_a_sale_recorded_after_the_ceiling_stays_in_doubt_until_it_is_found(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, "retailer1", by_button=True)
            open_game(s, "Brisola", seconds_left=58)
            s.wait_for(text_matches("Canvas/Timer/NextDraw", lambda t: t.strip() != "", "the next draw's time"))
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait("Canvas/Board/Bet_4", text_is("Canvas/Totals/TotalValue", "10"))
            # The server takes 35 s before it records the sale and answers: after the terminal's ceiling.
            control(s, "POST", "/__control/faults", {"path": "/api/app/createbet", "delayMs": 35000})
            control(s, "DELETE", "/__control/requests")
            s.click("Canvas/Commands/BetButton")
            s.wait_for(text_matches(NOTICE, lambda t: "Do not sell it again" in t and ("may have been recorded" in t or "records yet" in t),
                                    "the sale in doubt"), timeout=LOAD_TIMEOUT)
            self.assertEqual(control(s, "GET", "/__control/state")["tickets"], [], "not recorded yet")
            s.screenshot()
            tickets = wait_until(lambda: control(s, "GET", "/__control/state")["tickets"], "the late record", timeout=LOAD_TIMEOUT)
            ticket = tickets[0]["ticketid"]
            s.wait_for(text_is(NOTICE, f"The server recorded the sale of 10 points: ticket {ticket} is printed."), timeout=LOAD_TIMEOUT)
            s.screenshot()
            self.assertGreater(len(control(s, "GET", "/__control/requests?path=/api/app/gamehistory")["requests"]), 1,
                               "the history looked at again")
            self.assertEqual(len(control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"]), 1)
            self.assertEqual(len(control(s, "GET", "/__control/state")["tickets"]), 1)
            s.wait_for(text_is(HEADER_BALANCE, "9990.00"), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
