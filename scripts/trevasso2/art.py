"""The Trevasso2 screen's pictures, as SVG text: the twelve animals (each on its own coloured
disc), the board tile and its light, the showcase frame, the board panel, the print toggle's two
pictures, the chip label, the results-strip cards and the title. Every shape is drawn here by
hand from circles, ellipses and paths."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))

from boardart import Palette, board_panel, c, chip_label, disc_figure, p, print_toggle, strip_card, svg, tile  # noqa: E402
from palette import CORAL, DEEP, GOLD, IVORY, MIST, NIGHT, SLATE, TEAL, TEAL_DARK, WELL  # noqa: E402,F401

INK = "#22160E"

PALETTE = Palette(night=NIGHT, deep=DEEP, slate=SLATE, well=WELL, accent=TEAL, accent_dark=TEAL_DARK, gold=GOLD,
                  coral=CORAL, ivory=IVORY, mist=MIST)

ANIMALS = ["Lion", "Sparrow", "Cat", "Sparrow2", "Crow", "Goat", "Chicken", "Horse", "Dog", "Cow", "Monkey",
           "Elephant"]

# The disc behind each animal: light centre, darker rim.
DISCS = {
    "Lion": ("#3F8F6B", "#1E4D3A"), "Sparrow": ("#5C8FD6", "#27497E"), "Cat": ("#8B63C9", "#45297A"),
    "Sparrow2": ("#D98B4A", "#7F4718"), "Crow": ("#6FB0C9", "#2D5D70"), "Goat": ("#7DAE4B", "#3E5F1E"),
    "Chicken": ("#D9615A", "#7A2620"), "Horse": ("#4FAFA4", "#1E5C55"), "Dog": ("#C79C3E", "#6E5215"),
    "Cow": ("#5E7BC9", "#2A3D78"), "Monkey": ("#C96F9A", "#6E2A4B"), "Elephant": ("#D4A54A", "#7A5A1C"),
}


def e(cx, cy, rx, ry, fill, rot=0, stroke=None, sw=0):
    turn = f' transform="rotate({rot} {cx} {cy})"' if rot else ""
    line = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{line}{turn}/>\n'


def eye(cx, cy, r=6):
    return c(cx, cy, r, INK) + c(cx + r * 0.35, cy - r * 0.35, max(1.5, r * 0.3), IVORY)


# --- the animals (200 x 200, facing the viewer or to the right) --------------------------------------

def lion():
    b = c(100, 102, 74, "#C8661E")
    for i in range(16):
        import math
        a = math.radians(360 / 16 * i)
        b += c(round(100 + 66 * math.sin(a), 1), round(102 - 66 * math.cos(a), 1), 20, "#D9822B")
    b += c(66, 60, 15, "#F2B33D") + c(66, 60, 7, "#B8651C") + c(134, 60, 15, "#F2B33D") + c(134, 60, 7, "#B8651C")
    b += c(100, 104, 52, "#F2B33D")
    b += eye(82, 94) + eye(118, 94)
    b += e(100, 126, 26, 18, "#FBE3A8")
    b += p("M89 112 L111 112 L100 125 Z", "#5A3318")
    b += p("M100 125 Q93 138 85 131 M100 125 Q107 138 115 131", "none", "#5A3318", 3)
    return b


def bird(body, belly, wing, head, beak, bib=None, crown=None, tail=None, eye_ring=None, mirror=False):
    b = p("M52 124 L10 104 L18 146 Z", tail or wing)
    b += e(94, 122, 54, 40, body)
    b += e(106, 136, 36, 22, belly)
    b += e(84, 114, 38, 22, wing, rot=-14)
    b += p("M58 112 Q84 104 112 108 M62 122 Q86 116 110 118", "none", INK, 2, ' stroke-opacity="0.35"')
    b += c(140, 82, 31, head)
    if crown:
        b += p("M112 76 Q126 48 156 54 Q168 60 170 70 Q146 62 112 76 Z", crown)
    if bib:
        b += p("M150 104 Q140 124 124 116 Q132 100 150 104 Z", bib)
    b += e(150, 94, 13, 9, belly)
    if eye_ring:
        b += c(150, 78, 8, eye_ring)
    b += eye(150, 78, 5)
    b += p("M166 80 L190 89 L166 98 Z", beak)
    b += p("M88 158 L84 182 M110 158 L114 182", "none", "#C08040", 5)
    b += p("M40 184 L176 180", "none", "#6E4424", 8)
    if mirror:
        return f'  <g transform="translate(200 0) scale(-1 1)">\n{b}  </g>\n'
    return b


def sparrow():
    return bird("#A87444", "#EAD6B2", "#6E4424", "#A87444", "#E0A030", crown="#6E4424")


def sparrow2():
    return bird("#B9885A", "#F1E2C8", "#7A4A26", "#C79A62", "#D98F2A", bib=INK, crown="#7C8597", mirror=True)


def crow():
    return bird("#1E2230", "#343B4E", "#2E3547", "#1E2230", "#6B7387", tail="#141824", eye_ring="#5B6275")


def cat():
    b = p("M50 90 L58 28 L98 62 Z", "#8D93A6") + p("M150 90 L142 28 L102 62 Z", "#8D93A6")
    b += p("M60 78 L64 44 L86 62 Z", "#E9A7B4") + p("M140 78 L136 44 L114 62 Z", "#E9A7B4")
    b += e(100, 112, 60, 52, "#8D93A6")
    b += p("M90 66 L92 82 M100 62 L100 82 M110 66 L108 82", "none", "#5E6478", 4)
    b += e(78, 104, 12, 14, "#A6D96B") + e(78, 104, 3, 11, INK)
    b += e(122, 104, 12, 14, "#A6D96B") + e(122, 104, 3, 11, INK)
    b += p("M93 124 L107 124 L100 132 Z", "#E9A7B4")
    b += p("M100 132 Q94 142 86 138 M100 132 Q106 142 114 138", "none", "#3D4152", 3)
    b += p("M74 128 L30 120 M74 134 L32 138 M126 128 L170 120 M126 134 L168 138", "none", IVORY, 2)
    return b


def goat():
    b = p("M84 62 Q70 20 44 24", "none", "#B89B72", 11) + p("M116 62 Q130 20 156 24", "none", "#B89B72", 11)
    b += e(48, 92, 28, 11, "#E2D8C4", rot=22) + e(152, 92, 28, 11, "#E2D8C4", rot=-22)
    b += e(100, 106, 40, 58, "#F1ECE2")
    b += e(100, 146, 27, 20, "#D9CFC0")
    b += e(92, 146, 3, 5, INK) + e(108, 146, 3, 5, INK)
    b += e(80, 98, 9, 7, "#D6A13C") + p("M74 96 L86 96 L86 100 L74 100 Z", INK)
    b += e(120, 98, 9, 7, "#D6A13C") + p("M114 96 L126 96 L126 100 L114 100 Z", INK)
    b += p("M88 162 L112 162 L100 194 Z", "#E2D8C4")
    return b


def chicken():
    b = e(44, 96, 14, 34, "#E5D8BF", rot=-30) + e(34, 112, 12, 30, "#EFE5D0", rot=-50)
    b += e(96, 124, 56, 46, "#F6F1E6", stroke="#D9CCB2", sw=2)
    b += e(86, 122, 34, 22, "#E6DAC2", rot=-10)
    b += c(128, 50, 11, "#D63A2F") + c(141, 44, 12, "#D63A2F") + c(154, 50, 11, "#D63A2F")
    b += c(140, 76, 28, "#F6F1E6", stroke="#D9CCB2", sw=2)
    b += e(154, 104, 7, 12, "#D63A2F")
    b += eye(148, 72, 5)
    b += p("M164 74 L188 82 L164 90 Z", "#F2B33D")
    b += p("M86 166 L82 188 M108 166 L112 188", "none", "#E0A030", 5)
    return b


def horse():
    b = p("M60 48 Q46 92 56 150 L80 176 L90 108 Z", "#3B2414")
    b += p("M76 44 L84 12 L98 44 Z", "#8B5A2B")
    b += p("M72 44 Q112 26 132 62 L172 132 Q184 164 154 172 Q132 178 118 154 L84 110 Q62 86 72 44 Z", "#8B5A2B")
    b += p("M106 48 Q116 60 124 76 L160 140 Q150 146 144 140 L114 84 Q106 66 106 48 Z", IVORY)
    b += p("M56 50 Q72 40 92 38 Q80 60 58 70 Z", "#3B2414")
    b += eye(104, 74, 6)
    b += e(160, 152, 4, 6, INK, rot=-30)
    b += p("M128 162 Q142 170 156 166", "none", "#5A3318", 3)
    return b


def dog():
    b = e(52, 96, 20, 42, "#6B4226", rot=16) + e(148, 96, 20, 42, "#6B4226", rot=-16)
    b += c(100, 100, 54, "#C98B4F")
    b += e(120, 90, 16, 14, "#6B4226")
    b += e(100, 132, 32, 24, "#F0D9B5")
    b += eye(80, 92, 7) + eye(120, 92, 7)
    b += e(100, 118, 13, 9, "#2A1A10")
    b += e(100, 156, 9, 12, "#E8707A")
    b += p("M100 128 L100 142 M100 142 Q90 150 82 142 M100 142 Q110 150 118 142", "none", "#2A1A10", 3)
    return b


def cow():
    b = p("M70 60 Q52 50 42 28", "none", "#E8DCC6", 10) + p("M130 60 Q148 50 158 28", "none", "#E8DCC6", 10)
    b += e(44, 86, 26, 12, IVORY, rot=20) + e(46, 86, 14, 6, "#F2A5A8", rot=20)
    b += e(156, 86, 26, 12, IVORY, rot=-20) + e(154, 86, 14, 6, "#F2A5A8", rot=-20)
    b += e(100, 104, 50, 58, IVORY)
    b += p("M62 78 Q70 56 92 62 Q96 84 78 92 Q64 94 62 78 Z", INK)
    b += p("M126 60 Q144 66 140 88 Q128 94 118 82 Q114 66 126 60 Z", INK)
    b += eye(80, 100, 6) + eye(120, 100, 6)
    b += e(100, 148, 38, 26, "#F2A5A8")
    b += e(86, 148, 6, 8, "#7A3A40") + e(114, 148, 6, 8, "#7A3A40")
    return b


def monkey():
    b = c(42, 100, 22, "#8A5A36") + c(42, 100, 12, "#E8C39E") + c(158, 100, 22, "#8A5A36") + c(158, 100, 12, "#E8C39E")
    b += c(100, 98, 58, "#8A5A36")
    b += c(82, 94, 24, "#E8C39E") + c(118, 94, 24, "#E8C39E") + e(100, 128, 38, 30, "#E8C39E")
    b += eye(82, 94, 7) + eye(118, 94, 7)
    b += e(94, 120, 3, 4, "#5A3A22") + e(106, 120, 3, 4, "#5A3A22")
    b += p("M84 134 Q100 148 116 134", "none", "#5A3A22", 4)
    b += p("M80 50 Q100 36 120 50", "none", "#6A4024", 5)
    return b


def elephant():
    b = e(46, 92, 40, 52, "#8C96A8") + e(50, 92, 26, 36, "#C9A3A8")
    b += e(154, 92, 40, 52, "#8C96A8") + e(150, 92, 26, 36, "#C9A3A8")
    b += e(100, 88, 48, 50, "#9AA4B6")
    b += p("M84 112 Q80 164 100 182 Q114 192 122 178 Q104 166 114 112 Z", "#9AA4B6")
    b += p("M112 150 Q118 160 124 170 M88 150 Q84 160 78 168", "none", "#7B8597", 2)
    b += p("M78 122 Q66 140 74 152 Q80 138 86 126 Z", IVORY) + p("M122 122 Q134 140 126 152 Q120 138 114 126 Z", IVORY)
    b += eye(80, 84, 6) + eye(120, 84, 6)
    b += p("M90 130 Q100 136 110 130", "none", "#7B8597", 3)
    return b


DRAW = {"Lion": lion, "Sparrow": sparrow, "Cat": cat, "Sparrow2": sparrow2, "Crow": crow, "Goat": goat,
        "Chicken": chicken, "Horse": horse, "Dog": dog, "Cow": cow, "Monkey": monkey, "Elephant": elephant}


def animal(name):
    light, dark = DISCS[name]
    return disc_figure(light, dark, GOLD, DRAW[name](), f"Trevasso2 animal: {name}", cy=0.42, r=0.6)


# --- the board ---------------------------------------------------------------------------------------

def board_tile():
    return tile(PALETTE, 170, 220, rx=20, well_y=168, well_h=40, well_rx=12, badge_r=20,
                note="Trevasso2 board tile: the animal on top, its name in the well, its number on the gold badge")


def tile_light():
    body = (f'  <rect x="6" y="6" width="178" height="228" rx="26" fill="none" stroke="{GOLD}" stroke-width="12" stroke-opacity="0.35"/>\n'
            f'  <rect x="12" y="12" width="166" height="216" rx="22" fill="{GOLD}" fill-opacity="0.12" stroke="{GOLD}" stroke-width="6"/>\n')
    for x, y in ((12, 12), (178, 12), (12, 228), (178, 228), (95, 8), (95, 232)):
        body += c(x, y, 7, "#FFF6D8", stroke=GOLD, sw=2)
    return svg(190, 240, body, "Trevasso2 tile light: the gold frame of the tile the light stands on")


def showcase():
    import math
    defs = (f'<radialGradient id="s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFF1C4" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{GOLD}" stop-opacity="0"/></radialGradient>')
    body = c(150, 130, 128, "url(#s)")
    for i in range(16):
        a0, a1 = math.radians(22.5 * i - 4), math.radians(22.5 * i + 4)
        x0, y0 = 150 + 128 * math.sin(a0), 130 - 128 * math.cos(a0)
        x1, y1 = 150 + 128 * math.sin(a1), 130 - 128 * math.cos(a1)
        body += p(f"M150 130 L{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} Z", GOLD, extra=' fill-opacity="0.22"')
    body += c(150, 130, 96, WELL, stroke=GOLD, sw=6)
    return svg(300, 260, body, "Trevasso2 showcase: gold rays behind the well the drawn animal grows in", defs)


def emblem():
    """The board's centre while no animal is shown: a ring of twelve paws round a big one."""
    import math
    body = c(150, 130, 112, "none", stroke=SLATE, sw=6) + c(150, 130, 84, WELL, stroke=GOLD, sw=3)
    for i in range(12):
        a = math.radians(30 * i)
        x, y = 150 + 112 * math.sin(a), 130 - 112 * math.cos(a)
        body += c(round(x, 1), round(y, 1), 9, GOLD if i % 3 == 0 else TEAL)
    body += e(150, 148, 30, 24, GOLD) + c(118, 112, 11, GOLD) + c(138, 96, 11, GOLD) + c(162, 96, 11, GOLD) + c(182, 112, 11, GOLD)
    return svg(300, 260, body, "Trevasso2 board centre: twelve paws round a big gold one")


