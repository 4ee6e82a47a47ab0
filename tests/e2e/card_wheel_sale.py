"""The sale of a card-wheel game through the real window, for the card games' end-to-end tests: sign
in, open the game from the lobby, put 10 on one card and 5 on every card of a suit through its
group button, print the ticket on a private cupsd with a cups-pdf queue and read it back (its
barcode is the stand-in's ticket id), let the stand-in's draw end on the staked card, watch the two
rings come to rest on its rank and suit and the hub show the card, and claim the ticket in the claim
field. Each game's script gives its values (CardSale) and calls sell_reveal_and_claim."""

from __future__ import annotations

from dataclasses import dataclass

from sale_steps import BOARD, TOTAL, claim, open_for_sale, printed_ticket, private_printer, sell
from terminal_e2e import HEADER_BALANCE, Session, all_of, control, find, game_id, rect_grew, shown, sprite_is, text_is

WHEEL = "Canvas/Wheel/"
REVEAL_TIMEOUT = 120


@dataclass
class CardSale:
    game: str               # the lobby's name and the screen's ("Feyvarn16")
    pictures: str           # the screen's picture folder ("pictures/feyvarn16")
    card: str               # the card staked with 10 and drawn ("KH")
    suit_group: str         # the group button of the card's suit ("AllHeartBet")
    suit_cards: tuple       # the cards that group stakes ("AH", "JH", "QH", "KH")
    rank_angle: float       # the outer ring's stop angle (anticlockwise) of the card's rank
    suit_angle: float       # the inner ring's stop angle of the card's suit
    absent: tuple = ()      # cards that must not be sent


def turn(dump, path):
    """The anticlockwise angle of a ring in [0, 360), from its rotation in the dump."""
    return (-find(dump, path).get("rotation", 0.0)) % 360


def sell_reveal_and_claim(test, sale: CardSale):
    with private_printer() as cups:
        _run(test, sale, cups)


def _run(test, sale: CardSale, cups):
    gid = game_id(sale.game)
    total = 10 + 5 * len(sale.suit_cards)
    with Session(args=["--screen", "Login"]) as s:
        # Time enough to bet before the close at 11 s, and a draw short enough to wait for.
        open_for_sale(s, sale.game, seconds_left=45)
        control(s, "POST", "/__control/next-result", {"gameId": gid, "drawno": sale.card, "booster": 2})

        s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
        s.click_and_wait(BOARD + "Card_" + sale.card, text_is(TOTAL, "10"))
        s.click_and_wait("Canvas/Chips/Bet5", rect_grew(s, "Canvas/Chips/Bet5"))
        s.click_and_wait(BOARD + sale.suit_group,
                         all_of(text_is(TOTAL, str(total)), text_is(HEADER_BALANCE, "%.2f" % (10000 - total))))
        s.screenshot()

        # The sold stakes leave the board (printer mode).
        ticket, sent = sell(s)
        for card in sale.suit_cards:
            test.assertIn('"drawno":"%s"' % card, sent)
        for card in sale.absent:
            test.assertNotIn('"drawno":"%s"' % card, sent)
        test.assertNotIn(sale.suit_group, sent)
        test.assertIn('"totalBet":"%d"' % total, sent)

        printed_ticket(test, cups, ticket)  # the card ticket is one picture: its barcode is what reads back

        # The draw ends on the staked card: the rings turn at zero and rest on it.
        rank, suit = sale.card[:-1], sale.card[-1]
        s.wait_for(shown(WHEEL + "CardName"), timeout=REVEAL_TIMEOUT)
        s.wait_for(all_of(sprite_is(WHEEL + "CardName", f"{sale.pictures}/rank_{rank}.svg"),
                          sprite_is(WHEEL + "CardType", f"{sale.pictures}/suit_{suit}.svg"),
                          sprite_is(WHEEL + "Booster", f"{sale.pictures}/badge_2x.svg")))
        s.wait_until_settled(WHEEL + "Out")
        d = s.dump()
        test.assertAlmostEqual(turn(d, WHEEL + "Out"), sale.rank_angle % 360, delta=0.5)
        test.assertAlmostEqual(turn(d, WHEEL + "In"), sale.suit_angle % 360, delta=0.5)
        s.screenshot()

        # The ticket is claimed in the claim field: 10 + 5 were on the drawn card.
        claim(test, s, ticket, 10000 - total)
