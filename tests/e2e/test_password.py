#!/usr/bin/env python3
"""The terminal opens on its splash, then the login screen; a retailer signs in, changes the
password in the lobby's panel, and a second sign-in with the new password proves the change."""

import argparse
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import HarnessError  # noqa: E402
from test_signin import SignInSession, sign_in  # noqa: E402

TERMINAL = None
PANEL = "Canvas/ChangePasswordPanel"
WINDOW = PANEL + "/Window"
LINE = WINDOW + "/MessageText"
LOGIN_LINE = "Canvas/Panel/MessageText"


def type_into(s: SignInSession, path: str, text: str) -> None:
    s.click(path)
    s.wait_for(lambda d: any(o["path"] == path and o.get("focused") for o in d["objects"]), f"{path} to take the focus")
    s.type(text)
    s.wait_for(lambda d: any(o["path"] == path and o.get("text") == "*" * len(text) for o in d["objects"]),
               f"{path} to hold the typed text")


class PasswordChange(unittest.TestCase):
    def test_splash_then_sign_in_then_a_change_that_the_next_sign_in_proves(self):
        with SignInSession(TERMINAL) as s:
            s.wait_for_object("Canvas/Emblem")  # the program starts on its splash
            self.assertEqual(s.dump()["screen"], "Splash")
            s.screenshot()
            s.wait_for_screen("Login", timeout=8)

            sign_in(s, "retailer1", "counter-one")
            s.wait_for_screen("MainMenu")
            s.click("Canvas/Header/ChangePasswordButton")
            s.wait_for_object(WINDOW + "/ChangeButton")

            # A confirmation that differs is refused in red before anything is sent.
            type_into(s, WINDOW + "/OldPassword", "counter-one")
            type_into(s, WINDOW + "/NewPassword", "fresh-pass-7")
            type_into(s, WINDOW + "/ConfirmPassword", "fresh-pass-8")
            s.click(WINDOW + "/ChangeButton")
            s.wait_for_text(LINE, "New Password and Confirm Password do not match.")
            red = s.region_colour(LINE, left=0.35, right=0.65, top=0.3, bottom=0.7)

            type_into(s, WINDOW + "/ConfirmPassword", "fresh-pass-7")
            s.click(WINDOW + "/ChangeButton")
            s.wait_for_text(LINE, "Password changed successfully.")
            s.wait_for(lambda d: all(o.get("text", "") == "" for o in d["objects"]
                                     if o["path"].endswith("Password") and o["path"].startswith(WINDOW)),
                       "the three fields to be cleared")
            green = s.region_colour(LINE, left=0.35, right=0.65, top=0.3, bottom=0.7)
            # Thin strokes over the dark panel: compare the two lines' tints, not absolute colours.
            self.assertGreater(red[0] - red[1], 10, f"the refusal is red, got {red}")
            self.assertGreater(green[1] - green[0], 10, f"the success is green, got {green}")
            s.screenshot()

            s.click(PANEL + "/CloseButton")
            s.wait_for_object(PANEL, active=False)
            s.click("Canvas/Header/CloseButton")
            s.wait_for_screen("Login")
            sign_in(s, "retailer1", "counter-one")  # the old password no longer opens the account
            s.wait_for_text(LOGIN_LINE, "Invalid username or password")
            sign_in(s, "retailer1", "fresh-pass-7")
            s.wait_for_screen("MainMenu")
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
