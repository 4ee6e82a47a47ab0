"""The Quenmar roulette pictures: the table, the wheel's bowl, rotor and ball, the highlights, the
diamond and title frames. Plain shapes, gradients and DejaVu text only (docs/style.md)."""

import math

from layout import (CELL_H, CELL_W, DOZEN_H, EVEN_H, GRID_X, GRID_H, RED, TABLE_H, TABLE_W, WHEEL_ORDER,
                    column_of, row_of)

FONT = "DejaVu Sans"
IVORY = "#F4EFE3"
GOLD = "#F2B33D"
FELT = "#0E5A36"
FELT_LIGHT = "#13754A"
RED_FILL = "#C62828"
BLACK_FILL = "#17181C"
GREEN_FILL = "#1C8C4E"


def svg(width, height, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{body}</svg>\n')


def colour_of(n):
    if n in (0, 37):
        return GREEN_FILL
    return RED_FILL if n in RED else BLACK_FILL


def text(x, y, s, size, fill=IVORY, weight="bold", anchor="middle", extra=""):
    """Text centred on (x, y): the baseline sits 0.36 of the size below the centre."""
    return (f'  <text x="{x:.1f}" y="{y + 0.36 * size:.1f}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}"{extra}>{s}</text>\n')


def table():
    """The felt: 0 and 00 on the left, three rows of twelve numbers (3 on top), the 2-to-1 column
    boxes on the right, the dozens and the even-money boxes below."""
    b = []
    b.append('  <defs><radialGradient id="felt" cx="50%" cy="45%" r="75%">'
             f'<stop offset="0" stop-color="{FELT_LIGHT}"/><stop offset="1" stop-color="{FELT}"/></radialGradient></defs>\n')
    b.append(f'  <rect x="0" y="0" width="{TABLE_W}" height="{TABLE_H}" rx="18" fill="url(#felt)"/>\n')
    # Zero cells: 00 above, 0 below, each a pentagon pointing left.
    half = GRID_H / 2
    for n, top in ((37, 0), (0, half)):
        y0, y1 = top + 6, top + half - 6
        b.append(f'  <path d="M{GRID_X - 6} {y0} L26 {y0} L8 {(y0 + y1) / 2} L26 {y1} L{GRID_X - 6} {y1} Z" '
                 f'fill="{GREEN_FILL}" stroke="{IVORY}" stroke-width="2"/>\n')
        b.append(text(GRID_X / 2 + 6, top + half / 2, "00" if n == 37 else "0", 44))
    # Number cells.
    for n in range(1, 37):
        c, r = column_of(n), row_of(n)
        x, y = GRID_X + (c - 1) * CELL_W, r * CELL_H
        b.append(f'  <rect x="{x + 10}" y="{y + 12}" width="{CELL_W - 20}" height="{CELL_H - 24}" rx="14" '
                 f'fill="{colour_of(n)}" stroke="#00000055" stroke-width="2"/>\n')
        b.append(text(x + CELL_W / 2, y + CELL_H / 2 + 1, str(n), 42))
    # 2 to 1 boxes.
    x2 = GRID_X + 12 * CELL_W
    for r in range(3):
        b.append(text(x2 + CELL_W / 2, r * CELL_H + CELL_H / 2, "2 to 1", 24))
    # Dozens.
    for i, label in enumerate(("1st 12", "2nd 12", "3rd 12")):
        b.append(text(GRID_X + i * 4 * CELL_W + 2 * CELL_W, GRID_H + DOZEN_H / 2, label, 30))
    # Even-money boxes.
    ey = GRID_H + DOZEN_H
    w = 2 * CELL_W
    for i, label in enumerate(("1 to 18", "EVEN", "RED", "BLACK", "ODD", "19 to 36")):
        cx = GRID_X + i * w + w / 2
        if label in ("RED", "BLACK"):
            fill = RED_FILL if label == "RED" else BLACK_FILL
            b.append(f'  <path d="M{cx - 62} {ey + EVEN_H / 2} L{cx} {ey + 10} L{cx + 62} {ey + EVEN_H / 2} '
                     f'L{cx} {ey + EVEN_H - 10} Z" fill="{fill}" stroke="{IVORY}" stroke-width="2"/>\n')
        else:
            b.append(text(cx, ey + EVEN_H / 2, label, 28))
    # The lines of the layout.
    line = f'stroke="{IVORY}" stroke-width="3" stroke-linecap="square"'
    right = GRID_X + 13 * CELL_W
    for r in range(4):
        b.append(f'  <line x1="{GRID_X}" y1="{r * CELL_H}" x2="{right}" y2="{r * CELL_H}" {line}/>\n')
    for c in range(14):
        b.append(f'  <line x1="{GRID_X + c * CELL_W}" y1="0" x2="{GRID_X + c * CELL_W}" y2="{GRID_H}" {line}/>\n')
    b.append(f'  <line x1="{GRID_X}" y1="{ey}" x2="{GRID_X + 12 * CELL_W}" y2="{ey}" {line}/>\n')
    b.append(f'  <line x1="{GRID_X}" y1="{TABLE_H - 2}" x2="{GRID_X + 12 * CELL_W}" y2="{TABLE_H - 2}" {line}/>\n')
    for i in range(4):
        x = GRID_X + i * 4 * CELL_W
        b.append(f'  <line x1="{x}" y1="{GRID_H}" x2="{x}" y2="{ey}" {line}/>\n')
    for i in range(7):
        x = GRID_X + i * 2 * CELL_W
        b.append(f'  <line x1="{x}" y1="{ey}" x2="{x}" y2="{TABLE_H - 2}" {line}/>\n')
    b.append(f'  <rect x="2" y="2" width="{TABLE_W - 4}" height="{TABLE_H - 4}" rx="18" fill="none" stroke="{GOLD}" stroke-width="4"/>\n')
    return svg(TABLE_W, TABLE_H, "".join(b), "Double-zero roulette table: 00 and 0, numbers 1-36 with 3 on the top row, "
               "2 to 1 columns, dozens and even-money boxes. Drawn by make-quenmar-assets.")


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def wedge(cx, cy, r0, r1, a0, a1, fill, extra=""):
    p0, p1 = polar(cx, cy, r1, a0), polar(cx, cy, r1, a1)
    q1, q0 = polar(cx, cy, r0, a1), polar(cx, cy, r0, a0)
    return (f'  <path d="M{p0[0]:.2f} {p0[1]:.2f} A{r1} {r1} 0 0 1 {p1[0]:.2f} {p1[1]:.2f} L{q1[0]:.2f} {q1[1]:.2f} '
            f'A{r0} {r0} 0 0 0 {q0[0]:.2f} {q0[1]:.2f} Z" fill="{fill}"{extra}/>\n')


POCKET = 360.0 / len(WHEEL_ORDER)


def wheel_rotor():
    """The turning part: 38 numbered segments and pockets in wheel order, pocket i centred i * 360/38
    degrees clockwise from the top, a wooden cone and a gold turret."""
    c = 400
    b = ['  <defs><radialGradient id="cone" cx="50%" cy="50%" r="50%">'
         '<stop offset="0" stop-color="#D9A45A"/><stop offset="0.55" stop-color="#8A5226"/>'
         '<stop offset="1" stop-color="#4A2612"/></radialGradient>'
         '<radialGradient id="hub" cx="40%" cy="35%" r="70%"><stop offset="0" stop-color="#FFF1C2"/>'
         f'<stop offset="0.5" stop-color="{GOLD}"/><stop offset="1" stop-color="#9A6A10"/></radialGradient></defs>\n']
    b.append(f'  <circle cx="{c}" cy="{c}" r="330" fill="#2A1408"/>\n')
    for i, n in enumerate(WHEEL_ORDER):
        a0, a1 = i * POCKET - POCKET / 2, i * POCKET + POCKET / 2
        b.append(wedge(c, c, 268, 328, a0, a1, colour_of(n), ' stroke="#E9D9B0" stroke-width="1.5"'))
        floor = {GREEN_FILL: "#136B3A", RED_FILL: "#8E1B1B", BLACK_FILL: "#0B0C0F"}[colour_of(n)]
        b.append(wedge(c, c, 212, 266, a0, a1, floor))
        tx, ty = polar(c, c, 298, i * POCKET)
        label = "00" if n == 37 else str(n)
        b.append(text(tx, ty, label, 26, extra=f' transform="rotate({i * POCKET:.3f} {tx:.2f} {ty:.2f})"'))
    for i in range(len(WHEEL_ORDER)):
        x0, y0 = polar(c, c, 212, i * POCKET - POCKET / 2)
        x1, y1 = polar(c, c, 268, i * POCKET - POCKET / 2)
        b.append(f'  <line x1="{x0:.2f}" y1="{y0:.2f}" x2="{x1:.2f}" y2="{y1:.2f}" stroke="#E8C46A" stroke-width="3"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="267" fill="none" stroke="#E8C46A" stroke-width="3"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="328" fill="none" stroke="#E8C46A" stroke-width="3"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="210" fill="url(#cone)"/>\n')
    for k in range(8):
        x, y = polar(c, c, 150, k * 45 + 22.5)
        b.append(f'  <circle cx="{x:.2f}" cy="{y:.2f}" r="6" fill="#F6D98A" opacity="0.7"/>\n')
    for k in range(4):
        x, y = polar(c, c, 118, k * 90)
        b.append(f'  <line x1="{c}" y1="{c}" x2="{x:.2f}" y2="{y:.2f}" stroke="{GOLD}" stroke-width="16" stroke-linecap="round"/>\n')
        b.append(f'  <circle cx="{x:.2f}" cy="{y:.2f}" r="18" fill="url(#hub)"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="44" fill="url(#hub)" stroke="#9A6A10" stroke-width="3"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="14" fill="#FFF6D8"/>\n')
    return svg(800, 800, "".join(b), "Roulette rotor in double-zero wheel order, clockwise from the top: "
               + ", ".join("00" if n == 37 else str(n) for n in WHEEL_ORDER))


def wheel_bowl():
    """What stands still: the wooden rim, the ball track, the eight deflectors and the gold marker
    at the top under which the drawn number comes to rest."""
    c = 400
    b = ['  <defs><radialGradient id="rim" cx="50%" cy="50%" r="50%">'
         '<stop offset="0.80" stop-color="#2B1408"/><stop offset="0.90" stop-color="#7A431C"/>'
         '<stop offset="0.96" stop-color="#B36C30"/><stop offset="1" stop-color="#3A1C0A"/></radialGradient>'
         '<radialGradient id="track" cx="50%" cy="50%" r="50%">'
         '<stop offset="0.82" stop-color="#1A0E08"/><stop offset="0.9" stop-color="#4A2C18"/>'
         '<stop offset="0.95" stop-color="#6B4226"/></radialGradient></defs>\n']
    b.append(f'  <circle cx="{c}" cy="{c}" r="398" fill="url(#rim)"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="380" fill="url(#track)"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="380" fill="none" stroke="{GOLD}" stroke-width="4"/>\n')
    b.append(f'  <circle cx="{c}" cy="{c}" r="336" fill="#1B0D06"/>\n')
    for k in range(8):
        x, y = polar(c, c, 346, k * 45 + 22.5)
        b.append(f'  <path d="M{x:.2f} {y - 9:.2f} L{x + 6:.2f} {y:.2f} L{x:.2f} {y + 9:.2f} L{x - 6:.2f} {y:.2f} Z" '
                 f'fill="#E8C46A" transform="rotate({k * 45 + 22.5} {x:.2f} {y:.2f})"/>\n')
    b.append(f'  <path d="M{c - 18} 2 L{c + 18} 2 L{c} 34 Z" fill="{GOLD}" stroke="#7A5208" stroke-width="3"/>\n')
    return svg(800, 800, "".join(b), "Roulette bowl: rim, ball track, deflectors and the marker at the top.")


def wheel_ball():
    b = ('  <defs><radialGradient id="ball" cx="35%" cy="30%" r="70%"><stop offset="0" stop-color="#FFFFFF"/>'
         '<stop offset="0.6" stop-color="#E4E1DA"/><stop offset="1" stop-color="#8E8A82"/></radialGradient></defs>\n'
         '  <circle cx="20" cy="20" r="18" fill="url(#ball)" stroke="#5E5A52" stroke-width="1.5"/>\n')
    return svg(40, 40, b, "Roulette ball.")


def highlight():
    b = (f'  <rect x="4" y="4" width="92" height="102" rx="14" fill="{GOLD}" fill-opacity="0.45" '
         f'stroke="#FFE6A3" stroke-width="6"/>\n')
    return svg(100, 110, b, "Highlight over a table box: hover, hold and the win pulse fade it in and out.")


def spot():
    b = (f'  <circle cx="20" cy="20" r="16" fill="{GOLD}" fill-opacity="0.8" stroke="#FFF3CF" stroke-width="4"/>\n')
    return svg(40, 40, b, "Marker of a split, corner, street or line hit area.")


def diamond(frame, frames):
    """A gold cut stone; the sparkle travels across its facets from frame to frame."""
    shine = 0.25 + 0.75 * abs(math.sin(math.pi * frame / frames))
    sx = 30 + 60 * frame / max(1, frames - 1)
    b = ['  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
         f'<stop offset="0" stop-color="#FFF1C2"/><stop offset="0.5" stop-color="{GOLD}"/>'
         '<stop offset="1" stop-color="#9A6A10"/></linearGradient></defs>\n',
         '  <path d="M20 40 L40 16 L80 16 L100 40 L60 108 Z" fill="url(#g)" stroke="#7A5208" stroke-width="3"/>\n',
         '  <path d="M20 40 L100 40 M40 16 L50 40 L60 108 L70 40 L80 16 M50 40 L60 16 L70 40" fill="none" '
         'stroke="#7A5208" stroke-width="2"/>\n',
         f'  <path d="M{sx:.1f} 30 l4 -10 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 Z" fill="#FFFFFF" '
         f'opacity="{shine:.2f}"/>\n']
    return svg(120, 120, "".join(b), f"Diamond, frame {frame + 1} of {frames}.")


def title(frame, frames):
    """The game's name in gold; a light band sweeps across it from frame to frame."""
    pos = -0.3 + 1.6 * frame / max(1, frames - 1)
    b = ['  <defs><linearGradient id="t" x1="0" y1="0" x2="1" y2="0">'
         f'<stop offset="{max(0.0, pos - 0.12):.3f}" stop-color="{GOLD}"/>'
         f'<stop offset="{min(1.0, max(0.0, pos)):.3f}" stop-color="#FFF6D8"/>'
         f'<stop offset="{min(1.0, pos + 0.12):.3f}" stop-color="{GOLD}"/></linearGradient></defs>\n',
         text(200, 36, "QUENMAR", 54, fill="url(#t)"),
         text(200, 78, "ROULETTE", 22, fill=IVORY, weight="normal", extra=' letter-spacing="10"')]
    return svg(400, 100, "".join(b), f"Title, frame {frame + 1} of {frames}.")


def timer_glow():
    b = (f'  <circle cx="130" cy="130" r="118" fill="none" stroke="#E8553D" stroke-width="14" stroke-opacity="0.85"/>\n'
         f'  <circle cx="130" cy="130" r="126" fill="none" stroke="#FFB4A6" stroke-width="4" stroke-opacity="0.6"/>\n')
    return svg(260, 260, b, "Warning ring around the countdown in the last seconds before the bets close.")


def card():
    b = (f'  <rect x="3" y="3" width="74" height="74" rx="14" fill="#7F8BA6" stroke="{GOLD}" stroke-width="4"/>\n')
    return svg(80, 80, b, "A result card of the strip: the number is its label, in the number's colour.")


def chip_label():
    """The stake on a position: a gold chip with an ivory face for the amount (the label on top)."""
    b = [f'  <circle cx="40" cy="40" r="38" fill="{GOLD}" stroke="#7A5208" stroke-width="3"/>\n']
    for k in range(8):
        x0, y0 = polar(40, 40, 37, k * 45 - 8)
        x1, y1 = polar(40, 40, 37, k * 45 + 8)
        x2, y2 = polar(40, 40, 28, k * 45 + 8)
        x3, y3 = polar(40, 40, 28, k * 45 - 8)
        b.append(f'  <path d="M{x0:.2f} {y0:.2f} A37 37 0 0 1 {x1:.2f} {y1:.2f} L{x2:.2f} {y2:.2f} '
                 f'A28 28 0 0 0 {x3:.2f} {y3:.2f} Z" fill="{IVORY}"/>\n')
    b.append(f'  <circle cx="40" cy="40" r="26" fill="{IVORY}" stroke="#7A5208" stroke-width="2"/>\n')
    return svg(80, 80, "".join(b), "A stake on the table; its amount is the label drawn over it.")


def pictures():
    """{file name: SVG text}."""
    out = {
        "table.svg": table(),
        "wheel_rotor.svg": wheel_rotor(),
        "wheel_bowl.svg": wheel_bowl(),
        "wheel_ball.svg": wheel_ball(),
        "highlight.svg": highlight(),
        "spot.svg": spot(),
        "timer_glow.svg": timer_glow(),
        "card.svg": card(),
        "chip_label.svg": chip_label(),
    }
    for i in range(6):
        out[f"diamond_{i}.svg"] = diamond(i, 6)
    for i in range(8):
        out[f"title_{i}.svg"] = title(i, 8)
    return out
