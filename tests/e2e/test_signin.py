#!/usr/bin/env python3
"""Signing in through the real window: a seeded account types its name and password, presses
Enter and sees its lobby; closing the lobby and another device taking the account both return
to the login screen, which says why; remember me without a password storage says it cannot keep
the password."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, LOGIN_MESSAGE, LOGIN_REMEMBER, SLOW_FRAME_SLACK,  # noqa: E402
                          Session, all_of, control, run_tests, screen_is, shown, sign_in, text_is, toggled)

POPUP = "Canvas/UserAlreadyLoginPopup"


class SignIn(unittest.TestCase):
    def test_a_seeded_account_signs_in_and_sees_its_lobby(self):
        with Session() as s:
            sign_in(s, "retailer1")
            s.wait_for_text(HEADER_BALANCE, "10000")
            s.wait_for_object("Canvas/Games/BrisolaButton")
            s.wait_for_object("Canvas/Games/SornabelButton")
            self.assertNotIn("counter-one", s.dump_file.read_text())
            s.click_and_wait("Canvas/Header/CloseButton", screen_is("Login"), timeout=LOAD_TIMEOUT)
        self.assertEqual(s.terminal_exit, 0)

    def test_a_wrong_password_shows_the_servers_message(self):
        with Session() as s:
            sign_in(s, "retailer1", text_is(LOGIN_MESSAGE, "Invalid username or password"), password="not-the-password")
            s.wait_for_screen("Login")

    def test_another_device_taking_the_account_returns_to_login(self):
        with Session() as s:
            sign_in(s, "retailer2")
            s.wait_for_text(HEADER_BALANCE, "2500")
            # The lobby asks every 2 s which device holds the account; a clash shows its notice
            # for 2 s, then returns to sign-in. Slow frames stretch that by up to the slack; a
            # check that stopped, or ran only now and then, still misses the bound.
            started = time.monotonic()
            control(s, "POST", "/__control/bind", {"username": "retailer2", "deviceId": "ANOTHER-TERMINAL"})
            # The presence socket may notice first (it asks every second); a popup the poll has put
            # up keeps its 2 s all the same. The dump comes ten times a second, so the popup is seen
            # up to a tenth late and its time is measured that much short.
            popup_seen = None
            while True:
                dump = s.dump()
                if screen_is("Login")(dump):
                    break
                if popup_seen is None and shown(POPUP)(dump):
                    popup_seen = time.monotonic()
                    s.screenshot()
                self.assertLess(time.monotonic() - started, LOAD_TIMEOUT, "the clash was never acted on")
                time.sleep(0.02)
            switched = time.monotonic()
            self.assertLess(switched - started, 4.0 + SLOW_FRAME_SLACK,
                            "the clash must be noticed within about 2 s and end its 2 s notice")
            if popup_seen is not None:
                self.assertGreater(switched - popup_seen, 1.7, "the clash popup was cut short")
            s.wait_for(text_is(LOGIN_MESSAGE, "This account is signed in on another device."))
            s.screenshot()

    def test_remember_me_without_a_password_storage_says_so(self):
        # The session has no Secret Service: the password cannot be kept, and the line says so.
        with Session() as s:
            s.wait_for_screen("Login")
            s.click_and_wait(LOGIN_REMEMBER, all_of(toggled(LOGIN_REMEMBER),
                                                     text_is(LOGIN_MESSAGE, "No password storage: the password will not be remembered.")))
            s.screenshot()


if __name__ == "__main__":
    run_tests()
