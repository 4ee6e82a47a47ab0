"""The Yarvo pictures, written by hand as SVG text: the twelve pictures, the two card backs and the
card's face parts, the board's tiles and badges, the blank chips, the reveal's centre and glow,
the tray and the title. Plain shapes, gradients and DejaVu text only (docs/style.md)."""

NIGHT = "#101A2E"
DEEP = "#18264A"
SLATE = "#2B3B66"
TEAL = "#1FB5A8"
GOLD = "#F2B33D"
CORAL = "#E8553D"
IVORY = "#F4EFE3"
MIST = "#9AA8C7"

# Picture n: (name, tile colour, symbol drawing on a 200 x 200 tile centred at 100, 100).
PICTURES = {
    1: ("Sun", "#E8553D", '<circle cx="100" cy="100" r="34" fill="{ink}"/>' + "".join(
        f'<rect x="96" y="28" width="8" height="26" rx="4" fill="{{ink}}" transform="rotate({a} 100 100)"/>'
        for a in range(0, 360, 45))),
    2: ("Moon", "#3A4FA8", '<path d="M118 40 A62 62 0 1 0 150 138 A50 50 0 1 1 118 40 Z" fill="{ink}"/>'),
    3: ("Star", "#7B4BC4", '<polygon points="100,30 117,78 168,78 127,108 142,158 100,128 58,158 73,108 32,78 83,78" fill="{ink}"/>'),
    4: ("Heart", "#C23A5A", '<path d="M100 160 C40 118 34 86 46 66 C60 42 92 46 100 72 C108 46 140 42 154 66 C166 86 160 118 100 160 Z" fill="{ink}"/>'),
    5: ("Crown", "#B9861E", '<polygon points="40,140 46,70 76,104 100,56 124,104 154,70 160,140" fill="{ink}"/>'
                            '<rect x="40" y="144" width="120" height="16" rx="4" fill="{ink}"/>'),
    6: ("Gem", "#1F8FB5", '<polygon points="62,60 138,60 166,92 100,162 34,92" fill="{ink}"/>'
                          '<polyline points="34,92 166,92" stroke="#1F8FB5" stroke-width="6" fill="none"/>'
                          '<polyline points="62,60 82,92 100,162 118,92 138,60" stroke="#1F8FB5" stroke-width="5" fill="none"/>'),
    7: ("Bell", "#2E9E5B", '<path d="M100 38 C70 38 58 62 58 92 L58 122 L42 142 L158 142 L142 122 L142 92 C142 62 130 38 100 38 Z" fill="{ink}"/>'
                           '<circle cx="100" cy="154" r="12" fill="{ink}"/>'),
    8: ("Clover", "#3F8F3A", '<circle cx="100" cy="66" r="26" fill="{ink}"/><circle cx="70" cy="110" r="26" fill="{ink}"/>'
                             '<circle cx="130" cy="110" r="26" fill="{ink}"/><circle cx="100" cy="100" r="16" fill="{ink}"/>'
                             '<path d="M98 112 Q104 146 92 168" stroke="{ink}" stroke-width="9" fill="none" stroke-linecap="round"/>'),
    9: ("Leaf", "#5C9E2E", '<path d="M44 156 C44 88 92 44 160 40 C156 108 112 156 44 156 Z" fill="{ink}"/>'
                           '<path d="M52 148 L136 64" stroke="#5C9E2E" stroke-width="6" stroke-linecap="round"/>'),
    10: ("Flame", "#D9622B", '<path d="M100 30 C118 64 150 80 150 118 C150 148 128 168 100 168 C72 168 50 148 50 118 C50 92 70 80 76 58 C88 76 90 88 100 96 C108 80 108 58 100 30 Z" fill="{ink}"/>'),
    11: ("Drop", "#2A6FD5", '<path d="M100 30 C120 66 150 96 150 124 C150 152 128 170 100 170 C72 170 50 152 50 124 C50 96 80 66 100 30 Z" fill="{ink}"/>'
                            '<path d="M78 124 C78 140 88 150 102 152" stroke="#2A6FD5" stroke-width="7" fill="none" stroke-linecap="round"/>'),
    12: ("Bolt", "#6A4BD0", '<polygon points="116,28 54,112 94,112 80,172 148,84 106,84" fill="{ink}"/>'),
}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">' + body + "</svg>\n")


