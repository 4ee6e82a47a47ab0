#!/usr/bin/env python3
"""The cancel of the day's newest ticket through the real window: one press asks first, naming
the ticket and its stake, and Keep leaves it; Cancel it cancels. A cancel the server made whose
answer was cut short is looked up and told as cancelled, with the stake back on the balance.
Runs on the shared harness of tests/e2e against the stand-in server."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import open_for_sale, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, all_of, control, hidden,  # noqa: E402
                          run_tests, shown, text_is)

POPUP = "Canvas/CancelPopup"
CANCEL = "Canvas/Commands/CancelTicketButton"


class Trevasso2Cancel(unittest.TestCase):
    def test_the_newest_ticket_is_cancelled_only_once_confirmed_and_a_lost_answer_is_looked_up(self):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Trevasso2", seconds_left=55)
            s.click_and_wait("Canvas/Board/Animal_3", text_is("Canvas/Totals/TotalValue", "10"))
            ticket, _ = sell(s)
            s.wait_for_text(HEADER_BALANCE, "9990.00", timeout=LOAD_TIMEOUT)

            s.click_and_wait(CANCEL, shown(POPUP + "/ConfirmButton"), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(POPUP + "/Text"), f"Cancel ticket {ticket} of 10 points?")
            s.screenshot()
            s.click_and_wait(POPUP + "/KeepButton", hidden(POPUP))
            self.assertEqual(control(s, "GET", "/__control/requests?path=/api/app/cancelticket")["requests"], [])

            # The server cancels, then cuts its answer short.
            control(s, "POST", "/__control/faults", {"path": "/api/app/cancelticket", "after": "truncate"})
            s.click_and_wait(CANCEL, shown(POPUP + "/ConfirmButton"), timeout=LOAD_TIMEOUT)
            s.click_and_wait(POPUP + "/ConfirmButton",
                             text_is(POPUP + "/Text", f"The server's answer was lost, but it holds ticket {ticket} as cancelled."),
                             timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.wait_for(all_of(hidden(POPUP), text_is(HEADER_BALANCE, "10000.00")), timeout=LOAD_TIMEOUT)
            held = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertEqual(held["status"], "cancelled")


if __name__ == "__main__":
    run_tests()
