"""The bet of a game of twelve numbered tiles (the chasing-light family) through the real window,
for those games' end-to-end tests: open the game from the lobby with time enough to bet, fix the
stand-in's next draw on number 3, put 50 on tile 3 and 50 on every odd tile through the Odd group
button, and sell the board. What the game shows of its ticket and its reveal stays in its script."""

from __future__ import annotations

from sale_steps import BOARD, TOTAL, open_for_sale, sell
from terminal_e2e import HEADER_BALANCE, all_of, control, find, game_id, rect_grew, text_is

DRAWN = 3
STAKE = 50
ODD = (1, 3, 5, 7, 9, 11)
TOTAL_BET = STAKE * (1 + len(ODD))


def lit(dump, tile: str):
    """The numbers of the tiles ("<tile>_<n>") whose light is shown."""
    return [n for n in range(1, 13) if (lambda o: o is not None and o.get("active"))(find(dump, f"{BOARD}{tile}_{n}/Light"))]


def stake_and_sell(test, s, game: str, tile: str, balance_text: str = "%.2f", chip_chosen=None):
    """Opens `game` with 45 s left in its draw, fixes the draw on 3, chooses chip 50 (waiting for
    `chip_chosen`, a predicate on the dump; by default the chip grows), stakes tile 3 and the Odd
    group and sells them; the header balance (written with `balance_text`, as is the full one) drops
    by the stakes. Returns the stand-in's ticket id."""
    # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
    open_for_sale(s, game, seconds_left=45, full_balance=balance_text % 10000)
    control(s, "POST", "/__control/next-result", {"gameId": game_id(game), "drawno": str(DRAWN), "booster": 2})

    s.click_and_wait("Canvas/Chips/Bet50", chip_chosen or rect_grew(s, "Canvas/Chips/Bet50"))
    s.click_and_wait(f"{BOARD}{tile}_{DRAWN}", text_is(TOTAL, str(STAKE)))
    # Odd: one chip on each of 1, 3, 5, 7, 9 and 11.
    s.click_and_wait("Canvas/Groups/OddButton",
                     all_of(text_is(TOTAL, str(TOTAL_BET)), text_is(HEADER_BALANCE, balance_text % (10000 - TOTAL_BET))))
    s.screenshot()

    # The sold stakes leave the board (printer mode).
    ticket, sent = sell(s)
    for number in ODD:
        test.assertIn('"drawno":"%d"' % number, sent)
    test.assertNotIn('"drawno":"2"', sent)
    test.assertIn('"totalBet":"%d"' % TOTAL_BET, sent)
    return ticket
