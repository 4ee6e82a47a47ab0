#!/usr/bin/env python3
"""Every game screen as the terminal lays it out: the info panel's window and the claim, no-win and
ticket-details popups leave the header's balance in sight, so a cancel or a claim made there shows
its effect on the balance at once. Read from the inspection dump of a headless run of each screen
(no server: only the layout is looked at)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import OPTIONS, SEED, Rect, run_tests  # noqa: E402

BALANCE = "Canvas/Header/Balance"
COVERS = ("Canvas/InfoPanel/Window", "Canvas/WinClaimPopup/Panel", "Canvas/NoWinPopup/Panel",
          "Canvas/TicketDetailsPopup/Panel")


def game_screens() -> list[str]:
    """The screens of the games the stand-in seeds, each named as its game."""
    return sorted(g["gameName"] for g in json.loads(SEED.read_text())["games"])


def laid_out(screen: str) -> dict[str, Rect]:
    """The window rects of the screen's objects, shown or not, once it has opened."""
    with tempfile.TemporaryDirectory(prefix="terminal-layout-") as tmp:
        dump = Path(tmp, "inspect.json")
        subprocess.run([str(OPTIONS.terminal), "--headless", "--silent", "--screen", screen, "--inspect", str(dump),
                        "--data-dir", str(Path(tmp, "data")), "--base-url", "http://127.0.0.1:9", "--quit-after", "3"],
                       env={**os.environ, "ASAN_OPTIONS": "detect_leaks=0"}, capture_output=True,
                       timeout=120, check=True)
        objects = json.loads(dump.read_text())["objects"]
    return {o["path"]: Rect(**o["rect"]) for o in objects}


def overlap(a: Rect, b: Rect) -> bool:
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height


class PanelsClearTheBalance(unittest.TestCase):
    def test_no_panel_or_popup_of_a_game_covers_the_balance(self):
        screens = game_screens()
        self.assertIn("Brisola", screens)
        with ThreadPoolExecutor(max_workers=4) as pool:
            layouts = dict(zip(screens, pool.map(laid_out, screens)))
        for screen, rects in layouts.items():
            self.assertIn(BALANCE, rects, screen)
            balance = rects[BALANCE]
            for cover in COVERS:
                with self.subTest(screen=screen, cover=cover):
                    self.assertIn(cover, rects)
                    self.assertFalse(overlap(rects[cover], balance), f"{cover} {rects[cover]} hides {balance}")


if __name__ == "__main__":
    run_tests()
