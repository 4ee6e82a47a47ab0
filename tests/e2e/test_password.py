#!/usr/bin/env python3
"""The terminal opens on its splash, then the login screen; a retailer signs in, changes the
password in the lobby's panel, and a second sign-in with the new password proves the change."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (LOAD_TIMEOUT, LOGIN_MESSAGE, LOGIN_PASSWORD, LOGIN_USER, Session, all_of, focused,  # noqa: E402
                          hidden, run_tests, screen_is, shown, sign_in, text_is)

PANEL = "Canvas/ChangePasswordPanel"
WINDOW = PANEL + "/Window"
LINE = WINDOW + "/MessageText"
FIELDS = [WINDOW + "/OldPassword", WINDOW + "/NewPassword", WINDOW + "/ConfirmPassword"]


class PasswordChange(unittest.TestCase):
    def test_splash_then_sign_in_then_a_change_that_the_next_sign_in_proves(self):
        with Session() as s:
            s.wait_for(all_of(screen_is("Splash"), shown("Canvas/Emblem")))  # the program starts on its splash
            s.wait_for_screen("Login")

            sign_in(s, "retailer1")
            s.click_and_wait("Canvas/Header/ChangePasswordButton", shown(WINDOW + "/ChangeButton"))

            # A confirmation that differs is refused in red before anything is sent.
            s.type_into(FIELDS[0], "counter-one", masked=True)
            s.type_into(FIELDS[1], "fresh-pass-7", masked=True)
            s.type_into(FIELDS[2], "fresh-pass-78", masked=True)
            s.click_and_wait(WINDOW + "/ChangeButton", text_is(LINE, "New Password and Confirm Password do not match."))
            red = s.region_colour(LINE, left=0.35, right=0.65, top=0.3, bottom=0.7)

            s.type_into(FIELDS[2], "fresh-pass-7", masked=True)
            s.click_and_wait(WINDOW + "/ChangeButton",
                             all_of(text_is(LINE, "Password changed successfully."), *(text_is(f, "") for f in FIELDS)))
            green = s.region_colour(LINE, left=0.35, right=0.65, top=0.3, bottom=0.7)
            # Thin strokes over the dark panel: compare the two lines' tints, not absolute colours.
            self.assertGreater(red[0] - red[1], 10, f"the refusal is red, got {red}")
            self.assertGreater(green[1] - green[0], 10, f"the success is green, got {green}")

            s.click_and_wait(PANEL + "/CloseButton", hidden(PANEL))
            s.click_and_wait("Canvas/Header/CloseButton", screen_is("Login"), timeout=LOAD_TIMEOUT)
            # The old password no longer opens the account; the new one does.
            sign_in(s, "retailer1", text_is(LOGIN_MESSAGE, "Invalid username or password"))
            s.key_and_wait("Tab", focused(LOGIN_USER))  # and back: focusing selects the old text, typing replaces it
            s.key_and_wait("Tab", focused(LOGIN_PASSWORD))
            s.type_into(LOGIN_PASSWORD, "fresh-pass-7", masked=True)
            s.key_and_wait("Return", screen_is("MainMenu"), timeout=LOAD_TIMEOUT)
            s.wait_for_text("Canvas/Header/UserName", "retailer1")


if __name__ == "__main__":
    run_tests()
