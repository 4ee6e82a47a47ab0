"""The Hestran screen's pictures, as SVG text: the twelve symbols (each on its own jewel-coloured
disc), their black ticket icons, the board tile and its running-light highlight, the board panel,
the centre emblem, the print toggle, the chip label, the results cell, the booster badges, the
details popup's close button and the title. Every shape is drawn here by hand from circles,
rectangles and paths."""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))

from boardart import Palette, board_panel, c, chip_label, disc_figure, p, print_toggle, svg, tile  # noqa: E402

NIGHT = "#120E24"
DEEP = "#1F1842"
SLATE = "#352C66"
WELL = "#0D0A1C"
VIOLET = "#7B5CE0"
VIOLET_DARK = "#4A34A0"
GOLD = "#F5C242"
CORAL = "#EF5B4C"
IVORY = "#F7F1E4"
MIST = "#A9A3CC"
INK = "#1A1226"

PALETTE = Palette(night=NIGHT, deep=DEEP, slate=SLATE, well=WELL, accent=VIOLET, accent_dark=VIOLET_DARK, gold=GOLD,
                  coral=CORAL, ivory=IVORY, mist=MIST)

SYMBOLS = ["Star", "Moon", "Sun", "Heart", "Diamond", "Clover", "Crown", "Bell", "Anchor", "Flame", "Leaf", "Drop"]

# The disc behind each symbol: light centre, darker rim.
DISCS = {
    "Star": ("#4E6FD8", "#22347A"), "Moon": ("#3B4A8C", "#161E45"), "Sun": ("#E38B2C", "#8A4310"),
    "Heart": ("#D94A6A", "#7A1C34"), "Diamond": ("#3FB3C9", "#195B6B"), "Clover": ("#4FAF5C", "#1F5A28"),
    "Crown": ("#9A5CD6", "#4C2480"), "Bell": ("#C99A3A", "#6B4B12"), "Anchor": ("#3E86C4", "#173F66"),
    "Flame": ("#E0603A", "#7A2412"), "Leaf": ("#7FB348", "#3C5C18"), "Drop": ("#4AA6E0", "#1A4F7A"),
}


def star_points(cx, cy, outer, inner, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / n)
        pts.append(f"{cx + r * math.sin(a):.1f} {cy - r * math.cos(a):.1f}")
    return "M" + " L".join(pts) + " Z"


# --- the symbols (drawn in one colour `ink` on a 200 x 200 field, centred on 100, 100) ------------

def star(ink, line):
    return p(star_points(100, 104, 70, 30), ink, stroke=line, sw=5)


def moon(ink, line):
    return p("M122 32 A72 72 0 1 0 160 140 A58 58 0 1 1 122 32 Z", ink, stroke=line, sw=5) + \
        p(star_points(146, 62, 14, 6), ink)


def sun(ink, line):
    rays = ""
    for i in range(12):
        a = math.radians(30 * i)
        x0, y0 = 100 + 48 * math.sin(a), 100 - 48 * math.cos(a)
        x1, y1 = 100 + 76 * math.sin(a), 100 - 76 * math.cos(a)
        rays += f"M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} "
    return p(rays, "none", stroke=ink, sw=12) + c(100, 100, 40, ink, stroke=line, sw=5)


def heart(ink, line):
    return p("M100 168 C40 124 28 92 40 66 C54 38 90 40 100 68 C110 40 146 38 160 66 C172 92 160 124 100 168 Z",
             ink, stroke=line, sw=5)


def diamond(ink, line):
    return (p("M100 30 L162 100 L100 170 L38 100 Z", ink, stroke=line, sw=5)
            + p("M100 30 L120 100 L100 170 M100 30 L80 100 L100 170 M38 100 L162 100", "none", stroke=line, sw=3))


def clover(ink, line):
    leaves = c(100, 66, 30, ink, line, 4) + c(66, 100, 30, ink, line, 4) + c(134, 100, 30, ink, line, 4)
    return p("M100 104 Q104 144 124 170", "none", stroke=ink, sw=12) + leaves + c(100, 100, 16, ink)