def picture(n):
    name, colour, symbol = PICTURES[n]
    body = (f'<defs><radialGradient id="g" cx="50%" cy="38%" r="70%"><stop offset="0" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{NIGHT}"/></radialGradient></defs>'
            f'<rect x="6" y="6" width="188" height="188" rx="30" fill="url(#g)" stroke="{GOLD}" stroke-width="6"/>'
            f'<rect x="18" y="18" width="164" height="164" rx="22" fill="none" stroke="{IVORY}" stroke-opacity="0.25" stroke-width="3"/>'
            + symbol.format(ink=IVORY))
    return svg(200, 200, body)


def card_back(colour, accent):
    diamonds = "".join(f'<polygon points="{x},{y - 14} {x + 10},{y} {x},{y + 14} {x - 10},{y}" fill="{accent}" fill-opacity="0.55"/>'
                       for x in (40, 80, 120) for y in (50, 100, 150, 200))
    body = (f'<defs><linearGradient id="b" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{NIGHT}"/></linearGradient></defs>'
            f'<rect x="4" y="4" width="152" height="232" rx="16" fill="url(#b)" stroke="{GOLD}" stroke-width="6"/>'
            f'<rect x="16" y="16" width="128" height="208" rx="10" fill="none" stroke="{IVORY}" stroke-opacity="0.5" stroke-width="3"/>'
            + diamonds +
            f'<circle cx="80" cy="120" r="30" fill="{NIGHT}" stroke="{GOLD}" stroke-width="4"/>'
            f'<text x="80" y="133" font-family="DejaVu Sans" font-weight="bold" font-size="36" fill="{GOLD}" text-anchor="middle">?</text>')
    return svg(160, 240, body)


def card_face():
    body = (f'<rect x="4" y="4" width="152" height="232" rx="16" fill="{IVORY}" stroke="{GOLD}" stroke-width="6"/>'
            f'<rect x="14" y="14" width="132" height="212" rx="10" fill="none" stroke="{SLATE}" stroke-opacity="0.35" stroke-width="3"/>')
    return svg(160, 240, body)


def card_closed_rim():
    body = (f'<rect x="3" y="3" width="154" height="234" rx="17" fill="none" stroke="{TEAL}" stroke-opacity="0.8" stroke-width="4" '
            f'stroke-dasharray="10 8"/>')
    return svg(160, 240, body)


def card_glow():
    body = ('<defs><radialGradient id="h" cx="50%" cy="50%" r="50%"><stop offset="0.55" stop-color="#F2B33D" stop-opacity="0"/>'
            '<stop offset="0.8" stop-color="#F2B33D" stop-opacity="0.55"/><stop offset="1" stop-color="#F2B33D" stop-opacity="0"/>'
            '</radialGradient></defs><rect x="0" y="0" width="200" height="280" rx="30" fill="url(#h)"/>')
    return svg(200, 280, body)


def tile(special=False):
    fill, rim = (SLATE, GOLD) if special else (DEEP, TEAL)
    body = (f'<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{fill}"/>'
            f'<stop offset="1" stop-color="{NIGHT}"/></linearGradient></defs>'
            f'<rect x="4" y="4" width="232" height="192" rx="22" fill="url(#t)" stroke="{rim}" stroke-width="5"/>')
    return svg(240, 200, body)


def green_glow():
    body = ('<rect x="4" y="4" width="232" height="192" rx="22" fill="#1FB5A8" fill-opacity="0.18" stroke="#1FB5A8" stroke-width="8"/>')
    return svg(240, 200, body)


