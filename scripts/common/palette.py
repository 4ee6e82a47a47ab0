"""The house palette of docs/style.md, for the art scripts of the screens drawn in it."""

NIGHT = "#101A2E"
DEEP = "#18264A"
SLATE = "#2B3B66"
WELL = "#0C1424"
TEAL = "#1FB5A8"
TEAL_DARK = "#127A72"
GOLD = "#F2B33D"
CORAL = "#E8553D"
IVORY = "#F4EFE3"
MIST = "#9AA8C7"

# Light text is unreadable on gold and teal: there captions are night, which stands 6.8:1 on teal
# and 9.3:1 on gold where white stands only 2.6:1 and 1.9:1.
DARK_INK_SPRITES = ("button_primary.svg", "button_gold.svg")


def ink_on(sprite):
    """The caption colour a label over `sprite` (a file name or pictures/ path) needs, or None
    where the label's own white reads."""
    return NIGHT if sprite.rsplit("/", 1)[-1] in DARK_INK_SPRITES else None
