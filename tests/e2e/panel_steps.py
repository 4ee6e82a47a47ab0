"""The rows of the lottery screens' panels as the --inspect dump shows them: the texts of one part
of every row in list order, the paths of that part, and the wait for a number of rows."""

from __future__ import annotations

import json

from terminal_e2e import HEADER_BALANCE, LOAD_TIMEOUT, control, hidden, text_is, wait_until


def rows(dump, parent: str, part: str):
    """The texts of `part` in every shown row under `parent` ("Canvas/<Panel>/Window/"), in list order."""
    prefix = parent + "Rows/"
    return [o.get("text", "") for o in dump["objects"]
            if o["path"].startswith(prefix) and o["path"].endswith("/" + part) and o.get("active", True)]


def row_paths(dump, parent: str, part: str):
    """The paths of `part` in every row under `parent`, in list order."""
    prefix = parent + "Rows/"
    return [o["path"] for o in dump["objects"] if o["path"].startswith(prefix) and o["path"].endswith("/" + part)]


def row_count_at_least(parent: str, part: str, n: int):
    """A predicate: at least `n` shown rows under `parent` have a `part`."""
    def holds(d):
        return len(rows(d, parent, part)) >= n
    holds.__name__ = "%d rows of %s" % (n, parent)
    return holds


BUTTONS = "Canvas/PanelButtons/"
ADVANCE = "Canvas/AdvancePanel/Window/"
CANCEL = "Canvas/CancelPanel/Window/"
REPRINT = "Canvas/ReprintPanel/Window/"
ACCOUNT = "Canvas/AccountPanel/Window/"
RESULTS = "Canvas/ResultsPanel/Window/"


def sell_in_advance(s) -> dict:
    """Sends the board with advance draws picked (the Bet button) and returns the body of the
    advance sale the stand-in received."""
    s.click("Canvas/Commands/BetButton")
    sent = wait_until(lambda: control(s, "GET", "/__control/requests?path=/api/app/createbetlottory")["requests"],
                      "the advance sale", timeout=LOAD_TIMEOUT)
    return json.loads(sent[-1]["body"])


def cancel_first_of_two(test, s, balance_after: str) -> None:
    """Opens the cancel panel on two upcoming tickets, cancels the first, waits for it to read
    "Canceled" and the header balance to read `balance_after`, and closes the panel."""
    s.click_and_wait(BUTTONS + "CancelButton", row_count_at_least(CANCEL, "ResultMessage", 2), timeout=LOAD_TIMEOUT)
    test.assertEqual(rows(s.dump(), CANCEL, "ResultMessage")[:2], ["Upcoming", "Upcoming"])
    s.click(row_paths(s.dump(), CANCEL, "Select")[0])
    s.click(CANCEL + "CancelTicketButton")
    s.wait_for(lambda d: rows(d, CANCEL, "ResultMessage")[:1] == ["Canceled"], "the ticket cancelled", timeout=LOAD_TIMEOUT)
    s.wait_for_text(HEADER_BALANCE, balance_after, timeout=LOAD_TIMEOUT)
    cancelled = rows(s.dump(), CANCEL, "TicketId")[0]
    test.assertEqual(s.text(CANCEL + "Message"), f"Ticket {cancelled} cancelled successfully")
    s.screenshot()
    # The selection went with the cancel: a second press sends nothing; the same ticket chosen
    # again is refused by the server, and the panel says so.
    s.click(CANCEL + "CancelTicketButton")
    s.click(row_paths(s.dump(), CANCEL, "Select")[0])
    s.click_and_wait(CANCEL + "CancelTicketButton", text_is(CANCEL + "Message", "Ticket already cancelled"), timeout=LOAD_TIMEOUT)
    sent = control(s, "GET", "/__control/requests?path=/api/app/cancelticket")["requests"]
    test.assertEqual(len([r for r in sent if json.loads(r["body"])["ticketid"] == cancelled]), 2)
    s.screenshot()
    s.click_and_wait(CANCEL + "CloseButton", hidden("Canvas/CancelPanel"))
