#!/usr/bin/env python3
"""The results strip and the claims through the real window: the strip shows the stand-in's last
results (newest on the highlighted card), a sold ticket wins on a booster draw, the strip takes
the new result with its booster picture, the ticket is claimed by typing its id into the claim
field, and the screen's Claim All pays a win the stand-in holds. Runs on the shared harness of
tests/e2e against the stand-in server."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "e2e"))
from brisola_sale import GAME, RETAILER, USER  # noqa: E402
from terminal_e2e import (HEADER_BALANCE as BALANCE, LOAD_TIMEOUT, Session, all_of, control, hidden,  # noqa: E402
                          open_game, rect_grew, run_tests, shown, sign_in, text_is, wait_until)

CARDS = "Canvas/Strip/Cards/"
FIELD = "Canvas/Claim/Field"


def strip(dump):
    """The strip's cards in tree order: (card name, result, time, booster badge shown)."""
    objects = {o["path"]: o for o in dump["objects"]}
    cards = []
    for o in dump["objects"]:
        path = o["path"]
        if not path.startswith(CARDS) or "/" in path[len(CARDS):] or not o["active"]:
            continue
        badge = objects.get(path + "/Booster")
        cards.append((path[len(CARDS):], objects[path + "/Result"]["text"], objects[path + "/Time"]["text"],
                      bool(badge and badge["active"])))
    return cards


def shows_results(expected):
    """The strip shows these results, newest first (the newest on the highlighted card)."""
    def holds(d):
        cards = strip(d)
        return [c[1] for c in cards] == expected and bool(cards) and cards[0][0].startswith("HistoryCardNewest")
    holds.what = f"the strip showing {expected}"
    holds.saw = lambda d: f"the strip shows {[c[1] for c in strip(d)]}"
    return holds


def last_results(s, limit=10):
    return control(s, "GET", f"/api/app/lastresults?adminId={RETAILER.admin_id}&gameId={GAME}&limit={limit}")["data"]


class BrisolaStripAndClaims(unittest.TestCase):
    def test_the_strip_follows_the_draws_and_wins_are_claimed_by_id_and_all_at_once(self):
        with Session(args=["--screen", "Login"]) as s:
            sign_in(s, RETAILER, by_button=True)
            # The draw ends on its own clock, which the terminal follows: a draw cut short by the
            # control API would leave the terminal's countdown behind the server's.
            open_game(s, "Brisola", seconds_left=40)
            s.wait_for_text(BALANCE, "10000.00", timeout=LOAD_TIMEOUT)

            # The strip shows the server's last ten results, newest first, with their times apart.
            before = last_results(s)
            d = s.wait_for(shows_results([r["drawno"] for r in before]), timeout=LOAD_TIMEOUT)
            cards = strip(d)
            self.assertEqual(cards[0][2], before[0]["timeopen"] + " " + before[0]["timeclose"])
            self.assertTrue(all(name.startswith("HistoryCard") and not name.startswith("HistoryCardNewest")
                                for name, *_ in cards[1:]), cards)
            self.assertFalse(any(c[3] for c in cards), "ordinary draws carry no booster picture")
            s.screenshot()

            # A ticket of 10 on 7; the draw ends on 7 with booster 2, so the ticket wins 180.
            s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
            s.click_and_wait("Canvas/Board/Bet_7", text_is(BALANCE, "9990.00"))
            s.click("Canvas/Commands/BetButton")
            ticket = wait_until(lambda: next((t["ticketid"] for t in control(s, "GET", "/__control/state")["tickets"]
                                              if t["userId"] == USER and t["status"] == "pending"), None), "the sold ticket")
            control(s, "POST", "/__control/next-result", {"gameId": GAME, "drawno": "7", "booster": 2})
            # After the reveal the strip starts with the new result, on the highlighted card with
            # its booster picture; the older ones move one card on.
            d = s.wait_for(shows_results(["7"] + [r["drawno"] for r in before[:9]]), timeout=LOAD_TIMEOUT + 50)
            newest = strip(d)[0]
            self.assertTrue(newest[3], "the booster draw shows its picture")
            self.assertEqual(newest[2], last_results(s, 1)[0]["timeopen"] + " " + last_results(s, 1)[0]["timeclose"])
            s.screenshot()

            # The ticket is claimed by typing its id into the claim field and pressing Enter.
            s.type_into(FIELD, ticket)
            s.key_and_wait("Return", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            self.assertIn("180", s.text("Canvas/WinClaimPopup/Panel/Text"))
            self.assertEqual(s.text(FIELD), "", "the field is ready for the next scan")
            s.screenshot()
            s.wait_for(all_of(hidden("Canvas/WinClaimPopup"), text_is(BALANCE, "10170.00")), timeout=LOAD_TIMEOUT)
            claims = control(s, "GET", "/__control/requests?path=/api/app/claim")["requests"]
            self.assertEqual([r["body"] for r in claims], ['{"ticketid":"%s","id":"%s"}' % (ticket, USER)])

            # Claim All pays what the server holds and says how much and for which ticket.
            held = control(s, "POST", "/__control/win", {"userId": USER, "gameId": GAME, "win": 45})
            s.click_and_wait("Canvas/Header/AllClaimButton", shown("Canvas/WinClaimPopup"), timeout=LOAD_TIMEOUT)
            text = s.text("Canvas/WinClaimPopup/Panel/Text")
            self.assertIn("Total win: 45", text)
            self.assertIn(held["ticketid"], text)
            s.screenshot()
            s.wait_for(all_of(hidden("Canvas/WinClaimPopup"), text_is(BALANCE, "10215.00")), timeout=LOAD_TIMEOUT)
            # A second press finds nothing left, and says so.
            s.click_and_wait("Canvas/Header/AllClaimButton", shown("Canvas/NoWinPopup"), timeout=LOAD_TIMEOUT)
            self.assertEqual(s.text("Canvas/NoWinPopup/Panel/Text"), "No winning tickets to claim")
            s.screenshot()


if __name__ == "__main__":
    run_tests()
