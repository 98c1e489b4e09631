#!/usr/bin/env python3
"""Writes the sample board: a Wildcat!-style activity log of three weeks of calls, the
board's user file of 258-byte records that holds the same callers, and an example bulletin
template.

The output is the same byte for byte on every run (fixed seed, no clock, no hash order):

  ACTIVITY.LOG   the log, code page 437, CR LF line ends, one block of lines per call
                 after a separator line of dashes
  USERFILE.DAT   record 0 is not a user; then one 258-byte record per user, the name at
                 offset 4 (length byte and characters), the call count at offset 234
                 (little-endian 16-bit)
  TOPFOUR.ANS    a bulletin template as an ANSI editor saves it: four top-10 lists side by
                 side, this week's figures and the last callers, in code page 437 with ANSI
                 colours, CR LF line ends, a Ctrl-Z and a SAUCE record

With --expected DIR it also writes what zentary must make of the whole log, taken from the
calls as they were generated, not from the log text:

  sample-board-totals.txt    one line per caller: the name as zentary stores it (20
                             characters), the user number and the seven counts
  sample-board-console.txt   the console lines of the compile, between "Reading activity
                             log and compiling." and "Writing updated user file." (UTF-8)

--half 1 or --half 2 writes only the first or the second half of the log (split at the
separator line that follows the middle of the file), for trying out a growing log; the two
halves put together are the whole log.

Python 3 standard library only.
"""

import argparse
import datetime
import os
import random
import struct
import sys

SEED = 19910304
FIRST_DAY = datetime.date(1991, 3, 4)
DAYS = 21
RECORD_SIZE = 258
NAME_OFFSET = 4
CALLS_OFFSET = 234

SYSOP = "Martin Keller"

# The board's established users, in the order of their user records (record 1 = the sysop).
# Names are as the board keeps them: mostly capitals, some as the caller typed them, some
# with accented letters of code page 437, one longer than zentary's 20 characters.
OLD_USERS = [
    SYSOP, "JOHN DOE", "MARY ANN PARKER", "DAVE THOMPSON", "jürgen müller", "SUSAN WRIGHT",
    "René Dubois", "TOM HALVORSEN", "PETER VAN DYKE", "LINDA CHO", "Björn Ström",
    "GREG PATTERSON", "KAREN O'BRIEN", "MIKE KOWALSKI", "CHRISTOPHER VAN DER BERG",
    "ÅSA LINDGREN", "STEVE MORRIS", "françois lefèvre", "BOB HENDRICKS", "NANCY KLEIN",
    "José Muñoz", "ED RAMIREZ", "JÖRG SCHÄFER", "PAUL ANDERSEN", "TRACY NGUYEN",
    "frank miller", "DEBBIE COLLINS", "RICHARD STONE", "HANS-PETER GRÜN", "ANGELA ROSSI",
    "KEVIN BRADLEY", "Michelle Dupré", "SCOTT WALKER", "WENDY FISCHER", "LARS ÖBERG",
    "ALAN FITZGERALD", "jim beam", "CAROL JENSEN", "RAY SULLIVAN", "OLAF HÄNSEL",
    "BARBARA McKINLEY", "TONY CARUSO", "PHIL LAMBERT", "gary wood", "HEIDI KRÄMER",
    "DOUG ELLISON", "SANDRA BELL", "VICTOR HUGHES",
]

# Callers who register during these three weeks; they get the next user records in the
# order of their first call.
NEW_USERS = [
    "ANDREW PRICE", "chloé martin", "BRIAN KOENIG", "SIMONE WEBER", "NICK ANTONOPOULOS",
    "Ingrid Sörensen", "ROGER BLAKE", "PATRICIA DOYLE", "ernesto garcía", "MARK TAYLOR",
    "YVONNE BÄR", "CARLOS MENDES", "DENNIS HOLT", "ursula kühn", "JEFF REYNOLDS",
    "LUCY HAMMOND", "OTTO BRÜCKNER", "SEAN MURPHY", "helen zhao", "WALTER STEIN",
    "KATHY MORGAN", "ÉMILE BONNARD", "RUSSELL GRANT", "TINA LOVETT",
]

