"""The Galdrin screen's pictures, as SVG text: the race horse side-on in four gallop poses and two
standing poses (legs, head and tail move; the body and the rider's seat stay put, so the rider's
silks can lie over every pose), the silks, the saddle cloths, the race track with its stands,
rails, lanes and finishing post, the starting stalls and their doors, the winner banner, the
horses' portraits for the results, the board's tiles, the badges and the title."""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))

from palette import CORAL, DEEP, GOLD, IVORY, MIST, NIGHT, SLATE, TEAL, TEAL_DARK, WELL  # noqa: E402,F401

TURF = "#2E7D3A"
TURF_LIGHT = "#3A9447"
CLOTH_RED = "#C8283C"
CLOTH_BLACK = "#1C1F26"

HORSES = 12
# The horses on red cloths; the others run on black ones (a checkered board of 3 rows by 4).
RED = [1, 3, 6, 8, 9, 11]
# Each rider's silks, horse 1 first.
SILKS = ["#E8553D", "#3A7BD5", "#F2B33D", "#2E9E5B", "#7B4BC4", "#F08A24",
         "#F4EFE3", "#E86FA8", "#1FB5A8", "#5A6478", "#9B2335", "#7EC8E3"]
# Coats: bay, chestnut, grey, black, in turn.
COATS = [("#7A4A26", "#4A2A12"), ("#A0522D", "#6B3318"), ("#9A9CA3", "#5E6068"), ("#3A302C", "#1E1816")]

HORSE_W, HORSE_H = 200, 130


def svg(w, h, body, note, defs=""):
    d = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{d}{body}</svg>\n")


def cloth_colour(n):
    return CLOTH_RED if n in RED else CLOTH_BLACK


# --- the race horse -------------------------------------------------------------------------------

# Leg poses: (upper, lower) angles in degrees from straight down, positive forward (to the right),
# for the near fore, far fore, near hind, far hind legs. Four gallop poses and two standing ones.
GALLOP = [
    [(48, 70), (30, 40), (-40, -10), (-28, -4)],     # stretched out: fores reaching, hinds pushing off
    [(20, -10), (40, 30), (-10, -50), (-30, -20)],   # fore landing, hinds lifting
    [(-20, -90), (0, -60), (30, -20), (10, -40)],    # gathered: fores folded, hinds swinging under
    [(10, -40), (-15, -70), (45, 10), (30, 0)],      # hinds landing under the body
]
STANDING = [
    [(4, 0), (-4, 0), (-6, 4), (6, 2)],
    [(4, 0), (-4, 0), (-6, 4), (6, 2)],
]
HIPS = [(136, 76), (128, 76), (66, 72), (74, 72)]
UPPER, LOWER = 24, 26


def leg(hip, upper, lower, colour, hoof):
    x0, y0 = hip
    a, b = math.radians(upper), math.radians(lower)
    x1, y1 = x0 + UPPER * math.sin(a), y0 + UPPER * math.cos(a)
    x2, y2 = x1 + LOWER * math.sin(b), y1 + LOWER * math.cos(b)
    return (f'  <path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f}" stroke="{colour}" stroke-width="9" '
            f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>\n'
            f'  <circle cx="{x2:.1f}" cy="{y2:.1f}" r="5" fill="{hoof}"/>\n')


