#!/usr/bin/env python3
"""A card sale through the real window: sign in, open Feyvarn16 from the lobby, put 10 on the king
of hearts and 5 on every heart through the hearts group button, print the ticket on a private
cupsd with a cups-pdf queue and read it back (its barcode is the stand-in's ticket id), let the
stand-in's draw end on the king of hearts, watch the two rings come to rest with K and hearts under
the pointer and the hub show the card, and claim the ticket in the claim field. Runs on the shared
harness of tests/e2e."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, Session, account, all_of, control,  # noqa: E402
                          find, game_id, open_game, read_ticket, rect_grew, run_tests, shown, sign_in, text_is,
                          wait_until)

RETAILER = account("retailer1")
GAME = game_id("Feyvarn16")
BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
WHEEL = "Canvas/Wheel/"
REVEAL_TIMEOUT = 120
# The rings' stop angles (anticlockwise) of the king and of hearts.
KING, HEARTS = 67.4, -67.6


def turn(dump, path):
    """The anticlockwise angle of a ring in [0, 360), from its rotation in the dump."""
    return (-find(dump, path).get("rotation", 0.0)) % 360


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


def sprite_is(path, picture):
    return lambda d: (lambda o: o is not None and o.get("active") and o.get("sprite") == picture)(find(d, path))


class Feyvarn16Sale(unittest.TestCase):
    def test_a_card_and_a_group_bet_are_printed_revealed_on_the_drawn_card_and_claimed(self):
        with PrivateCups() as cups:
            os.environ["CUPS_SERVER"] = cups.socket
            try:
                self.sell_reveal_and_claim(cups)
            finally:
                os.environ.pop("CUPS_SERVER", None)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
            open_game(s, "Feyvarn16", seconds_left=45)
            s.wait_for_text(HEADER_BALANCE, "10000.00", timeout=LOAD_TIMEOUT)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "KH", "booster": 2})

            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait(BOARD + "Card_KH", text_is(TOTAL, "10"))
            s.click_and_wait("Canvas/Chips/Bet5", rect_grew(s, "Canvas/Chips/Bet5"))
            s.click_and_wait(BOARD + "AllHeartBet", all_of(text_is(TOTAL, "30"), text_is(HEADER_BALANCE, "9970.00")))
            s.screenshot()

            before = len(control(s, "GET", "/__control/state")["tickets"])
            control(s, "DELETE", "/__control/requests")
            # The sold stakes leave the board (printer mode).
            s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
            tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
                control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
            ticket = tickets[-1]["ticketid"]
            sent = control(s, "GET", "/__control/requests?path=/api/app/createbet")["requests"][-1]["body"]
            for card in ("KH", "AH", "JH", "QH"):
                self.assertIn('"drawno":"%s"' % card, sent)
            self.assertNotIn("AllHeartBet", sent)
            self.assertIn('"totalBet":"30"', sent)

            pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
            self.assertEqual(len(pdfs), 1)
            decoded, _ = read_ticket(pdfs[0])  # the card ticket is one picture: its barcode is what reads back
            self.assertEqual(decoded, "CODE-128:" + ticket)

            # The draw ends on the king of hearts: the rings turn at zero and rest on it.
            s.wait_for(shown(WHEEL + "CardName"), timeout=REVEAL_TIMEOUT)
            s.wait_for(all_of(sprite_is(WHEEL + "CardName", "pictures/feyvarn16/rank_K.svg"),
                              sprite_is(WHEEL + "CardType", "pictures/feyvarn16/suit_H.svg"),
                              sprite_is(WHEEL + "Booster", "pictures/feyvarn16/badge_2x.svg")))
            s.wait_until_settled(WHEEL + "Out")
            d = s.dump()
            self.assertAlmostEqual(turn(d, WHEEL + "Out"), KING % 360, delta=0.5)
            self.assertAlmostEqual(turn(d, WHEEL + "In"), HEARTS % 360, delta=0.5)
            s.screenshot()

            # The ticket is claimed in the claim field: 10 + 5 were on the drawn card.
            s.type_into("Canvas/Claim/Field", ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            s.screenshot()
            won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
            self.assertGreater(won["win"], 0)
            s.wait_for(text_is(HEADER_BALANCE, "%.2f" % (9970 + won["win"])), timeout=LOAD_TIMEOUT)


if __name__ == "__main__":
    run_tests()
