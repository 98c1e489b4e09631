#!/usr/bin/env python3
"""The site's summary and stats.json against the list files zentary writes from the same data.

For boards of several option sets (ties, lists switched off or short, three columns, Down and
CountDown, other weights, users left out of the lists, the full table of 1500 users, an empty
table, names with markup characters and national letters): zentary --lists writes the lists,
zentview --site the index and stats.json, and zentview --json the same object. The JSON (read
back with Python's json) and the index's summary (read with html.parser) hold exactly the
list files' places, names and numbers, and the totals and points of the data file. Then, in
Debian's chromium, headless: the summary's text in the browser's DOM holds every figure, and a
screenshot 400 pixels wide shows one bar per leader, their lengths in the order of the counts,
and every count inside the page.

    summary_in_browser.py ZENTARY ZENTVIEW CATALOGUE_JSON SAMPLE_BOARD_DIR [SCREENSHOT.png]

CATALOGUE_JSON is the test tool that prints the catalogue of the lists and counted activities
(their keys, default file names and points), which the checks take from it.

With a fourth argument the screenshot of the sample board's summary is kept there. Exit code 0
when every check holds, 1 when one fails; without chromium the browser's part is skipped.
"""
import html.parser
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from view_in_browser import browser, distance, measured_in_frame, read_png, rgb, run_browser  # noqa: E402

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what, file=sys.stderr)
    return condition


TITLES = ["TOP CALLERS", "TOP POSTERS", "TOP UPLOADERS", "TOP DOWNLOADERS", "TOP DOOR USERS",
          "TOP CARRIER DROPPERS", "TOP SECURITY VIOLATORS", None, "BEST USERS"]
# The lists' keys and default file names and the counted activities' keys and default points,
# from the programs' own catalogue (main reads them from CATALOGUE_JSON).
CATEGORIES, LIST_KEYS, BASE_NAMES, DEFAULT_WEIGHTS = [], [], [], []


def read_catalogue(tool):
    catalogue = json.loads(subprocess.run([tool], check=True, capture_output=True,
                                          text=True).stdout)
    LIST_KEYS.extend(row["key"] for row in catalogue["lists"])
    BASE_NAMES.extend(row["file"] for row in catalogue["lists"])
    CATEGORIES.extend(row["key"] for row in catalogue["categories"])
    DEFAULT_WEIGHTS.extend(row["points"] for row in catalogue["categories"])


# --- The board's files, written as the programs write them --------------------------------

def data_record(user):
    name = user["name"].encode("cp437")[:20].ljust(20, b" ")
    counts = [user[c] for c in CATEGORIES]
    return (bytes([20]) + name + struct.pack("<8H", user["number"], *counts) +
            bytes([1 if user["include"] else 0]) + bytes(23))


def options_text(board):
    """The 25 lines of Zentary.OPT for a board's settings."""
    lists = board.get("lists", {})
    lines = ["250", board.get("name", ""), "", "", "", "ASC", "SCR",
             "Y" if board.get("count_down") else "N", "  1 11 12 15 10 14 13"]
    weights = board.get("weights", DEFAULT_WEIGHTS)
    for i, base in enumerate(BASE_NAMES):
        number, columns, down = lists.get(i, (1500 if i == 10 else 30, 2, False))
        points = weights[i] if i < 7 else 0
        lines.append("%-8s %s%2d%6d%7d" % (base, "Y" if down else "N", columns, number, points))
    for t, categories in enumerate([(0, 2, 3), (1, 4, 8), (5, 6, 9)]):
        lines.append("ZentyTR%d%4d%3d%3d%3d" % (t + 1, 15, *categories))
    lines += ["ACTIVITY.LOG", "USERFILE.DAT"]
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def shown(name):
    """A name as the lists show it: trimmed of codes up to 32, control characters blanked."""
    return re.sub(r"[\x00-\x1f\x7f]", " ", name.strip("".join(map(chr, range(33)))))


def points_of(user, weights):
    total = sum(user[c] * w for c, w in zip(CATEGORIES, weights))
    return max(-2147483647, min(2147483647, total))


def abbreviated(name, width):
    name = name.strip("".join(map(chr, range(33))))
    if len(name) > width and " " in name:
        name = name[0] + "." + name[name.index(" "):]
    return name.ljust(width)[:width]


