#!/usr/bin/env python3
"""Points mode through the real window (the mobile build kind): a win the server holds from an
earlier draw waits on screen for Take with betting shut; Take pays it and betting opens again; a
bet sent afterwards keeps its chips on the board with cancel-last shut. Runs on the shared harness
of tests/e2e against the stand-in server; registered only in a build with TERMINAL_MOBILE=ON."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from brisola_sale import GAME, RETAILER, USER  # noqa: E402
from terminal_e2e import (HEADER_BALANCE as BALANCE, LOAD_TIMEOUT, Session, all_of, control, hidden,  # noqa: E402
                          open_game, run_tests, shown, sign_in, text_is, wait_until)

POPUP = "Canvas/TakeWinPopup"
TAKE = "Canvas/Commands/TakeButton"
CANCEL_LAST = "Canvas/Commands/CancelLastButton"


def interactable(path, value=True):
    def holds(d):
        o = next((o for o in d["objects"] if o["path"] == path), None)
        return o is not None and o.get("interactable") is value
    holds.what = f"{path} {'enabled' if value else 'disabled'}"
    holds.saw = lambda d: f"{path}: {next((o.get('interactable') for o in d['objects'] if o['path'] == path), 'absent')}"
    return holds


class BrisolaPointsTake(unittest.TestCase):
    def test_a_held_win_is_taken_and_play_goes_on(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            held = control(s, "POST", "/__control/win", {"userId": USER, "gameId": GAME, "win": 90})
            open_game(s, "Brisola", seconds_left=50)

            # The win of an earlier draw waits for Take; the board is shut meanwhile.
            s.wait_for(all_of(shown(POPUP), text_is(POPUP + "/Amount", "90"), text_is(POPUP + "/DrawNumber", held["drawno"]),
                              interactable(TAKE), interactable("Canvas/Commands/BetButton", False),
                              interactable("Canvas/Board/Bet_3", False)), timeout=LOAD_TIMEOUT)
            self.assertFalse(any(o["path"] == "Canvas/Claim/Field" and o["active"] for o in s.dump()["objects"]),
                             "points mode has no claim field")
            s.wait_for_text(BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            s.screenshot()

            # Take pays it; the popup goes, the win label empties and the board opens again.
            s.click_and_wait(TAKE, all_of(hidden(POPUP), interactable("Canvas/Board/Bet_3")), timeout=LOAD_TIMEOUT)
            s.wait_for(all_of(text_is(BALANCE, "10090.00"), text_is("Canvas/Totals/WinValue", "0"), interactable(TAKE, False)),
                       timeout=LOAD_TIMEOUT)
            self.assertEqual(len(control(s, "GET", "/__control/requests?path=/api/app/claimtempamount")["requests"]), 1)
            s.screenshot()

            # Play goes on: a bet is sent, its chips stay on the board, and cancel-last is shut so
            # that a stake the server holds is never refunded here.
            s.click_and_wait("Canvas/Board/Bet_3", text_is("Canvas/Totals/TotalValue", "1"))
            s.click_and_wait("Canvas/Commands/BetButton", all_of(interactable(CANCEL_LAST, False),
                                                                  interactable("Canvas/Board/Bet_3", False)))
            wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"], "the bet")
            self.assertEqual(s.text("Canvas/Board/Bet_3/Chips/ChipLabel/Value"), "1")
            s.screenshot()


if __name__ == "__main__":
    run_tests()
