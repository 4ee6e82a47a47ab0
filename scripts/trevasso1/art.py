"""The Trevasso1 screen's pictures, as SVG text: the twelve animals (drawn on a 200-unit square,
head or whole bird facing the viewer), the board tile, the reveal medallion each flying figure
wears, the group buttons' tile, the chip label, the strip card and the title."""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))

from palette import CORAL, DEEP, GOLD, IVORY, MIST, NIGHT, SLATE, TEAL, TEAL_DARK, WELL  # noqa: E402,F401

ANIMALS = ["Lion", "Sparrow", "Cat", "Sparrow2", "Crow", "Goat", "Chicken", "Horse", "Dog", "Cow", "Monkey",
           "Elephant"]


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{body}</svg>\n")


def eyes(x1, x2, y, r=9, iris="#2A1A0A", shine=True):
    out = ""
    for x in (x1, x2):
        out += f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>\n'
        out += f'  <circle cx="{x + 1}" cy="{y + 1}" r="{r * 0.6:.1f}" fill="{iris}"/>\n'
        if shine:
            out += f'  <circle cx="{x + 3}" cy="{y - 2}" r="{r * 0.22:.1f}" fill="#FFFFFF"/>\n'
    return out


def lion():
    petals = "".join(
        f'  <ellipse cx="100" cy="44" rx="24" ry="34" fill="{c}" transform="rotate({a} 100 104)"/>\n'
        for a, c in zip(range(0, 360, 30), ["#B8621B", "#D07A22"] * 6))
    return (petals +
            '  <circle cx="100" cy="104" r="62" fill="#C96F1E"/>\n'
            '  <circle cx="62" cy="62" r="15" fill="#F0B84A"/><circle cx="138" cy="62" r="15" fill="#F0B84A"/>\n'
            '  <circle cx="62" cy="62" r="7" fill="#C98A2E"/><circle cx="138" cy="62" r="7" fill="#C98A2E"/>\n'
            '  <circle cx="100" cy="106" r="50" fill="#F5C252"/>\n'
            '  <ellipse cx="100" cy="132" rx="30" ry="22" fill="#FBE2A0"/>\n'
            + eyes(80, 120, 96, 9, "#5A3A0A") +
            '  <path d="M88 118 L112 118 L100 132 Z" fill="#6B3A1E"/>\n'
            '  <path d="M100 132 Q92 146 82 140 M100 132 Q108 146 118 140" stroke="#6B3A1E" stroke-width="4" '
            'fill="none" stroke-linecap="round"/>\n')


def bird(body, belly, wing, beak, extra=""):
    return (f'  <path d="M40 120 Q20 150 26 170 L62 140 Z" fill="{wing}"/>\n'
            f'  <ellipse cx="100" cy="118" rx="62" ry="54" fill="{body}"/>\n'
            f'  <ellipse cx="108" cy="136" rx="40" ry="32" fill="{belly}"/>\n'
            f'  <circle cx="132" cy="70" r="38" fill="{body}"/>\n'
            f'  <path d="M62 110 Q92 90 116 124 Q90 150 58 138 Z" fill="{wing}"/>\n'
            f'  <path d="M166 62 L194 74 L166 84 Z" fill="{beak}"/>\n'
            f'  <circle cx="146" cy="62" r="9" fill="#FFFFFF"/><circle cx="148" cy="63" r="5.5" fill="#111111"/>\n'
            f'  <circle cx="150" cy="60" r="2" fill="#FFFFFF"/>\n'
            '  <path d="M90 170 L84 190 M110 170 L116 190" stroke="#C98A2E" stroke-width="6" stroke-linecap="round"/>\n'
            + extra)


def sparrow():
    return bird("#8B5A2B", "#E8D2A8", "#5E3A18", "#E0A030",
                '  <path d="M112 44 Q132 30 152 44 Q140 52 120 56 Z" fill="#5E3A18"/>\n')


