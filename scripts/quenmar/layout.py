"""Geometry of the Quenmar table and its bet positions: every position's object name, its hit area
on the table picture and the numbers it covers (37 stands for 00)."""

# Table picture, in its own units (the table object has the same size).
CELL_W = 100
CELL_H = 110
GRID_X = 100                      # the 0 / 00 column is left of the grid
GRID_H = 3 * CELL_H               # three rows of numbers
DOZEN_H = 70
EVEN_H = 76
TABLE_W = GRID_X + 13 * CELL_W    # 12 number columns and the 2-to-1 column
TABLE_H = GRID_H + DOZEN_H + EVEN_H

RED = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
DOUBLE_ZERO = 37
# The double-zero wheel, clockwise.
WHEEL_ORDER = [0, 28, 9, 26, 30, 11, 7, 20, 32, 17, 5, 22, 34, 15, 3, 24, 36, 13, 1, 37, 27, 10, 25, 29, 12, 8,
               19, 31, 18, 6, 21, 33, 16, 4, 23, 35, 14, 2]


def column_of(n):
    """1-based column of number n (1, 2, 3 are column 1)."""
    return (n - 1) // 3 + 1


def row_of(n):
    """0 for the top row (3, 6, ...), 2 for the bottom row (1, 4, ...)."""
    return 2 - (n - 1) % 3


def number(c, r):
    """The number in column c (1-based) and row r (0 top)."""
    return 3 * (c - 1) + (3 - r)


def cell_centre(c, r):
    return GRID_X + (c - 0.5) * CELL_W, (r + 0.5) * CELL_H


LINE = 26     # thickness of a split hit area across its line
LINE_LEN = 64
CORNER = 30


class Position:
    def __init__(self, name, numbers, x, y, w, h, kind):
        self.name, self.numbers = name, list(numbers)
        self.x, self.y, self.w, self.h = x, y, w, h   # centre and size, table units
        self.kind = kind                               # "box" (a table box) or "spot" (on a line)


def positions():
    """Every bet position, boxes first so that the small hit areas on the lines lie above them."""
    out = []
    half = GRID_H / 2
    out.append(Position("LBet_00", [DOUBLE_ZERO], GRID_X / 2, half / 2, GRID_X, half, "box"))
    out.append(Position("LBet_0", [0], GRID_X / 2, half + half / 2, GRID_X, half, "box"))
    for n in range(1, 37):
        x, y = cell_centre(column_of(n), row_of(n))
        out.append(Position(f"MBet_{n}", [n], x, y, CELL_W, CELL_H, "box"))
    x2 = GRID_X + 12.5 * CELL_W
    for k in range(1, 4):   # column k holds k, k+3, ..., k+33; column 3 is the top row
        out.append(Position(f"Bet_2to1({k})", [k + 3 * i for i in range(12)], x2, (3 - k + 0.5) * CELL_H,
                            CELL_W, CELL_H, "box"))
    for k in range(1, 4):
        out.append(Position(f"Bet_{k}to12", range(12 * (k - 1) + 1, 12 * k + 1), GRID_X + (k - 1) * 400 + 200,
                            GRID_H + DOZEN_H / 2, 400, DOZEN_H, "box"))
    ey = GRID_H + DOZEN_H + EVEN_H / 2
    evens = [("Bet_1to18", range(1, 19)), ("Bet_Even", range(2, 37, 2)), ("Bet_AllRed", sorted(RED)),
             ("Bet_Black", [n for n in range(1, 37) if n not in RED]), ("Bet_Odd", range(1, 37, 2)),
             ("Bet_19to36", range(19, 37))]
    for i, (name, nums) in enumerate(evens):
        out.append(Position(name, nums, GRID_X + i * 200 + 100, ey, 200, EVEN_H, "box"))

    # Splits along a row, between columns c and c+1 (and the zero beside column 1).
    def row_splits(first, r, zero):
        names = []
        if zero is not None:
            names.append(Position(f"MLBet_Row_{first}", [zero, number(1, r)], GRID_X, cell_centre(1, r)[1],
                                  LINE, LINE_LEN, "spot"))
            first += 1
        for c in range(1, 12):
            names.append(Position(f"MLBet_Row_{first + c - 1}", [number(c, r), number(c + 1, r)], GRID_X + c * CELL_W,
                                  cell_centre(c, r)[1], LINE, LINE_LEN, "spot"))
        return names

    def corners(first, r):
        return [Position(f"MLBet_Row_{first + c - 1}",
                         [number(c, r + 1), number(c, r), number(c + 1, r + 1), number(c + 1, r)],
                         GRID_X + c * CELL_W, (r + 1) * CELL_H, CORNER, CORNER, "spot") for c in range(1, 12)]

    out += row_splits(1, 0, DOUBLE_ZERO)                      # 1..12: 00-3, 3-6 ... 33-36
    out.append(Position("MLBet_Row_13", [DOUBLE_ZERO, 2, 3], GRID_X, CELL_H, CORNER, CORNER, "spot"))
    out += corners(14, 0)                                      # 14..24: rows 3 and 2
    out.append(Position("MLBet_Row_25", [0, DOUBLE_ZERO, 2], GRID_X, half, CORNER, CORNER, "spot"))
    out += row_splits(26, 1, None)                             # 26..36: 2-5 ... 32-35
    out.append(Position("MLBet_Row_37", [0, 1, 2], GRID_X, 2 * CELL_H, CORNER, CORNER, "spot"))
    out += corners(38, 1)                                      # 38..48: rows 2 and 1
    out += row_splits(49, 2, 0)                                # 49..60: 0-1, 1-4 ... 31-34
    out.append(Position("MLBet_Row_61", [0, DOUBLE_ZERO, 1, 2, 3], GRID_X, GRID_H, CORNER, CORNER, "spot"))
    for c in range(1, 12):                                     # 62..72: six-lines
        out.append(Position(f"MLBet_Row_{61 + c}", list(range(3 * c - 2, 3 * c + 4)), GRID_X + c * CELL_W, GRID_H,
                            CORNER, CORNER, "spot"))
    for c in range(1, 13):                                     # splits across the rows of a column
        x = cell_centre(c, 0)[0]
        out.append(Position(f"H1Bet_Row_{c}", [number(c, 0), number(c, 1)], x, CELL_H, LINE_LEN, LINE, "spot"))
        out.append(Position(f"H2Bet_Row_{c}", [number(c, 1), number(c, 2)], x, 2 * CELL_H, LINE_LEN, LINE, "spot"))
        out.append(Position(f"BLBet_Row_{c}", [3 * c - 2, 3 * c - 1, 3 * c], x, GRID_H, LINE_LEN, LINE, "spot"))
    return out
