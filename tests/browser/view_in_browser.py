#!/usr/bin/env python3
"""zentview's pages in a real browser (Debian's chromium, headless).

For the two-column CALLERS example and for a colour list that zentary writes for the sample
board: the page's text as the browser holds it (the dumped DOM) equals the plain file in UTF-8,
and a screenshot shows the list's colours at chosen cells and box lines that join. In a window
390 pixels wide (a phone) the site's 80-column block scrolls within its own box, holding
every column, and nothing else leaves the window.

    view_in_browser.py ZENTARY ZENTVIEW SAMPLE_BOARD_DIR

Exit code 0 when every check holds, 1 when one fails, 77 (skipped) without chromium.
"""
import html
import html.parser
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what, file=sys.stderr)


def browser():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def run_browser(work, url, *arguments):
    """Runs chromium headless with a fresh profile; returns its standard output."""
    profile = tempfile.mkdtemp(dir=work, prefix="profile-")
    command = [browser(), "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--user-data-dir=" + profile, *arguments, url]
    if os.geteuid() == 0:
        command.insert(2, "--no-sandbox")
    result = subprocess.run(command, capture_output=True, timeout=120, check=False)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        raise SystemExit("chromium failed with exit code %d" % result.returncode)
    return result.stdout.decode("utf-8")


