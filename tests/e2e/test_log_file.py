#!/usr/bin/env python3
"""The log file through a kill: a sale is sold and printed through the real window, the terminal
is killed at once (SIGKILL, as a power cut would end it) and its log file already holds the sale's
request and answer with the sold ticket's id."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from light_sale import stake_and_sell  # noqa: E402
from sale_steps import private_printer  # noqa: E402
from terminal_e2e import Session, run_tests  # noqa: E402


class LogFile(unittest.TestCase):
    def test_a_sale_is_in_the_log_file_when_the_terminal_is_killed_right_after(self):
        with private_printer():
            with Session(args=["--screen", "Login"]) as s:
                ticket = stake_and_sell(self, s, "Hestran", "Symbol", balance_text="%g")
                s.screenshot()
                s.kill_terminal()
                text = s.log_file()
                self.assertIn("/api/app/createbet", text)
                self.assertIn(ticket, text)
                answer = [line for line in text.splitlines() if "Response:" in line and ticket in line]
                self.assertTrue(answer, "the sale's answer is not in the log file")


if __name__ == "__main__":
    run_tests()
