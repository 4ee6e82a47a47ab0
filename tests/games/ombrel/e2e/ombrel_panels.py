#!/usr/bin/env python3
"""The number lottery's panels through the real window, printing on a private cupsd: pick the
first two coming draws in the advance panel, stake number 3 (the total and the balance count it
twice), sell it as two advance tickets and see both printed; cancel one in the cancel panel and
see it read "Canceled" and its stake come back; reprint the other from the reprint panel; read
the day's statement and print both its pages; list the day's results as text. Every list names
the fixed game id. Runs on the shared steps of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from panel_steps import (ACCOUNT, ADVANCE, BUTTONS, REPRINT, RESULTS, cancel_first_of_two,  # noqa: E402
                         row_count_at_least, row_paths, rows, sell_in_advance)
from sale_steps import BOARD, TOTAL, open_for_sale, private_printer  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, all_of, control, find, hidden, read_ticket,  # noqa: E402
                          run_tests, Session, shown, text_is, wait_until)



def asked(s, path):
    """The query texts of every request to `path` since the log was last emptied."""
    return [r["query"] for r in control(s, "GET", "/__control/requests?path=" + path)["requests"]]


def day_listed(dump):
    """The results panel shows the day's rows, or its no-data mark."""
    return bool(rows(dump, RESULTS, "DrawnoText")) or shown(RESULTS + "NoData")(dump)


class OmbrelPanels(unittest.TestCase):
    def test_advance_sale_cancel_reprint_statement_and_results(self):
        with private_printer() as cups:
            self.walk(cups)

    def printed(self, cups, count):
        """The barcodes and texts of the first `count` printed pages in the order they printed, once
        that many have printed."""
        pdfs = wait_until(lambda: (lambda p: p if len(p) >= count else None)(cups.pdfs()), "%d printed pages" % count,
                          timeout=LOAD_TIMEOUT)
        return [read_ticket(pdf) for pdf in sorted(pdfs, key=lambda f: f.stat().st_mtime_ns)[:count]]

    def walk(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Ombrel", seconds_left=240)
            control(s, "DELETE", "/__control/requests")

            # Two coming draws picked by count; the current one is listed but cannot be picked.
            s.click_and_wait(BUTTONS + "AdvanceButton", all_of(shown("Canvas/AdvancePanel"),
                                                              row_count_at_least(ADVANCE, "Time", 3)),
                             timeout=LOAD_TIMEOUT)
            self.assertEqual(asked(s, "/api/app/advancedraws"), ["gameId=ombrel"])
            s.type_into(ADVANCE + "Count", "2")
            s.screenshot()
            s.click_and_wait(ADVANCE + "CloseButton", hidden("Canvas/AdvancePanel"))
            s.click_and_wait(BOARD + "Bet3", all_of(text_is(TOTAL, "20"), text_is(HEADER_BALANCE, "9980.00")))
            s.screenshot()

            body = sell_in_advance(s)
            self.assertEqual(len(body["advanceDraws"]), 2)
            self.assertEqual([(d["drawno"], d["drawtotal"]) for d in body["draws"]], [("3", 10)])
            s.wait_for(all_of(text_is(TOTAL, "0"), text_is(HEADER_BALANCE, "9980.00")), timeout=LOAD_TIMEOUT)
            tickets = [(decoded, text) for decoded, text in self.printed(cups, 2)]
            for decoded, text in tickets:
                self.assertTrue(decoded.startswith("CODE-128:"), decoded)
                self.assertIn("Game Name: Ombrel", text)
                self.assertIn("Item Point Item Point 3 10", " ".join(text.split()))

            # The cancel panel lists both tickets as upcoming; cancelling the first gives 10 back.
            cancel_first_of_two(self, s, "9990.00")

            # The reprint panel lists the same tickets; a row's button prints its ticket again.
            s.click_and_wait(BUTTONS + "ReprintButton", row_count_at_least(REPRINT, "TicketId", 2), timeout=LOAD_TIMEOUT)
            self.assertEqual(set(rows(s.dump(), REPRINT, "Text")), {"Reprint"})
            second = rows(s.dump(), REPRINT, "TicketId")[1]
            s.screenshot()
            s.click(row_paths(s.dump(), REPRINT, "ReprintButton")[1])
            decoded, text = self.printed(cups, 3)[2]
            self.assertEqual(decoded, "CODE-128:" + second)
            self.assertIn("Ticket ID: " + second, text)
            s.click_and_wait(REPRINT + "CloseButton", hidden("Canvas/ReprintPanel"))
            self.assertTrue(all(q.endswith("&limit=10&gameId=ombrel") for q in asked(s, "/api/app/tickets")))

            # Today's statement: 10 played (the cancelled ticket does not count), one day row; both
            # pages printed with the figures shown.
            s.click_and_wait(BUTTONS + "AccountButton", all_of(text_is(ACCOUNT + "Play", "10"),
                                                              row_count_at_least(ACCOUNT, "dateText", 1)),
                             timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.click(ACCOUNT + "CounterSale/PrintCounterSale")
            counter = " ".join(self.printed(cups, 4)[3][1].split())
            self.assertIn("Ombrel : Counter Sale", counter)
            self.assertIn("Play : 10", counter)
            s.click_and_wait(ACCOUNT + "NetToPayTab", all_of(shown(ACCOUNT + "NetToPay"), hidden(ACCOUNT + "CounterSale")))
            s.screenshot()
            s.click(ACCOUNT + "NetToPay/PrintNetToPay")
            net = " ".join(self.printed(cups, 5)[4][1].split())
            self.assertIn("Ombrel : Net To Pay", net)
            self.assertIn("Retailer Bonus :", net)
            s.click_and_wait(ACCOUNT + "CloseButton", hidden("Canvas/AccountPanel"))
            for path in ("/api/app/accounts", "/api/app/gamehistorybydatewise"):
                self.assertTrue(asked(s, path) and all(q.endswith("&gameId=ombrel") for q in asked(s, path)), path)

            # The day's results as text: when each result was made and its number (just after
            # midnight the day may have none yet, and says so).
            s.click_and_wait(BUTTONS + "ResultsButton", day_listed, timeout=LOAD_TIMEOUT)
            s.screenshot()
            day = find(s.dump(), RESULTS + "SelectedDate")["text"]
            self.assertEqual(asked(s, "/api/app/gameresults"), ["date=%s&gameId=ombrel" % day])
            for number in rows(s.dump(), RESULTS, "DrawnoText"):
                self.assertIn(int(number), range(1, 13))
            self.assertTrue(all(t for t in rows(s.dump(), RESULTS, "TimeText")))


if __name__ == "__main__":
    run_tests()
