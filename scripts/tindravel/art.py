"""The Tindravel screen's pictures, as SVG text: the twelve court cards (Jack, Queen and King of
Hearts, Clubs, Diamonds and Spades, each with its corner indices and a mirrored half-length
portrait), the card back, the unknown card, the board's cell and group buttons, the reveal frame,
the "Draw Closed" overlay, the strip card, the chip label and the title."""

NIGHT = "#0F1A2B"
DEEP = "#16284A"
SLATE = "#2A3F6B"
WELL = "#0A1322"
GOLD = "#F2B33D"
GOLD_DARK = "#B07A18"
IVORY = "#FBF6EA"
PAPER = "#F4ECD8"
MIST = "#9AA8C7"
RED = "#C8283C"
RED_DARK = "#8E1626"
INK = "#1C2230"
BLUE = "#2F5FA8"
SKIN = "#F3C9A2"
SKIN_SHADE = "#D9A47A"

RANKS = ["J", "Q", "K"]
SUITS = ["hearts", "clubs", "diamonds", "spades"]
SUIT_RED = {"hearts": True, "diamonds": True, "clubs": False, "spades": False}

# Each suit drawn in a 100 x 100 box.
SUIT_PATHS = {
    "hearts": '<path d="M50 90 C22 68 4 50 4 30 C4 14 16 4 30 4 C40 4 47 10 50 19 C53 10 60 4 70 4 '
              'C84 4 96 14 96 30 C96 50 78 68 50 90 Z"/>',
    "diamonds": '<path d="M50 2 C60 20 74 36 90 50 C74 64 60 80 50 98 C40 80 26 64 10 50 C26 36 40 20 50 2 Z"/>',
    "clubs": '<circle cx="50" cy="27" r="20"/><circle cx="27" cy="56" r="20"/><circle cx="73" cy="56" r="20"/>'
             '<path d="M45 55 C45 72 40 84 32 94 L68 94 C60 84 55 72 55 55 Z"/>',
    "spades": '<path d="M50 4 C38 24 8 40 8 62 C8 76 19 84 31 84 C39 84 45 80 48 74 C47 82 42 89 34 95 L66 95 '
              'C58 89 53 82 52 74 C55 80 61 84 69 84 C81 84 92 76 92 62 C92 40 62 24 50 4 Z"/>',
}


def svg(w, h, body, note, defs=""):
    d = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{d}{body}</svg>\n")


def suit(name, x, y, size, color=None):
    fill = color or (RED if SUIT_RED[name] else INK)
    s = size / 100
    return f'  <g transform="translate({x:.1f} {y:.1f}) scale({s:.3f})" fill="{fill}">{SUIT_PATHS[name]}</g>\n'


def headwear(rank, colour, accent):
    """The rank's headwear over a head centred at (100, 92) in the portrait's half."""
    if rank == "K":
        return (f'  <path d="M66 74 L70 40 L84 58 L100 34 L116 58 L130 40 L134 74 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>\n'
                f'  <rect x="64" y="70" width="72" height="10" rx="3" fill="{GOLD_DARK}"/>\n'
                f'  <circle cx="100" cy="50" r="5" fill="{colour}"/><circle cx="78" cy="60" r="3.5" fill="{accent}"/>'
                f'<circle cx="122" cy="60" r="3.5" fill="{accent}"/>\n')
    if rank == "Q":
        return (f'  <path d="M70 76 C72 58 82 50 100 46 C118 50 128 58 130 76 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>\n'
                f'  <path d="M76 66 L84 52 L92 62 L100 46 L108 62 L116 52 L124 66" fill="none" stroke="{GOLD_DARK}" stroke-width="2.5"/>\n'
                f'  <circle cx="100" cy="58" r="4.5" fill="{colour}"/>\n')
    return (f'  <path d="M64 80 C64 56 80 46 100 46 C120 46 136 56 136 80 Z" fill="{colour}" stroke="{INK}" stroke-width="2"/>\n'
            f'  <rect x="60" y="74" width="80" height="9" rx="4" fill="{accent}"/>\n'
            f'  <path d="M128 56 C150 40 156 60 146 74" fill="none" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>\n')


