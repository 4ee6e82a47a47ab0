#!/usr/bin/env python3
"""One bet through the real window: sign in, open Brisola from the lobby, watch the countdown run,
place chips with the mouse and the keyboard, press Bet, and find the create-bet body in the
stand-in server's request log. Runs on the shared harness of tests/e2e."""

import argparse
import json
import sys
import time
import unittest
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (DEFAULT_TIMEOUT, LOAD_TIMEOUT, HarnessError, Session, hidden, rect_grew,  # noqa: E402
                          screen_is, text_is, text_matches)

TERMINAL = None
USER = "6650f0a1c2d3e4f5a6b70001"
ADMIN = "6650f0a1c2d3e4f5a6b7a001"
GAME = "wbzegyzA"
SECONDS = "Canvas/Timer/Seconds"
TOTAL = "Canvas/Totals/TotalValue"


class GameSession(Session):
    """The harness's session with the server root written as the terminal expects it: without a
    trailing "/", since every request path is appended to the root as it is."""

    def _start_standin(self):
        super()._start_standin()
        self.base_url = self.base_url.rstrip("/")


def control(session, method, path, body=None):
    """A call of the stand-in's control API; returns its JSON reply."""
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(session.base_url + path, data=data, method=method, headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(req, timeout=5) as r:
        return json.loads(r.read().decode())


def wait_until(fn, what, timeout=DEFAULT_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = fn()
        if value:
            return value
        time.sleep(0.1)
    raise HarnessError(f"timed out waiting for {what}")


class BrisolaSale(unittest.TestCase):
    def test_a_retailer_signs_in_places_chips_and_sells_a_bet(self):
        with GameSession(TERMINAL, args=["--screen", "Login"]) as s:
            s.wait_for_screen("Login")
            s.type_into("Canvas/Panel/UserName", "retailer1")
            s.type_into("Canvas/Panel/Password", "counter-one", masked=True)
            s.click_and_wait("Canvas/Panel/LoginButton", screen_is("MainMenu"), timeout=LOAD_TIMEOUT)

            set_at = time.monotonic()
            control(s, "POST", "/__control/seconds-left", {"gameId": GAME, "seconds": 50})
            s.click_and_wait("Canvas/Games/BrisolaButton", screen_is("Brisola"), timeout=LOAD_TIMEOUT)
            s.wait_for_text("Canvas/Header/Balance", "10000.00", timeout=LOAD_TIMEOUT)
            s.wait_for(hidden("Canvas/Loader"), timeout=LOAD_TIMEOUT)

            # The countdown follows the server's draw and runs on. However slow the frames, it
            # never shows more than the draw had left nor less than that minus the time gone by.
            def shown_seconds(test, what):
                d = s.wait_for(text_matches(SECONDS, lambda t: t.isdigit() and test(int(t)), what))
                return int(next(o for o in d["objects"] if o["path"] == SECONDS)["text"])

            def at_least_left(shown):
                return shown >= 50 - (time.monotonic() - set_at) - 1

            first = shown_seconds(lambda n: True, "a number of seconds")
            self.assertTrue(first <= 50 and at_least_left(first), f"the countdown shows {first}; the draw had 50 s left")
            later = shown_seconds(lambda n: n < first, f"less than {first}")
            self.assertTrue(at_least_left(later), f"the countdown ran ahead of the clock: {later}")

            # Chips with the mouse and the keyboard (main row and keypad), one step at a time:
            # digits that go down in one frame place one chip.
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait("Canvas/Board/Bet_7", text_is(TOTAL, "10"))
            s.key_and_wait("3", text_is(TOTAL, "20"))
            s.key_and_wait("KP_0", text_is(TOTAL, "30"))
            s.wait_for_text("Canvas/Header/Balance", "9970.00")
            self.assertEqual(s.text("Canvas/Board/Bet_7/Chips/ChipLabel/Value"), "10")
            s.screenshot()

            control(s, "DELETE", "/__control/requests")
            s.click("Canvas/Commands/BetButton")
            sent = wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"],
                              "the create-bet request")
            self.assertEqual(len(sent), 1)
            expected = ('{"userId":"%s","adminId":"%s","gameId":"%s","totalBet":"30","draws":['
                        '{"drawno":"7","drawqty":1.0,"drawtotal":10.0,"label":"10"},'
                        '{"drawno":"3","drawqty":1.0,"drawtotal":10.0,"label":"10"},'
                        '{"drawno":"0","drawqty":1.0,"drawtotal":10.0,"label":"10"}]}') % (USER, ADMIN, GAME)
            self.assertEqual(sent[0]["body"], expected)
            wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/printticket")["requests"],
                       "the ticket's print request")
            tickets = control(s, "GET", "/__control/state")["tickets"]
            self.assertTrue(any(t["userId"] == USER and t["stake"] == 30 for t in tickets), tickets)
            self.assertFalse(any(o["path"] == "Canvas/BetNotAccepted" and o["active"] for o in s.dump()["objects"]))
            s.screenshot()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--terminal", required=True, help="the terminal binary to test")
    args, rest = parser.parse_known_args()
    TERMINAL = args.terminal
    unittest.main(argv=[sys.argv[0], "-v", *rest])