# --- Reading what the programs wrote --------------------------------------------------------

def list_entries(path, width):
    """{place: (name field, amount)} of the grid cells of a plain single list file whose names
    are `width` characters wide (20 in two columns, 14 or 12 in three)."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp437").split("\r\n")
    cell_pattern = (r"\s*(\d+)> (.{20})\s*(-?\d+)\s*" if width == 20 else
                    r"\s*(\d+) (.{%d})\s*(-?\d+)\s*" % width)
    entries = {}
    for line in lines:
        if not line.startswith("║"):
            continue
        for cell in re.split("[│║]", line)[1:-1]:
            m = re.fullmatch(cell_pattern, cell)
            if m and m.group(2).strip():
                entries[int(m.group(1))] = (m.group(2), int(m.group(3)))
    return entries


class Summary(html.parser.HTMLParser):
    """The summary of the index: its heading, totals and the leaders of each section."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.h1, self.totals, self.sections = [], "", {}, []
        self.row_label, self.bars = None, 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if not self.stack and not (tag == "div" and attrs.get("class") == "summary"):
            return
        self.stack.append([tag, attrs.get("class"), ""])
        if tag == "section" and attrs.get("class") == "leaders":
            self.sections.append({"title": "", "leaders": []})
        elif tag == "li" and self.sections:
            self.sections[-1]["leaders"].append(["", None])
        elif tag == "rect":
            self.bars += 1

    def handle_endtag(self, tag):
        if not self.stack:
            return
        kind, cls, text = self.stack.pop()
        if kind == "h1":
            self.h1 = text.strip()
        elif kind == "h2" and self.sections and not self.sections[-1]["title"]:
            self.sections[-1]["title"] = text.strip().split(" (")[0]
        elif kind == "th":
            self.row_label = text.strip()
        elif kind == "td" and self.row_label:
            self.totals[self.row_label] = int(text)
        elif kind == "span" and cls == "name":
            self.sections[-1]["leaders"][-1][0] = text
        elif kind == "span" and cls == "count":
            self.sections[-1]["leaders"][-1][1] = int(text)

    def handle_data(self, data):
        for entry in self.stack:
            entry[2] += data


def read_summary(page):
    parser = Summary()
    parser.feed(page)
    return parser


# --- The comparisons ------------------------------------------------------------------------