def sparrow2():
    return bird("#3F7CC0", "#D8E8F6", "#23508A", "#F2B33D",
                '  <path d="M20 186 L190 186" stroke="#7A4E22" stroke-width="10" stroke-linecap="round"/>\n'
                '  <circle cx="120" cy="92" r="8" fill="#E8553D" opacity="0.8"/>\n')


def crow():
    return bird("#1E2230", "#323849", "#0E1018", "#8E96A8",
                '  <path d="M116 40 Q134 34 150 40" stroke="#4A5268" stroke-width="4" fill="none"/>\n')


def cat():
    return ('  <path d="M40 96 L52 28 L90 62 Z" fill="#8A8F9C"/><path d="M160 96 L148 28 L110 62 Z" fill="#8A8F9C"/>\n'
            '  <path d="M52 84 L58 44 L80 64 Z" fill="#E8A0A8"/><path d="M148 84 L142 44 L120 64 Z" fill="#E8A0A8"/>\n'
            '  <ellipse cx="100" cy="112" rx="66" ry="58" fill="#9AA0AD"/>\n'
            '  <path d="M76 60 L82 78 M100 56 L100 76 M124 60 L118 78" stroke="#6E7380" stroke-width="6" stroke-linecap="round"/>\n'
            '  <ellipse cx="100" cy="138" rx="30" ry="20" fill="#F0F0F0"/>\n'
            '  <ellipse cx="76" cy="104" rx="12" ry="14" fill="#C8E86A"/><ellipse cx="124" cy="104" rx="12" ry="14" fill="#C8E86A"/>\n'
            '  <ellipse cx="76" cy="104" rx="4" ry="11" fill="#111111"/><ellipse cx="124" cy="104" rx="4" ry="11" fill="#111111"/>\n'
            '  <path d="M92 128 L108 128 L100 138 Z" fill="#E07080"/>\n'
            '  <path d="M100 138 Q94 148 86 146 M100 138 Q106 148 114 146" stroke="#555A66" stroke-width="3" fill="none"/>\n'
            '  <path d="M70 134 L28 126 M70 142 L30 148 M130 134 L172 126 M130 142 L170 148" stroke="#F4EFE3" '
            'stroke-width="3" stroke-linecap="round"/>\n')


def goat():
    return ('  <path d="M76 56 Q50 20 30 40 Q52 36 64 66 Z" fill="#B59A6A"/>\n'
            '  <path d="M124 56 Q150 20 170 40 Q148 36 136 66 Z" fill="#B59A6A"/>\n'
            '  <ellipse cx="42" cy="88" rx="26" ry="11" fill="#E6E0D2" transform="rotate(20 42 88)"/>\n'
            '  <ellipse cx="158" cy="88" rx="26" ry="11" fill="#E6E0D2" transform="rotate(-20 158 88)"/>\n'
            '  <path d="M62 70 Q100 40 138 70 L128 150 Q100 176 72 150 Z" fill="#F1ECE0"/>\n'
            '  <path d="M84 154 Q100 200 116 154 Z" fill="#D8CFBC"/>\n'
            '  <ellipse cx="100" cy="142" rx="26" ry="18" fill="#E2C9C0"/>\n'
            '  <ellipse cx="92" cy="140" rx="4" ry="6" fill="#6B4A40"/><ellipse cx="108" cy="140" rx="4" ry="6" fill="#6B4A40"/>\n'
            '  <ellipse cx="80" cy="98" rx="10" ry="8" fill="#F2C94C"/><ellipse cx="120" cy="98" rx="10" ry="8" fill="#F2C94C"/>\n'
            '  <rect x="74" y="95" width="12" height="5" fill="#222222"/><rect x="114" y="95" width="12" height="5" fill="#222222"/>\n')