def horse(pose, coat, head_drop=0.0, tail_lift=0.0, note=""):
    light, dark = coat
    near_fore, far_fore, near_hind, far_hind = pose
    body = ""
    # Far legs first, darker, behind the body.
    body += leg(HIPS[1], *far_fore, dark, "#241A14")
    body += leg(HIPS[3], *far_hind, dark, "#241A14")
    # Tail, swept back and up as the horse runs.
    ty = 74 - 14 * tail_lift
    body += (f'  <path d="M54 56 C36 58 26 {ty - 6:.0f} 16 {ty + 10:.0f} C30 {ty + 4:.0f} 40 {ty - 2:.0f} 56 64 Z" '
             f'fill="{dark}"/>\n')
    # Body: barrel, chest and quarters.
    body += (f'  <path d="M52 60 C50 42 70 38 96 42 C118 38 142 38 150 54 C156 68 146 84 124 84 '
             f'C104 88 80 86 66 84 C54 80 52 72 52 60 Z" fill="{light}"/>\n')
    body += f'  <path d="M60 58 C70 48 92 46 112 48" stroke="#FFFFFF" stroke-opacity="0.18" stroke-width="4" fill="none" stroke-linecap="round"/>\n'
    # Neck and head; the head dips a little in some poses.
    hy = head_drop
    body += (f'  <path d="M132 50 C140 36 150 {24 + hy:.0f} 162 {16 + hy:.0f} L172 {22 + hy:.0f} C166 {34 + hy:.0f} 156 52 150 64 Z" '
             f'fill="{light}"/>\n')
    body += (f'  <path d="M158 {14 + hy:.0f} C166 {8 + hy:.0f} 178 {12 + hy:.0f} 190 {28 + hy:.0f} C194 {34 + hy:.0f} 190 {39 + hy:.0f} '
             f'183 {37 + hy:.0f} C175 {35 + hy:.0f} 168 {32 + hy:.0f} 162 {30 + hy:.0f} Z" fill="{light}"/>\n')
    body += f'  <path d="M160 {14 + hy:.0f} L163 {3 + hy:.0f} L168 {13 + hy:.0f} Z" fill="{dark}"/>\n'
    body += f'  <circle cx="174" cy="{20 + hy:.0f}" r="2.6" fill="{NIGHT}"/>\n'
    body += f'  <circle cx="187" cy="{33 + hy:.0f}" r="1.6" fill="{NIGHT}"/>\n'
    # Mane along the neck.
    body += (f'  <path d="M134 46 C142 34 150 {24 + hy:.0f} 160 {16 + hy:.0f} C156 {26 + hy:.0f} 148 38 140 52 Z" '
             f'fill="{dark}"/>\n')
    # Bridle and reins up to the rider's hands.
    body += f'  <path d="M170 {18 + hy:.0f} L184 {32 + hy:.0f} M176 {26 + hy:.0f} C160 36 146 36 130 34" stroke="#2A1A10" stroke-width="2" fill="none"/>\n'
    # Saddle.
    body += f'  <path d="M86 44 C94 36 112 36 120 42 L118 48 L88 50 Z" fill="#3B2416"/>\n'
    # Near legs, in front of the body.
    body += leg(HIPS[0], *near_fore, light, "#241A14")
    body += leg(HIPS[2], *near_hind, light, "#241A14")
    # The rider: breeches and boot, face under the cap (the jacket and cap are the silks picture).
    body += f'  <path d="M96 40 C100 34 110 34 114 40 L112 58 C110 64 104 64 104 58 Z" fill="{IVORY}"/>\n'
    body += f'  <path d="M104 56 L110 66 L116 66" stroke="{NIGHT}" stroke-width="6" fill="none" stroke-linecap="round"/>\n'
    body += f'  <circle cx="130" cy="14" r="6" fill="#E6B98E"/>\n'
    return svg(HORSE_W, HORSE_H, body, note)


def silks():
    """The rider's jacket and cap in white, tinted by the screen to each horse's colours."""
    body = (f'  <path d="M100 38 C104 22 118 14 132 20 C136 24 134 30 128 32 C122 34 118 38 114 42 Z" fill="#FFFFFF"/>\n'
            f'  <path d="M120 26 C126 30 130 34 132 36" stroke="#C8CCD6" stroke-width="4" fill="none" stroke-linecap="round"/>\n'
            f'  <path d="M102 36 C108 26 116 22 124 22" stroke="#D8DCE4" stroke-width="3" fill="none"/>\n'
            f'  <path d="M122 10 C124 4 136 4 138 10 L140 14 L122 14 Z" fill="#FFFFFF"/>\n'
            f'  <path d="M136 13 L144 15" stroke="#C8CCD6" stroke-width="3" stroke-linecap="round"/>\n')
    return svg(HORSE_W, HORSE_H, body, "Rider's silks: jacket and cap in white, tinted per horse.")


def cloth(colour):
    body = (f'  <path d="M4 4 H56 L52 40 C40 46 20 46 8 40 Z" fill="{colour}" stroke="{IVORY}" stroke-width="3"/>\n')
    return svg(60, 48, body, "Saddle cloth: the number sits on it.")


