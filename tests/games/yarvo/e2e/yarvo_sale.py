#!/usr/bin/env python3
"""A picture sale through the real window: sign in, open Yarvo from the lobby, put 5 on picture 3
and 5 on the 1 - 6 special position (its chip also shows spread over pictures 1 to 6), drag a chip
of picture 9 onto the tray to take it back, print the ticket on a private cupsd with a cups-pdf
queue and read it back, let the stand-in's draw end on picture 3, watch the next card of the row
turn over to picture 3 with the large picture in the centre, and claim the ticket in the claim
field. A second test has the stand-in refuse two sales: the message box shows the server's reason
(then "Bet failed" for a refusal without one), the stake leaves the board, the balance stays whole
and no ticket is made. Runs on the shared harness of tests/e2e."""

import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from sale_steps import BOARD, TOTAL, board_empty, claim, open_for_sale, printed_ticket, private_printer, sell  # noqa: E402
from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, Session, all_of, control, find, game_id, hidden,  # noqa: E402
                          run_tests, shown, text_is)

GAME = game_id("Yarvo")
REVEAL_TIMEOUT = 120
PICTURE_3 = "pictures/yarvo/pic_3.svg"
BOX = "Canvas/BetMessage"
BOX_TEXT = BOX + "/Text"
REASON = "Bets for this draw are closed"


def chip_label(dump, position):
    """The path of the chip label on a position, or None."""
    prefix = BOARD + position + "/Chip/"
    for o in dump["objects"]:
        if o["path"].startswith(prefix) and o["path"].count("/") == prefix.count("/"):
            return o["path"]
    return None


def badge_is(position, text):
    return text_is(BOARD + position + "/Badge/Value", text)


def turned_card(dump):
    """A card of the row whose picture shows picture 3 (its face turned up)."""
    for i in range(1, 13):
        icon = find(dump, f"Canvas/CardRow/Card{i}/Icon")
        if icon and icon.get("active") and icon.get("sprite") == PICTURE_3:
            return True
    return False


class YarvoSale(unittest.TestCase):
    def test_a_picture_and_a_special_bet_are_printed_revealed_on_the_row_and_claimed(self):
        with private_printer() as cups:
            self.sell_reveal_and_claim(cups)

    def sell_reveal_and_claim(self, cups):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Yarvo", seconds_left=50)
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "3", "booster": 1})

            s.click_and_wait(BOARD + "Bet_3", text_is(TOTAL, "5"))
            s.click_and_wait(BOARD + "Bet_1to6", all_of(text_is(TOTAL, "10"), badge_is("Bet_1to6", "5"),
                                                          badge_is("Bet_1", "0.8333333")))
            s.wait_for(badge_is("Bet_3", "5.833333"))
            s.click_and_wait(BOARD + "Bet_9", all_of(text_is(TOTAL, "15"), text_is(HEADER_BALANCE, "9985.00")))
            s.screenshot()
            # A chip label dragged onto the tray gives its stake back.
            s.drag(chip_label(s.dump(), "Bet_9"), "Canvas/Tray")
            s.wait_for(all_of(text_is(TOTAL, "10"), text_is(HEADER_BALANCE, "9990.00")), timeout=LOAD_TIMEOUT)

            ticket, sent = sell(s)
            self.assertIn('"totalBet":"10"', sent)
            self.assertIn('"label":"1-2-3-4-5-6"', sent)
            self.assertIn('"label":"3"', sent)
            self.assertNotIn('"drawno":"9"', sent)

            text = printed_ticket(self, cups, ticket)
            self.assertIn("Yarvo", text)

            # The draw ends on picture 3: the next card of the row turns over to it.
            s.wait_for(shown("Canvas/WinAnimation"), timeout=REVEAL_TIMEOUT)
            s.wait_for(turned_card, "a card of the row showing picture 3", timeout=30)
            s.wait_for(all_of(shown("Canvas/WinAnimation/CentreBack/Target"),
                              lambda d: find(d, "Canvas/WinAnimation/CentreBack/Target").get("sprite") == PICTURE_3),
                       "the centre showing picture 3", timeout=30)
            s.screenshot()

            # The overlay closes after the next-round count; then the claim field takes the ticket.
            s.wait_for(hidden("Canvas/WinAnimation"), timeout=30)
            s.screenshot()
            claim(self, s, ticket)

    def test_a_refused_sale_shows_the_reason_in_the_message_box_and_sells_nothing(self):
        with Session(args=["--screen", "Login"]) as s:
            open_for_sale(s, "Yarvo", seconds_left=50)
            tickets = len(control(s, "GET", "/__control/state")["tickets"])
            for reply, shown_text in (({"success": False, "message": REASON}, REASON),
                                      ({"success": False}, "Bet failed")):
                control(s, "POST", "/__control/faults", {"path": "/api/app/createbet", "rawBody": json.dumps(reply)})
                s.click_and_wait(BOARD + "Bet_3", all_of(text_is(TOTAL, "5"), text_is(HEADER_BALANCE, "9995.00")))
                s.click_and_wait("Canvas/Commands/BetButton", all_of(shown(BOX), text_is(BOX_TEXT, shown_text)),
                                 timeout=LOAD_TIMEOUT)
                s.wait_until_settled(BOX)
                s.screenshot()
                # Nothing was sold: the board is empty, the balance whole again, no ticket made.
                s.wait_for(all_of(board_empty, text_is(TOTAL, "0"), text_is(HEADER_BALANCE, "10000.00"),
                                  hidden("Canvas/BetNotAccepted")), timeout=LOAD_TIMEOUT)
                self.assertEqual(len(control(s, "GET", "/__control/state")["tickets"]), tickets)
                s.wait_for(hidden(BOX), timeout=10)


if __name__ == "__main__":
    run_tests()