CONFERENCES = ["Main", "Amiga", "PC Hardware", "Ham Radio", "For Sale", "Games", "Sysops"]
FILE_AREAS = ["Utilities", "Games", "Communications", "Graphics", "Windows 3.0", "Text files"]
FILES = [
    ("PKZ110.EXE", 162816), ("LHA213.EXE", 47421), ("QEDIT21.ZIP", 98304),
    ("TELIX322.ZIP", 412672), ("DSZ0310.ZIP", 117390), ("TETRIS.ZIP", 54210),
    ("SCAN77.ZIP", 133120), ("4DOS40.ZIP", 301056), ("LIST75.ZIP", 61440),
    ("NODELIST.A68", 285440), ("GIFLINK.ZIP", 72704), ("MODEMFAQ.TXT", 23552),
    ("SHEZ68.ZIP", 150528), ("ARJ230.EXE", 199680), ("VPIC46.ZIP", 110592),
    ("EMPIRE.ZIP", 88064), ("DOOMSDAY.ZIP", 65536), ("BBSLIST.TXT", 18432),
]
UPLOADS = [
    "MYPROG10.ZIP", "RECIPES.TXT", "STARTREK.GIF", "SPRDSHT2.ZIP", "HAMLOG3.ZIP",
    "BATUTIL.ZIP", "CHESS12.ZIP", "LOCALBBS.TXT", "AMIGADEM.LZH", "FONTS4.ZIP",
]
DOORS = [(1, "TradeWars 2002"), (2, "Legend of the Red Dragon"), (3, "Global War"),
         (4, "BlackJack"), (5, "Usurper"), (6, "Oneliners")]
PROTOCOLS = ["Zmodem", "Zmodem", "Zmodem", "Ymodem", "Xmodem", "Kermit"]
BAUDS = [300, 1200, 1200, 2400, 2400, 2400, 2400, 2400, 9600, 9600, 14400]
OVERLONG_DAY = 5  # the day of the call of more than 100 lines
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]


def national_upper(text):
    """The upper case the compiler applies to the log lines (plain letters and the accented
    letters of code page 437 it knows)."""
    mapping = {129: 154, 130: 144, 131: 65, 132: 142, 133: 65, 134: 143, 135: 128, 136: 69,
               137: 69, 138: 69, 139: 73, 140: 73, 141: 73, 145: 146, 147: 79, 148: 153,
               149: 79, 150: 85, 151: 85, 152: 89, 160: 65, 161: 73, 162: 79, 163: 85,
               164: 165, 166: 65, 167: 79}
    out = bytearray()
    for b in text.encode("cp437"):
        if 97 <= b <= 122:
            b -= 32
        out.append(mapping.get(b, b))
    return bytes(out)


def stored_name(name):
    """The 20-character name zentary keeps for a caller: the upper-cased name cut to 20
    characters, trimmed, padded with blanks."""
    return national_upper(name)[:20].strip(bytes(range(33))).ljust(20)