def crown(ink, line):
    return (p("M36 144 L30 62 L70 100 L100 48 L130 100 L170 62 L164 144 Z", ink, stroke=line, sw=5)
            + f'  <rect x="36" y="148" width="128" height="20" rx="6" fill="{ink}" stroke="{line}" stroke-width="4"/>\n'
            + c(30, 60, 10, ink) + c(100, 46, 10, ink) + c(170, 60, 10, ink))


def bell(ink, line):
    return (p("M100 30 C64 30 56 66 56 96 C56 126 46 138 34 150 L166 150 C154 138 144 126 144 96 C144 66 136 30 100 30 Z",
              ink, stroke=line, sw=5)
            + c(100, 164, 14, ink, line, 4) + c(100, 26, 9, ink))


def anchor(ink, line):
    return (c(100, 44, 16, "none", ink, 10)
            + p("M100 60 L100 164 M70 82 L130 82", "none", stroke=ink, sw=12)
            + p("M40 116 Q48 166 100 166 Q152 166 160 116", "none", stroke=ink, sw=12)
            + p("M28 124 L40 104 L54 126 Z M172 124 L160 104 L146 126 Z", ink))


def flame(ink, line):
    return (p("M100 24 C118 62 154 80 150 124 C146 160 122 176 100 176 C78 176 54 160 50 124 C48 98 66 84 74 62 "
              "C80 82 90 90 96 92 C96 70 92 48 100 24 Z", ink, stroke=line, sw=5)
            + p("M100 112 C110 128 120 136 118 150 C116 164 108 170 100 170 C92 170 84 164 82 150 C82 136 94 130 100 112 Z",
                line, extra=' fill-opacity="0.45"'))


def leaf(ink, line):
    return (p("M40 160 C40 80 90 36 164 36 C164 110 120 160 40 160 Z", ink, stroke=line, sw=5)
            + p("M40 160 L130 70 M80 120 L78 92 M104 96 L102 66 M80 120 L108 122 M104 96 L132 98", "none", stroke=line, sw=4))


def drop(ink, line):
    return (p("M100 24 C124 66 156 96 156 130 C156 162 130 180 100 180 C70 180 44 162 44 130 C44 96 76 66 100 24 Z",
              ink, stroke=line, sw=5)
            + p("M72 128 C72 146 84 158 98 160", "none", stroke=line, sw=7, extra=' stroke-opacity="0.6"'))


DRAW = {"Star": star, "Moon": moon, "Sun": sun, "Heart": heart, "Diamond": diamond, "Clover": clover,
        "Crown": crown, "Bell": bell, "Anchor": anchor, "Flame": flame, "Leaf": leaf, "Drop": drop}


def symbol(name):
    light, dark = DISCS[name]
    return disc_figure(light, dark, GOLD, DRAW[name](IVORY, GOLD), f"Hestran symbol: {name}")


def ticket_icon(name):
    """The symbol in black on white, as a ticket printer prints it."""
    body = c(100, 100, 96, "#FFFFFF", stroke="#000000", sw=6) + DRAW[name]("#000000", "#000000")
    return svg(200, 200, body, f"Hestran ticket icon: {name}")


# --- the board ---------------------------------------------------------------------------------------

def board_tile():
    return tile(PALETTE, 150, 190, rx=18, well_y=142, well_h=36, well_rx=10, badge_r=18,
                note="Hestran board tile: the symbol on top, its name in the well, its number on the gold badge")


def highlight():
    """The running light on a tile: a warm glow filling the tile."""
    defs = (f'<radialGradient id="g" cx="0.5" cy="0.45" r="0.7"><stop offset="0" stop-color="#FFF3C8" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{GOLD}" stop-opacity="0.15"/></radialGradient>')
    body = f'  <rect x="10" y="10" width="150" height="190" rx="20" fill="url(#g)"/>\n'
    return svg(170, 210, body, "Hestran highlight: the glow of the tile the light is on", defs)


def highlight_ring():
    """The frame of the lit tile, with bulbs at its corners and sides."""
    body = (f'  <rect x="6" y="6" width="158" height="198" rx="24" fill="none" stroke="{GOLD}" stroke-width="12" stroke-opacity="0.35"/>\n'
            f'  <rect x="11" y="11" width="148" height="188" rx="20" fill="none" stroke="{GOLD}" stroke-width="6"/>\n')
    for x, y in ((11, 11), (159, 11), (11, 199), (159, 199), (85, 8), (85, 202), (8, 105), (162, 105)):
        body += c(x, y, 7, "#FFF6D8", stroke=GOLD, sw=2)
    return svg(170, 210, body, "Hestran highlight frame: the gold rim that blinks on the drawn symbol")


