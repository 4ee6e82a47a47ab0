"""A card-wheel screen's pictures, as SVG text (the Feyvarn16 screen's with the values below;
the other card screens' generators set their own): the two wheel rings and their frame, hub, pointer
window and booster badges, the rank and suit pictures, the group buttons' tiles, the chip label,
the results-strip cards and the title. The suit shapes are those of the 16-card ticket pictures
(assets/16TicketCard), so screen and ticket draw the same suits."""

import math
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))

from palette import CORAL, DEEP, GOLD, IVORY, MIST, NIGHT, SLATE, TEAL, TEAL_DARK, WELL  # noqa: E402,F401

CARD_RED = "#C8102E"

GAME = "Feyvarn16"
NUMBER = "16"  # on the hub and in the title
TITLE_WORD = "FEYVARN"
RANKS = ["A", "J", "Q", "K"]
PICTURE_RANKS = ["A", "J", "Q", "K"]  # every rank a result may show
SUITS = ["S", "H", "D", "C"]
RED_SUITS = {"H", "D"}

# Clockwise from the top, the sixteen sectors of each ring. The outer ring's angle for a rank is
# where it stands clockwise of the top (Q 0, J 22, A 44.5, K 67.4 degrees); the inner ring turns
# the other way, so its suits stand anticlockwise of the top (C 0, D 22, S 45, H 67.6 degrees).
OUTER_ORDER = ["Q", "J", "A", "K"]
INNER_ORDER = ["C", "H", "S", "D"]
SECTOR = 22.5
COUNT_WORDS = {3: "three", 4: "four"}
BULB_WORDS = {12: "twelve", 16: "sixteen"}


def sectors():
    return round(360 / SECTOR)

RING_OUTER = 600
RING_INNER = 404
OUTER_R, OUTER_IN = 300, 204
INNER_R, INNER_IN = 202, 114

TICKET_CARDS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "16TicketCard"


def suit_path(suit):
    """The suit's outline in a 100-unit box, read from its ticket picture."""
    text = (TICKET_CARDS / f"A{suit}.svg").read_text()
    return re.search(r'<path d="([^"]+)"', text).group(1)


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{body}</svg>\n")


def polar(cx, cy, r, degrees):
    """The point at `r` from the centre, `degrees` clockwise from the top."""
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def sector(cx, cy, r_out, r_in, a0, a1, fill, stroke=None):
    x0, y0 = polar(cx, cy, r_out, a0)
    x1, y1 = polar(cx, cy, r_out, a1)
    x2, y2 = polar(cx, cy, r_in, a1)
    x3, y3 = polar(cx, cy, r_in, a0)
    line = f' stroke="{stroke}" stroke-width="2"' if stroke else ""
    return (f'  <path d="M{x0:.2f} {y0:.2f} A{r_out} {r_out} 0 0 1 {x1:.2f} {y1:.2f} L{x2:.2f} {y2:.2f} '
            f'A{r_in} {r_in} 0 0 0 {x3:.2f} {y3:.2f} Z" fill="{fill}"{line}/>\n')


def suit_colour(suit, dark_ground):
    if suit in RED_SUITS:
        return CORAL if dark_ground else CARD_RED
    return IVORY if dark_ground else NIGHT


def ring(size, r_out, r_in, fills, lines, rims, face, note):
    """Sixteen sectors between `r_out` and `r_in`, alternating `fills`, with `face(i, x, y, a)` drawn
    on sector i (centred `a` degrees clockwise of the top at x, y) and two `rims` strokes."""
    c = size / 2
    body = f'  <circle cx="{c}" cy="{c}" r="{r_out - 1}" fill="{fills[0]}"/>\n'
    for i in range(sectors()):
        a = SECTOR * i
        body += sector(c, c, r_out - rims[2], r_in, a - SECTOR / 2, a + SECTOR / 2, fills[i % 2], lines)
    for i in range(sectors()):
        a = SECTOR * i
        x, y = polar(c, c, (r_out + r_in) / 2 - rims[3], a)
        body += face(i, x, y, a)
    body += f'  <circle cx="{c}" cy="{c}" r="{r_out - rims[1] / 2}" fill="none" stroke="{rims[0]}" stroke-width="{rims[1]}"/>\n'
    body += f'  <circle cx="{c}" cy="{c}" r="{r_in + 1}" fill="none" stroke="{rims[0]}" stroke-width="3"/>\n'
    return svg(size, size, body, note)