def check_board(work, label, board, zentary, zentview):
    """Writes the board, runs the programs, compares; returns the directory."""
    directory = os.path.join(work, label)
    os.makedirs(os.path.join(directory, "site"))
    users = board["users"]
    with open(os.path.join(directory, "Zentary.OPT"), "wb") as f:
        f.write(options_text(board))
    with open(os.path.join(directory, "Zentary.DAT"), "wb") as f:
        f.write(b"".join(data_record(u) for u in users))
    environment = dict(os.environ, TZ="UTC")
    subprocess.run([zentary, "--lists", "--quiet"], cwd=directory, check=True,
                   capture_output=True, timeout=120, env=environment)
    # zentary keeps the table sorted by calls: the order of the places' ties.
    with open(os.path.join(directory, "Zentary.DAT"), "rb") as f:
        stored = f.read()
    os.utime(os.path.join(directory, "Zentary.DAT"), (981173106, 981173106))
    site = subprocess.run([zentview, "--site", "site"], cwd=directory, capture_output=True,
                          timeout=120, env=environment)
    check(site.returncode == 0, label + ": zentview --site ends well: " + site.stdout.decode())
    printed = subprocess.run([zentview, "--json"], cwd=directory, capture_output=True,
                             timeout=120, env=environment).stdout
    with open(os.path.join(directory, "site", "stats.json"), "rb") as f:
        written = f.read()
    check(printed == written, label + ": --json prints stats.json")
    data = json.loads(written.decode("utf-8"))

    weights = board.get("weights", DEFAULT_WEIGHTS)
    lists = board.get("lists", {})
    enabled = [i for i in range(11) if i != 7 and lists.get(i, (1,))[0] != 0]
    check(data["format"] == 1, label + ": format 1")
    check(data["board"] == shown(board.get("name", "")), label + ": the board's name")
    check(data["last_run"] == "2001-02-03T04:05:06+00:00", label + ": the data file's time")
    check(data["point_weights"] == dict(zip(CATEGORIES, weights)), label + ": the weights")
    check(data["lists"] == [LIST_KEYS[i] for i in enabled], label + ": the enabled lists")

    # The users as zentary stored them, in its order.
    sorted_users = []
    for at in range(0, len(stored), 61):
        record = stored[at:at + 61]
        user = {"name": record[1:1 + record[0]].decode("cp437"),
                "number": struct.unpack("<H", record[21:23])[0],
                "include": record[37] != 0}
        user.update(zip(CATEGORIES, struct.unpack("<7H", record[23:37])))
        sorted_users.append(user)
    check(len(data["users"]) == len(users), label + ": every user")
    # The totals, field by field as the object names them: the number of users, and every
    # other field the sum of the users' field of that name (whose values the users' check
    # below holds against the data file).
    for key, total in data["totals"].items():
        if key == "users":
            check(total == len(users), label + ": the totals' users")
        elif check(all(key in u for u in data["users"]),
                   label + ": the totals' %s is a field of every user" % key):
            check(total == sum(u[key] for u in data["users"]),
                  label + ": the totals' %s: %r" % (key, total))
    check(set(CATEGORIES) <= set(data["totals"]), label + ": the totals of every category")
    for got, want in zip(data["users"], sorted_users):
        expected = {"name": shown(want["name"]), "user_number": want["number"],
                    "points": points_of(want, weights), "include_in_stats": want["include"]}
        expected.update({c: want[c] for c in CATEGORIES})
        if not check({k: got[k] for k in expected} == expected,
                     label + ": the user %r" % got["name"]):
            break
        check(set(got["places"]) == {LIST_KEYS[i] for i in enabled},
              label + ": a place for each enabled list")

    # Every enabled list: the JSON's places are the list file's, name and number.
    leaders = {}
    for i in enabled:
        number, columns, _ = lists.get(i, (1500 if i == 10 else 30, 2, False))
        width = 20 if columns == 2 else (12 if i >= 8 else 14)
        entries = list_entries(os.path.join(directory, BASE_NAMES[i] + ".ASC"), width)
        placed = sorted(((u["places"][LIST_KEYS[i]], u) for u in data["users"]
                         if u["places"][LIST_KEYS[i]] is not None), key=lambda p: p[0])
        check([p for p, _ in placed] == sorted(entries),
              label + ": the places of %s" % LIST_KEYS[i])
        for place, user in placed:
            amount = user[CATEGORIES[i]] if i < 7 else user["points"]
            name, shown_amount = entries.get(place, ("", None))
            want = user["name"][:20].ljust(20) if columns == 2 else abbreviated(user["name"], width)
            if not check((name, shown_amount) == (want, amount),
                         label + ": %s place %d: %r in the file, %r %d in the JSON"
                         % (LIST_KEYS[i], place, (name, shown_amount), user["name"], amount)):
                break
        leaders[i] = [(user["name"], user[CATEGORIES[i]] if i < 7 else user["points"])
                      for _, user in placed[:10]]
        # The all-users list holds every included user it has room for, whatever the points.
        included = sum(1 for u in users if u["include"])
        if i == 10 and columns in (2, 3):
            check(len(placed) == min(number, included), label + ": every user on all_users")

    # The summary: the board's name, the totals and the leaders of the activity lists and the
    # best users, in the lists' order.
    with open(os.path.join(directory, "site", "index.html"), encoding="utf-8") as f:
        page = f.read()
    summary = read_summary(page)
    check(summary.h1 == (shown(board.get("name", "")) or "Bulletins"), label + ": the heading")
    labels = ["Callers", "Calls", "Messages", "Uploads", "Downloads", "Doors opened",
              "Carrier drops", "Security violations"]
    # The page's totals are stats.json's, in its order.
    check(list(summary.totals) == labels, label + ": the page's totals' labels")
    check(list(summary.totals.values()) == list(data["totals"].values()),
          label + ": the page's totals %r" % summary.totals)
    # A list whose file shows nobody (Columns other than 2 or 3) has no leaders to show.
    shown_lists = [i for i in enabled if (i < 7 or i == 8) and
                   lists.get(i, (30, 2, False))[1] in (2, 3)]
    check([s["title"] for s in summary.sections] == [TITLES[i] for i in shown_lists],
          label + ": a section for each activity list and the best users")
    for section, i in zip(summary.sections, shown_lists):
        check([tuple(x) for x in section["leaders"]] == leaders[i],
              label + ": the page's leaders of %s" % LIST_KEYS[i])
    check(summary.bars == sum(len(leaders[i]) for i in shown_lists), label + ": a bar per leader")
    return directory, summary