def portrait_half(rank, name):
    """One half of a court card's picture (the upper half; the lower is the same turned over)."""
    colour = RED if SUIT_RED[name] else BLUE
    accent = GOLD
    hair = {"J": "#7A4A26", "Q": "#C98A2E", "K": "#E9E2D2"}[rank]
    beard = (f'  <path d="M80 104 C84 124 116 124 120 104 C112 112 88 112 80 104 Z" fill="{hair}" stroke="{INK}" stroke-width="1.2"/>\n'
             if rank == "K" else "")
    return (
        # shoulders and robe
        f'  <path d="M34 150 C40 124 62 114 100 114 C138 114 160 124 166 150 Z" fill="{colour}" stroke="{INK}" stroke-width="2"/>\n'
        f'  <path d="M86 114 L100 150 L114 114 Z" fill="{IVORY}" stroke="{INK}" stroke-width="1.5"/>\n'
        f'  <path d="M44 140 C60 132 70 132 80 140 M120 140 C130 132 140 132 156 140" fill="none" stroke="{accent}" stroke-width="3"/>\n'
        # hair behind the face
        f'  <path d="M70 96 C66 70 80 60 100 60 C120 60 134 70 130 96 C132 112 124 118 118 118 L82 118 C76 118 68 112 70 96 Z" fill="{hair}"/>\n'
        # the face
        f'  <ellipse cx="100" cy="92" rx="22" ry="26" fill="{SKIN}" stroke="{INK}" stroke-width="1.5"/>\n'
        f'  <path d="M82 96 C86 108 114 108 118 96" fill="none" stroke="{SKIN_SHADE}" stroke-width="2"/>\n'
        f'  <circle cx="91" cy="88" r="2.6" fill="{INK}"/><circle cx="109" cy="88" r="2.6" fill="{INK}"/>\n'
        f'  <path d="M86 82 L95 81 M105 81 L114 82" stroke="{INK}" stroke-width="1.6"/>\n'
        f'  <path d="M100 90 L97 99 L102 99" fill="none" stroke="{SKIN_SHADE}" stroke-width="1.6"/>\n'
        f'  <path d="M94 106 C98 108 102 108 106 106" fill="none" stroke="{RED_DARK}" stroke-width="2"/>\n'
        f"{beard}"
        f"{headwear(rank, colour, accent)}"
        # the held emblem: the suit in a small medallion
        f'  <circle cx="150" cy="120" r="13" fill="{IVORY}" stroke="{accent}" stroke-width="2.5"/>\n'
        f"{suit(name, 140, 110, 20)}"
    )


def court_card(rank, name):
    w, h = 200, 280
    col = RED if SUIT_RED[name] else INK
    half = portrait_half(rank, name)
    body = (
        f'  <rect x="3" y="3" width="194" height="274" rx="16" fill="{IVORY}" stroke="#C9BFA6" stroke-width="3"/>\n'
        f'  <rect x="30" y="28" width="140" height="224" rx="6" fill="{PAPER}" stroke="{col}" stroke-width="2"/>\n'
        f'  <svg x="30" y="28" width="140" height="224" viewBox="0 0 200 300">\n'
        f'  <g>\n{half}  </g>\n'
        f'  <g transform="rotate(180 100 150)">\n{half}  </g>\n'
        f'  <line x1="8" y1="150" x2="192" y2="150" stroke="{col}" stroke-width="2" stroke-dasharray="6 4"/>\n'
        f'  </svg>\n'
        f'  <text x="17" y="34" font-family="DejaVu Serif" font-weight="bold" font-size="28" fill="{col}" text-anchor="middle">{rank}</text>\n'
        f"{suit(name, 6, 40, 22)}"
        f'  <g transform="rotate(180 100 140)">\n'
        f'  <text x="17" y="34" font-family="DejaVu Serif" font-weight="bold" font-size="28" fill="{col}" text-anchor="middle">{rank}</text>\n'
        f"{suit(name, 6, 40, 22)}"
        f'  </g>\n'
    )
    return svg(w, h, body, f"The {dict(J='Jack', Q='Queen', K='King')[rank]} of {name.capitalize()}.")


def card_back():
    body = (f'  <rect x="3" y="3" width="194" height="274" rx="16" fill="{DEEP}" stroke="{GOLD}" stroke-width="4"/>\n'
            f'  <rect x="18" y="18" width="164" height="244" rx="10" fill="none" stroke="{GOLD}" stroke-width="2"/>\n')
    for i in range(7):
        for j in range(10):
            x, y = 30 + i * 24, 30 + j * 24
            body += f'  <path d="M{x} {y + 10} L{x + 10} {y} L{x + 20} {y + 10} L{x + 10} {y + 20} Z" fill="{SLATE}"/>\n'
    body += (f'  <circle cx="100" cy="140" r="40" fill="{DEEP}" stroke="{GOLD}" stroke-width="3"/>\n'
             f'  <text x="100" y="156" font-family="DejaVu Serif" font-weight="bold" font-size="44" fill="{GOLD}" text-anchor="middle">T</text>\n')
    return svg(200, 280, body, "The card back: gold frame, a lattice of diamonds and the T medallion.")


def card_unknown():
    body = (f'  <rect x="3" y="3" width="194" height="274" rx="16" fill="{SLATE}" stroke="{MIST}" stroke-width="3"/>\n'
            f'  <rect x="18" y="18" width="164" height="244" rx="10" fill="none" stroke="{MIST}" stroke-width="2" stroke-dasharray="8 6"/>\n'
            f'  <text x="100" y="172" font-family="DejaVu Sans" font-weight="bold" font-size="110" fill="{MIST}" text-anchor="middle">?</text>\n')
    return svg(200, 280, body, "A card without a result: a dashed frame and a question mark.")


