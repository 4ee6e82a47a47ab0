"""The Dolvanti screen's pictures, as SVG text: the three digit wheels (ten numbered segments
each, turned by the reveal), their pointers, hub and frame, the board cells of singles, doubles
and triples, the range arrows lit and unlit, the hundred-block tabs, the timer frame in its two
colours, the centre bursts and ring glows that cycle after a reveal, the wheel centre's balls, the
strip cards, the title and the tables' zoom hint. Every picture is drawn here by hand from circles, paths and text."""

import math

NIGHT = "#0E1630"
DEEP = "#17234A"
SLATE = "#27386A"
WELL = "#0A1022"
IVORY = "#F4EFE3"
MIST = "#9AA8C7"
GOLD = "#F2B33D"
PINK = "#F601A7"
BLUE = "#0009D4"
# The three wheels' rims, first digit first.
RIMS = ["#E8553D", "#1FB5A8", "#F2B33D"]
WHEEL = 240


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{body}</svg>\n")


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def wheel(rim):
    """Digit d sits 36 * d degrees clockwise of the top, its foot toward the hub."""
    c = WHEEL / 2
    r_out, r_in = 108, 30
    body = [f'  <circle cx="{c}" cy="{c}" r="{c - 2}" fill="{rim}" stroke="{WELL}" stroke-width="3"/>\n',
            f'  <circle cx="{c}" cy="{c}" r="{c - 8}" fill="none" stroke="{IVORY}" stroke-opacity="0.35" stroke-width="2"/>\n']
    for d in range(10):
        a0, a1 = 36 * d - 18, 36 * d + 18
        x0, y0 = polar(c, c, r_out, a0)
        x1, y1 = polar(c, c, r_out, a1)
        x2, y2 = polar(c, c, r_in, a1)
        x3, y3 = polar(c, c, r_in, a0)
        fill = DEEP if d % 2 == 0 else SLATE
        body.append(f'  <path d="M{x0:.1f} {y0:.1f} A{r_out} {r_out} 0 0 1 {x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} '
                    f'A{r_in} {r_in} 0 0 0 {x3:.1f} {y3:.1f} Z" fill="{fill}" stroke="{WELL}" stroke-width="1.5"/>\n')
        tx, ty = polar(c, c, 80, 36 * d)
        body.append(f'  <text x="{tx:.1f}" y="{ty + 11:.1f}" transform="rotate({36 * d} {tx:.1f} {ty:.1f})" '
                    f'font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" fill="{IVORY}">{d}</text>\n')
        px, py = polar(c, c, 112, a0)
        body.append(f'  <circle cx="{px:.1f}" cy="{py:.1f}" r="3.2" fill="{IVORY}" stroke="{WELL}" stroke-width="1"/>\n')
    body.append(f'  <circle cx="{c}" cy="{c}" r="{r_in}" fill="{WELL}" stroke="{rim}" stroke-width="3"/>\n')
    return svg(WHEEL, WHEEL, "".join(body), "one digit wheel: ten numbered segments, 0 at the top")


def pointer():
    body = (f'  <path d="M4 4 H44 L24 44 Z" fill="{GOLD}" stroke="{WELL}" stroke-width="3" stroke-linejoin="round"/>\n'
            f'  <path d="M14 9 H34 L24 30 Z" fill="#FFE7A8"/>\n')
    return svg(48, 48, body, "the pointer above a wheel")


def hub():
    c = 30
    pts = " ".join(f"{x:.1f},{y:.1f}" for k in range(10) for x, y in [polar(c, c, 24 if k % 2 == 0 else 11, 36 * k)])
    body = (f'  <circle cx="{c}" cy="{c}" r="28" fill="{NIGHT}" stroke="{GOLD}" stroke-width="3"/>\n'
            f'  <polygon points="{pts}" fill="{GOLD}"/>\n')
    return svg(60, 60, body, "a wheel's hub: a five-pointed star")


def wheel_frame():
    w, h = 820, 330
    body = [f'  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="28" fill="{NIGHT}" stroke="{GOLD}" stroke-width="5"/>\n',
            f'  <rect x="16" y="16" width="{w - 32}" height="{h - 32}" rx="20" fill="{WELL}" stroke="{SLATE}" stroke-width="2"/>\n']
    for i in range(28):
        x = 30 + i * (w - 60) / 27
        body.append(f'  <circle cx="{x:.1f}" cy="10" r="3" fill="{"#FFE7A8" if i % 2 == 0 else GOLD}"/>\n')
        body.append(f'  <circle cx="{x:.1f}" cy="{h - 10}" r="3" fill="{"#FFE7A8" if i % 2 else GOLD}"/>\n')
    return svg(w, h, "".join(body), "the wheels' cabinet with a row of lamps above and below")