def sample_board(sample, work):
    """The sample board compiled, its data file's users, with two names of markup."""
    directory = os.path.join(work, "sample-compiled")
    os.makedirs(directory)
    for name in ("ACTIVITY.LOG", "USERFILE.DAT"):
        shutil.copy(os.path.join(sample, name), directory)
    subprocess.run([ZENTARY, "--quiet"], cwd=directory, check=True, capture_output=True,
                   timeout=120)
    users = []
    with open(os.path.join(directory, "Zentary.DAT"), "rb") as f:
        stored = f.read()
    for at in range(0, len(stored), 61):
        record = stored[at:at + 61]
        user = {"name": record[1:1 + record[0]].decode("cp437").rstrip(),
                "number": struct.unpack("<H", record[21:23])[0], "include": record[37] != 0}
        user.update(zip(CATEGORIES, struct.unpack("<7H", record[23:37])))
        users.append(user)
    return users


def table_of(count, seed, spread):
    """`count` users of random counts (few values, so many ties), a tenth left out."""
    rng = random.Random(seed)
    users = []
    for n in range(count):
        user = {"name": "USER %04d %s" % (n, "ÄÖÜ"[n % 3]), "number": n + 1,
                "include": n % 10 != 3}
        user.update({c: rng.choice(spread) for c in CATEGORIES})
        users.append(user)
    users.sort(key=lambda u: -u["calls"])
    return users


# --- In the browser -------------------------------------------------------------------------

FRAME, VALUE, NAME, BLUE = rgb("#55ffff"), rgb("#ff55ff"), rgb("#ffff55"), rgb("#0000aa")


def find_bars(pixels):
    """The bars: runs of the frame colour at least 4 pixels long that stand unchanged, same
    start and length, on 8 or more pixel rows; as (top, left, length), top to bottom."""
    runs_by_row = []
    for row in pixels:
        runs, x = set(), 0
        while x < len(row):
            if row[x] == FRAME:
                start = x
                while x < len(row) and row[x] == FRAME:
                    x += 1
                if x - start >= 4:
                    runs.add((start, x - start))
            else:
                x += 1
        runs_by_row.append(runs)
    bars, y = [], 0
    while y < len(pixels):
        for run in sorted(runs_by_row[y]):
            if y > 0 and run in runs_by_row[y - 1]:
                continue
            height = 1
            while y + height < len(pixels) and run in runs_by_row[y + height]:
                height += 1
            if height >= 8:
                bars.append((y, run[0], run[1]))
        y += 1
    return sorted(bars)


