#!/usr/bin/env python3
"""A server's text of any length through the real window: a next-draw reply whose draw times are
300 KB each reaches the game screen's labels, the screen still answers a click at once, and a
SIGTERM still ends the terminal within a second."""

import json
import os
import signal
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (SLOW_FRAME_SLACK, Session, control, run_tests, text_matches,  # noqa: E402
                          wait_until)
from sale_steps import BOARD, TOTAL, open_for_sale  # noqa: E402

HUGE = "10:00 PM draw " * (300_000 // len("10:00 PM draw "))
NEXT_DRAW_PATHS = ("/api/app/nextdraw", "/api/app/nextdrawnew", "/api/app/gamenextdraw")
# A game, a position a click stakes, and the label that shows the next draw's time.
GAMES = (
    ("Brisola", "Bet_7", "Canvas/Timer/NextDraw"),
    ("Feyvarn16", "Card_KH", None),
    ("Tindravel", "Card_3", None),
)


class LongTexts(unittest.TestCase):
    def test_a_huge_draw_time_neither_freezes_the_screen_nor_holds_a_quit(self):
        body = json.dumps({"success": True, "data": [{"timeopen": HUGE, "timeclose": HUGE, "drawno": "1"}]})
        for game, position, label in GAMES:
            with self.subTest(game=game), Session(args=["--screen", "Login"]) as s:
                for path in NEXT_DRAW_PATHS:
                    control(s, "POST", "/__control/faults", {"path": path, "times": 1000, "status": 200, "rawBody": body})
                open_for_sale(s, game, seconds_left=50)
                wait_until(lambda: any(o["path"] in NEXT_DRAW_PATHS for o in
                                       control(s, "GET", "/__control/requests")["requests"]),
                           "the screen's next-draw request")
                if label:
                    s.wait_for(text_matches(label, lambda t: t.startswith("10:00 PM draw 10:00"), "the huge draw time"))
                # The click is answered as on any screen: no frame lays out the whole text.
                started = time.monotonic()
                s.click_and_wait(BOARD + position, text_matches(TOTAL, lambda t: t not in ("", "0"), "a stake"))
                self.assertLess(time.monotonic() - started, 3.0 + SLOW_FRAME_SLACK, "the click's answer")
                s.screenshot()
                group = s._terminal.pid
                started = time.monotonic()
                os.killpg(group, signal.SIGTERM)
                while s._terminal.poll() is None and time.monotonic() - started < 10:
                    time.sleep(0.01)
                self.assertLess(time.monotonic() - started, 1.0, "SIGTERM ends the terminal within a second")
                self.assertIn("Terminal stopping after", s.log())


if __name__ == "__main__":
    run_tests()