def plate():
    body = (f'  <path d="M4 4 H116 L110 62 C86 76 34 76 10 62 Z" fill="{DEEP}" stroke="{GOLD}" stroke-width="5"/>\n'
            f'  <path d="M14 12 H106" stroke="#FFFFFF" stroke-opacity="0.15" stroke-width="3" stroke-linecap="round"/>\n')
    return svg(120, 80, body, "Number plate of the last race and the winner: deep blue with a gold rim.")


# --- the track ------------------------------------------------------------------------------------

VIEW_W, VIEW_H = 1480, 672
LANE_TOP, LANE_H = 128, 44
START_X, FINISH_X = 170, 1300


def track():
    body = ""
    defs = ('    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">\n'
            '      <stop offset="0" stop-color="#22386E"/><stop offset="1" stop-color="#3E5C9A"/>\n'
            '    </linearGradient>\n'
            '    <linearGradient id="stand" x1="0" y1="0" x2="0" y2="1">\n'
            f'      <stop offset="0" stop-color="{SLATE}"/><stop offset="1" stop-color="{DEEP}"/>\n'
            '    </linearGradient>\n')
    body += f'  <rect x="0" y="0" width="{VIEW_W}" height="{VIEW_H}" rx="20" fill="url(#sky)"/>\n'
    # The grandstand: a roof on posts and rows of spectators.
    body += f'  <rect x="0" y="30" width="{VIEW_W}" height="84" fill="url(#stand)"/>\n'
    body += f'  <path d="M0 30 L{VIEW_W} 30 L{VIEW_W - 30} 10 L30 10 Z" fill="{GOLD}"/>\n'
    body += f'  <path d="M30 10 L{VIEW_W - 30} 10" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="3"/>\n'
    for x in range(60, VIEW_W, 230):
        body += f'  <rect x="{x}" y="30" width="8" height="84" fill="{NIGHT}" opacity="0.6"/>\n'
    shirts = [CORAL, IVORY, GOLD, TEAL, "#7EC8E3", "#E86FA8", MIST]
    k = 0
    for row in range(3):
        y = 44 + row * 22
        for x in range(14 + (row % 2) * 11, VIEW_W - 10, 22):
            k += 1
            c = shirts[(k * 7 + row * 3) % len(shirts)]
            body += f'  <circle cx="{x}" cy="{y}" r="6" fill="#E6B98E"/><rect x="{x - 7}" y="{y + 5}" width="14" height="10" rx="4" fill="{c}"/>\n'
    # The outer rail, the turf lanes and the inner rail.
    body += f'  <rect x="0" y="112" width="{VIEW_W}" height="{VIEW_H - 112}" fill="{TURF}"/>\n'
    for i in range(HORSES):
        y = LANE_TOP + i * LANE_H
        if i % 2 == 0:
            body += f'  <rect x="0" y="{y}" width="{VIEW_W}" height="{LANE_H}" fill="{TURF_LIGHT}"/>\n'
        body += f'  <path d="M0 {y + LANE_H} H{VIEW_W}" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="2"/>\n'
        body += (f'  <text x="22" y="{y + 30}" font-family="DejaVu Sans" font-size="20" font-weight="bold" '
                 f'fill="#FFFFFF" fill-opacity="0.55">{i + 1}</text>\n')
    for y in (120, LANE_TOP + HORSES * LANE_H + 6):
        body += f'  <rect x="0" y="{y - 4}" width="{VIEW_W}" height="6" fill="#FFFFFF"/>\n'
        for x in range(10, VIEW_W, 70):
            body += f'  <rect x="{x}" y="{y - 4}" width="5" height="16" fill="#FFFFFF"/>\n'
    # Distance poles every quarter, and the finishing post with its checkered band.
    for q in range(1, 4):
        x = START_X + (FINISH_X - START_X) * q / 4
        body += f'  <rect x="{x - 3:.0f}" y="112" width="6" height="{VIEW_H - 112 - 12}" fill="{CORAL}" opacity="0.35"/>\n'
    body += f'  <rect x="{FINISH_X - 3}" y="100" width="6" height="{VIEW_H - 110}" fill="#FFFFFF"/>\n'
    for j in range(0, VIEW_H - 138, 16):
        for col in range(2):
            if (j // 16 + col) % 2 == 0:
                body += f'  <rect x="{FINISH_X + 3 + col * 10}" y="{124 + j}" width="10" height="16" fill="{NIGHT}"/>\n'
            else:
                body += f'  <rect x="{FINISH_X + 3 + col * 10}" y="{124 + j}" width="10" height="16" fill="#FFFFFF"/>\n'
    body += f'  <rect x="{FINISH_X - 40}" y="64" width="100" height="38" rx="8" fill="{CORAL}"/>\n'
    body += (f'  <text x="{FINISH_X + 10}" y="91" font-family="DejaVu Sans" font-size="22" font-weight="bold" '
             f'fill="{IVORY}" text-anchor="middle">FINISH</text>\n')
    body += f'  <rect x="1.5" y="1.5" width="{VIEW_W - 3}" height="{VIEW_H - 3}" rx="20" fill="none" stroke="{SLATE}" stroke-width="6"/>\n'
    return svg(VIEW_W, VIEW_H, body, "The race track: stands with spectators, twelve turf lanes, rails, poles, the finishing post.", defs)


STALLS_W = 90


def stalls():
    """The frame of the starting stalls across the twelve lanes (their doors are their own picture)."""
    h = HORSES * LANE_H + 20
    body = f'  <rect x="0" y="0" width="{STALLS_W}" height="{h}" rx="6" fill="#8C96AA"/>\n'
    body += f'  <rect x="8" y="6" width="{STALLS_W - 16}" height="{h - 12}" fill="#3A4660"/>\n'
    for i in range(HORSES + 1):
        y = 10 + i * LANE_H
        body += f'  <rect x="0" y="{y - 3}" width="{STALLS_W}" height="6" fill="#C8CEDA"/>\n'
    for i in range(HORSES):
        y = 10 + i * LANE_H
        body += (f'  <text x="{STALLS_W / 2}" y="{y + 34}" font-family="DejaVu Sans" font-size="20" font-weight="bold" '
                 f'fill="{GOLD}" text-anchor="middle">{i + 1}</text>\n')
    return svg(STALLS_W, h, body, "Starting stalls: a frame of twelve stalls, numbered.")


def doors():
    h = HORSES * LANE_H + 20
    body = ""
    for i in range(HORSES):
        y = 10 + i * LANE_H
        body += f'  <rect x="0" y="{y + 3}" width="18" height="{LANE_H - 6}" fill="{CORAL}"/>\n'
        body += f'  <path d="M0 {y + 8} L18 {y + LANE_H - 8} M18 {y + 8} L0 {y + LANE_H - 8}" stroke="{IVORY}" stroke-width="3"/>\n'
    return svg(18, h, body, "The stalls' front doors, one per lane; they fly up when the race starts.")


def banner():
    defs = ('    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">\n'
            '      <stop offset="0" stop-color="#FFD36E"/><stop offset="1" stop-color="#D9931F"/>\n'
            '    </linearGradient>\n')
    body = (f'  <path d="M20 20 H500 L540 110 L500 200 H20 L60 110 Z" fill="{NIGHT}" opacity="0.85"/>\n'
            f'  <path d="M40 30 H490 L524 110 L490 190 H40 L74 110 Z" fill="none" stroke="url(#gold)" stroke-width="8"/>\n'
            f'  <text x="280" y="74" font-family="DejaVu Sans" font-size="36" font-weight="bold" fill="{GOLD}" '
            f'text-anchor="middle">WINNER</text>\n')
    for x in (110, 450):
        body += f'  <path d="M{x} 40 l6 14 l15 1 l-12 9 l4 15 l-13 -8 l-13 8 l4 -15 l-12 -9 l15 -1 Z" fill="{GOLD}"/>\n'
    return svg(560, 220, body, "Winner banner: a gold-edged plate; the number and name are labels on it.", defs)


# --- portraits, tiles, badges, title --------------------------------------------------------------

def head(x, y, s, coat, facing=1):
    """A horse's head and neck in profile, facing right, in a box of 100 x 100 scaled by s at (x, y)."""
    light, dark = coat
    t = f'translate({x} {y}) scale({s * facing} {s})' if facing == 1 else f'translate({x + 100 * s} {y}) scale({-s} {s})'
    return (f'  <g transform="{t}">\n'
            f'    <path d="M18 100 C16 70 24 46 40 30 C48 20 58 12 66 10 L70 0 L76 10 C88 14 98 30 98 44 '
            f'C98 52 92 56 86 52 C80 48 74 46 70 48 C64 62 62 80 64 100 Z" fill="{light}" stroke="{NIGHT}" stroke-width="2"/>\n'
            f'    <path d="M40 30 C48 20 58 12 66 10 C60 24 50 40 44 60 C40 76 38 90 40 100 L30 100 C28 76 32 50 40 30 Z" fill="{dark}"/>\n'
            f'    <circle cx="74" cy="24" r="4" fill="{NIGHT}"/>\n'
            f'    <circle cx="93" cy="44" r="2" fill="{NIGHT}"/>\n'
            f'    <path d="M66 14 L96 42 M78 28 L66 50" stroke="#2A1A10" stroke-width="3" fill="none"/>\n'
            f'  </g>\n')


def portrait(n):
    coat = COATS[(n - 1) % len(COATS)]
    silk = SILKS[n - 1]
    body = (f'  <circle cx="100" cy="100" r="96" fill="{cloth_colour(n)}"/>\n'
            f'  <circle cx="100" cy="100" r="84" fill="{silk}"/>\n'
            f'  <circle cx="100" cy="100" r="84" fill="none" stroke="{IVORY}" stroke-width="5"/>\n'
            f'  <circle cx="100" cy="100" r="74" fill="{DEEP}"/>\n')
    body += head(34, 36, 1.3, coat)
    body += f'  <path d="M20 150 C60 176 140 176 180 150" stroke="{GOLD}" stroke-width="6" fill="none" stroke-linecap="round"/>\n'
    return svg(200, 200, body, f"Portrait of horse {n}: its head in a medallion of its silks and cloth.")


def tile(n):
    """A horse's position on the board: its cloth colour, silks stripe, head and a number plate."""
    cloth = cloth_colour(n)
    coat = COATS[(n - 1) % len(COATS)]
    body = (f'  <rect x="3" y="3" width="154" height="144" rx="18" fill="{DEEP}" stroke="{cloth}" stroke-width="6"/>\n'
            f'  <rect x="10" y="10" width="140" height="12" rx="6" fill="{SILKS[n - 1]}"/>\n')
    body += head(54, 28, 0.8, coat)
    body += (f'  <rect x="12" y="32" width="50" height="38" rx="8" fill="{cloth}" stroke="{IVORY}" stroke-width="2"/>\n'
             f'  <text x="37" y="61" font-family="DejaVu Sans" font-size="27" font-weight="bold" fill="{IVORY}" '
             f'text-anchor="middle">{n}</text>\n')
    return svg(160, 150, body, f"Board tile of horse {n}: cloth-coloured rim, silks stripe, head, number.")


def group_tile(colour, note):
    body = (f'  <rect x="3" y="3" width="154" height="74" rx="16" fill="{DEEP}" stroke="{colour}" stroke-width="5"/>\n'
            f'  <path d="M16 10 H144" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="3" stroke-linecap="round"/>\n')
    return svg(160, 80, body, note)


def badge(n):
    body = (f'  <rect x="3" y="3" width="106" height="50" rx="25" fill="{GOLD}" stroke="{NIGHT}" stroke-width="4"/>\n'
            f'  <text x="56" y="39" font-family="DejaVu Sans" font-size="30" font-weight="bold" fill="{NIGHT}" '
            f'text-anchor="middle">{n}X</text>\n')
    return svg(112, 56, body, f"Booster badge {n}X.")


def badge_plain():
    body = (f'  <rect x="3" y="3" width="106" height="50" rx="25" fill="{SLATE}" stroke="{MIST}" stroke-width="3"/>\n'
            f'  <text x="56" y="38" font-family="DejaVu Sans" font-size="24" font-weight="bold" fill="{MIST}" '
            f'text-anchor="middle">1X</text>\n')
    return svg(112, 56, body, "Booster badge of a draw without a booster.")


def chip_label():
    body = (f'  <circle cx="32" cy="32" r="29" fill="{GOLD}" stroke="{NIGHT}" stroke-width="3"/>\n'
            f'  <circle cx="32" cy="32" r="21" fill="none" stroke="{NIGHT}" stroke-width="2" stroke-dasharray="5 4"/>\n')
    return svg(64, 64, body, "Chip label on a staked position; the stake is a label on it.")


def strip_card(newest):
    rim = GOLD if newest else SLATE
    body = (f'  <rect x="3" y="3" width="{(260 if newest else 150) - 6}" height="118" rx="14" fill="{DEEP}" '
            f'stroke="{rim}" stroke-width="{5 if newest else 4}"/>\n')
    return svg(260 if newest else 150, 124, body, "Results card" + (" of the newest draw." if newest else "."))


def booster_popup():
    defs = ('    <radialGradient id="burst" cx="0.5" cy="0.5" r="0.5">\n'
            '      <stop offset="0" stop-color="#FFE29A"/><stop offset="1" stop-color="#F2B33D" stop-opacity="0"/>\n'
            '    </radialGradient>\n')
    body = f'  <circle cx="300" cy="200" r="200" fill="url(#burst)"/>\n'
    for k in range(16):
        a = math.radians(k * 22.5)
        x1, y1 = 300 + 120 * math.cos(a), 200 + 120 * math.sin(a)
        x2, y2 = 300 + 196 * math.cos(a), 200 + 196 * math.sin(a)
        body += f'  <path d="M{x1:.0f} {y1:.0f} L{x2:.0f} {y2:.0f}" stroke="{GOLD}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>\n'
    body += (f'  <rect x="110" y="70" width="380" height="260" rx="30" fill="{NIGHT}" stroke="{GOLD}" stroke-width="8"/>\n'
             f'  <rect x="126" y="86" width="348" height="228" rx="22" fill="none" stroke="{CORAL}" stroke-width="3"/>\n')
    return svg(600, 400, body, "Booster popup: a gold plate in a burst of rays; its text is a label.", defs)


def title():
    body = (f'  <text x="0" y="62" font-family="DejaVu Sans" font-size="60" font-weight="bold" fill="{GOLD}" '
            f'letter-spacing="3">GALDRIN</text>\n'
            f'  <path d="M390 16 C364 16 356 40 360 60 C362 70 372 76 378 70 L374 56 C372 44 378 34 390 34 '
            f'C402 34 408 44 406 56 L402 70 C408 76 418 70 420 60 C424 40 416 16 390 16 Z" fill="{IVORY}"/>\n')
    for x, y in ((366, 30), (364, 46), (414, 30), (416, 46)):
        body += f'  <circle cx="{x}" cy="{y}" r="3" fill="{NIGHT}"/>\n'
    return svg(430, 80, body, "Title: the game's name in gold and a horseshoe.")


def pictures():
    out = {}
    for i, pose in enumerate(GALLOP):
        out[f"horse_gallop_{i}.svg"] = horse(pose, COATS[0], head_drop=[2, 0, -2, 0][i], tail_lift=1.0,
                                             note=f"Race horse, gallop pose {i + 1} of 4, rider up.")
    for i, pose in enumerate(STANDING):
        out[f"horse_stand_{i}.svg"] = horse(pose, COATS[0], head_drop=[0, 6][i], tail_lift=0.0,
                                            note=f"Race horse standing, pose {i + 1} of 2 (head up, head down), rider up.")
    out["silks.svg"] = silks()
    out["cloth_red.svg"] = cloth(CLOTH_RED)
    out["cloth_black.svg"] = cloth(CLOTH_BLACK)
    out["plate.svg"] = plate()
    out["track.svg"] = track()
    out["stalls.svg"] = stalls()
    out["doors.svg"] = doors()
    out["winner.svg"] = banner()
    for n in range(1, HORSES + 1):
        out[f"horse_{n}.svg"] = portrait(n)
        out[f"tile_{n}.svg"] = tile(n)
    out["group_red.svg"] = group_tile(CLOTH_RED, "Group button on red.")
    out["group_black.svg"] = group_tile("#8C96AA", "Group button on black.")
    out["group_teal.svg"] = group_tile(TEAL, "Group button of a column or a range of horses.")
    out["group_gold.svg"] = group_tile(GOLD, "Group button of odd or even horses.")
    for n in range(2, 6):
        out[f"badge_{n}x.svg"] = badge(n)
    out["badge_1x.svg"] = badge_plain()
    out["chip_label.svg"] = chip_label()
    out["strip_card.svg"] = strip_card(False)
    out["strip_card_newest.svg"] = strip_card(True)
    out["booster_popup.svg"] = booster_popup()
    out["title.svg"] = title()
    return out
