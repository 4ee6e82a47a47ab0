#!/usr/bin/env python3
"""The table zoom through the real window: sign in, open Dolvanti, click the doubles table's zoom
hint and watch it grow over its backdrop with its own Clear and Cancel, stake a double on the
enlarged table, put it back with a click on the backdrop and see the wheels come back; then the
triples table, and the zoom switched off leaving the hints out. Runs on the shared harness of
tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, account, all_of, find, hidden, open_game,  # noqa: E402
                          run_tests, shown, sign_in, text_is)
from dolvanti_sale import counting  # noqa: E402

RETAILER = account("retailer1")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"


def width_at_least(path, width):
    def check(dump):
        return (find(dump, path) or {}).get("rect", {}).get("width", 0) >= width
    check.__doc__ = f"{path} at least {width} wide"
    return check


def click_corner(s, backdrop):
    """A click on the backdrop's bottom-left corner, away from the enlarged table."""
    r = s.rect(backdrop)
    s.move_pointer(int(r.x + 6), int(r.y + r.height - 6))
    s.xdotool("click", "1")


def width_at_most(path, width):
    def check(dump):
        return 0 < (find(dump, path) or {}).get("rect", {}).get("width", 0) <= width
    check.__doc__ = f"{path} at most {width} wide"
    return check


class DolvantiZoom(unittest.TestCase):
    def test_a_table_grows_takes_a_stake_and_goes_back(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            open_game(s, "Dolvanti", seconds_left=55)
            s.wait_for(counting, "the draw clock counting down", timeout=LOAD_TIMEOUT)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            s.wait_for(all_of(hidden(BOARD + "Doubles/Clear"), hidden(BOARD + "Doubles/Timer")))
            rest = s.rect(BOARD + "Doubles/Bet_55").width

            s.click_and_wait(BOARD + "Doubles/Zoom", all_of(shown(BOARD + "Front/BackdropLeft"), hidden("Canvas/Wheels"),
                                                             shown(BOARD + "Front/Doubles/Clear"),
                                                             shown(BOARD + "Front/Doubles/Timer")))
            s.wait_until_settled(BOARD + "Front/Doubles/Bet_55")
            s.wait_for(width_at_least(BOARD + "Front/Doubles/Bet_55", rest * 1.7))
            s.screenshot()
            s.click_and_wait(BOARD + "Front/Doubles/Bet_55", text_is(TOTAL, "1"))
            s.screenshot()

            click_corner(s, BOARD + "Front/BackdropLeft")
            s.wait_for(all_of(hidden(BOARD + "Front/BackdropLeft"), shown("Canvas/Wheels"), shown(BOARD + "Singles"),
                              hidden(BOARD + "Front/Doubles/Clear")))
            s.wait_for(width_at_most(BOARD + "Front/Doubles/Bet_55", rest * 1.02))

            s.click_and_wait(BOARD + "Triples/Zoom", all_of(shown(BOARD + "BackdropRight"), shown(BOARD + "Triples/Cancel")))
            s.wait_until_settled(BOARD + "Triples/Tabs/Tab0")
            s.screenshot()
            click_corner(s, BOARD + "BackdropRight")
            s.wait_for(all_of(hidden(BOARD + "BackdropRight"), shown("Canvas/Wheels")))

            s.click_and_wait("Canvas/ZoomSwitch/ZoomOff", lambda d: (find(d, "Canvas/ZoomSwitch/ZoomOff") or {}).get("interactable") is False)
            s.screenshot()


if __name__ == "__main__":
    run_tests()
