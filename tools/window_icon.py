"""The program icon: a generic window seen in perspective.

The window is a quadrilateral whose top and bottom edges converge to the
right: a white page with a black outline, a cyan title bar along its top
edge, and a grey shadow cast to the lower right. Corners are whole pixels
and every edge is a Bresenham line, so outlines stay one pixel thick.
"""

BLACK, WHITE, CYAN, GREY, CLEAR = "K", "W", "C", "G", "."


def _line(a, b):
    (x0, y0), (x1, y1) = a, b
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    points = []
    while True:
        points.append((x0, y0))
        if (x0, y0) == (x1, y1):
            return points
        if 2 * err >= dy:
            err += dy
            x0 += sx
        if 2 * err <= dx:
            err += dx
            y0 += sy


def _fill(grid, corners, colour):
    """Every pixel on or inside the convex polygon through the pixel
    centres `corners`, its edges included."""
    edges = list(zip(corners, corners[1:] + corners[:1]))
    for y, row in enumerate(grid):
        for x in range(len(row)):
            sides = {((bx - ax) * (y - ay) - (by - ay) * (x - ax)) > 0
                     for (ax, ay), (bx, by) in edges
                     if (bx - ax) * (y - ay) - (by - ay) * (x - ax)}
            if len(sides) <= 1:
                row[x] = colour
    for a, b in edges:
        for x, y in _line(a, b):
            grid[y][x] = colour


def _stroke(grid, a, b, colour):
    for x, y in _line(a, b):
        grid[y][x] = colour


def draw(size, corners, bar, shadow):
    """Rows of colour letters. `corners` = top left, top right, bottom
    right, bottom left; `bar` = title bar height at the left and right
    edge; `shadow` = offset of the shadow down and to the right."""
    grid = [[CLEAR] * size for _ in range(size)]
    top_left, top_right, bottom_right, bottom_left = corners
    _fill(grid, [(x + shadow, y + shadow) for x, y in corners], GREY)
    _fill(grid, list(corners), WHITE)
    bar_left = (top_left[0], top_left[1] + bar[0])
    bar_right = (top_right[0], top_right[1] + bar[1])
    _fill(grid, [top_left, top_right, bar_right, bar_left], CYAN)
    for a, b in zip(corners, corners[1:] + corners[:1]):
        _stroke(grid, a, b, BLACK)
    _stroke(grid, bar_left, bar_right, BLACK)
    return grid


def monochrome(grid):
    """The two-colour version: the cyan bar turns black, as title bars
    did on monochrome screens, and the grey shadow becomes a 50 % dither
    of black over the background."""
    out = []
    for y, row in enumerate(grid):
        line = []
        for x, colour in enumerate(row):
            if colour == CYAN:
                colour = BLACK
            elif colour == GREY:
                colour = BLACK if (x + y) % 2 == 0 else CLEAR
            line.append(colour)
        out.append(line)
    return out
