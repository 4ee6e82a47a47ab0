#!/usr/bin/env python3
"""The lobby against the stand-in: the lottery's button opens the lottery site in the desktop's
browser (a stub xdg-open that writes down what it was asked to open) and the lobby stays, as this
build has no lottery screen; the remote switch shows and hides the marquee lights as the value in
the stand-in's realtime database changes, and hides them when the key goes."""

import os
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import Session, control, hidden, run_tests, screen_is, shown, sign_in, wait_until  # noqa: E402

LIGHTS = "Canvas/Lights"
LOTTERY = "Canvas/Games/LotteryButton"
LOTTERY_SITE = "https://lottery.example.com/"
NOTICE = "Canvas/LotteryNotice"


class Lobby(unittest.TestCase):
    def setUp(self):
        self.bin = Path(tempfile.mkdtemp(prefix="browser-"))
        self.opened = self.bin / "opened.txt"
        stub = self.bin / "xdg-open"
        stub.write_text(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.opened}"\n')
        stub.chmod(0o755)
        self.path = os.environ.get("PATH", "")
        os.environ["PATH"] = f"{self.bin}{os.pathsep}{self.path}"

    def tearDown(self):
        os.environ["PATH"] = self.path
        shutil.rmtree(self.bin, ignore_errors=True)

    def test_the_lottery_opens_the_browser_and_the_remote_switches_the_lights(self):
        with Session(realtime=True) as s:
            sign_in(s, "retailer1")
            # The database starts at 0: the lights show once the first value has come.
            s.wait_for(shown(LIGHTS))
            for value, expect in [(1, hidden), (0, shown), (-1, hidden), (0, shown), (None, hidden)]:
                with self.subTest(remoteButtonState=value):
                    control(s, "POST", "/__control/realtime", {"path": "remoteButtonState", "value": value})
                    s.wait_for(expect(LIGHTS))
            self.assertIn("remoteButtonState key missing", s.log())

            s.click(LOTTERY)
            opened = wait_until(lambda: self.opened.exists() and self.opened.read_text(), "the browser to be asked")
            self.assertEqual(opened, LOTTERY_SITE + "\n")
            # Frames go on after the click (the clock ticks) and the lobby is still the screen.
            frame = s.dump()["frame"]
            s.wait_for(lambda d: d["frame"] > frame + 30, "thirty more frames")
            self.assertTrue(screen_is("MainMenu")(s.dump()))


class LobbyWithoutABrowser(unittest.TestCase):
    def test_a_lottery_site_no_browser_opens_is_said_on_the_lobby(self):
        # xdg-open of a desktop without a browser ends at once with its own code (3: no tool).
        bin_dir = Path(tempfile.mkdtemp(prefix="no-browser-"))
        stub = bin_dir / "xdg-open"
        stub.write_text("#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n")
        stub.chmod(0o755)
        path = os.environ.get("PATH", "")
        os.environ["PATH"] = f"{bin_dir}{os.pathsep}{path}"
        try:
            with Session() as s:
                sign_in(s, "retailer1")
                s.click_and_wait(LOTTERY, shown(NOTICE))
                self.assertEqual(s.text(NOTICE + "/Text"), "The lottery site could not be opened.")
                s.screenshot()
                s.wait_for(hidden(NOTICE))
                self.assertTrue(screen_is("MainMenu")(s.dump()))
        finally:
            os.environ["PATH"] = path
            shutil.rmtree(bin_dir, ignore_errors=True)


if __name__ == "__main__":
    run_tests()
