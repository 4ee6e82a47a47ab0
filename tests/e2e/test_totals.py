#!/usr/bin/env python3
"""The lobby's totals panel and the printer test screen through the real window: the panel shows
today's totals from the stand-in when it first opens and again for the picked range, opens one
calendar at a time and refuses a range that starts after it ends; the scan
field takes a scanner's ten digits and Enter, empties itself and keeps the focus; the print
button ends in a printed or a failed job with its reason, never in silence."""

import datetime
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (LOAD_TIMEOUT, Session, all_of, focused, hidden, run_tests, shown, sign_in,  # noqa: E402
                          text_is, text_matches, wait_until)

WINDOW = "Canvas/InfoPanel/Window"
PLAY = WINDOW + "/TotalPlayPoints"
WIN = WINDOW + "/TotalWinPoints"
END = WINDOW + "/TotalEndPoints"
STATUS = WINDOW + "/Status"
FIELD = "Canvas/Panel/ScanField"
PRINT_STATUS = "Canvas/Panel/Status"


def cents(prefix: str):
    return lambda t: re.fullmatch(re.escape(prefix) + r"-?\d+\.\d\d", t) is not None


class Totals(unittest.TestCase):
    def test_the_panel_shows_todays_totals_and_the_picked_range(self):
        today = datetime.date.today().isoformat()
        with Session() as s:
            sign_in(s, "retailer1")
            s.click_and_wait("Canvas/Header/InfoButton", all_of(
                shown(WINDOW),
                text_matches(PLAY, cents("Total Play Points: "), "a play total with two decimals"),
                text_matches(WIN, cents("Total Win Points: "), "a win total with two decimals"),
                text_matches(END, cents("Total End Points: "), "an end total with two decimals"),
                text_is(STATUS, f"Totals for {today}")))
            s.screenshot()
            # The pickers start at today: the view button asks for today again, a second request.
            asked = s.log().count("Menu Info Response: ")
            s.click(WINDOW + "/ViewButton")
            wait_until(lambda: s.log().count("Menu Info Response: ") > asked, "the view button's totals", LOAD_TIMEOUT)
            s.wait_for(text_is(STATUS, f"Totals for {today}"))
            self.assertEqual(s.log().count(f"fromdate={today}&todate={today}"), 2)
            # Pick the first of this month on the from picker's calendar, then ask for the range.
            first = datetime.date.today().replace(day=1).isoformat()
            days = WINDOW + "/FromDate/Calendar/Days/"
            dump = s.click_and_wait(WINDOW + "/FromDate", shown(WINDOW + "/FromDate/Calendar"))
            cell = next(o["path"].rsplit("/", 1)[0] for o in dump["objects"]
                        if o["path"].startswith(days) and o["active"] and o.get("text") == "1")
            s.click_and_wait(cell, lambda d: not any(o["path"] == WINDOW + "/FromDate/Calendar" and o["active"]
                                                     for o in d.get("objects", [])))
            expected = f"Totals for {first}" if first == today else f"Totals for {first} to {today}"
            # On the first of the month the status reads the same before and after the view.
            s.click_and_wait(WINDOW + "/ViewButton", text_is(STATUS, expected), fresh=first != today)
            self.assertIn(f"fromdate={first}&todate={today}", s.log())
            s.screenshot()
            s.click_and_wait("Canvas/InfoPanel/CloseButton", lambda d: not any(
                o["path"] == WINDOW and o["active"] for o in d.get("objects", [])))

    def test_one_calendar_at_a_time_and_a_range_that_ends_before_it_starts_is_refused(self):
        today = datetime.date.today()
        with Session() as s:
            sign_in(s, "retailer1")
            s.click_and_wait("Canvas/Header/InfoButton", all_of(shown(WINDOW), text_is(STATUS, f"Totals for {today.isoformat()}")))
            # Opening To closes From: the lower calendar is never clipped under the other.
            s.click_and_wait(WINDOW + "/FromDate", shown(WINDOW + "/FromDate/Calendar"))
            s.click_and_wait(WINDOW + "/ToDate", all_of(shown(WINDOW + "/ToDate/Calendar"), hidden(WINDOW + "/FromDate/Calendar")))
            s.screenshot()
            s.click_and_wait(WINDOW + "/ToDate/Calendar/Close", hidden(WINDOW + "/ToDate/Calendar"))
            # From on the first of next month, To today: refused before anything is sent.
            s.click_and_wait(WINDOW + "/FromDate", shown(WINDOW + "/FromDate/Calendar"))
            month = s.text(WINDOW + "/FromDate/Calendar/Month")
            dump = s.click_and_wait(WINDOW + "/FromDate/Calendar/Next", text_matches(
                WINDOW + "/FromDate/Calendar/Month", lambda t: t != month, "the next month shown"))
            days = WINDOW + "/FromDate/Calendar/Days/"
            cell = next(o["path"].rsplit("/", 1)[0] for o in dump["objects"]
                        if o["path"].startswith(days) and o["active"] and o.get("text") == "1")
            s.click_and_wait(cell, hidden(WINDOW + "/FromDate/Calendar"))
            first = (today.replace(day=28) + datetime.timedelta(days=4)).replace(day=1).isoformat()
            asked = s.log().count("Info URL: ")
            refusal = f"From {first} is after To {today.isoformat()}: choose a From date on or before the To date."
            s.click_and_wait(WINDOW + "/ViewButton", text_is(STATUS, refusal))
            s.screenshot()
            self.assertEqual(s.log().count("Info URL: "), asked, "nothing was asked for the refused range")
            self.assertEqual(s.text(PLAY), "Total Play Points: N/A")


class PrinterTest(unittest.TestCase):
    def test_a_scan_empties_the_field_and_the_print_button_reports_its_outcome(self):
        with Session(args=["--screen", "PrinterTest"], standin=False) as s:
            s.wait_for_screen("PrinterTest")
            s.click_and_wait(FIELD, focused(FIELD))
            s.type("0529837594\n")
            s.wait_for(all_of(text_is(FIELD, ""), focused(FIELD)))
            self.assertIn("✅ Triggering claim for: 0529837594", s.log())
            self.assertIn("🚀 Attempting to claim ticket with barcode: 0529837594", s.log())
            s.click_and_wait("Canvas/Panel/PrintButton", text_matches(
                PRINT_STATUS, lambda t: t == "Printed Successfully!" or t.startswith("Print Error: "),
                "the print's outcome"), timeout=LOAD_TIMEOUT)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