def emblem():
    """The board's centre: the twelve symbols' colours round a gold star."""
    body = c(240, 130, 118, "none", stroke=SLATE, sw=6) + c(240, 130, 90, WELL, stroke=GOLD, sw=3)
    for i, name in enumerate(SYMBOLS):
        a = math.radians(30 * i)
        x, y = 240 + 118 * math.sin(a), 130 - 118 * math.cos(a)
        body += c(round(x, 1), round(y, 1), 11, DISCS[name][0], stroke=GOLD, sw=2)
    body += p(star_points(240, 134, 62, 26), GOLD, stroke="#8A5A10", sw=4)
    return svg(480, 260, body, "Hestran board centre: twelve coloured jewels round a gold star")


def booster_badge(n):
    body = (c(24, 24, 21, CORAL, stroke=GOLD, sw=3)
            + f'  <text x="24" y="32" font-family="DejaVu Sans" font-weight="bold" font-size="20" text-anchor="middle" '
            f'fill="{IVORY}">x{n}</text>\n')
    return svg(48, 48, body, f"Hestran booster badge x{n}")


def result_cell():
    """A results card of the strip's square grid: a rounded violet field in a slate rim."""
    body = (f'  <rect x="2.5" y="2.5" width="75" height="75" rx="12" fill="{DEEP}" stroke="{SLATE}" stroke-width="5"/>\n'
            f'  <rect x="8" y="7" width="64" height="14" rx="7" fill="{IVORY}" fill-opacity="0.06"/>\n')
    return svg(80, 80, body, "Hestran results cell: one draw's symbol, number and booster")


def close_button():
    """The ticket-details popup's close button: a coral disc with an ivory cross."""
    body = (c(32, 34, 28, "#9C3327") + c(32, 31, 28, CORAL, stroke=GOLD, sw=3)
            + p("M21 20 L43 42 M43 20 L21 42", "none", stroke=IVORY, sw=7))
    return svg(64, 64, body, "Hestran close button: coral disc with a cross")


def title():
    body = (f'  <text x="8" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="52" textLength="330" fill="{GOLD}">HESTRAN</text>\n'
            + p(star_points(390, 45, 32, 13), GOLD, stroke="#8A5A10", sw=3)
            + c(450, 45, 14, VIOLET, stroke=GOLD, sw=3) + c(494, 45, 14, CORAL, stroke=GOLD, sw=3))
    return svg(520, 90, body, "Hestran title")


def tab_off():
    """The info panel's tab that is not chosen: a mist pill, so its night caption still reads."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="320" height="96" viewBox="0 0 320 96">\n'
            '  <rect x="4" y="10" width="312" height="82" rx="41" fill="#6F7C9C"/>\n'
            '  <rect x="4" y="4" width="312" height="80" rx="40" fill="#9AA8C7"/>\n'
            '  <rect x="24" y="10" width="272" height="22" rx="11" fill="#FFFFFF" fill-opacity="0.22"/>\n'
            "</svg>\n")


def pictures():
    out = {
        "tab_off.svg": tab_off(),
        "tile.svg": board_tile(),
        "highlight.svg": highlight(),
        "highlight_ring.svg": highlight_ring(),
        "board.svg": board_panel(PALETTE, "#2A2160", "Hestran board: deep violet field, gold rim with a row of bulbs above and below"),
        "emblem.svg": emblem(),
        "print_on.svg": print_toggle(PALETTE, True, "Hestran"),
        "print_off.svg": print_toggle(PALETTE, False, "Hestran"),
        "chip_label.svg": chip_label(PALETTE, "Hestran"),
        "title.svg": title(),
        "result_cell.svg": result_cell(),
        "close.svg": close_button(),
    }
    for n in (2, 3, 4, 5):
        out[f"booster_x{n}.svg"] = booster_badge(n)
    for i, name in enumerate(SYMBOLS, start=1):
        out[f"symbol_{name.lower()}.svg"] = symbol(name)
        out[f"ticket/{i}.svg"] = ticket_icon(name)
    return out
