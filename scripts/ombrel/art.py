"""The Ombrel screen's pictures, as SVG text: the number tiles in the four colours of the draw
(green 1, 5, 9; magenta 2, 6, 10; gold 3, 7, 11; violet 4, 8, 12), the white strip cells that the
screen tints with a number's colour, the booster badges x1 … x5, the clock plate and the title."""

NIGHT = "#0E1626"
DEEP = "#17223A"
RIM = "#2C3B5E"
IVORY = "#F6F1E6"
GOLD = "#F2B33D"

# Number n takes colour COLOURS[n % 4]: the same table the terminal tints its strips with.
COLOURS = {1: "#76af76", 2: "#cb2081", 3: "#bd9334", 0: "#8f76ff"}
NAMES = {1: "green", 2: "magenta", 3: "gold", 0: "violet"}


def svg(w, h, body, note, defs=""):
    d = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{d}{body}</svg>\n")


def shade(hex_colour, factor):
    """The colour with each channel scaled by `factor` (below 1 darker)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#" + "".join(f"{max(0, min(255, round(c * factor))):02X}" for c in (r, g, b))


def number_tile(key):
    """A board tile of one colour: a dark plate, a lit ball of the colour in its middle."""
    c = COLOURS[key]
    defs = (f'    <radialGradient id="ball" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="{shade(c, 1.35)}"/>'
            f'<stop offset="0.6" stop-color="{c}"/><stop offset="1" stop-color="{shade(c, 0.55)}"/></radialGradient>\n')
    body = (f'  <rect x="3" y="3" width="244" height="194" rx="22" fill="{DEEP}" stroke="{c}" stroke-width="5"/>\n'
            f'  <rect x="12" y="12" width="226" height="176" rx="16" fill="none" stroke="{RIM}" stroke-width="2"/>\n'
            f'  <circle cx="125" cy="100" r="72" fill="url(#ball)"/>\n'
            f'  <circle cx="125" cy="100" r="50" fill="{IVORY}" opacity="0.92"/>\n'
            f'  <ellipse cx="100" cy="56" rx="26" ry="12" fill="#FFFFFF" opacity="0.35"/>\n')
    return svg(250, 200, body, f"A board tile of the {NAMES[key]} numbers.", defs)


def strip_cell():
    body = ('  <rect x="2" y="2" width="92" height="64" rx="10" fill="#FFFFFF"/>\n'
            '  <rect x="6" y="6" width="84" height="24" rx="8" fill="#FFFFFF" opacity="0.5"/>\n')
    return svg(96, 68, body, "A strip cell, white: the screen tints it with the drawn number's colour.")


def booster(k):
    body = (f'  <circle cx="24" cy="24" r="21" fill="{GOLD}" stroke="{IVORY}" stroke-width="3"/>\n'
            f'  <text x="24" y="31" font-family="DejaVu Sans" font-weight="bold" font-size="19" fill="{NIGHT}" '
            f'text-anchor="middle">x{k}</text>\n')
    return svg(48, 48, body, f"The badge of a booster of {k}.")


def clock_plate():
    body = (f'  <rect x="2" y="2" width="356" height="156" rx="20" fill="{NIGHT}" stroke="{GOLD}" stroke-width="3"/>\n'
            f'  <rect x="10" y="10" width="340" height="140" rx="14" fill="none" stroke="{RIM}" stroke-width="2"/>\n')
    return svg(360, 160, body, "The plate behind the draw's clock.")


def title():
    body = (f'  <text x="200" y="60" font-family="DejaVu Sans" font-weight="bold" font-size="60" fill="{IVORY}" '
            f'text-anchor="middle" letter-spacing="6">OMBREL</text>\n')
    for i, key in enumerate((1, 2, 3, 0)):
        body += f'  <circle cx="{140 + i * 40}" cy="82" r="12" fill="{COLOURS[key]}"/>\n'
    return svg(400, 100, body, "The title over the four colours of the numbers.")


def pictures():
    out = {f"tile_{NAMES[key]}.svg": number_tile(key) for key in COLOURS}
    out["strip_cell.svg"] = strip_cell()
    for k in range(1, 6):
        out[f"booster_x{k}.svg"] = booster(k)
    out["clock_plate.svg"] = clock_plate()
    out["title.svg"] = title()
    return out
