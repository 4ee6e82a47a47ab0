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
from terminal_e2e import HarnessError, Session  # noqa: E402

TERMINAL = None
USER = "6650f0a1c2d3e4f5a6b70001"
ADMIN = "6650f0a1c2d3e4f5a6b7a001"
GAME = "wbzegyzA"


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


def wait_until(fn, what, timeout=10.0):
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
            s.wait_for_screen("Login", timeout=30)
            s.click("Canvas/Panel/UserName")
            s.type("retailer1")
            s.click("Canvas/Panel/Password")
            s.type("counter-one")
            s.click("Canvas/Panel/LoginButton")
            s.wait_for_screen("MainMenu", timeout=20)

            control(s, "POST", "/__control/seconds-left", {"gameId": GAME, "seconds": 50})
            s.click("Canvas/Games/BrisolaButton")
            s.wait_for_screen("Brisola", timeout=20)
            s.wait_for_text("Canvas/Header/Balance", "10000.00", timeout=20)
            s.wait_for(lambda d: not any(o["path"] == "Canvas/Loader" and o["active"] for o in d["objects"]),
                       "the loader to go")

            # The countdown follows the server's draw and runs on.
            first = wait_until(lambda: (s.text("Canvas/Timer/Seconds") or "").isdigit() and s.text("Canvas/Timer/Seconds"),
                               "the countdown")
            self.assertTrue(35 <= int(first) <= 50, f"the countdown shows {first}; the draw had 50 s left")
            time.sleep(2.2)
            later = s.text("Canvas/Timer/Seconds")
            self.assertTrue(later.isdigit() and int(later) < int(first), f"the countdown stood still: {first}, {later}")

            # Chips with the mouse and the keyboard (main row and keypad).
            s.click("Canvas/Chips/Bet10")
            s.click("Canvas/Board/Bet_7")
            s.key("3")
            s.key("KP_0")
            s.wait_for_text("Canvas/Totals/TotalValue", "30")
            self.assertEqual(s.text("Canvas/Header/Balance"), "9970.00")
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
