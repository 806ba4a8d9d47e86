#!/usr/bin/env python3
"""The text lines of a screenshot of the trainer's window, as ink boxes.

  ink_lines.py client SHOT              the client area: the white rectangle inside the frame
  ink_lines.py lines SHOT               the ink box of every text line in the client area
  ink_lines.py compare A B SCALE REF_A REF_B [SHARE]
                                        A's lines against B's, B's sizes divided by SCALE, each in
                                        the client area found on its REF shot (its top SHARE only,
                                        a fraction); exit 1 when the count differs or a width or
                                        height is off

The client area is found on a screen of the window colour (white) with little dark text, as the
version screen: the longest run of rows, then of columns, that are mostly white. A line is a run
of rows with dark pixels in them.
"""
import subprocess
import sys

WHITE = 250  # grey levels at or above: background
DARK = 128  # below: ink
TOLERANCE = 0.05  # of a line's width or height
SLACK = 3  # pixels, for the antialiased edge of small lines


def load(path):
    """(width, height, rows of grey levels) of any image ImageMagick reads."""
    data = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                          check=True, capture_output=True).stdout
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:]
    return width, height, [pixels[row * width:(row + 1) * width] for row in range(height)]


def longest_run(flags):
    best = (0, 0)
    start = None
    for index, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = index
        elif not flag and start is not None:
            if index - start > best[1] - best[0]:
                best = (start, index)
            start = None
    return best


def client(image):
    width, height, rows = image
    top, bottom = longest_run(sum(v >= WHITE for v in row) * 10 > width * 6 for row in rows)
    columns = [sum(rows[y][x] >= WHITE for y in range(top, bottom)) * 10 > (bottom - top) * 6
               for x in range(width)]
    left, right = longest_run(columns)
    return left, top, right - left, bottom - top


def lines(image, area):
    """[(left, top, width, height)] in client coordinates, top to bottom."""
    left, top, width, height = area
    rows = [image[2][y][left:left + width] for y in range(top, top + height)]
    inked = [any(v < DARK for v in row) for row in rows]
    found = []
    y = 0
    while y < height:
        if not inked[y]:
            y += 1
            continue
        start = y
        while y < height and inked[y]:
            y += 1
        columns = [x for x in range(width) if any(rows[r][x] < DARK for r in range(start, y))]
        found.append((columns[0], start, columns[-1] + 1 - columns[0], y - start))
    return found


def off(a, b):
    return abs(a - b) > max(SLACK, TOLERANCE * max(a, b))


def top_share(area, share):
    left, top, width, height = area
    return left, top, width, int(height * share)


def compare(path_a, path_b, scale, reference_a, reference_b, share):
    a = lines(load(path_a), top_share(client(load(reference_a)), share))
    b = lines(load(path_b), top_share(client(load(reference_b)), share))
    failed = len(a) != len(b)
    print(f"{'':4}{path_a:>40} | {path_b} (/{scale:g})")
    for index in range(max(len(a), len(b))):
        line_a = a[index] if index < len(a) else None
        line_b = tuple(round(v / scale) for v in b[index]) if index < len(b) else None
        bad = line_a is None or line_b is None or off(line_a[2], line_b[2]) or off(line_a[3], line_b[3])
        failed |= bad
        show = lambda line: "-" if line is None else "%dx%d at %d,%d" % (line[2], line[3], line[0], line[1])
        print(f"{'!!' if bad else '  '}{index:2} {show(line_a):>40} | {show(line_b)}")
    return 1 if failed else 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "client":
        print(*client(load(argv[2])))
    elif len(argv) >= 3 and argv[1] == "lines":
        image = load(argv[2])
        for line in lines(image, client(image)):
            print(*line)
    elif len(argv) >= 7 and argv[1] == "compare":
        return compare(argv[2], argv[3], float(argv[4]), argv[5], argv[6], float(argv[7]) if len(argv) > 7 else 1.0)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