def check_in_browser(work, directory, summary, screenshot_copy):
    url = "file://" + os.path.join(directory, "site", "index.html")
    dom = read_summary(run_browser(work, url, "--dump-dom"))
    check(dom.h1 == summary.h1 and dom.totals == summary.totals and
          dom.sections == summary.sections,
          "browser: the DOM's summary holds every name, count and total")

    leaders = [leader for section in summary.sections for leader in section["leaders"]]
    height = 600 + 36 * len(leaders) + 60 * len(summary.sections)
    png = os.path.join(work, "summary.png")
    run_browser(work, url, "--hide-scrollbars", "--window-size=400,%d" % height,
                "--screenshot=" + png)
    if screenshot_copy:
        shutil.copy(png, screenshot_copy)
    width, _, pixels = read_png(png)
    bars = find_bars(pixels)
    if not check(len(bars) == len(leaders),
                 "browser: one bar per leader (%d bars, %d leaders)" % (len(bars), len(leaders))):
        return
    at = 0
    for section in summary.sections:
        counts = [count for _, count in section["leaders"]]
        lengths = [length for _, _, length in bars[at:at + len(counts)]]
        at += len(counts)
        title = section["title"]
        check(all(a >= b for a, b in zip(lengths, lengths[1:])),
              "browser: %s: bars shorten as the counts do: %r" % (title, lengths))
        for ca, cb, la, lb in zip(counts, counts[1:], lengths, lengths[1:]):
            if ca == cb:
                check(abs(la - lb) <= 1, "browser: %s: equal counts, equal bars" % title)
            elif (ca - cb) * lengths[0] >= 3 * counts[0]:  # 3 pixels apart or more
                check(la > lb, "browser: %s: a smaller count, a shorter bar" % title)
        check(all(abs(length - lengths[0] * count / counts[0]) <= 2
                  for length, count in zip(lengths, counts)),
              "browser: %s: bars in proportion to the counts" % title)
    # At 400 pixels nothing leaves the page: every bar, and the count above it, ends inside
    # the summary's box, and the box inside the window.
    for top, left, length in bars:
        check(left + length < width - 12, "browser: a bar ends inside the page")
        line = [pixels[y] for y in range(max(0, top - 24), top)]
        counts_at = [x for row in line for x in range(width) if distance(row[x], VALUE) < 30]
        check(counts_at and max(counts_at) < width - 12 and min(counts_at) > left,
              "browser: the count of the bar at %d stands inside the page" % top)
    middle = pixels[bars[0][0]]
    check(middle[width - 1] != BLUE and middle[width - 20] == BLUE,
          "browser: the summary fits the window's width")


# Lays a page out in a frame `width` pixels wide, as a phone shows it (headless chromium keeps
# its window at least 500 pixels wide), and leaves in the host page's DOM every text that is
# drawn smaller than 12 CSS pixels: its element, its first characters and its size, the size
# of a chart's text scaled as its picture is.
TEXT_HOST = """<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="page" width="%d" height="800" style="border:0" srcdoc="%s"></iframe>
<script>
const frame = document.getElementById("page");
frame.addEventListener("load", () => {
  const doc = frame.contentDocument;
  const small = [];
  let texts = 0;
  for (const element of doc.body.querySelectorAll("*")) {
    if (element.tagName.toLowerCase() === "title") continue;  // a tooltip, not drawn
    const own = [...element.childNodes].some(n => n.nodeType === 3 && n.textContent.trim());
    if (!own) continue;
    const rect = element.getBoundingClientRect();
    if (rect.width === 0 && rect.height === 0) continue;  // not drawn
    texts += 1;
    let size = parseFloat(doc.defaultView.getComputedStyle(element).fontSize);
    const svg = element.closest("svg");
    if (svg && svg.viewBox.baseVal && svg.viewBox.baseVal.width) {
      size *= svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    }
    if (size < 12) small.push([element.tagName, element.textContent.trim().slice(0, 24), size]);
  }
  document.body.setAttribute("data-text", JSON.stringify({texts: texts, small: small}));
});
</script>
</body></html>
"""


def text_at(work, page, width):
    """The texts of `page` and those below 12 CSS pixels, in a frame `width` pixels wide."""
    return measured_in_frame(work, page, TEXT_HOST, width, "data-text")


