#!/usr/bin/env python3
"""The presence socket through an outage, in the real window: the game server stops while the
lobby is open, the lobby says the server cannot be reached, the server comes back on its port and
the terminal's presence socket connects again by itself (the notice goes), so a clash on another
device is seen again and the sign-in screen says why the retailer is back. A game screen shows
the same notice through an outage of its own."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, LOGIN_MESSAGE, Session, control, hidden, open_game,  # noqa: E402
                          run_tests, shown, sign_in, text_is, wait_until)

NOTICE = "SocketIOManager/ServerUnreachable"


def presence_of(s, user_id):
    """The stand-in's presence sockets of `user_id` (none while it is down)."""
    try:
        return [p for p in control(s, "GET", "/__control/presence")["sockets"] if p["userId"] == user_id]
    except OSError:
        return []


class Presence(unittest.TestCase):
    def test_the_presence_socket_comes_back_after_an_outage(self):
        with Session() as s:
            a = sign_in(s, "retailer2")
            s.wait_for_text(HEADER_BALANCE, "2500")
            wait_until(lambda: presence_of(s, a.user_id), "the presence socket", timeout=LOAD_TIMEOUT)
            self.assertFalse(shown(NOTICE)(s.dump()))

            s.stop_standin()
            s.wait_for(shown(NOTICE), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text(NOTICE + "/Text"), "The server cannot be reached.")
            s.screenshot()

            # Back after a while: the waits between tries have grown, and stop growing at 10 s.
            s.restart_standin()
            wait_until(lambda: presence_of(s, a.user_id), "the presence socket to connect again", timeout=LOAD_TIMEOUT)
            s.wait_for(hidden(NOTICE))
            s.screenshot()

            # A game screen shows the same notice through an outage of its own.
            open_game(s, "Brisola")
            s.stop_standin()
            s.wait_for(shown(NOTICE), timeout=LOAD_TIMEOUT)
            s.screenshot()
            s.restart_standin()
            wait_until(lambda: presence_of(s, a.user_id), "the presence socket to connect again", timeout=LOAD_TIMEOUT)
            s.wait_for(hidden(NOTICE))

            control(s, "POST", "/__control/bind", {"username": "retailer2", "deviceId": "ANOTHER-TERMINAL"})
            s.wait_for_screen("Login")
            s.wait_for(text_is(LOGIN_MESSAGE, "This account is signed in on another device."))
            s.screenshot()


if __name__ == "__main__":
    run_tests()