def badge():
    body = f'<rect x="2" y="2" width="120" height="32" rx="16" fill="{GOLD}" stroke="{NIGHT}" stroke-width="3"/>'
    return svg(124, 36, body)


def tick():
    body = (f'<circle cx="24" cy="24" r="22" fill="{TEAL}" stroke="{NIGHT}" stroke-width="3"/>'
            f'<polyline points="13,25 21,33 36,16" fill="none" stroke="{IVORY}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(48, 48, body)


def marker():
    body = (f'<polygon points="20,2 38,20 20,38 2,20" fill="{GOLD}" stroke="{NIGHT}" stroke-width="3"/>')
    return svg(40, 40, body)


CHIP_COLOURS = ["#E8553D", "#3A7BD5", "#101A2E", "#F2B33D", "#1FB5A8", "#7B4BC4", "#2E9E5B"]


def chip(colour):
    inserts = "".join(f'<rect x="74" y="6" width="12" height="22" rx="3" fill="{IVORY}" transform="rotate({a} 80 80)"/>'
                      for a in range(0, 360, 45))
    body = (f'<circle cx="80" cy="80" r="76" fill="{colour}" stroke="{NIGHT}" stroke-width="4"/>' + inserts +
            f'<circle cx="80" cy="80" r="50" fill="{IVORY}" fill-opacity="0.9" stroke="{colour}" stroke-width="5" stroke-dasharray="8 6"/>')
    return svg(160, 160, body)


def centre():
    body = (f'<defs><radialGradient id="c" cx="50%" cy="45%" r="60%"><stop offset="0" stop-color="{SLATE}"/>'
            f'<stop offset="1" stop-color="{NIGHT}"/></radialGradient></defs>'
            f'<rect x="6" y="6" width="468" height="468" rx="48" fill="url(#c)" stroke="{GOLD}" stroke-width="10"/>'
            f'<text x="240" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="{GOLD}" text-anchor="middle">RESULT</text>')
    return svg(480, 480, body)


def rays():
    beams = "".join(f'<polygon points="300,300 {300 - 40},0 {300 + 40},0" fill="#F2B33D" fill-opacity="0.22" transform="rotate({a} 300 300)"/>'
                    for a in range(0, 360, 30))
    return svg(600, 600, beams)


def tray(lit):
    rim = GOLD if lit else SLATE
    first, second = ("DROP IT HERE", "the stake goes back") if lit else ("DRAG A CHIP HERE", "to take its stake back")
    ink = rim if lit else MIST
    body = (f'<rect x="4" y="4" width="352" height="112" rx="24" fill="{DEEP}" stroke="{rim}" stroke-width="6" stroke-dasharray="16 10"/>'
            f'<text x="180" y="54" font-family="DejaVu Sans" font-weight="bold" font-size="28" fill="{ink}" text-anchor="middle">{first}</text>'
            f'<text x="180" y="88" font-family="DejaVu Sans" font-size="22" fill="{ink}" text-anchor="middle">{second}</text>')
    return svg(360, 120, body)


def title():
    body = (f'<text x="10" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="64" fill="{GOLD}">YARVO</text>'
            f'<text x="256" y="66" font-family="DejaVu Sans" font-size="28" fill="{IVORY}">twelve pictures</text>'
            + "".join(f'<circle cx="{270 + 24 * i}" cy="22" r="7" fill="{c}"/>' for i, c in enumerate(["#E8553D", "#F2B33D", "#1FB5A8", "#7B4BC4", "#2A6FD5", "#2E9E5B", "#C23A5A", "#D9622B", "#6A4BD0"])))
    return svg(520, 90, body)


def strip_card():
    body = f'<rect x="3" y="3" width="134" height="114" rx="16" fill="{DEEP}" stroke="{SLATE}" stroke-width="4"/>'
    return svg(140, 120, body)


def row_frame():
    body = f'<rect x="3" y="3" width="154" height="226" rx="18" fill="{NIGHT}" fill-opacity="0.55" stroke="{SLATE}" stroke-width="4"/>'
    return svg(160, 232, body)


def bet_message():
    """The box of a refused bet: a slate card with a coral rim and a coral warning sign at its left;
    the reason is a label of the screen to the right of the sign."""
    body = (f'<defs><linearGradient id="m" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SLATE}"/>'
            f'<stop offset="1" stop-color="{DEEP}"/></linearGradient></defs>'
            f'<rect x="5" y="5" width="710" height="190" rx="28" fill="url(#m)" stroke="{CORAL}" stroke-width="6"/>'
            f'<rect x="18" y="18" width="684" height="164" rx="20" fill="none" stroke="{IVORY}" stroke-opacity="0.12" stroke-width="3"/>'
            f'<circle cx="100" cy="100" r="54" fill="{CORAL}"/>'
            f'<circle cx="100" cy="100" r="44" fill="none" stroke="{IVORY}" stroke-opacity="0.35" stroke-width="3"/>'
            f'<rect x="92" y="64" width="16" height="46" rx="8" fill="{IVORY}"/>'
            f'<circle cx="100" cy="132" r="9" fill="{IVORY}"/>')
    return svg(720, 200, body)


def sparkle(step):
    """One of four steps of the sparkles around the centre: eight stars that grow and fade in turn."""
    stars = ""
    for i in range(8):
        phase = (i + step) % 4
        r = 10 + 6 * phase
        op = 1.0 - 0.22 * phase
        x, y = [(60, 60), (300, 30), (540, 60), (570, 300), (540, 540), (300, 570), (60, 540), (30, 300)][i]
        stars += (f'<polygon points="{x},{y - r} {x + r * 0.3:.1f},{y - r * 0.3:.1f} {x + r},{y} {x + r * 0.3:.1f},{y + r * 0.3:.1f} '
                  f'{x},{y + r} {x - r * 0.3:.1f},{y + r * 0.3:.1f} {x - r},{y} {x - r * 0.3:.1f},{y - r * 0.3:.1f}" '
                  f'fill="{GOLD}" fill-opacity="{op:.2f}"/>')
    return svg(600, 600, stars)


def loader_frame(step):
    """One of eight steps of the loader: twelve small picture dots in a ring, one of them lit."""
    dots = ""
    colours = [PICTURES[n][1] for n in range(1, 13)]
    import math
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x, y = 80 + 58 * math.cos(a), 80 + 58 * math.sin(a)
        lit = (i - step * 1.5) % 12 < 1.5
        dots += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{13 if lit else 8}" fill="{colours[i]}" fill-opacity="{1 if lit else 0.55}"/>'
    return svg(160, 160, dots + f'<circle cx="80" cy="80" r="26" fill="{DEEP}" stroke="{GOLD}" stroke-width="4"/>')


def pictures():
    out = {f"pic_{n}.svg": picture(n) for n in PICTURES}
    out.update({
        "card_pink.svg": card_back("#C2407A", "#F4A6C8"),
        "card_purple.svg": card_back("#6A3BB8", "#C8B0F4"),
        "card_face.svg": card_face(),
        "card_closed.svg": card_closed_rim(),
        "card_glow.svg": card_glow(),
        "tile.svg": tile(),
        "tile_special.svg": tile(True),
        "tile_glow.svg": green_glow(),
        "badge.svg": badge(),
        "tick.svg": tick(),
        "marker.svg": marker(),
        "centre.svg": centre(),
        "rays.svg": rays(),
        "tray.svg": tray(False),
        "tray_lit.svg": tray(True),
        "title.svg": title(),
        "strip_card.svg": strip_card(),
        "row_frame.svg": row_frame(),
        "bet_message.svg": bet_message(),
    })
    for i, c in enumerate(CHIP_COLOURS):
        out[f"chip_{i}.svg"] = chip(c)
    for i in range(4):
        out[f"sparkle_{i}.svg"] = sparkle(i)
    for i in range(8):
        out[f"loader_{i}.svg"] = loader_frame(i)
    return out
