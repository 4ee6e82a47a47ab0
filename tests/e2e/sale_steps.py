"""The steps every game's sale script takes in the same way: the private printer, signing in and
opening the game with enough time to bet, staking a number and the odd numbers, selling the board
and finding the stand-in's new ticket, reading the printed ticket back, claiming the ticket in the
claim field and finding it in the info panel's history. What a game checks beyond these stays in
its own script."""

from __future__ import annotations

import os
from contextlib import contextmanager
from typing import Callable, Optional

from terminal_e2e import (HEADER_BALANCE, LOAD_TIMEOUT, PrivateCups, account, all_of, control, hidden, open_game,
                          read_ticket, shown, sign_in, text_is, wait_until)

BOARD = "Canvas/Board/"
TOTAL = "Canvas/Totals/TotalValue"
CLAIM_FIELD = "Canvas/Claim/Field"
CLAIM_POPUP = "Canvas/WinClaimPopup"
INFO_PANEL = "Canvas/InfoPanel"
ODD = (1, 3, 5, 7, 9, 11)


@contextmanager
def private_printer():
    """A private cupsd with a cups-pdf queue, the terminal's printer while the block runs."""
    with PrivateCups() as cups:
        os.environ["CUPS_SERVER"] = cups.socket
        try:
            yield cups
        finally:
            os.environ.pop("CUPS_SERVER", None)


def board_empty(dump):
    """No chip label on any position."""
    return not any(o["path"].startswith(BOARD) and "/Chip/" in o["path"] for o in dump["objects"])


def open_for_sale(s, game: str, seconds_left: float, full_balance: str = "10000.00"):
    """Signs the retailer in by the button and opens `game` from the lobby with `seconds_left` in its
    draw; returns once the header shows the full balance (as the game writes it: `full_balance`)."""
    sign_in(s, account("retailer1"), by_button=True)
    open_game(s, game, seconds_left=seconds_left)
    s.wait_for_text(HEADER_BALANCE, full_balance, timeout=LOAD_TIMEOUT)


def sell(s, path: str = "/api/app/createbet", send: Optional[Callable[[], None]] = None):
    """Sends the board (by default the Bet button, waiting for the sold stakes to leave the board;
    `send` does it otherwise) and waits for the stand-in's new ticket; returns its id and the body
    of the last request to `path`."""
    before = len(control(s, "GET", "/__control/state")["tickets"])
    control(s, "DELETE", "/__control/requests")
    if send is None:
        s.click_and_wait("Canvas/Commands/BetButton", board_empty, timeout=LOAD_TIMEOUT)
    else:
        send()
    tickets = wait_until(lambda: (lambda t: t if len(t) > before else None)(
        control(s, "GET", "/__control/state")["tickets"]), "the sold ticket")
    ticket = tickets[-1]["ticketid"]
    sent = control(s, "GET", "/__control/requests?path=" + path)["requests"][-1]["body"]
    return ticket, sent


def stake_and_odd(test, s, position: str, odd_button: str, stake: int, balance_text: str = "%.2f"):
    """Puts the chosen chip (`stake`) on `position` and on every odd number through `odd_button`
    (a group position of the board or a group button), the header balance (written with
    `balance_text`) dropping from 10000 by the stakes, and sells them: the sent lines are the odd
    numbers and not 2, never the group itself, and the total the seven stakes. Returns the
    stand-in's ticket id."""
    total = stake * (1 + len(ODD))
    s.click_and_wait(position, text_is(TOTAL, str(stake)))
    s.click_and_wait(odd_button, all_of(text_is(TOTAL, str(total)), text_is(HEADER_BALANCE, balance_text % (10000 - total))))
    s.screenshot()

    # The sold stakes leave the board (printer mode).
    ticket, sent = sell(s)
    for number in ODD:
        test.assertIn('"drawno":"%d"' % number, sent)
    test.assertNotIn('"drawno":"2"', sent)
    test.assertNotIn(odd_button.rsplit("/", 1)[-1], sent)
    test.assertIn('"totalBet":"%d"' % total, sent)
    return ticket


def printed_ticket(test, cups, ticket: str) -> str:
    """The text of the one printed ticket, once its barcode has read back as `ticket`."""
    pdfs = wait_until(cups.pdfs, "the printed ticket", timeout=LOAD_TIMEOUT)
    test.assertEqual(len(pdfs), 1)
    decoded, text = read_ticket(pdfs[0])
    test.assertEqual(decoded, "CODE-128:" + ticket)
    return text


def claim(test, s, ticket: str, balance_before: Optional[float] = None, balance_text: str = "%.2f"):
    """Claims `ticket` in the claim field: the claim popup shows, the stand-in has paid it, and the
    header balance (when `balance_before` is given, written with `balance_text`) grows by the win."""
    s.type_into(CLAIM_FIELD, ticket)
    s.key_and_wait("Return", shown(CLAIM_POPUP), timeout=LOAD_TIMEOUT)
    s.screenshot()
    won = next(t for t in control(s, "GET", "/__control/state")["tickets"] if t["ticketid"] == ticket)
    test.assertGreater(won["win"], 0)
    if balance_before is not None:
        s.wait_for(text_is(HEADER_BALANCE, balance_text % (balance_before + won["win"])), timeout=LOAD_TIMEOUT)


def history_lists(s, ticket: str):
    """Once the claim popup has gone, opens the info panel and waits for `ticket` in its history."""
    s.wait_for(hidden(CLAIM_POPUP), timeout=LOAD_TIMEOUT)
    s.click_and_wait("Canvas/Header/InfoButton", shown(INFO_PANEL), timeout=LOAD_TIMEOUT)
    s.wait_for(lambda d: any(o.get("text") == ticket and o["path"].startswith(INFO_PANEL + "/") for o in d["objects"]),
               "the ticket in the history", timeout=LOAD_TIMEOUT)
    s.screenshot()
