#!/usr/bin/env python3
"""Outside check of the scan map raster of `qmprobe scanmap --png` with Pillow.

A synthetic table of 5 x 4 nodes (x1 0..4, x2 0..3, the node x1 = 2, x2 = 1 left out,
plus a row with a cell that is no number) is drawn without isolines at 400 x 300 pixels,
so that node (i, j) falls on pixel (100 i, 100 j). Checks:
- the grid of the JSON: steps 1, 5 x 4 nodes, the empty node, the "???" row;
- every node whose cell (i..i+1, j..j+1) is complete has the colour of the standard map
  (orange, pale yellow, green, cyan, blue at 0, 1/4 .. 1, linear between) at
  (value - min) / (max - min), within 1 per channel;
- pixels of the cells that touch the empty node, and the nodes of those cells, are
  0x808080;
- x1 values 0, 1, 2.6 give the message of irregular spacing and no grid.
Usage: check_scanmap.py QMPROBE WORKDIR. Prints "N passed, M failed".
"""
import json
import os
import subprocess
import sys

from PIL import Image
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402

STOPS = [(255, 200, 80), (230, 230, 160), (100, 200, 100), (0, 200, 220), (0, 100, 250)]


def map_colour(t):
    t = min(max(t, 0.0), 1.0)
    seg = min(int(t * 4), 3)
    f = t * 4 - seg
    a, b = STOPS[seg], STOPS[seg + 1]
    return tuple(round(a[c] + (b[c] - a[c]) * f) for c in range(3))


def value(i, j):
    return -50.0 + 1.5 * i * i + 2.0 * j + 0.25 * i * j


def main():
    qmprobe, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    table = os.path.join(work, "scanmap_table.txt")
    png = os.path.join(work, "scanmap.png")
    with open(table, "w") as f:
        for j in range(4):
            for i in range(5):
                if (i, j) != (2, 1):
                    f.write("%d\t%d\t%.6f\n" % (i, j, value(i, j)))
        f.write("1 abc -3\n")
    out = subprocess.run([qmprobe, "scanmap", "--table", table, "--no-isolines", "--png", png, "400", "300"],
                         check=True, capture_output=True, text=True).stdout
    j = json.loads(out)
    check(j["message"] == "", "message %r" % j["message"])
    grid = j["grid"]
    check(grid["x1"] == [0, 1, 5] and grid["x2"] == [0, 1, 4], "grid %r %r" % (grid["x1"], grid["x2"]))
    check(grid["values"][1][2] is None, "the empty node")
    check(grid["values"][3][4] == round(value(4, 3), 6), "a node value")
    check(j["table"][-1] == ["1", "???", "-3"], "the row with a bad cell %r" % j["table"][-1])
    vals = [value(i, jj) for jj in range(4) for i in range(5) if (i, jj) != (2, 1)]
    vmin, vmax = round(min(vals), 6), round(max(vals), 6)
    check(j["colour_range"] == [vmin, vmax], "colour range %r" % j["colour_range"])
    check(abs(j["isolines"]["step"] - (vmax - vmin) / 20) < 1e-12, "isoline step")

    img = Image.open(png).convert("RGB")
    check(img.size == (400, 300), "size %r" % (img.size,))
    empty = (2, 1)

    def touches(i, jj):  # the cell i..i+1, jj..jj+1 has the empty node as a corner
        return empty[0] in (i, i + 1) and empty[1] in (jj, jj + 1)

    for jj in range(3):
        for i in range(4):
            px = img.getpixel((100 * i, 100 * jj))
            if touches(i, jj):
                check(px == (128, 128, 128), "node %d,%d grey: %r" % (i, jj, px))
                centre = img.getpixel((100 * i + 50, 100 * jj + 50))
                check(centre == (128, 128, 128), "cell %d,%d grey: %r" % (i, jj, centre))
            else:
                want = map_colour((round(value(i, jj), 6) - vmin) / (vmax - vmin))
                check(all(abs(px[c] - want[c]) <= 1 for c in range(3)), "node %d,%d: %r, want %r" % (i, jj, px, want))
    # x1 at 0, 1 and 2.6 lie on no grid: the message, no grid, no picture.
    irregular = os.path.join(work, "scanmap_irregular.txt")
    with open(irregular, "w") as f:
        for jj in range(2):
            for x in (0, 1, 2.6):
                f.write("%g %d %g\n" % (x, jj, x + jj))
    j = json.loads(subprocess.run([qmprobe, "scanmap", "--table", irregular], check=True, capture_output=True,
                                  text=True).stdout)
    check(j["message"] == "Can't build the surface because x1 values are not equidistant.", "message %r" % j["message"])
    check(j["grid"] is None, "no grid")
    report()


main()