def ring_note(which, what, order):
    return (f"{GAME} {which} ring: the {COUNT_WORDS[len(order)]} {what}, {COUNT_WORDS[sectors() // len(order)]} times "
            f"round ({' '.join(order)} clockwise)")


def outer_ring():
    def rank(i, x, y, a):
        letter = OUTER_ORDER[i % len(OUTER_ORDER)]
        colour = GOLD if letter == "A" else IVORY
        return (f'  <text x="{x:.2f}" y="{y:.2f}" transform="rotate({a:.2f} {x:.2f} {y:.2f})" dy="19" '
                f'font-family="DejaVu Sans" font-weight="bold" font-size="54" text-anchor="middle" '
                f'fill="{colour}">{letter}</text>\n')
    return ring(RING_OUTER, OUTER_R, OUTER_IN, (DEEP, SLATE), GOLD, (GOLD, 8, 8, 4), rank,
                ring_note("outer", "ranks", OUTER_ORDER))


def inner_ring():
    def suit(i, x, y, a):
        letter = INNER_ORDER[i % len(INNER_ORDER)]
        # The 100-unit ticket shape, 0.46 of its size, centred on the sector and turned with it.
        return (f'  <g transform="rotate({a:.2f} {x:.2f} {y:.2f}) translate({x - 23:.2f} {y - 23:.2f}) scale(0.46)">'
                f'<path d="{suit_path(letter)}" fill="{suit_colour(letter, True)}"/></g>\n')
    return ring(RING_INNER, INNER_R, INNER_IN, (NIGHT, DEEP), SLATE, (TEAL, 4, 2, 0), suit,
                ring_note("inner", "suits", INNER_ORDER))


def frame():
    size = 660
    c = size / 2
    body = (f'  <defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0.86" stop-color="{GOLD}"/><stop offset="0.93" stop-color="#B07A1E"/>'
            f'<stop offset="1" stop-color="#6B4A12"/></radialGradient></defs>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c - 2}" fill="url(#g)"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{OUTER_R + 4}" fill="{WELL}"/>\n')
    for i in range(sectors()):
        x, y = polar(c, c, c - 14, SECTOR * i + SECTOR / 2)
        body += (f'  <circle cx="{x:.2f}" cy="{y:.2f}" r="9" fill="#FFF6D8" stroke="#B07A1E" stroke-width="2"/>\n')
    return svg(size, size, body, f"{GAME} wheel frame: gold rim with {BULB_WORDS[sectors()]} bulbs")


def hub():
    size = 236
    c = size / 2
    body = (f'  <circle cx="{c}" cy="{c}" r="{c - 3}" fill="{WELL}" stroke="{GOLD}" stroke-width="6"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c - 16}" fill="none" stroke="{SLATE}" stroke-width="3"/>\n'
            f'  <text x="{c}" y="{c + 22}" font-family="DejaVu Sans" font-weight="bold" font-size="64" '
            f'text-anchor="middle" fill="{SLATE}">{NUMBER}</text>\n')
    return svg(size, size, body, f"{GAME} wheel hub: the drawn card's pictures sit on it")


def window():
    """A gold outline over the sector of both rings under the pointer."""
    size = RING_OUTER
    c = size / 2
    x0, y0 = polar(c, c, OUTER_R - 6, -SECTOR / 2)
    x1, y1 = polar(c, c, OUTER_R - 6, SECTOR / 2)
    x2, y2 = polar(c, c, INNER_IN + 2, SECTOR / 2)
    x3, y3 = polar(c, c, INNER_IN + 2, -SECTOR / 2)
    r_out, r_in = OUTER_R - 6, INNER_IN + 2
    d = (f"M{x0:.2f} {y0:.2f} A{r_out} {r_out} 0 0 1 {x1:.2f} {y1:.2f} L{x2:.2f} {y2:.2f} "
         f"A{r_in} {r_in} 0 0 0 {x3:.2f} {y3:.2f} Z")
    body = (f'  <path d="{d}" fill="{GOLD}" fill-opacity="0.10" stroke="{GOLD}" stroke-width="5" '
            f'stroke-linejoin="round"/>\n')
    return svg(size, size, body, f"{GAME} pointer window: the rank and suit under the pointer")