def tile():
    body = (f'  <rect x="2" y="2" width="156" height="186" rx="14" fill="{DEEP}" stroke="{SLATE}" stroke-width="3"/>\n'
            f'  <rect x="8" y="8" width="144" height="174" rx="10" fill="none" stroke="#22375F" stroke-width="2"/>\n')
    return svg(160, 190, body, "A board cell's frame behind its card.")


def group_button(kind):
    fills = {"red": (RED, RED_DARK), "black": ("#2A2F3C", INK), "gold": (GOLD_DARK, "#7A5410"),
             "suit": (SLATE, DEEP), "rank": ("#1F6F78", "#124A52"), "all": ("#6B3FA0", "#45286A")}
    top, bottom = fills[kind]
    defs = (f'    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>\n')
    body = (f'  <rect x="2" y="2" width="196" height="96" rx="18" fill="url(#g)" stroke="{GOLD}" stroke-width="3"/>\n'
            f'  <rect x="8" y="8" width="184" height="40" rx="14" fill="#FFFFFF" opacity="0.10"/>\n')
    return svg(200, 100, body, f"A group button ({kind}).", defs)


def suit_badge(name):
    # Black suits in ivory: the badges sit on the dark suit buttons.
    body = suit(name, 4, 4, 92, None if SUIT_RED[name] else IVORY)
    return svg(100, 100, body, f"The {name} symbol.")


def reveal_frame():
    defs = (f'    <radialGradient id="glow" cx="0.5" cy="0.45" r="0.6"><stop offset="0" stop-color="#3C5FA0"/>'
            f'<stop offset="1" stop-color="{NIGHT}"/></radialGradient>\n')
    body = (f'  <rect x="2" y="2" width="556" height="656" rx="24" fill="url(#glow)" stroke="{GOLD}" stroke-width="4"/>\n'
            f'  <rect x="14" y="14" width="532" height="632" rx="16" fill="none" stroke="{GOLD_DARK}" stroke-width="2"/>\n')
    for i, name in enumerate(SUITS):
        x = 40 + i * 130
        body += suit(name, x, 598, 34, GOLD_DARK)
    return svg(560, 660, body, "The reveal's frame: a lit felt with a double gold border and the four suits.")


def draw_closed():
    body = (f'  <rect x="0" y="0" width="860" height="800" rx="20" fill="{WELL}" opacity="0.82"/>\n'
            f'  <rect x="130" y="300" width="600" height="200" rx="26" fill="{RED_DARK}" stroke="{GOLD}" stroke-width="5"/>\n'
            f'  <rect x="146" y="316" width="568" height="168" rx="18" fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.6"/>\n')
    return svg(860, 800, body, "The overlay of the closed draw: the board dimmed under a red plate.")


def strip_card():
    body = (f'  <rect x="2" y="2" width="106" height="116" rx="12" fill="{DEEP}" stroke="{SLATE}" stroke-width="3"/>\n')
    return svg(110, 120, body, "A results-strip card.")


def chip_label():
    body = (f'  <circle cx="32" cy="32" r="29" fill="{GOLD}" stroke="{IVORY}" stroke-width="4"/>\n'
            f'  <circle cx="32" cy="32" r="21" fill="none" stroke="{GOLD_DARK}" stroke-width="3" stroke-dasharray="6 5"/>\n')
    return svg(64, 64, body, "The chip that carries a cell's stake.")


def title():
    body = (f'  <text x="210" y="62" font-family="DejaVu Serif" font-weight="bold" font-size="58" fill="{GOLD}" '
            f'text-anchor="middle" letter-spacing="4">TINDRAVEL</text>\n'
            f'  <line x1="20" y1="74" x2="400" y2="74" stroke="{GOLD_DARK}" stroke-width="3"/>\n')
    for i, name in enumerate(SUITS):
        body += suit(name, 150 + i * 32, 76, 22, GOLD)
    return svg(420, 100, body, "The title with the four suits beneath it.")


def pictures():
    out = {}
    for s, name in enumerate(SUITS):
        for r, rank in enumerate(RANKS):
            out[f"card_{3 * s + r + 1}.svg"] = court_card(rank, name)
    out["card_back.svg"] = card_back()
    out["card_unknown.svg"] = card_unknown()
    out["tile.svg"] = tile()
    for kind in ("red", "black", "gold", "suit", "rank", "all"):
        out[f"group_{kind}.svg"] = group_button(kind)
    for name in SUITS:
        out[f"suit_{name}.svg"] = suit_badge(name)
    out["reveal_frame.svg"] = reveal_frame()
    out["draw_closed.svg"] = draw_closed()
    out["strip_card.svg"] = strip_card()
    out["chip_label.svg"] = chip_label()
    out["title.svg"] = title()
    return out