def check_board_over_time(work, sample, zentview, in_browser):
    """The sample board compiled with period bulletins asked for: each gets a page linked from
    the index; the charts say their spans and hold every figure as text; the last callers show
    the security violations; at 390 pixels no text of the index or a bulletin's page is drawn
    below 12 CSS pixels."""
    directory = os.path.join(work, "over-time")
    os.makedirs(directory)
    for name in ("ACTIVITY.LOG", "USERFILE.DAT"):
        shutil.copy(os.path.join(sample, name), directory)
    with open(os.path.join(directory, "Zentary.PER"), "w") as f:
        f.write("ZentyWK week callers 5\r\nZentyLST last 10\r\n")
    subprocess.run([ZENTARY, "--quiet"], cwd=directory, check=True, capture_output=True,
                   timeout=120)
    subprocess.run([zentview, "--site", "site"], cwd=directory, check=True, capture_output=True,
                   timeout=120)
    with open(os.path.join(directory, "site", "index.html"), encoding="utf-8") as f:
        page = f.read()
    bulletins = page[page.find("<h2>The period bulletins</h2>"):]
    for base in ("ZentyWK", "ZentyLST"):
        check('<a href="%s.html">' % base in bulletins and
              os.path.exists(os.path.join(directory, "site", base + ".html")),
              "over time: %s has a page linked from the index" % base)
    days = page[page.find('<section class="days"'):page.find("</section>", page.find('"days"'))]
    hours = page[page.find('<section class="hours"'):page.find("</section>", page.find('"hours"'))]
    with open(os.path.join(directory, "site", "stats.json"), encoding="utf-8") as f:
        data = json.load(f)
    check("90 days" in days and data["days"] and data["days"][0]["date"] in days and
          data["days"][-1]["date"] in days, "over time: the days chart says its span")
    check("90 days" in hours, "over time: the hours chart says its span")
    # Every bar's figure as text beside its day or hour, not only as a tooltip.
    def figures_of(section):
        return [(at, int(n)) for at, n in re.findall(
            r'<span class="at">([^<]*)</span> <span class="n">(\d+)</span>', section)]
    check(figures_of(days) == [(d["date"], d["calls"]) for d in data["days"]],
          "over time: every day's calls stand as text")
    by_hour = figures_of(hours)
    check([at for at, _ in by_hour] == ["%02d:00" % h for h in range(24)] and
          sum(n for _, n in by_hour) == sum(d["calls"] for d in data["days"]),
          "over time: every hour's calls stand as text")
    last = page[page.find('<section class="last"'):]
    check("Security" in last[:last.find("</tr>")], "over time: the last callers' security column")
    if not in_browser:
        return
    for name in ("index.html", "ZentyLST.html", "ZentyWK.html"):
        figures = text_at(work, os.path.join(directory, "site", name), 390)
        print("%s at 390 pixels: %d texts, %r below 12 pixels" %
              (name, figures.get("texts", 0), figures.get("small")))
        check(figures.get("texts", 0) > 0 and not figures["small"],
              "browser: %s: no text below 12 CSS pixels at 390 pixels" % name)


def main():
    global ZENTARY
    if len(sys.argv) not in (5, 6):
        raise SystemExit(__doc__)
    ZENTARY, zentview, catalogue, sample = (os.path.abspath(a) for a in sys.argv[1:5])
    screenshot_copy = os.path.abspath(sys.argv[5]) if len(sys.argv) == 6 else None
    read_catalogue(catalogue)
    work = tempfile.mkdtemp(prefix="zentview-summary-")
    try:
        users = sample_board(sample, work)
        users[3]["name"] = 'A<B>&"C\\D\''
        users[5]["name"] = "RENÉ \x1b[31m"
        # Points far below the lower limit: the user stands at -2147483647.
        lowest = {"name": "LOWEST", "number": 999, "include": True}
        lowest.update({c: 0 for c in CATEGORIES})
        lowest.update(calls=65535, messages=65535)
        boards = {
            "sample": {"name": "THE <SAMPLE> & \"BOARD\"", "users": users},
            "short lists": {
                "name": "SHORT", "users": users, "count_down": True,
                "weights": [2, 0, 7, -1, 1, -3, -9],
                "lists": {1: (0, 2, False), 2: (3, 3, False), 3: (5, 2, True), 4: (12, 3, True),
                          6: (1, 2, False), 8: (7, 3, False), 9: (0, 2, False), 10: (40, 3, True)},
            },
            "full table": {"name": "FULL", "users": table_of(1500, 25, [0, 1, 2, 5, 5, 9, 65535])},
            "empty table": {"name": "", "users": []},
            "odd columns and the lowest points": {
                "name": "ODD", "users": users + [lowest],
                "weights": [-32768, -32768, 0, 0, 0, 0, 0],
                "lists": {0: (30, 4, False), 8: (30, 0, False), 9: (30, 1, True)},
            },
        }
        for label, board in boards.items():
            directory, summary = check_board(work, label, board, ZENTARY, zentview)
            if label == "sample":
                sample_site = (directory, summary)
        if browser() is None:
            print("chromium is not installed: the browser's part skipped")
        else:
            check_in_browser(work, *sample_site, screenshot_copy)
        check_board_over_time(work, sample, zentview, browser() is not None)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d checks failed" % len(FAILURES) if FAILURES else "every check holds")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