class PreText(html.parser.HTMLParser):
    """The text inside <pre>, as the browser's DOM holds it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth = 0
        self.text = ""
        self.tags = []

    def handle_starttag(self, tag, attrs):
        if tag == "pre":
            self.depth += 1
        elif self.depth:
            self.tags.append(tag)

    def handle_endtag(self, tag):
        if tag == "pre":
            self.depth -= 1

    def handle_data(self, data):
        if self.depth:
            self.text += data


def dom_text(dom):
    parser = PreText()
    parser.feed(dom)
    text = parser.text
    # A line end right after <pre> belongs to the markup, not to the text.
    return (text[1:] if text.startswith("\n") else text), parser.tags


def plain_utf8(path):
    with open(path, "rb") as f:
        return f.read().decode("cp437").replace("\r\n", "\n")


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        kind, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) for i in (1, 3, 5))


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


BLACK, BLUE = rgb("#000000"), rgb("#0000aa")
FRAME, HEADING, LEGEND = rgb("#55ffff"), rgb("#ff5555"), rgb("#55ff55")
PLACE, NAME, VALUE, CREDIT = rgb("#ffffff"), rgb("#ffff55"), rgb("#ff55ff"), rgb("#ffff55")


def check_screenshot(png, rows_of_box):
    """The colour CALLERS page of the sample board: default colours, 73-column box."""
    width, height, pixels = read_png(png)
    blue = [(x, y) for y in range(height) for x in range(width) if pixels[y][x] == BLUE]
    check(blue, "the list's blue background is on the screen")
    if not blue:
        return
    left, right = min(x for x, _ in blue), max(x for x, _ in blue) + 1
    top, bottom = min(y for _, y in blue), max(y for _, y in blue) + 1
    cell_width = (right - left) / 73
    # The box and the credit line below it stand on the background.
    cell_height = (bottom - top) / (rows_of_box + 1)
    print("cells of %.2f x %.2f pixels from (%d, %d)" % (cell_width, cell_height, left, top))

    def cell(row, column):
        """The pixels of a cell, without its outermost pixel on each side."""
        x0, y0 = left + column * cell_width, top + row * cell_height
        return [pixels[y][x] for y in range(int(y0) + 1, int(y0 + cell_height) - 1)
                for x in range(int(x0) + 1, int(x0 + cell_width) - 1)]

    def shows(row, column, colour):
        return any(distance(p, colour) < 30 for p in cell(row, column))

    def only(row, column, colour):
        return all(p == colour for p in cell(row, column))

    check(only(1, 3, BLUE), "a blank cell of the title line is blue")
    check(only(1, 76, BLACK) and only(10, 78, BLACK), "cells the file never wrote are black")
    check(shows(1, 29, HEADING) and not shows(1, 29, FRAME), "the title is in the heading colour")
    check(shows(3, 6, LEGEND), "the column heading is in the legend colour")
    check(shows(5, 4, PLACE), "the place number is white")
    check(shows(5, 8, NAME), "the name is yellow")
    check(shows(5, 33, VALUE), "the number is magenta")
    check(shows(0, 10, FRAME) and shows(5, 0, FRAME) and shows(5, 36, FRAME),
          "the box lines are in the frame colour")
    check(shows(rows_of_box, 2, CREDIT), "the credit line is yellow")

    def is_frame(p):
        return distance(p, FRAME) < distance(p, BLUE)

    # A line from the corner or junction of its first cell to that of its last: from below
    # the middle of the first (a double line's two strokes cross there) to above the middle of
    # the last, every pixel of one pixel column (or row) in the line's colour.
    def vertical_line_joins(column, first_row, last_row):
        y0 = int(top + (first_row + 0.8) * cell_height)
        y1 = int(top + (last_row + 0.2) * cell_height)
        x0 = int(left + column * cell_width)
        return any(all(is_frame(pixels[y][x]) for y in range(y0, y1))
                   for x in range(x0, int(x0 + cell_width) + 1))

    def horizontal_line_joins(row, first_column, last_column):
        x0 = int(left + (first_column + 0.8) * cell_width)
        x1 = int(left + (last_column + 0.2) * cell_width)
        y0 = int(top + row * cell_height)
        return any(all(is_frame(pixels[y][x]) for x in range(x0, x1))
                   for y in range(y0, int(y0 + cell_height) + 1))

    check(vertical_line_joins(0, 0, rows_of_box - 1), "the left border runs unbroken")
    check(vertical_line_joins(72, 0, rows_of_box - 1), "the right border runs unbroken")
    check(vertical_line_joins(36, 2, rows_of_box - 1), "the line between the columns is unbroken")
    check(horizontal_line_joins(0, 0, 72), "the top line runs unbroken")
    check(horizontal_line_joins(rows_of_box - 1, 0, 72), "the bottom line runs unbroken")


# The two-column CALLERS example of three callers on the board MY BOARD.
CALLERS_EXAMPLE = [
    "╔═══════════════════════════════════════════════════════════════════════╗",
    "║                        TOP 3 MY BOARD CALLERS                         ║",
    "╠═══════════════════════════════════╤═══════════════════════════════════╣",
    "║     NAME                    CALLS │     NAME                    CALLS ║",
    "╠═══════════════════════════════════╪═══════════════════════════════════╣",
    "║   1> JOHN DOE                 412 │   2> MARY ANN SMITH           388 ║",
    "║   3> PETER PAN                 97 │   4>                            0 ║",
    "╚═══════════════════════════════════╧═══════════════════════════════════╝",
    "Produced by Zentary",
]


# Measures a page as laid out in a frame 390 pixels wide, as a phone shows it, and leaves the
# figures in the host page's DOM. Headless chromium keeps its window at least 500 pixels wide:
# the page stands in a frame of its own (srcdoc, so that the host may measure it).
LAYOUT_HOST = """<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="page" width="%d" height="800" style="border:0" srcdoc="%s"></iframe>
<script>
const frame = document.getElementById("page");
frame.addEventListener("load", () => {
  const doc = frame.contentDocument;
  const figures = {
    window: doc.documentElement.clientWidth,
    page: doc.documentElement.scrollWidth,
  };
  const pre = doc.querySelector("pre");
  if (pre) {
    const probe = doc.createElement("span");
    probe.textContent = "X".repeat(80);
    pre.appendChild(probe);
    figures.column = probe.getBoundingClientRect().width / 80;
    probe.remove();
    figures.blockRight = pre.getBoundingClientRect().right;
    figures.blockScroll = pre.scrollWidth;
    figures.blockBox = pre.clientWidth;
    figures.overflow = doc.defaultView.getComputedStyle(pre).overflowX;
  }
  document.body.setAttribute("data-layout", JSON.stringify(figures));
});
</script>
</body></html>
"""


def measured_in_frame(work, page, host_template, width, attribute):
    """What `host_template`'s script records in the body's `attribute` of `page` laid out in a
    frame `width` pixels wide (the template takes the width and the page's escaped markup)."""
    with open(page, encoding="utf-8") as f:
        markup = f.read()
    host = page + "." + attribute + ".html"
    with open(host, "w", encoding="utf-8") as f:
        f.write(host_template % (width, html.escape(markup, quote=True)))
    dom = run_browser(work, "file://" + os.path.join(work, host), "--dump-dom")
    found = re.search(attribute + r'="([^"]*)"', dom)
    return json.loads(html.unescape(found.group(1))) if found else {}


def layout_at(work, page, width):
    """The figures that LAYOUT_HOST measures of `page` in a frame `width` pixels wide."""
    return measured_in_frame(work, page, LAYOUT_HOST, width, "data-layout")


def check_phone_width(work, zentview):
    """At 390 pixels (a phone) the 80-column block scrolls within its own box, every column
    in it, and nothing else leaves the window."""
    os.mkdir("site")
    subprocess.run([zentview, "--site", "site"], check=True, timeout=60)
    for name in ("ZentyCAL.html", "ZentyTR1.html"):
        page = os.path.join("site", name)
        figures = layout_at(work, page, 390)
        print("%s at 390 pixels: %r" % (name, figures))
        if not check(figures, name + ": the page was measured"):
            continue
        plain = plain_utf8(name.replace(".html", ".ASC"))
        columns = max(len(line) for line in plain.split("\n"))
        check(figures["window"] == 390, name + ": the frame is 390 pixels wide")
        check(figures["page"] <= figures["window"], name + ": nothing leaves the window")
        check(figures["blockRight"] <= figures["window"], name + ": the block ends in the window")
        check(figures["overflow"] in ("auto", "scroll"), name + ": the block scrolls")
        check(figures["blockBox"] < figures["blockScroll"], name + ": the block is narrower")
        check(figures["blockScroll"] >= columns * figures["column"] - 1,
              name + ": the block holds all %d columns, to be scrolled to" % columns)
        text, _ = dom_text(run_browser(work, "file://" + os.path.join(work, page), "--dump-dom"))
        check(text == plain, name + ": the page's text is the plain file")
    figures = layout_at(work, os.path.join("site", "index.html"), 390)
    print("index.html at 390 pixels: %r" % figures)
    check(figures and figures["page"] <= figures["window"],
          "index.html: nothing leaves a window of 390 pixels")


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    zentary, zentview, sample = (os.path.abspath(a) for a in sys.argv[1:])
    if browser() is None:
        print("chromium is not installed: skipped")
        return 77
    work = tempfile.mkdtemp(prefix="zentview-browser-")
    try:
        os.chdir(work)
        for name in ("ACTIVITY.LOG", "USERFILE.DAT"):
            shutil.copy(os.path.join(sample, name), name)
        subprocess.run([zentary], check=True, capture_output=True, timeout=60)
        with open("EXAMPLE.ASC", "wb") as f:
            f.write("".join(line + "\r\n" for line in CALLERS_EXAMPLE).encode("cp437"))

        for list_file, plain in (("EXAMPLE.ASC", "EXAMPLE.ASC"), ("ZentyCAL.SCR", "ZentyCAL.ASC"),
                                 ("ZentyTR1.SCR", "ZentyTR1.ASC"), ("ZentyTOP.SCR", "ZentyTOP.ASC")):
            page = list_file + ".html"
            subprocess.run([zentview, "--html", list_file, "-o", page], check=True, timeout=60)
            text, tags = dom_text(run_browser(work, "file://" + os.path.join(work, page),
                                              "--dump-dom"))
            check(text == plain_utf8(plain), list_file + ": the page's text is the plain file")
            check(set(tags) <= {"span"}, list_file + ": no markup but spans in the list")

        with open("ZentyCAL.ASC", "rb") as f:
            rows_of_box = f.read().count(b"\r\n") - 1  # every line but the credit line
        run_browser(work, "file://" + os.path.join(work, "ZentyCAL.SCR.html"),
                    "--hide-scrollbars", "--window-size=800,%d" % (rows_of_box * 19 + 120),
                    "--screenshot=" + os.path.join(work, "callers.png"))
        check_screenshot(os.path.join(work, "callers.png"), rows_of_box)
        check_phone_width(work, zentview)
    finally:
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)
    print("%d checks failed" % len(FAILURES) if FAILURES else "every check holds")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