def title():
    body = (f'  <text x="8" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="50" textLength="330" fill="{GOLD}">TREVASSO</text>\n'
            f'  <rect x="352" y="14" width="64" height="62" rx="14" fill="{GOLD}"/>\n'
            f'  <text x="384" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="52" text-anchor="middle" '
            f'fill="{NIGHT}">2</text>\n')
    # A paw print after the name.
    body += e(468, 56, 20, 16, IVORY) + c(446, 30, 8, IVORY) + c(462, 20, 8, IVORY) + c(478, 20, 8, IVORY) + c(494, 30, 8, IVORY)
    return svg(520, 90, body, "Trevasso2 title")


def pictures():
    out = {
        "tile.svg": board_tile(),
        "tile_light.svg": tile_light(),
        "board.svg": board_panel(PALETTE, "#1C2D57", "Trevasso2 board: deep field, gold rim with a row of bulbs above and below"),
        "showcase.svg": showcase(),
        "emblem.svg": emblem(),
        "print_on.svg": print_toggle(PALETTE, True, "Trevasso2"),
        "print_off.svg": print_toggle(PALETTE, False, "Trevasso2"),
        "chip_label.svg": chip_label(PALETTE, "Trevasso2"),
        "strip_card.svg": strip_card(DEEP, SLATE, "Trevasso2 results card"),
        "strip_card_newest.svg": strip_card(SLATE, GOLD, "Trevasso2 results card (newest)"),
        "title.svg": title(),
    }
    for name in ANIMALS:
        out[f"animal_{name.lower()}.svg"] = animal(name)
    return out
