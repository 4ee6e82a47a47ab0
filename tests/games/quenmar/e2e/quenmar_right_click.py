#!/usr/bin/env python3
"""The right click on the roulette table through the real window: sign in, open Quenmar, stake a
straight twice and a split, right-click the straight (its whole stake comes back and its chip
goes), right-click an empty number (nothing happens), right-click the split (the board is empty
and the Bet glow goes out). Runs on the shared harness of tests/e2e."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import open_for_sale  # noqa: E402
from terminal_e2e import HEADER_BALANCE, Session, all_of, hidden, run_tests, shown, text_is  # noqa: E402

TABLE = "Canvas/Table/"
STRAIGHT = TABLE + "MBet_7"
SPLIT = TABLE + "H1Bet_Row_6"  # the line between 18 and 17
EMPTY = TABLE + "MBet_8"
TOTAL = "Canvas/Totals/TotalValue"
BET_GLOW = "Canvas/Commands/BetOkGlow"


def chip_label(position):
    """The chip label the stake shows on `position` (made from the screen's template)."""
    return position + "/Chip/ChipLabel"


class QuenmarRightClick(unittest.TestCase):
    def test_a_right_click_gives_a_positions_whole_stake_back(self):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Quenmar", seconds_left=55)
            s.click_and_wait("Canvas/Chips/Low/Bet10", shown("Canvas/Chips/Low/Bet10/Glow_3"))
            s.click_and_wait(STRAIGHT, text_is(TOTAL, "10"))
            s.click_and_wait(STRAIGHT, text_is(TOTAL, "20"))
            s.click_and_wait("Canvas/Chips/Low/Bet5", all_of(shown("Canvas/Chips/Low/Bet5/Glow_2"),
                                                             hidden("Canvas/Chips/Low/Bet10/Glow_3")))
            s.click_and_wait(SPLIT, all_of(text_is(TOTAL, "25"), text_is(HEADER_BALANCE, "9975.00"),
                                           shown(chip_label(STRAIGHT)), shown(BET_GLOW)))
            s.screenshot()

            s.click_and_wait(STRAIGHT, all_of(text_is(TOTAL, "5"), text_is(HEADER_BALANCE, "9995.00"),
                                              hidden(chip_label(STRAIGHT)), shown(BET_GLOW)), button=3)
            s.screenshot()

            # The empty number's right click is handled before the split's: it changed nothing.
            s.click(EMPTY, button=3)
            s.click_and_wait(SPLIT, all_of(text_is(TOTAL, "0"), text_is(HEADER_BALANCE, "10000.00"),
                                           hidden(chip_label(SPLIT)), hidden(BET_GLOW)), button=3)
            self.assertNotIn("Cleared bet for MBet_8", s.log())
            self.assertIn("Cleared bet for H1Bet_Row_6. Total remaining bets: 0", s.log())
            s.screenshot()


if __name__ == "__main__":
    run_tests()