def cell(fill, edge, note, w=60, h=46):
    body = (f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="8" fill="{fill}" stroke="{edge}" stroke-width="2"/>\n'
            f'  <rect x="6" y="6" width="{w - 12}" height="{(h - 12) / 2:.0f}" rx="5" fill="{IVORY}" fill-opacity="0.07"/>\n')
    return svg(w, h, body, note)


def staked(fill, note, w=60, h=46):
    body = (f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="8" fill="{fill}" stroke="{GOLD}" stroke-width="3"/>\n'
            f'  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="6" fill="{GOLD}" fill-opacity="0.30"/>\n'
            f'  <circle cx="{w - 9}" cy="9" r="4" fill="{GOLD}"/>\n')
    return svg(w, h, body, note)


def arrow(direction, lit):
    fill = GOLD if lit else SLATE
    edge = "#FFE7A8" if lit else MIST
    if direction == "right":
        d = "M6 8 L30 20 L6 32 Z"
        w, h = 36, 40
    elif direction == "down":
        d = "M6 4 L30 4 L18 26 Z"
        w, h = 36, 30
    else:
        d = "M6 6 L34 6 L34 34 Z M6 14 L26 34 L6 34 Z"
        w, h = 40, 40
    body = f'  <path d="{d}" fill="{fill}" stroke="{edge}" stroke-width="2" stroke-linejoin="round"/>\n'
    return svg(w, h, body, f"a range arrow pointing {direction}{', lit' if lit else ''}")


def tab():
    body = (f'  <rect x="2" y="2" width="112" height="40" rx="10" fill="{DEEP}" fill-opacity="0.35" stroke="{MIST}" stroke-width="2"/>\n')
    return svg(116, 44, body, "a hundred-block tab's frame")


def timer_frame(colour):
    body = (f'  <rect x="3" y="3" width="254" height="94" rx="18" fill="{WELL}" stroke="{colour}" stroke-width="6"/>\n'
            f'  <rect x="12" y="12" width="236" height="76" rx="12" fill="none" stroke="{colour}" stroke-opacity="0.4" stroke-width="2"/>\n')
    return svg(260, 100, body, "the countdown's frame")


def burst(colour, turn):
    c = 70
    pts = " ".join(f"{x:.1f},{y:.1f}" for k in range(24) for x, y in [polar(c, c, 66 if k % 2 == 0 else 40, 15 * k + turn)])
    body = (f'  <polygon points="{pts}" fill="{colour}" fill-opacity="0.85"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="38" fill="{NIGHT}" stroke="{IVORY}" stroke-width="2"/>\n')
    return svg(140, 140, body, "a burst behind the drawn number")


def ring_glow(colour):
    body = (f'  <circle cx="100" cy="100" r="92" fill="none" stroke="{colour}" stroke-width="10" stroke-opacity="0.7"/>\n'
            f'  <circle cx="100" cy="100" r="80" fill="none" stroke="{colour}" stroke-width="3" stroke-opacity="0.45"/>\n')
    return svg(200, 200, body, "a glowing ring around the drawn number")


def strip_card():
    body = f'  <rect x="2" y="2" width="60" height="32" rx="8" fill="{DEEP}" stroke="{GOLD}" stroke-width="2"/>\n'
    return svg(64, 36, body, "one result of the strip")


def title():
    body = (f'  <text x="10" y="58" font-family="DejaVu Sans" font-weight="bold" font-size="56" fill="{GOLD}" '
            f'stroke="{WELL}" stroke-width="2">DOLVANTI</text>\n'
            f'  <text x="316" y="58" font-family="DejaVu Sans" font-weight="bold" font-size="30" fill="{IVORY}">triple digit</text>\n')
    for i, rim in enumerate(RIMS):
        body += f'  <circle cx="{520 + 34 * i}" cy="40" r="14" fill="{rim}" stroke="{WELL}" stroke-width="2"/>\n'
    return svg(600, 80, body, "the game's title with its three wheel colours")


def zoom():
    body = (f'  <rect x="1" y="1" width="50" height="34" rx="8" fill="{SLATE}" stroke="{GOLD}" stroke-width="2"/>\n'
            f'  <circle cx="23" cy="16" r="9" fill="none" stroke="{IVORY}" stroke-width="3"/>\n'
            f'  <line x1="29.5" y1="22.5" x2="37" y2="30" stroke="{IVORY}" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <line x1="18" y1="16" x2="28" y2="16" stroke="{GOLD}" stroke-width="2.5"/>\n'
            f'  <line x1="23" y1="11" x2="23" y2="21" stroke="{GOLD}" stroke-width="2.5"/>\n')
    return svg(52, 36, body, "a table's zoom hint: a magnifier with a plus")


