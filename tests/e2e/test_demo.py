#!/usr/bin/env python3
"""The demo screen through the real window: what a person sees and can do."""

import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (DEFAULT_TIMEOUT, HarnessError, Session, average_colour, close_to, hex_colour,  # noqa: E402
                          run_tests, text_is)

DEMO = ["--screen", "Demo"]
MESSAGE = "Screen/Panel/Message"
MESSAGE_TEXT = "Screen/Panel/Message/Text"
BUTTON = "Screen/Panel/ChangeButton"
SLATE = hex_colour("#2B3B66")
GOLD = hex_colour("#F2B33D")


def wait_for_colour(session, path, expected, timeout=DEFAULT_TIMEOUT, **region):
    """Screenshots until part of an object shows `expected` (the screen may lag the dump by a frame)."""
    deadline = time.monotonic() + timeout
    seen = None
    while time.monotonic() < deadline:
        seen = session.region_colour(path, **region)
        if close_to(seen, expected):
            return seen
        time.sleep(0.1)
    raise HarnessError(f"{path} shows {seen}, expected about {expected}")


# The message panel's left edge holds no text: its colour is the panel's own.
EDGE = dict(left=0.01, right=0.08, top=0.2, bottom=0.8)


class DemoScreen(unittest.TestCase):
    def test_the_button_changes_the_message_on_screen(self):
        with Session(args=DEMO) as s:
            s.wait_for_screen("Demo")
            s.wait_for_text(MESSAGE_TEXT, "Press the button")
            wait_for_colour(s, MESSAGE, SLATE, **EDGE)
            s.click_and_wait(BUTTON, text_is(MESSAGE_TEXT, "Button pressed 1 time"))
            wait_for_colour(s, MESSAGE, GOLD, **EDGE)
        self.assertEqual(s.terminal_exit, 0, "the terminal must quit cleanly on SIGTERM")

    def test_typing_reaches_the_focused_field_and_the_pin_stays_hidden(self):
        with Session(args=DEMO) as s:
            s.type_into("Screen/Panel/NameField", "Ada")
            s.key_and_wait("Return", text_is("Screen/Panel/Echo", "Hello, Ada"))
            s.type_into("Screen/Panel/PinField", "2580", masked=True)
            self.assertNotIn("2580", s.dump_file.read_text())
            # Enter on the PIN shows nothing; the click after it is handled after it, so once the
            # click shows, the Enter has been handled too.
            s.key("KP_Enter")
            s.click_and_wait(BUTTON, text_is(MESSAGE_TEXT, "Button pressed 1 time"))
            s.wait_for_text("Screen/Panel/PinField", "****")
            self.assertNotIn("2580", s.dump_file.read_text())
        self.assertEqual(s.terminal_exit, 0)

    def test_a_letterboxed_window_maps_clicks_and_rects_alike(self):
        # 1000 x 1000: the canvas is scaled to 1000/1920 with black bars above and below.
        with Session(args=DEMO, window_size=(1000, 1000)) as s:
            d = s.wait_for(lambda d: d["window"]["width"] == 1000, "the window size")
            self.assertEqual(d["canvas"]["offsetY"], 219)
            rect = s.rect(BUTTON)
            self.assertAlmostEqual(rect.width, 440 * 1000 / 1920, delta=1)
            shot = s.screenshot()
            window = d["window"]
            bar = average_colour(shot, window["x"] + 100, window["y"] + 20, 800, 150)
            self.assertTrue(close_to(bar, (0, 0, 0), 4), f"the bar above the canvas is {bar}")
            s.click_and_wait(BUTTON, text_is(MESSAGE_TEXT, "Button pressed 1 time"))
            wait_for_colour(s, MESSAGE, GOLD, **EDGE)
        self.assertEqual(s.terminal_exit, 0)


if __name__ == "__main__":
    run_tests()
