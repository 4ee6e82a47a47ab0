"""The Sornabel screen's pictures, as SVG text: the twelve fruits (one per number, also the ticket
icons), the reel cabinet and its windows, the pay line and its glow, the reel tiles, the booster
badges 1X to 20X, the side-bet tiles, the number tiles, the strip cards and the title."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))

from palette import CORAL, DEEP, GOLD, IVORY, MIST, NIGHT, SLATE, TEAL, TEAL_DARK, WELL  # noqa: E402,F401

LEAF = "#2E9E5B"
LEAF_DARK = "#1E6B3D"
RUBY = "#C8243B"

# Number n is FRUITS[n - 1].
FRUITS = ["cherry", "lemon", "orange", "plum", "grapes", "watermelon",
          "strawberry", "pear", "apple", "banana", "pineapple", "peach"]
# The board colours the numbers like a checkerboard of four columns.
RED_NUMBERS = {1, 3, 6, 8, 9, 11}

CELL = 152      # reel cell height (the booster reel's stops are about 152 apart)
REEL_W = 172


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{body}</svg>\n")


def leaf(x, y, rot, size=1.0):
    return (f'  <path transform="translate({x} {y}) rotate({rot}) scale({size})" d="M0 0 C8 -14 26 -16 34 -6 '
            f'C24 4 10 6 0 0 Z" fill="{LEAF}" stroke="{LEAF_DARK}" stroke-width="2"/>\n')


def shine(cx, cy, rx, ry):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" fill-opacity="0.45"/>\n'


def fruit_body(name):
    """The fruit drawn in a 120 x 120 box."""
    if name == "cherry":
        return (f'  <path d="M44 70 Q52 34 78 18 M82 66 Q80 40 78 18" stroke="{LEAF_DARK}" stroke-width="5" fill="none" '
                f'stroke-linecap="round"/>\n' + leaf(78, 18, -20, 0.9) +
                f'  <circle cx="42" cy="80" r="22" fill="{RUBY}" stroke="#7E1020" stroke-width="3"/>\n'
                f'  <circle cx="82" cy="76" r="22" fill="{CORAL}" stroke="#7E1020" stroke-width="3"/>\n' +
                shine(35, 72, 6, 4) + shine(75, 68, 6, 4))
    if name == "lemon":
        return (f'  <path d="M16 62 C16 36 40 24 60 24 C80 24 104 36 104 62 C104 86 80 98 60 98 C40 98 16 86 16 62 Z" '
                f'fill="#F5D33C" stroke="#B8921C" stroke-width="3"/>\n'
                f'  <path d="M10 62 L18 56 L18 68 Z M110 62 L102 56 L102 68 Z" fill="#B8921C"/>\n' +
                leaf(58, 26, -60, 0.8) + shine(44, 46, 12, 6))
    if name == "orange":
        dots = "".join(f'  <circle cx="{x}" cy="{y}" r="1.8" fill="#C4621A"/>\n'
                       for x, y in ((40, 60), (58, 48), (76, 62), (50, 80), (70, 84), (84, 74), (36, 76)))
        return (f'  <circle cx="60" cy="66" r="40" fill="#F28A1F" stroke="#B0520F" stroke-width="3"/>\n' + dots +
                f'  <circle cx="60" cy="28" r="4" fill="{LEAF_DARK}"/>\n' + leaf(62, 28, -30) + shine(44, 50, 10, 6))
    if name == "plum":
        return (f'  <path d="M60 24 C92 24 100 52 96 72 C92 94 74 104 60 104 C44 104 26 94 24 72 C20 50 30 24 60 24 Z" '
                f'fill="#7B3FA0" stroke="#45205E" stroke-width="3"/>\n'
                f'  <path d="M60 28 C54 52 56 80 62 100" stroke="#45205E" stroke-width="2" fill="none" stroke-opacity="0.7"/>\n'
                f'  <path d="M60 26 L64 10" stroke="{LEAF_DARK}" stroke-width="4" stroke-linecap="round"/>\n' +
                leaf(64, 14, -10, 0.8) + shine(42, 48, 8, 12))
    if name == "grapes":
        berries = [(44, 40), (62, 40), (80, 40), (36, 58), (54, 58), (72, 58), (88, 58), (46, 76), (64, 76), (80, 76),
                   (56, 94), (72, 94)]
        body = f'  <path d="M62 30 L62 12" stroke="{LEAF_DARK}" stroke-width="4" stroke-linecap="round"/>\n' + leaf(62, 16, -35)
        for x, y in berries:
            body += (f'  <circle cx="{x}" cy="{y}" r="11" fill="#5B7F2A" stroke="#34501A" stroke-width="2"/>\n'
                     f'  <circle cx="{x - 3}" cy="{y - 4}" r="3" fill="#FFFFFF" fill-opacity="0.4"/>\n')
        return body
    if name == "watermelon":
        seeds = "".join(f'  <ellipse cx="{x}" cy="{y}" rx="2.5" ry="4" fill="{NIGHT}"/>\n'
                        for x, y in ((36, 56), (52, 64), (68, 64), (84, 56), (60, 78), (44, 74), (76, 74)))
        return (f'  <path d="M12 44 L108 44 A48 48 0 0 1 12 44 Z" fill="{LEAF}" stroke="{LEAF_DARK}" stroke-width="3"/>\n'
                f'  <path d="M20 44 L100 44 A40 40 0 0 1 20 44 Z" fill="#F2F0D0"/>\n'
                f'  <path d="M25 44 L95 44 A35 35 0 0 1 25 44 Z" fill="{CORAL}"/>\n' + seeds)
    if name == "strawberry":
        seeds = "".join(f'  <ellipse cx="{x}" cy="{y}" rx="2" ry="3" fill="#F5D33C"/>\n'
                        for x, y in ((44, 50), (60, 46), (76, 50), (50, 66), (70, 66), (60, 82), (40, 62), (80, 62)))
        return (f'  <path d="M24 44 C24 30 44 30 60 34 C76 30 96 30 96 44 C96 70 74 100 60 106 C46 100 24 70 24 44 Z" '
                f'fill="{RUBY}" stroke="#7E1020" stroke-width="3"/>\n' + seeds +
                f'  <path d="M34 36 L48 24 L56 34 L62 18 L68 34 L78 24 L88 36 C74 42 46 42 34 36 Z" fill="{LEAF}" '
                f'stroke="{LEAF_DARK}" stroke-width="2"/>\n')
    if name == "pear":
        return (f'  <path d="M60 24 C72 24 74 40 76 50 C92 60 98 76 94 90 C88 106 32 106 26 90 C22 76 28 60 44 50 '
                f'C46 40 48 24 60 24 Z" fill="#B7CF3A" stroke="#6E8220" stroke-width="3"/>\n'
                f'  <path d="M60 26 L58 10" stroke="#6B4A20" stroke-width="4" stroke-linecap="round"/>\n' +
                leaf(60, 14, -20, 0.8) + shine(44, 74, 8, 12))
    if name == "apple":
        return (f'  <path d="M60 38 C44 24 16 32 18 62 C20 90 40 106 60 98 C80 106 100 90 102 62 C104 32 76 24 60 38 Z" '
                f'fill="{CORAL}" stroke="#8E2A16" stroke-width="3"/>\n'
                f'  <path d="M60 38 L62 18" stroke="#6B4A20" stroke-width="4" stroke-linecap="round"/>\n' +
                leaf(63, 24, -25) + shine(38, 56, 8, 12))
    if name == "banana":
        return (f'  <path d="M20 34 C24 78 64 100 104 78 C106 74 104 70 100 70 C70 82 40 66 34 30 Z" fill="#F5D33C" '
                f'stroke="#B8921C" stroke-width="3"/>\n'
                f'  <path d="M28 38 C36 66 62 80 92 74" stroke="#B8921C" stroke-width="2" fill="none"/>\n'
                f'  <path d="M20 34 L26 22 L34 30 Z" fill="#6B4A20"/>\n')
    if name == "pineapple":
        cross = "".join(f'  <path d="M{32 + 12 * i} 50 L{56 + 12 * i} 104" stroke="#B0520F" stroke-width="2"/>\n'
                        for i in range(-1, 4))
        return (f'  <path d="M60 44 L44 14 L56 28 L60 6 L64 28 L76 14 Z" fill="{LEAF}" stroke="{LEAF_DARK}" stroke-width="2"/>\n'
                f'  <ellipse cx="60" cy="76" rx="28" ry="34" fill="#F2A93D" stroke="#B0520F" stroke-width="3"/>\n'
                f'  <clipPath id="p"><ellipse cx="60" cy="76" rx="27" ry="33"/></clipPath>\n'
                f'  <g clip-path="url(#p)">\n{cross}</g>\n')
    # peach
    return (f'  <circle cx="60" cy="66" r="40" fill="#F7A07A" stroke="#B85A3A" stroke-width="3"/>\n'
            f'  <path d="M60 28 C50 50 52 84 60 104" stroke="#B85A3A" stroke-width="2" fill="none"/>\n'
            f'  <circle cx="76" cy="74" r="20" fill="{CORAL}" fill-opacity="0.35"/>\n' + leaf(60, 28, -40) + shine(44, 52, 8, 10))


def fruit(n):
    name = FRUITS[n - 1]
    return svg(120, 120, fruit_body(name), f"Number {n}: {name}")


def tile(w, h, fill, rim, note, radius=16):
    return svg(w, h, f'  <rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{radius}" fill="{fill}" stroke="{rim}" '
                     f'stroke-width="5"/>\n'
                     f'  <rect x="10" y="10" width="{w - 20}" height="{(h - 20) // 2}" rx="{radius - 6}" fill="#FFFFFF" '
                     f'fill-opacity="0.08"/>\n', note)


def badge(n):
    fill = MIST if n <= 1 else GOLD if n < 5 else CORAL if n < 10 else TEAL
    ink = NIGHT
    return svg(140, 70, f'  <rect x="3" y="3" width="134" height="64" rx="32" fill="{fill}" stroke="{NIGHT}" stroke-width="5"/>\n'
                        f'  <text x="70" y="49" font-family="DejaVu Sans" font-weight="bold" font-size="36" '
                        f'text-anchor="middle" fill="{ink}">{n}X</text>\n', f"Booster badge {n}X")


def cabinet():
    w, h = 640, 660
    body = (f'  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="36" fill="{DEEP}" stroke="{GOLD}" stroke-width="8"/>\n'
            f'  <rect x="24" y="24" width="{w - 48}" height="{h - 48}" rx="24" fill="none" stroke="{SLATE}" stroke-width="4"/>\n')
    for i in range(14):
        x = 44 + i * 43
        body += f'  <circle cx="{x}" cy="18" r="6" fill="{GOLD if i % 2 else CORAL}"/>\n'
        body += f'  <circle cx="{x}" cy="{h - 18}" r="6" fill="{CORAL if i % 2 else GOLD}"/>\n'
    return svg(w, h, body, "Reel cabinet: deep body, gold rim, a row of lights above and below")


def reel_back():
    h = 3 * CELL
    body = (f'  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#B9B2A2"/><stop offset="0.5" stop-color="{IVORY}"/>'
            f'<stop offset="1" stop-color="#B9B2A2"/></linearGradient></defs>\n'
            f'  <rect x="0" y="0" width="{REEL_W}" height="{h}" rx="14" fill="url(#g)"/>\n')
    return svg(REEL_W, h, body, "Reel window: an ivory drum, darker towards the edges")


def reel_shade():
    h = 3 * CELL
    body = (f'  <defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{NIGHT}" stop-opacity="0.75"/><stop offset="0.3" stop-color="{NIGHT}" stop-opacity="0"/>'
            f'<stop offset="0.7" stop-color="{NIGHT}" stop-opacity="0"/><stop offset="1" stop-color="{NIGHT}" stop-opacity="0.75"/>'
            f'</linearGradient></defs>\n'
            f'  <rect x="0" y="0" width="{REEL_W}" height="{h}" rx="14" fill="url(#s)"/>\n'
            f'  <rect x="2" y="2" width="{REEL_W - 4}" height="{h - 4}" rx="13" fill="none" stroke="{GOLD}" stroke-width="4"/>\n')
    return svg(REEL_W, h, body, "Reel window's curve: shade at top and bottom, gold rim")


def payline(w):
    body = (f'  <path d="M4 10 L22 22 L4 34 Z" fill="{CORAL}"/>\n  <path d="M{w - 4} 10 L{w - 22} 22 L{w - 4} 34 Z" fill="{CORAL}"/>\n'
            f'  <rect x="26" y="20" width="{w - 52}" height="4" fill="{CORAL}" fill-opacity="0.8"/>\n')
    return svg(w, 44, body, "Pay line: two coral pointers joined by a thin line")


def glow(w, h):
    body = (f'  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="22" fill="{GOLD}" fill-opacity="0.18" '
            f'stroke="{GOLD}" stroke-width="10"/>\n'
            f'  <rect x="16" y="16" width="{w - 32}" height="{h - 32}" rx="16" fill="none" stroke="#FFF3C4" stroke-width="3"/>\n')
    return svg(w, h, body, "Centre glow around the pay line's row")


def title():
    body = (f'  <text x="220" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="58" text-anchor="middle" '
            f'fill="{GOLD}" stroke="{NIGHT}" stroke-width="3" paint-order="stroke">SORNABEL</text>\n'
            f'  <text x="220" y="88" font-family="DejaVu Sans" font-size="20" text-anchor="middle" fill="{MIST}" '
            f'letter-spacing="6">FRUIT REELS</text>\n')
    return svg(440, 96, body, "Title: the game's name in gold over a small caption")


def side_tile(kind):
    fills = {"red": (RUBY, "#7E1020"), "black": (WELL, MIST), "odd": (SLATE, TEAL), "even": (SLATE, TEAL),
             "row": (DEEP, GOLD), "column": (DEEP, GOLD), "corner": (DEEP, CORAL)}
    fill, rim = fills[kind]
    return tile(200, 100, fill, rim, f"Side-bet tile: {kind}", 18)


def number_tile(red):
    fill, rim = (RUBY, "#F7B5A8") if red else (WELL, MIST)
    return tile(180, 150, fill, rim, f"Number position, {'red' if red else 'black'}", 20)


def strip_card(newest):
    rim = GOLD if newest else SLATE
    return svg(150, 124, f'  <rect x="3" y="3" width="144" height="118" rx="16" fill="{DEEP}" stroke="{rim}" '
                         f'stroke-width="{6 if newest else 4}"/>\n', "Results card" + (", newest" if newest else ""))


def preview_panel():
    return svg(560, 120, f'  <rect x="3" y="3" width="554" height="114" rx="22" fill="{WELL}" stroke="{GOLD}" stroke-width="4"/>\n',
               "Last-result preview under the reels")


def chip_label():
    return svg(80, 80, f'  <circle cx="40" cy="40" r="36" fill="{GOLD}" stroke="{NIGHT}" stroke-width="5"/>\n'
                       f'  <circle cx="40" cy="40" r="26" fill="none" stroke="{NIGHT}" stroke-width="2" stroke-dasharray="6 5"/>\n',
               "Chip label on a staked position")


def pictures():
    out = {f"fruit_{n}.svg": fruit(n) for n in range(1, 13)}
    out.update({f"badge_{n}x.svg": badge(n) for n in range(1, 21)})
    out.update({
        "cabinet.svg": cabinet(), "reel_back.svg": reel_back(), "reel_shade.svg": reel_shade(),
        "payline.svg": payline(580), "glow.svg": glow(596, 176), "title.svg": title(),
        "strip_card.svg": strip_card(False), "strip_card_newest.svg": strip_card(True),
        "preview.svg": preview_panel(), "chip_label.svg": chip_label(),
        "number_red.svg": number_tile(True), "number_black.svg": number_tile(False),
    })
    out.update({f"side_{k}.svg": side_tile(k) for k in ("red", "black", "odd", "even", "row", "column", "corner")})
    return out


def ticket_icons():
    """The ticket's fruit icons, named by number."""
    return {f"{n}.svg": fruit(n) for n in range(1, 13)}