# The centre cycle's balls, one colour each; the sheen and the band turn by 60 degrees a picture.
CENTRE_COLOURS = ["#E8553D", "#F2B33D", "#1FB5A8", "#F601A7", "#4FC3F7", "#7B4BC4"]


def centre_balls(letter):
    """The wheel centre's pictures: its title (the game's initial on a night disc), its stop picture
    (a gold ball with a night star) and the balls of its picture cycle."""
    c = 30
    title_body = (f'  <circle cx="{c}" cy="{c}" r="28" fill="{NIGHT}" stroke="{GOLD}" stroke-width="3"/>\n'
                  f'  <circle cx="{c}" cy="{c}" r="22" fill="none" stroke="{GOLD}" stroke-opacity="0.45" stroke-width="1.5"/>\n'
                  f'  <text x="{c}" y="{c + 11}" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
                  f'text-anchor="middle" fill="{GOLD}">{letter}</text>\n')
    pts = " ".join(f"{x:.1f},{y:.1f}" for k in range(10) for x, y in [polar(c, c, 19 if k % 2 == 0 else 8, 36 * k)])
    stop_body = (f'  <circle cx="{c}" cy="{c}" r="28" fill="{GOLD}" stroke="{NIGHT}" stroke-width="3"/>\n'
                 f'  <circle cx="{c - 8}" cy="{c - 9}" r="7" fill="#FFE7A8" fill-opacity="0.6"/>\n'
                 f'  <polygon points="{pts}" fill="{NIGHT}"/>\n')
    out = {"centre_title.svg": svg(60, 60, title_body, "the wheel centre's title: the game's initial"),
           "centre_stop.svg": svg(60, 60, stop_body, "the wheel centre once its draw has stopped: a gold ball with a star")}
    for i, colour in enumerate(CENTRE_COLOURS):
        turn = 60 * i
        bx, by = polar(c, c, 14, turn - 90)
        sx, sy = polar(c, c, 15, turn - 40)
        body = (f'  <circle cx="{c}" cy="{c}" r="28" fill="{colour}" stroke="{NIGHT}" stroke-width="3"/>\n'
                f'  <ellipse cx="{bx:.1f}" cy="{by:.1f}" rx="26" ry="7" transform="rotate({turn} {bx:.1f} {by:.1f})" '
                f'fill="{IVORY}" fill-opacity="0.35"/>\n'
                f'  <circle cx="{c}" cy="{c}" r="28" fill="none" stroke="{NIGHT}" stroke-width="3"/>\n'
                f'  <circle cx="{sx:.1f}" cy="{sy:.1f}" r="6" fill="{IVORY}" fill-opacity="0.8"/>\n')
        out[f"centre_{i}.svg"] = svg(60, 60, body, f"ball {i} of the wheel centre's picture cycle")
    return out


def pictures():
    out = {f"wheel_{i}.svg": wheel(rim) for i, rim in enumerate(RIMS)}
    out.update({
        "pointer.svg": pointer(),
        "hub.svg": hub(),
        "wheel_frame.svg": wheel_frame(),
        "cell_single.svg": cell("#3A1F5C", "#B37CF0", "a single-digit position", 110, 64),
        "cell_double.svg": cell("#123C55", "#4FC3F7", "a two-digit position"),
        "cell_triple.svg": cell(DEEP, MIST, "a three-digit position"),
        "cell_single_staked.svg": staked("#3A1F5C", "a staked single-digit position", 110, 64),
        "cell_double_staked.svg": staked("#123C55", "a staked two-digit position"),
        "cell_triple_staked.svg": staked(DEEP, "a staked three-digit position"),
        "arrow_right.svg": arrow("right", False),
        "arrow_right_lit.svg": arrow("right", True),
        "arrow_down.svg": arrow("down", False),
        "arrow_down_lit.svg": arrow("down", True),
        "arrow_all.svg": arrow("all", False),
        "arrow_all_lit.svg": arrow("all", True),
        "tab.svg": tab(),
        "tab_fill.svg": tab_fill(),
        "timer_default.svg": timer_frame(GOLD),
        "timer_pink.svg": timer_frame(PINK),
        "strip_card.svg": strip_card(),
        "title.svg": title(),
        "zoom.svg": zoom(),
    })
    for i, (colour, turn) in enumerate([(GOLD, 0), (PINK, 5), ("#4FC3F7", 10)]):
        out[f"burst_{i}.svg"] = burst(colour, turn)
        out[f"ring_glow_{i}.svg"] = ring_glow(colour)
    out.update(centre_balls("D"))
    return out


def tab_fill():
    return svg(116, 44, '  <rect x="2" y="2" width="112" height="40" rx="10" fill="#FFFFFF"/>\n',
               "a tab's fill, tinted with the block's colour while it is selected")
