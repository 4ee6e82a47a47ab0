#!/usr/bin/env python3
"""Signing in through the real window: a seeded account types its name and password, presses
Enter and sees its lobby; closing the lobby and another device taking the account both return
to the login screen."""

import argparse
import json
import sys
import time
import unittest
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (LOAD_TIMEOUT, SLOW_FRAME_SLACK, HarnessError, Predicate, Session, focused,  # noqa: E402
                          screen_is, text_is, toggled)

TERMINAL = None
USER = "Canvas/Panel/UserName"
PASSWORD = "Canvas/Panel/Password"
REMEMBER = "Canvas/Panel/RememberMe"
MESSAGE = "Canvas/Panel/MessageText"
NAME = "Canvas/Header/UserName"
BALANCE = "Canvas/Header/Balance"


class SignInSession(Session):
    """The harness's session with the server root written as the asset writes it: without a
    trailing "/", which would double the slash of every request path."""

    def _start_standin(self) -> None:
        super()._start_standin()
        self.base_url = self.base_url.rstrip("/")

    def control(self, path: str, body: dict) -> dict:
        request = urllib.request.Request(self.base_url + path, data=json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=5) as reply:
            return json.loads(reply.read())


def sign_in(s: SignInSession, user: str, password: str, expect: Predicate, remember: bool = False) -> None:
    """Types the account into the login form (ticking "Remember me" first when `remember`) and
    presses Enter, then waits for `expect`."""
    s.wait_for_screen("Login")
    if remember:
        s.click_and_wait(REMEMBER, toggled(REMEMBER))
    s.type_into(USER, user)
    s.key_and_wait("Tab", focused(PASSWORD))
    s.type_into(PASSWORD, password, masked=True)
    s.key_and_wait("Return", expect, timeout=LOAD_TIMEOUT)


class SignIn(unittest.TestCase):
    def test_a_seeded_account_signs_in_and_sees_its_lobby(self):
        with SignInSession(TERMINAL) as s:
            sign_in(s, "retailer1", "counter-one", screen_is("MainMenu"))
            s.wait_for_text(NAME, "retailer1")
            s.wait_for_text(BALANCE, "10000")
            s.wait_for_object("Canvas/Games/BrisolaButton")
            s.wait_for_object("Canvas/Games/SornabelButton")
            self.assertNotIn("counter-one", s.dump_file.read_text())
            s.click_and_wait("Canvas/Header/CloseButton", screen_is("Login"), timeout=LOAD_TIMEOUT)
        self.assertEqual(s.terminal_exit, 0)

    def test_a_wrong_password_shows_the_servers_message(self):
        with SignInSession(TERMINAL) as s:
            sign_in(s, "retailer1", "not-the-password", text_is(MESSAGE, "Invalid username or password"))
            s.wait_for_screen("Login")

    def test_another_device_taking_the_account_returns_to_login(self):
        with SignInSession(TERMINAL) as s:
            sign_in(s, "retailer2", "counter-two", screen_is("MainMenu"))
            s.wait_for_text(BALANCE, "2500")
            # The lobby asks every 2 s which device holds the account; a clash shows its notice
            # for 2 s, then returns to sign-in. Slow frames stretch that by up to the slack; a
            # check that stopped, or ran only now and then, still misses the bound.
            started = time.monotonic()
            s.control("/__control/bind", {"username": "retailer2", "deviceId": "ANOTHER-TERMINAL"})
            s.wait_for_screen("Login")
            self.assertLess(time.monotonic() - started, 4.0 + SLOW_FRAME_SLACK,
                            "the clash must be noticed within about 2 s and end its 2 s notice")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--terminal", required=True, help="the terminal binary to test")
    args, rest = parser.parse_known_args()
    TERMINAL = args.terminal
    try:
        unittest.main(argv=[sys.argv[0], "-v", *rest])
    except HarnessError as e:
        print(e, file=sys.stderr)
        sys.exit(1)