class Call:
    """One call: its lines and, for each line, what zentary should count for it."""

    def __init__(self, caller):
        self.caller = caller
        self.lines = []  # (text, kind); kind is None or an activity or "normally"
        self.end = 0  # minute of the last line, counted from the first day's midnight

    def add(self, minute, text, kind=None):
        self.lines.append((" %02d:%02d %s" % (minute // 60 % 24, minute % 60, text), kind))
        self.end = minute


class Board:
    def __init__(self):
        self.rng = random.Random(SEED)
        self.users = list(OLD_USERS)  # user number k is self.users[k - 1]
        self.pending_new = list(NEW_USERS)
        self.message_number = 4711
        # How keen each user is: a few callers make most of the calls, as on every board.
        self.weight = {}
        for index, name in enumerate(OLD_USERS):
            if index == 0:
                self.weight[name] = 6.0
            elif index % 11 == 7:
                self.weight[name] = 0.0  # on the board's books but never calls these weeks
            else:
                self.weight[name] = self.rng.choice([0.3, 0.5, 1, 1, 2, 3, 5, 8])
        self.earlier_calls = {name: self.rng.randint(3, 420) for name in OLD_USERS}
        self.earlier_calls[SYSOP] = 1312
        self.on_line = {}  # caller -> the minute their last call ended

    def pick_caller(self, minute_of_run, total_minutes):
        # New users arrive evenly over the three weeks.
        due = len(NEW_USERS) * minute_of_run // total_minutes
        if len(NEW_USERS) - len(self.pending_new) < due and self.rng.random() < 0.5:
            name = self.pending_new.pop(0)
            self.users.append(name)
            self.weight[name] = self.rng.choice([0.5, 1, 2, 3, 5])
            return name, True
        # Nobody is on both lines at once.
        names = [n for n in self.users if self.weight[n] > 0 and self.on_line.get(n, -1) < minute_of_run]
        return self.rng.choices(names, weights=[self.weight[n] for n in names])[0], False

    def make_call(self, name, new_user, start, node, overlong=False):
        rng = self.rng
        number = self.users.index(name) + 1
        call = Call(name)
        t = start
        if name == SYSOP and rng.random() < 0.8:
            call.add(t, "%s [%d] Logged on LOCALLY" % (name, node))
            self.cps = 10000
        else:
            baud = rng.choice(BAUDS)
            call.add(t, "%s [%d] %d BAUD" % (name, node, baud))
            self.cps = baud / 10
        call.add(t, "User number is%7d." % number)
        if new_user:
            call.add(t, "New user registration completed, questionnaire answered")
        minutes_left = rng.choice([45, 60, 90])
        call.add(t, "Access level %d, %d minutes left today" %
                 ((100 if name == SYSOP else rng.choice([10, 10, 20, 30])), minutes_left))
        if overlong:
            return self.overlong_body(call, t)

        for _ in range(rng.choice([0, 1, 2, 3, 3, 4, 5, 6, 8, 10])):
            if t >= start + minutes_left and name != SYSOP:
                break
            t = self.activity(call, t + rng.randint(0, 4), name)

        t += rng.randint(0, 3)
        ending = rng.random()
        if t >= start + minutes_left and name != SYSOP:
            call.add(t, "Time limit exceeded, caller disconnected")
        elif ending < 0.80:
            call.add(t, "Logged off normally", "normally")
        elif ending < 0.92:
            call.add(t, "Carrier lost")
        elif ending < 0.97:
            call.add(t, "Inactivity timeout, caller disconnected")
        # else: the log ends the call without a closing line (the board lost the line).
        return call

    def transfer_minutes(self, size):
        return max(1, round(size / self.cps / 60))

    def activity(self, call, t, name):
        """Adds one thing the caller did at minute t; returns the minute it ended."""
        rng = self.rng
        r = rng.random()
        if r < 0.22:
            conference = rng.randrange(len(CONFERENCES) - 1)
            call.add(t, "Read %d messages in conference %d (%s)" %
                     (rng.randint(2, 60), conference, CONFERENCES[conference]))
        elif r < 0.36:
            self.message_number += 1
            to = rng.choice(["ALL", "ALL", "SYSOP", "JOHN DOE", "DAVE THOMPSON", "SUSAN WRIGHT"])
            call.add(t, "Left line message #%d to %s in conference %d" %
                     (self.message_number, to, rng.randrange(len(CONFERENCES) - 1)), "message")
        elif r < 0.52:
            # Slow modems fetch small files.
            file, size = rng.choice([f for f in FILES if self.cps > 200 or f[1] < 100000])
            t += self.transfer_minutes(size)
            call.add(t, "Downloaded %s, %s, %s bytes" %
                     (file, rng.choice(PROTOCOLS), format(size, ",")), "download")
        elif r < 0.56:
            file, _ = rng.choice(FILES)
            t += self.rng.randint(1, 5)
            call.add(t, "Download of %s aborted by caller" % file)
        elif r < 0.62:
            file = rng.choice(UPLOADS)
            size = rng.randint(2000, 400000 if self.cps > 200 else 60000)
            t += self.transfer_minutes(size)
            call.add(t, "Uploaded %s, %s, %s bytes" %
                     (file, rng.choice(PROTOCOLS), format(size, ",")), "upload")
        elif r < 0.71:
            number, title = rng.choice(DOORS)
            call.add(t, "* Door %d opened: %s" % (number, title), "door")
            t += rng.randint(3, 25)
            call.add(t, "Returned from door %d" % number)
        elif r < 0.74 and name != SYSOP:
            call.add(t, rng.choice([
                "Security violation: wrong password for conference 6 (Sysops)",
                "Security violation: tried to read a private message",
                "Security violation: restricted file area 9 requested",
            ]), "security")
        elif r < 0.82:
            area = rng.randrange(len(FILE_AREAS))
            call.add(t, "Listed files in area %d (%s)" % (area + 1, FILE_AREAS[area]))
        elif r < 0.87:
            call.add(t, "Scanned new files since %s" %
                     (FIRST_DAY - datetime.timedelta(days=rng.randint(1, 30))).strftime("%m-%d-%y"))
        elif r < 0.91:
            call.add(t, "Viewed bulletin %d" % rng.randint(1, 9))
        elif r < 0.94:
            call.add(t, rng.choice(["Paged the sysop, no answer", "Chat with sysop, %d minutes"
                                    % rng.randint(1, 15)]))
        elif r < 0.97:
            call.add(t, "Searched files for %s" % rng.choice(["TETRIS", "MODEM", "*.GIF", "PKZ"]))
        else:
            call.add(t, "Changed terminal type to %s" % rng.choice(["ANSI", "TTY", "AVATAR"]))
        return t

    def overlong_body(self, call, t):
        """A caller who reads every new message one by one: more than 100 lines."""
        rng = self.rng
        conference = 1
        for i in range(rng.randint(118, 140)):
            if i % 40 == 39:
                conference += 1
            t += rng.choice([0, 0, 1])
            call.add(t, "Read message #%d in conference %d (%s)" %
                     (3100 + i * 3, conference, CONFERENCES[conference]))
        # Past line 100: these are not counted, and line 100 is the one tested for the
        # log-off word, so this call counts as a carrier drop.
        file, size = FILES[0]
        call.add(t + 2, "Downloaded %s, Zmodem, %s bytes" % (file, format(size, ",")), "download")
        call.add(t + 4, "Logged off normally", "normally")
        return call

    def event_record(self, minute):
        text = self.rng.choice([
            "Nightly event: message base packed, 412 messages purged",
            "Nightly event: file list rebuilt, 2,311 files in 6 areas",
            "Connect 2400, caller hung up before log-on",
            "Mail session with 1:102/890 completed",
        ])
        record = Call(None)
        record.add(minute, text)
        return record


def separator(minute):
    day = FIRST_DAY + datetime.timedelta(days=minute // (24 * 60))
    return "------------------------- %s %s -------------------------" % (
        WEEKDAYS[day.weekday()], day.strftime("%m-%d-%y"))


def generate():
    board = Board()
    rng = board.rng
    blocks = []  # (separator text, Call), in log order
    total_minutes = DAYS * 24 * 60
    free = [0, 0]  # the minute from which each of the two lines is free
    last_start = 0

    def place(minute):
        """The start and the line of a call that wants to begin at `minute`: the first free
        line, or the line that is free first; calls enter the log in the order they begin."""
        nonlocal last_start
        minute = max(minute, last_start)
        node = 0 if free[0] <= minute else 1
        if free[node] > minute:
            node = 0 if free[0] <= free[1] else 1
            minute = free[node]
        last_start = minute
        return minute, node

    def add(call, start, node):
        free[node] = call.end + 1
        if call.caller is not None:
            board.on_line[call.caller] = call.end
        blocks.append((separator(start), call))

    for d in range(DAYS):
        day = FIRST_DAY + datetime.timedelta(days=d)
        weekend = day.weekday() >= 5
        count = rng.randint(19, 26) if weekend else rng.randint(13, 20)
        # Most calls in the evening, a few at night and during the day.
        starts = sorted(rng.choice([rng.randint(0, 6 * 60), rng.randint(7 * 60, 17 * 60),
                                    rng.randint(17 * 60, 24 * 60 - 30),
                                    rng.randint(18 * 60, 23 * 60)])
                        for _ in range(count))
        event_at = d * 24 * 60 + rng.randint(3 * 60, 3 * 60 + 20)
        done_event = False
        for k, start in enumerate(starts):
            start += d * 24 * 60
            if not done_event and start > event_at:
                at, node = place(event_at)
                add(board.event_record(at), at, node)
                done_event = True
            start, node = place(start)
            if d == OVERLONG_DAY and k == count // 2:
                call = board.make_call("DAVE THOMPSON", False, start, node + 1, True)
            else:
                name, new_user = board.pick_caller(start, total_minutes)
                call = board.make_call(name, new_user, start, node + 1)
            add(call, start, node)
    # Whoever had not registered by the end registers on the last evening.
    minute = total_minutes - 60
    while board.pending_new:
        name = board.pending_new.pop(0)
        board.users.append(name)
        start, node = place(minute)
        add(board.make_call(name, True, start, node + 1), start, node)
        minute += 7
    return board, blocks


def log_bytes(blocks):
    out = bytearray()
    for sep, call in blocks:
        out += sep.encode("cp437") + b"\r\n"
        for text, _ in call.lines:
            line = text.encode("cp437")
            assert len(line) <= 80, text
            out += line + b"\r\n"
    return bytes(out)


def user_file_bytes(board, blocks):
    calls = {}
    for _, call in blocks:
        if call.caller is not None:
            calls[call.caller] = calls.get(call.caller, 0) + 1
    out = bytearray(RECORD_SIZE)  # record 0: not a user
    for name in board.users:
        record = bytearray(RECORD_SIZE)
        encoded = name.encode("cp437")
        record[NAME_OFFSET] = len(encoded)
        record[NAME_OFFSET + 1:NAME_OFFSET + 1 + len(encoded)] = encoded
        count = board.earlier_calls.get(name, 0) + calls.get(name, 0)
        record[CALLS_OFFSET:CALLS_OFFSET + 2] = struct.pack("<H", count)
        out += record
    return bytes(out)


def expected(board, blocks):
    """What the compile of the whole log gives, from the generated calls: the totals per
    caller and the console lines of the compile."""
    totals = {}  # stored name -> [number, calls, messages, uploads, downloads, doors, drops, sec]
    console = []
    for _, call in blocks:
        if call.caller is None:
            continue
        n = len(call.lines)
        if n > 100:
            console += ["", "Too many lines in this calling record - %d" % n,
                        "Contact programmer!", ""]
            n = 100
        name = stored_name(call.caller)
        shown = name.decode("cp437")
        if name in totals:
            console.append("Updating " + shown)
        else:
            console.append("Adding  " + shown)
            totals[name] = [0] * 8
        entry = totals[name]
        entry[0] = board.users.index(call.caller) + 1
        entry[1] += 1
        for _, kind in call.lines[2:n - 1]:
            index = {"message": 2, "upload": 3, "download": 4, "door": 5, "security": 7}.get(kind)
            if index:
                entry[index] += 1
        if call.lines[n - 1][1] != "normally":
            entry[6] += 1
    lines = [name + b"\t" + "\t".join(str(v) for v in values).encode() + b"\n"
             for name, values in totals.items()]
    return b"".join(lines), ("\n".join(console) + "\n").encode("utf-8")


def split_point(log):
    """The start of the first separator line after the middle of the log."""
    return log.index(b"\r\n--------", len(log) // 2) + 2


# The example bulletin template TOPFOUR.ANS: four all-time top-10 lists side by side, this
# week's figures and the last callers, drawn in code page 437 with ANSI colours as an ANSI
# editor saves it (CR LF line ends, a Ctrl-Z and a SAUCE record at the end). Every code has a
# width, so that the columns hold whatever the names and figures are.
TEMPLATE_NAME = "TOPFOUR.ANS"
ESC = "\x1b["
FRAME, TITLE, HEAD, NAME, VALUE, TEXT = (ESC + "0;1;34m", ESC + "1;37m", ESC + "0;1;33m",
                                         ESC + "0;37m", ESC + "0;1;32m", ESC + "0;36m")
INNER = 75  # the columns between the box's two sides
CELL = 18   # one list's column: a blank, a name of 13, a figure of 4
TEMPLATE_LISTS = [("CALLERS", "callers"), ("POSTERS", "posters"), ("UPLOADERS", "uploaders"),
                  ("DOWNLOADERS", "downloaders")]


def code(key, width):
    return ("@%s:%d@" % (key, width), width)


def printed(parts):
    """The columns the parts take on the screen: a text's characters, a code's width, a
    colour none."""
    return sum(p[1] if isinstance(p, tuple) else 0 if p.startswith(ESC) else len(p)
               for p in parts)


def template_line(parts):
    """A line inside the box: the parts filled with blanks to the box's inner width."""
    body = "".join(p[0] if isinstance(p, tuple) else p for p in parts)
    return FRAME + "\u2551" + body + " " * (INNER - printed(parts)) + FRAME + "\u2551"


def rule(left, junction, right, line="\u2550", cells=None):
    cells = cells or [INNER]
    return FRAME + left + junction.join(line * c for c in cells) + right


def template_bytes():
    lists = [CELL] * 4
    lines = [ESC + "0m" + ESC + "2J" + ESC + "40m" + rule("\u2554", "", "\u2557")]
    lines.append(template_line([" ", TITLE, code("BOARD", 40), " " * 19, TEXT,
                                code("DATE", 8), " ", code("TIME", 5), " "]))
    lines.append(rule("\u2560", "\u2564", "\u2563", cells=lists))
    heads = []
    for i, (title, _) in enumerate(TEMPLATE_LISTS):
        heads += [HEAD, title.center(CELL)] + ([FRAME, "\u2502"] if i < 3 else [])
    lines.append(template_line(heads))
    lines.append(rule("\u255f", "\u253c", "\u2562", "\u2500", lists))
    for place in range(1, 11):
        cells = []
        for i, (_, key) in enumerate(TEMPLATE_LISTS):
            cells += [" ", NAME, code("%s.ALLTIME.NAME.%d" % (key.upper(), place), 13), VALUE,
                      code("%s.ALLTIME.VALUE.%d" % (key.upper(), place), 4)]
            cells += [FRAME, "\u2502"] if i < 3 else []
        lines.append(template_line(cells))
    lines.append(rule("\u2560", "\u2567", "\u2563", cells=lists))
    lines.append(template_line([" ", HEAD, "THIS WEEK", TEXT, " since ", code("SINCE.WEEK", 8),
                                ": ", VALUE, code("TOTAL.WEEK.CALLS", 4), TEXT, " calls ",
                                VALUE, code("TOTAL.WEEK.MESSAGES", 4), TEXT, " messages ",
                                VALUE, code("TOTAL.WEEK.UPLOADS", 4), TEXT, " up ",
                                VALUE, code("TOTAL.WEEK.DOWNLOADS", 4), TEXT, " down"]))
    lines.append(rule("\u255f", "", "\u2562", "\u2500"))
    lines.append(template_line([" ", HEAD, "LAST CALLERS".ljust(21), "DATE  TIME   MSG   UL"
                                "   DL DOOR ENDED"]))
    for n in range(1, 6):
        lines.append(template_line(
            [" ", NAME, code("LAST.NAME.%d" % n, 20), " ", TEXT, code("LAST.DATE.%d" % n, 5),
             " ", code("LAST.TIME.%d" % n, 5), VALUE,
             " ", code("LAST.MESSAGES.%d" % n, 4), " ", code("LAST.UPLOADS.%d" % n, 4),
             " ", code("LAST.DOWNLOADS.%d" % n, 4), " ", code("LAST.DOORS_OPENED.%d" % n, 4),
             " ", TEXT, code("LAST.ENDED.%d" % n, 6)]))
    lines.append(rule("\u255a", "", "\u255d"))
    lines.append(ESC + "0m" + "Produced by Zentary")
    text = "\r\n".join(lines).encode("cp437") + b"\r\n"
    sauce = (b"SAUCE00" + b"Zentary's four top-10 lists".ljust(35) + b"Zentary".ljust(20)
             + b"".ljust(20) + b"19910324" + len(text).to_bytes(4, "little") + bytes([1, 1])
             + (80).to_bytes(2, "little") + (len(lines)).to_bytes(2, "little") + bytes(4)
             + bytes([0, 0]) + b"IBM VGA".ljust(22, b"\0"))
    assert len(sauce) == 128
    return text + b"\x1a" + sauce


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out-dir", default=here, help="where the board's files go")
    parser.add_argument("--half", type=int, choices=[1, 2],
                        help="write only the first or the second half of the log")
    parser.add_argument("--expected", metavar="DIR",
                        help="also write the expected totals and console lines into DIR")
    parser.add_argument("--summary", action="store_true", help="print a few figures of the log")
    args = parser.parse_args()

    board, blocks = generate()
    log = log_bytes(blocks)
    if args.half:
        cut = split_point(log)
        log = log[:cut] if args.half == 1 else log[cut:]
    os.makedirs(args.out_dir, exist_ok=True)
    write(os.path.join(args.out_dir, "ACTIVITY.LOG"), log)
    write(os.path.join(args.out_dir, "USERFILE.DAT"), user_file_bytes(board, blocks))
    write(os.path.join(args.out_dir, TEMPLATE_NAME), template_bytes())
    if args.expected:
        totals, console = expected(board, blocks)
        os.makedirs(args.expected, exist_ok=True)
        write(os.path.join(args.expected, "sample-board-totals.txt"), totals)
        write(os.path.join(args.expected, "sample-board-console.txt"), console)
    if args.summary:
        calls = [c for _, c in blocks if c.caller is not None]
        kinds = {}
        for c in calls:
            for _, kind in c.lines:
                kinds[kind] = kinds.get(kind, 0) + 1
        print("calls %d, other records %d, callers %d, board users %d, log bytes %d" %
              (len(calls), len(blocks) - len(calls), len({c.caller for c in calls}),
               len(board.users), len(log)))
        print("lines per call: min %d, max %d, mean %.1f" %
              (min(len(c.lines) for c in calls), max(len(c.lines) for c in calls),
               sum(len(c.lines) for c in calls) / len(calls)))
        print(", ".join("%s %d" % (k, v) for k, v in sorted(kinds.items(), key=lambda kv: str(kv[0]))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