def chicken():
    return ('  <path d="M80 40 Q86 18 98 34 Q106 14 116 34 Q128 20 126 46 Z" fill="#E0302A"/>\n'
            '  <path d="M150 140 Q190 110 176 70 Q164 100 140 110 Z" fill="#E8E2D6"/>\n'
            '  <ellipse cx="104" cy="132" rx="62" ry="50" fill="#FBF8F0"/>\n'
            '  <circle cx="100" cy="74" r="36" fill="#FBF8F0"/>\n'
            '  <path d="M66 128 Q100 112 130 138 Q100 160 70 150 Z" fill="#E8E2D6"/>\n'
            '  <path d="M64 70 L40 80 L64 88 Z" fill="#F2B33D"/>\n'
            '  <path d="M66 88 Q58 106 70 108 Q76 98 74 88 Z" fill="#E0302A"/>\n'
            '  <circle cx="86" cy="68" r="7" fill="#FFFFFF"/><circle cx="85" cy="69" r="4.5" fill="#1A1A1A"/>\n'
            '  <path d="M92 178 L86 194 M114 178 L120 194" stroke="#F2B33D" stroke-width="6" stroke-linecap="round"/>\n')


def horse():
    return ('  <path d="M96 30 Q150 30 160 96 L150 170 L104 170 Z" fill="#5A3518"/>\n'
            '  <path d="M70 46 L78 20 L92 42 Z" fill="#8B5A2B"/><path d="M104 40 L116 16 L122 44 Z" fill="#8B5A2B"/>\n'
            '  <path d="M70 44 Q120 30 130 80 L128 150 Q120 184 90 182 Q56 180 50 150 Q46 120 56 96 Q60 60 70 44 Z" '
            'fill="#A0652E"/>\n'
            '  <ellipse cx="88" cy="160" rx="34" ry="24" fill="#7A4A22"/>\n'
            '  <ellipse cx="76" cy="162" rx="5" ry="7" fill="#2A1608"/><ellipse cx="100" cy="162" rx="5" ry="7" fill="#2A1608"/>\n'
            '  <path d="M84 60 L92 78 L100 60 Z" fill="#F4EFE3"/>\n'
            + eyes(70, 112, 96, 8, "#2A1608"))


def dog():
    return ('  <ellipse cx="46" cy="96" rx="24" ry="50" fill="#7A4A22" transform="rotate(18 46 96)"/>\n'
            '  <ellipse cx="154" cy="96" rx="24" ry="50" fill="#7A4A22" transform="rotate(-18 154 96)"/>\n'
            '  <ellipse cx="100" cy="100" rx="58" ry="62" fill="#D9A05B"/>\n'
            '  <ellipse cx="126" cy="84" rx="18" ry="20" fill="#F1E3C8"/>\n'
            '  <ellipse cx="100" cy="136" rx="34" ry="26" fill="#F1E3C8"/>\n'
            + eyes(80, 122, 90, 9) +
            '  <ellipse cx="100" cy="124" rx="14" ry="10" fill="#2A1A10"/>\n'
            '  <path d="M100 134 L100 146 M100 146 Q90 154 82 148 M100 146 Q110 154 118 148" stroke="#2A1A10" '
            'stroke-width="4" fill="none" stroke-linecap="round"/>\n'
            '  <path d="M94 152 Q100 172 106 152 Z" fill="#E8553D"/>\n')


def cow():
    return ('  <path d="M58 56 Q36 36 40 16 Q52 40 72 46 Z" fill="#E8DCC0"/>\n'
            '  <path d="M142 56 Q164 36 160 16 Q148 40 128 46 Z" fill="#E8DCC0"/>\n'
            '  <ellipse cx="34" cy="78" rx="26" ry="13" fill="#F4EFE3" transform="rotate(15 34 78)"/>\n'
            '  <ellipse cx="166" cy="78" rx="26" ry="13" fill="#F4EFE3" transform="rotate(-15 166 78)"/>\n'
            '  <ellipse cx="100" cy="96" rx="58" ry="60" fill="#FAF7F0"/>\n'
            '  <path d="M58 66 Q74 50 92 64 Q86 92 64 92 Z" fill="#1E1E24"/>\n'
            '  <path d="M130 110 Q150 96 156 118 Q146 134 132 126 Z" fill="#1E1E24"/>\n'
            '  <ellipse cx="100" cy="146" rx="46" ry="32" fill="#F2B0B8"/>\n'
            '  <ellipse cx="82" cy="146" rx="8" ry="10" fill="#8A4A58"/><ellipse cx="118" cy="146" rx="8" ry="10" fill="#8A4A58"/>\n'
            + eyes(76, 124, 98, 9))


