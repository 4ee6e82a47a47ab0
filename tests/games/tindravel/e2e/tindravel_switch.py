#!/usr/bin/env python3
"""The lottery screen's switch through the real window: the message slides along its band; the
Ombrel button opens the number lottery's screen, whose close button returns to the lobby. Runs
on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (LOAD_TIMEOUT, LOADER, Session, account, hidden, open_game, run_tests,  # noqa: E402
                          screen_is, sign_in)

RETAILER = account("retailer1")
BOX = "Canvas/Marquee/Band/Box"


class TindravelSwitch(unittest.TestCase):
    def test_the_ombrel_button_opens_ombrel_and_its_close_returns_to_the_lobby(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            open_game(s, "Tindravel")

            # The message moves along its band while the screen ticks.
            start = s.wait_for_object(BOX)["rect"]["x"]
            s.wait_for(lambda d: any(o["path"] == BOX and o["rect"]["x"] != start for o in d["objects"]),
                       "the marquee moving", timeout=LOAD_TIMEOUT)
            s.screenshot()

            s.click_and_wait("Canvas/Marquee/OmbrelButton", screen_is("Ombrel"), timeout=LOAD_TIMEOUT)
            s.wait_for(hidden(LOADER), timeout=LOAD_TIMEOUT)
            s.screenshot()

            s.click_and_wait("Canvas/Header/CloseButton", screen_is("MainMenu"), timeout=LOAD_TIMEOUT)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
