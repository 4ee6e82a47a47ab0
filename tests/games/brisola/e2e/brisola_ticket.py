#!/usr/bin/env python3
"""A sale through the real window prints its ticket: a private cupsd with a cups-pdf queue as the
default destination takes the job, and the barcode on the PDF it writes reads back as the ticket
id the stand-in server gave the sale; Reprint in the info panel prints the same ticket again.
Without a spooler the screen says the ticket was not printed. Runs on the shared harness of tests/e2e (its PrivateCups and read_ticket)."""

import os
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve()
ROOT = HERE.parents[4]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, control, open_game,  # noqa: E402
                          read_ticket, rect_grew, run_tests, shown, sign_in, text_is, wait_until)

TOTAL = "Canvas/Totals/TotalValue"
NOTICE = "Canvas/PrintFailed"
HISTORY = "Canvas/InfoPanel/Window/HistoryPage/"


def sign_in_and_open_brisola(s):
    sign_in(s, "retailer1", by_button=True)
    open_game(s, "Brisola", seconds_left=50)
    s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)


def sell(s):
    """Ten points on 4 and on 9, then Bet; returns the stand-in's ticket id of the sale."""
    s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
    s.click_and_wait("Canvas/Board/Bet_4", text_is(TOTAL, "10"))
    s.click_and_wait("Canvas/Board/Bet_9", text_is(TOTAL, "20"))
    control(s, "DELETE", "/__control/requests")
    s.click("Canvas/Commands/BetButton")
    wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/printticket")["requests"],
               "the ticket's print request")
    tickets = control(s, "GET", "/__control/state")["tickets"]
    return tickets[-1]["ticketid"]


class BrisolaTicket(unittest.TestCase):
    def test_a_sale_prints_a_ticket_whose_barcode_reads_back_as_its_id(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                with Session(args=["--screen", "Login"]) as s:
                    sign_in_and_open_brisola(s)
                    ticket = sell(s)
                    pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
                    self.assertEqual(len(pdfs), 1)
                    decoded, text = read_ticket(pdfs[0])
                    self.assertEqual(decoded, "CODE-128:" + ticket)
                    self.assertIn("Game Name: Brisola", text)
                    self.assertIn("Ticket ID: " + ticket, text)
                    self.assertIn("Terminal: retailer1", text)
                    self.assertFalse(any(o["path"] == NOTICE and o["active"] for o in s.dump()["objects"]))
                    s.screenshot()

                    # The retailer reprints it from the ticket history: a second page of the same ticket.
                    s.click_and_wait("Canvas/Header/InfoButton", text_is(HISTORY + "Rows/Row0/TicketId", ticket),
                                     timeout=LOAD_TIMEOUT)
                    # A row's selection shows only in its tint; input is handled in order, so the
                    # printed reprint proves it.
                    s.click(HISTORY + "Rows/Row0")
                    s.click(HISTORY + "ReprintButton")
                    pdfs = wait_until(lambda: (lambda p: p if len(p) >= 2 else None)(cups.pdfs()), "the reprinted ticket",
                                      timeout=LOAD_TIMEOUT)
                    decoded, text = read_ticket(pdfs[1])
                    self.assertEqual(decoded, "CODE-128:" + ticket)
                    self.assertIn("Ticket ID: " + ticket, text)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def test_without_a_spooler_the_screen_says_the_ticket_was_not_printed(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.environ["CUPS_SERVER"] = str(Path(tmp, "no-cupsd.sock"))
            try:
                with Session(args=["--screen", "Login"]) as s:
                    sign_in_and_open_brisola(s)
                    ticket = sell(s)
                    s.wait_for(shown(NOTICE), timeout=LOAD_TIMEOUT)
                    message = next(o for o in s.dump()["objects"] if o["path"] == NOTICE + "/Text")["text"]
                    self.assertTrue(message.startswith("Ticket " + ticket + " was not printed: the print service is not running"),
                                    message)
                    self.assertTrue(message.endswith("Press Reprint to print it."), message)
                    s.screenshot()
            finally:
                os.environ.pop("CUPS_SERVER", None)


if __name__ == "__main__":
    run_tests()