def pointer():
    body = (f'  <path d="M48 116 L14 40 A36 36 0 1 1 82 40 Z" fill="{CORAL}" stroke="#7A2416" stroke-width="4" '
            f'stroke-linejoin="round"/>\n'
            f'  <circle cx="48" cy="30" r="13" fill="{IVORY}"/>\n')
    return svg(96, 120, body, f"{GAME} wheel pointer")


LETTER_NAMES = {"A": "ace", "J": "jack", "Q": "queen", "K": "king",
                "S": "spades", "H": "hearts", "D": "diamonds", "C": "clubs"}


def letter_picture(letter):
    """The picture of a rank (its letter) or a suit (its shape) on an ivory tile."""
    if letter in PICTURE_RANKS:
        face = (f'  <text x="60" y="90" font-family="DejaVu Sans" font-weight="bold" font-size="82" '
                f'text-anchor="middle" fill="{NIGHT}">{letter}</text>\n')
    else:
        face = (f'  <g transform="translate(14 14) scale(0.92)"><path d="{suit_path(letter)}" '
                f'fill="{suit_colour(letter, False)}"/></g>\n')
    body = (f'  <rect x="4" y="4" width="112" height="112" rx="18" fill="{IVORY}" stroke="{GOLD}" stroke-width="6"/>\n'
            + face)
    kind = "rank" if letter in PICTURE_RANKS else "suit"
    return svg(120, 120, body, f"{GAME} {kind} picture: {LETTER_NAMES[letter]}")


def badge(n):
    body = (f'  <rect x="3" y="3" width="134" height="64" rx="32" fill="{GOLD}" stroke="#8A5A10" stroke-width="5"/>\n'
            f'  <text x="70" y="49" font-family="DejaVu Sans" font-weight="bold" font-size="38" text-anchor="middle" '
            f'fill="{NIGHT}">{n}X</text>\n')
    return svg(140, 70, body, f"{GAME} booster badge {n}x")


def group_tile(w, h):
    body = (f'  <rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="16" fill="{DEEP}" stroke="{TEAL}" stroke-width="5"/>\n'
            f'  <rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="11" fill="none" stroke="{SLATE}" stroke-width="2"/>\n')
    return svg(w, h, body, f"{GAME} group button tile")


def chip_label():
    body = (f'  <circle cx="40" cy="40" r="37" fill="{GOLD}" stroke="#8A5A10" stroke-width="4"/>\n'
            f'  <circle cx="40" cy="40" r="28" fill="none" stroke="{NIGHT}" stroke-width="2" stroke-dasharray="6 5"/>\n')
    return svg(80, 80, body, f"{GAME} stake marker on a card")


def strip_card(newest):
    rim = GOLD if newest else SLATE
    fill = SLATE if newest else DEEP
    body = f'  <rect x="3" y="3" width="144" height="118" rx="14" fill="{fill}" stroke="{rim}" stroke-width="5"/>\n'
    return svg(150, 124, body, f"{GAME} results card" + (" (newest)" if newest else ""))


def title():
    body = (f'  <text x="8" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="52" textLength="284" fill="{GOLD}">{TITLE_WORD}</text>\n'
            f'  <rect x="306" y="14" width="96" height="62" rx="14" fill="{GOLD}"/>\n'
            f'  <text x="354" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="52" text-anchor="middle" '
            f'fill="{NIGHT}">{NUMBER}</text>\n')
    for k, suit in enumerate(SUITS):
        body += (f'  <g transform="translate({416 + 26 * k} 33) scale(0.24)"><path d="{suit_path(suit)}" '
                 f'fill="{suit_colour(suit, True)}"/></g>\n')
    return svg(520, 90, body, f"{GAME} title")


def pictures():
    out = {
        "ring_outer.svg": outer_ring(),
        "ring_inner.svg": inner_ring(),
        "wheel_frame.svg": frame(),
        "hub.svg": hub(),
        "window.svg": window(),
        "pointer.svg": pointer(),
        "group_suit.svg": group_tile(130, 150),
        "group_rank.svg": group_tile(150, 96),
        "chip_label.svg": chip_label(),
        "strip_card.svg": strip_card(False),
        "strip_card_newest.svg": strip_card(True),
        "title.svg": title(),
    }
    for r in PICTURE_RANKS:
        out[f"rank_{r}.svg"] = letter_picture(r)
    for s in SUITS:
        out[f"suit_{s}.svg"] = letter_picture(s)
    for n in range(2, 6):
        out[f"badge_{n}x.svg"] = badge(n)
    return out