def monkey():
    return ('  <circle cx="36" cy="100" r="24" fill="#7A4A22"/><circle cx="164" cy="100" r="24" fill="#7A4A22"/>\n'
            '  <circle cx="36" cy="100" r="13" fill="#E8C49A"/><circle cx="164" cy="100" r="13" fill="#E8C49A"/>\n'
            '  <circle cx="100" cy="98" r="66" fill="#7A4A22"/>\n'
            '  <path d="M100 62 Q128 40 150 76 Q160 110 136 118 Q100 124 64 118 Q40 110 50 76 Q72 40 100 62 Z" '
            'fill="#E8C49A"/>\n'
            '  <ellipse cx="100" cy="140" rx="44" ry="30" fill="#E8C49A"/>\n'
            + eyes(78, 122, 90, 10) +
            '  <ellipse cx="92" cy="128" rx="4" ry="3" fill="#5A3418"/><ellipse cx="108" cy="128" rx="4" ry="3" fill="#5A3418"/>\n'
            '  <path d="M78 146 Q100 164 122 146" stroke="#5A3418" stroke-width="5" fill="none" stroke-linecap="round"/>\n')


def elephant():
    return ('  <path d="M62 60 Q8 44 12 104 Q18 150 70 136 Z" fill="#8E98A8"/>\n'
            '  <path d="M138 60 Q192 44 188 104 Q182 150 130 136 Z" fill="#8E98A8"/>\n'
            '  <path d="M50 70 Q26 66 28 102 Q32 132 64 124 Z" fill="#C9A8B0"/>\n'
            '  <path d="M150 70 Q174 66 172 102 Q168 132 136 124 Z" fill="#C9A8B0"/>\n'
            '  <ellipse cx="100" cy="92" rx="50" ry="54" fill="#A3ADBD"/>\n'
            '  <path d="M84 120 Q80 160 92 180 Q104 196 120 184 Q106 176 108 160 L116 120 Z" fill="#A3ADBD"/>\n'
            '  <path d="M90 146 L108 146 M90 160 L106 160" stroke="#7E8898" stroke-width="3"/>\n'
            '  <path d="M74 124 Q62 140 70 150 L80 130 Z" fill="#F4EFE3"/>\n'
            '  <path d="M126 124 Q138 140 130 150 L120 130 Z" fill="#F4EFE3"/>\n'
            + eyes(80, 120, 88, 8))


DRAWINGS = {"Lion": lion, "Sparrow": sparrow, "Cat": cat, "Sparrow2": sparrow2, "Crow": crow, "Goat": goat,
            "Chicken": chicken, "Horse": horse, "Dog": dog, "Cow": cow, "Monkey": monkey, "Elephant": elephant}


def animal(name):
    return svg(200, 200, DRAWINGS[name](), f"{name}, hand-drawn for the animal board")


def tile():
    return svg(280, 262,
               f'  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
               f'<stop offset="0" stop-color="#22366A"/><stop offset="1" stop-color="{DEEP}"/></linearGradient></defs>\n'
               f'  <rect x="3" y="3" width="274" height="256" rx="22" fill="url(#g)" stroke="{SLATE}" stroke-width="6"/>\n'
               f'  <rect x="14" y="14" width="64" height="44" rx="12" fill="{GOLD}"/>\n'
               f'  <circle cx="140" cy="107" r="84" fill="#FFFFFF" opacity="0.05"/>\n'
               f'  <rect x="12" y="212" width="256" height="38" rx="12" fill="{WELL}" opacity="0.7"/>\n',
               "board tile: deep card, slate rim, gold number plate top-left, a dark band below for the name")


