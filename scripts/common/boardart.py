"""Drawing pieces the tile-board games' art scripts share, as SVG text: the picture wrapper and its
circle and path elements, the gradient disc a board figure stands on, the board tile with its
number badge and name well, the board panel with its rows of bulbs, the print toggle, the chip
label and the results card. Each game passes its own palette, sizes and wording."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Palette:
    night: str        # the darkest ground, the print toggle's ink while on
    deep: str         # fields: the tile's lower end, the board, the results card
    slate: str        # the tile's upper end, inner rims, the toggle while off
    well: str         # the tile's name well, the toggle's rim while off
    accent: str       # the tile's rim and the toggle while on
    accent_dark: str  # the toggle's rim while on
    gold: str
    coral: str
    ivory: str
    mist: str         # the toggle's ink while off


def svg(w, h, body, note, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n" + (f"  <defs>{defs}</defs>\n" if defs else "") + f"{body}</svg>\n")


def c(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{line}{extra}/>\n'


def p(d, fill, stroke=None, sw=0, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'  <path d="{d}" fill="{fill}"{line}{extra}/>\n'


def disc_figure(light, dark, rim, figure, note, cy=0.4, r=0.62):
    """A 200 x 200 figure on a disc shaded from `light` at its centre (`cy`, `r`: the gradient's
    centre height and radius) to `dark`, in a `rim` ring."""
    defs = (f'<radialGradient id="d" cx="0.5" cy="{cy}" r="{r}"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></radialGradient>')
    body = c(100, 100, 96, "url(#d)", stroke=rim, sw=4) + figure
    return svg(200, 200, body, note, defs)


def tile(pal, w, h, rx, well_y, well_h, well_rx, badge_r, note):
    """A board tile `w` x `h`: shaded from slate to deep in an accent rim, with the name well
    from `well_y` near its foot and the gold number badge in its top left corner."""
    defs = (f'<linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{pal.slate}"/>'
            f'<stop offset="1" stop-color="{pal.deep}"/></linearGradient>')
    body = (f'  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{rx}" fill="url(#t)" stroke="{pal.accent}" stroke-width="5"/>\n'
            f'  <rect x="12" y="{well_y}" width="{w - 24}" height="{well_h}" rx="{well_rx}" fill="{pal.well}"/>\n'
            + c(badge_r + 10, badge_r + 10, badge_r, pal.gold, stroke="#8A5A10", sw=3))
    return svg(w, h, body, note, defs)


def board_panel(pal, edge, note, w=1000, h=812):
    """The board's panel: deep in its middle, `edge` above and below, a gold rim with a row of
    bulbs along its top and its foot."""
    defs = (f'<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{edge}"/>'
            f'<stop offset="0.5" stop-color="{pal.deep}"/><stop offset="1" stop-color="{edge}"/></linearGradient>')
    body = f'  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="30" fill="url(#b)" stroke="{pal.gold}" stroke-width="6"/>\n'
    body += f'  <rect x="18" y="18" width="{w - 36}" height="{h - 36}" rx="22" fill="none" stroke="{pal.slate}" stroke-width="3"/>\n'
    for i in range(25):
        x = 38 + i * (w - 76) / 24
        body += c(round(x, 1), 11, 4, "#FFF6D8") + c(round(x, 1), h - 11, 4, "#FFF6D8")
    return svg(w, h, body, note, defs)


def print_toggle(pal, on, game):
    """The print toggle's picture: a printer, struck through while printing is off."""
    ink = pal.night if on else pal.mist
    fill = pal.accent if on else pal.slate
    body = (f'  <rect x="3" y="3" width="90" height="90" rx="20" fill="{fill}" stroke="{pal.accent_dark if on else pal.well}" stroke-width="4"/>\n'
            f'  <rect x="28" y="18" width="40" height="22" rx="3" fill="{pal.ivory}"/>\n'
            f'  <rect x="16" y="38" width="64" height="30" rx="8" fill="{ink}"/>\n'
            f'  <rect x="28" y="56" width="40" height="26" rx="3" fill="{pal.ivory}"/>\n'
            f'  <path d="M34 64 L62 64 M34 72 L56 72" stroke="{ink}" stroke-width="3"/>\n'
            + c(70, 46, 4, pal.gold if on else pal.mist))
    if not on:
        body += f'  <path d="M18 82 L78 14" stroke="{pal.coral}" stroke-width="8" stroke-linecap="round"/>\n'
    return svg(96, 96, body, f"{game} print toggle: {'printing on' if on else 'printing off'}")


def chip_label(pal, game):
    """The stake marker on a tile: a gold coin with a dashed inner ring."""
    body = (c(40, 40, 37, pal.gold, stroke="#8A5A10", sw=4)
            + f'  <circle cx="40" cy="40" r="28" fill="none" stroke="{pal.night}" stroke-width="2" stroke-dasharray="6 5"/>\n')
    return svg(80, 80, body, f"{game} stake marker on a tile")


def strip_card(fill, rim, note):
    """A results-strip card: a rounded field in a rim."""
    body = f'  <rect x="3" y="3" width="144" height="118" rx="14" fill="{fill}" stroke="{rim}" stroke-width="5"/>\n'
    return svg(150, 124, body, note)
