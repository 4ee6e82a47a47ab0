#!/usr/bin/env python3
"""The terminal opens on its splash, then the login screen; a retailer signs in, changes the
password in the lobby's panel, and a second sign-in with the new password proves the change."""

import argparse
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import LOAD_TIMEOUT, HarnessError, all_of, focused, hidden, screen_is, shown, text_is  # noqa: E402
from test_signin import MESSAGE, PASSWORD, USER, SignInSession, sign_in  # noqa: E402

TERMINAL = None
PANEL = "Canvas/ChangePasswordPanel"
WINDOW = PANEL + "/Window"
LINE = WINDOW + "/MessageText"
FIELDS = [WINDOW + "/OldPassword", WINDOW + "/NewPassword", WINDOW + "/ConfirmPassword"]


class PasswordChange(unittest.TestCase):
    def test_splash_then_sign_in_then_a_change_that_the_next_sign_in_proves(self):
        with SignInSession(TERMINAL) as s:
            s.wait_for(all_of(screen_is("Splash"), shown("Canvas/Emblem")))  # the program starts on its splash
            s.wait_for_screen("Login")

            sign_in(s, "retailer1", "counter-one", screen_is("MainMenu"))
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
            sign_in(s, "retailer1", "counter-one", text_is(MESSAGE, "Invalid username or password"))
            s.key_and_wait("Tab", focused(USER))  # and back: focusing selects the old text, typing replaces it
            s.key_and_wait("Tab", focused(PASSWORD))
            s.type_into(PASSWORD, "fresh-pass-7", masked=True)
            s.key_and_wait("Return", screen_is("MainMenu"), timeout=LOAD_TIMEOUT)
            s.wait_for_text("Canvas/Header/UserName", "retailer1")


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