def medallion():
    return svg(220, 220,
               '  <defs><radialGradient id="h" cx="0.5" cy="0.45" r="0.55">'
               f'<stop offset="0" stop-color="#FFF4D0"/><stop offset="0.7" stop-color="#F7D57A"/>'
               f'<stop offset="1" stop-color="{GOLD}"/></radialGradient></defs>\n'
               f'  <circle cx="110" cy="110" r="104" fill="{GOLD}" opacity="0.35"/>\n'
               f'  <circle cx="110" cy="110" r="94" fill="url(#h)" stroke="#C98A1E" stroke-width="8"/>\n'
               f'  <circle cx="110" cy="110" r="80" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>\n',
               "the flying figure's gold medallion with a soft halo")


def stage():
    rays = ""
    for i in range(12):
        a0, a1 = math.radians(30 * i), math.radians(30 * i + 12)
        rays += (f'  <path d="M300 300 L{300 + 290 * math.cos(a0):.0f} {300 + 290 * math.sin(a0):.0f} '
                 f'L{300 + 290 * math.cos(a1):.0f} {300 + 290 * math.sin(a1):.0f} Z" fill="{GOLD}" opacity="0.10"/>\n')
    return svg(600, 600, rays +
               f'  <circle cx="300" cy="300" r="150" fill="{GOLD}" opacity="0.12"/>\n'
               f'  <circle cx="300" cy="300" r="100" fill="{GOLD}" opacity="0.12"/>\n',
               "rays behind the drawn animal at the centre")


def group_tile():
    return svg(134, 76,
               f'  <rect x="3" y="3" width="128" height="70" rx="35" fill="{DEEP}" stroke="{GOLD}" stroke-width="5"/>\n'
               f'  <rect x="14" y="10" width="106" height="20" rx="10" fill="#FFFFFF" opacity="0.08"/>\n',
               "group bet button: deep pill with a gold rim")


def chip_label():
    return svg(64, 64,
               f'  <circle cx="32" cy="32" r="29" fill="{GOLD}" stroke="#C98A1E" stroke-width="4"/>\n'
               f'  <circle cx="32" cy="32" r="21" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-dasharray="5 4" '
               'opacity="0.8"/>\n',
               "a position's stake marker; the stake is a label over it")


def strip_card():
    return svg(112, 112,
               f'  <rect x="3" y="3" width="106" height="106" rx="18" fill="{DEEP}" stroke="{TEAL}" stroke-width="5"/>\n'
               f'  <circle cx="56" cy="56" r="36" fill="{WELL}"/>\n',
               "a result card of the strip")


def badge(n):
    return svg(64, 32,
               f'  <rect x="2" y="2" width="60" height="28" rx="14" fill="{CORAL}" stroke="{IVORY}" stroke-width="3"/>\n'
               f'  <text x="32" y="23" font-family="DejaVu Sans" font-weight="bold" font-size="18" fill="{IVORY}" '
               f'text-anchor="middle">{n}X</text>\n',
               f"booster badge {n}x")


def title():
    paws = "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{GOLD}"/>\n'
                   for x, y, r in [(40, 62, 16), (22, 38, 7), (36, 28, 7), (52, 28, 7), (64, 40, 7)])
    return svg(440, 100, paws +
               f'  <text x="86" y="68" font-family="DejaVu Sans" font-weight="bold" font-size="50" fill="{IVORY}">'
               'TREVASSO</text>\n'
               f'  <text x="378" y="68" font-family="DejaVu Sans" font-weight="bold" font-size="50" fill="{GOLD}">1</text>\n'
               f'  <rect x="86" y="80" width="330" height="5" rx="2" fill="{TEAL}"/>\n',
               "the game's title with a paw print")


def pictures():
    files = {f"animal_{i + 1:02d}_{n.lower()}.svg": animal(n) for i, n in enumerate(ANIMALS)}
    files.update({"tile.svg": tile(), "medallion.svg": medallion(), "stage.svg": stage(), "group.svg": group_tile(),
                  "chip_label.svg": chip_label(), "strip_card.svg": strip_card(), "title.svg": title()})
    files.update({f"badge_{n}x.svg": badge(n) for n in range(2, 6)})
    return files
