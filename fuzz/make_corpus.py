#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/), small typical inputs."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    directory = os.path.join(HERE, "corpus", target)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


NAMES = ["ZentyCAL", "ZentyMES", "ZentyUPL", "ZentyDNL", "ZentyDOR", "ZentyDRP",
         "ZentySEC", "ZentyNEW", "ZentyTOP", "ZentyBOT", "ZentyALL"]
POINTS = [1, 3, 20, -5, 2, -2, -4, 0, 0, 0, 0]


def options(version, lines=25):
    text = [str(version), "MY BOARD", "C:\\WC\\", "C:\\WC\\BULL\\", "C:\\WC\\", "ASC", "SCR",
            "N", "".join("%3d" % c for c in (1, 11, 12, 15, 10, 14, 13))]
    for i, name in enumerate(NAMES):
        number = 1500 if i == 10 else 30
        text.append("%-8s N%2d%6d%7d" % (name, 2, number, POINTS[i]))
    for t, cats in enumerate(((0, 2, 3), (1, 4, 8), (5, 6, 9))):
        text.append("%-8s%4d" % ("ZentyTR%d" % (t + 1), 15) + "".join("%3d" % c for c in cats))
    text += ["ACTIVITY.LOG", "USERFILE.DAT"]
    return crlf(text[:lines])


put("options_fuzzer", "version250", options(250))
put("options_fuzzer", "version230", options(230, 23))
put("options_fuzzer", "version229", options(229))
put("options_fuzzer", "release22", "THE BOARD\r\nC:\\WC\r\n")


def record(name, number, counts, include=1):
    raw = name.encode("latin-1")
    data = bytes([len(raw)]) + raw.ljust(20, b" ")[:20]
    data += struct.pack("<8H", number, *counts) + bytes([include]) + bytes(23)
    return data


users = record("JOHN SMITH", 17, (12, 4, 1, 7, 2, 1, 0)) + \
    record("ANN BERG", 4, (9, 0, 0, 3, 0, 2, 1)) + record("HANS", 2, (9, 1, 0, 0, 0, 0, 0), 0)
put("data_file_fuzzer", "three_users", users)
put("data_file_fuzzer", "partial", users[:100])
put("data_file_fuzzer", "unsorted", record("B", 1, (1, 0, 0, 0, 0, 0, 0)) +
    record("A", 2, (5, 0, 0, 0, 0, 0, 0)))

for name, text in (("offset", "176\r\n"), ("blank", "   \r\n"), ("negative", "-5\r\n"),
                   ("hex", "$1F\r\n"), ("huge", "99999999999999999999\r\n"), ("word", "abc\r\n")):
    put("marker_fuzzer", name, text)

# The list of further logs, a zero byte, their marker.
for name, text in (("two_nodes", "; nodes\r\nNODE2.LOG\r\nnode3.log\r\n\0"
                                 "1234 NODE2.LOG\r\n7 OLD.LOG\r\n"),
                   ("listed_twice", "node2.log\r\nACTIVITY.LOG\r\nNODE2.LOG\r\n"),
                   ("bad_marker", "NODE2.LOG\n\0x NODE2.LOG\n")):
    put("further_logs_fuzzer", name, text)


# One call in the lines that tests/support/call_text.h writes (CallText): the separator, the
# log-on line with the name from position 7 up to " [", the user number from position 24 up to
# ".", the activities and the last line.
def call(name, number, body, normal=True, local=False):
    lines = ["-" * 60]
    lines.append("21:14 %s [%s] at 06-05-91" % (name, "ON LOCALLY" if local else "14400 BAUD"))
    lines.append("21:14 User number:".ljust(23) + "%d." % number)
    lines += body
    lines.append("21:20 Logged off normally" if normal else "21:20 Carrier lost")
    return crlf(lines)


log = call("John Smith", 17, ["21:15 Line message left to ALL", "21:16 Downloaded A.ZIP",
                              "21:17 Uploaded B.ZIP", "21:18 * Door opened: LORD",
                              "21:19 Security violation"])
log += call("Ann Berg", 4, [], normal=False, local=True)
log += call("m\x81ller", 5, ["21:16 downloaded c.zip"])
put("activity_log_fuzzer", "three_calls", log)
put("activity_log_fuzzer", "overlong", call("Long Caller", 9, ["21:15 Line message"] * 137))
put("activity_log_fuzzer", "controls", call("Evil\x1b[2J\x9b" "31m\x07Name", 6, []) +
    "\x1a" + call("After Eof", 1, []))
put("activity_log_fuzzer", "lone_lines", "--------\nx BAUD\r--------")
sample = os.path.join(HERE, "..", "examples", "sample-board")
if os.path.exists(os.path.join(sample, "ACTIVITY.LOG")):
    with open(os.path.join(sample, "ACTIVITY.LOG"), "rb") as f:
        put("activity_log_fuzzer", "sample_board", f.read(6000))
# The same logs read in parts: two readers, parts of 34 bytes.
for name in os.listdir(os.path.join(HERE, "corpus", "activity_log_fuzzer")):
    with open(os.path.join(HERE, "corpus", "activity_log_fuzzer", name), "rb") as f:
        put("log_parts_fuzzer", name, b"\x05\x21" + f.read())


def board_user(name, calls):
    raw = name.encode("latin-1")
    data = bytearray(258)
    data[4] = len(raw)
    data[5:5 + len(raw)] = raw
    data[234:236] = struct.pack("<H", calls)
    return bytes(data)


board = bytes(258) + board_user("John Smith", 12) + board_user("  ann berg  ", 3) + \
    board_user("A" * 30, 65535)
put("board_user_file_fuzzer", "three_users", board)
put("board_user_file_fuzzer", "partial", board[:600])
put("board_user_file_fuzzer", "record_zero", bytes(258))

put("options15_fuzzer", "release15", crlf([
    "THE BOARD", "C:\\WC", "C:\\WC\\BULL\\",
    "ZentaCAL.ASC   25     4", "ZentaMES.ASC   30     3", "ZentaUPL.ASC   30    20",
    "ZentaDNL.ASC   30    -5", "ZentaDOR.ASC   30     2", "ZentaDRP.ASC   30    -2",
    "ZentaSEC.ASC   30    -4", "ZentaNEW.ASC   55     0", "ZentaTOP.ASC   30     0",
    "ZentaBOT.ASC   30     0", "ZentaALL.ASC 1000     0", "ZentaTR1.ASC   15  0  2  3",
    "ZentaTR2.ASC   15  1  4  8", "ZentaTR3.ASC   15  5  6 10", "17", "4", "0", "0", "0"]))


def release1(name, number, calls):
    data = bytearray(b"\x5a" * 61)
    data[0] = 5
    data[1:1 + len(name)] = name.encode("latin-1")
    data[21:25] = struct.pack("<HH", number, calls)
    data[37] = 7
    return bytes(data)


put("release1_data_fuzzer", "two_users", release1("JOHN", 17, 3) + release1("ANN", 4, 9))
put("release1_data_fuzzer", "partial", release1("JOHN", 17, 3)[:40])

put("options23_fuzzer", "release22", crlf([
    "THE BOARD", "C:\\WC", "C:\\WC\\BULL\\",
    "ZentaCAL.ASC N 2    25      4", "CAL.ASC      Y 3    30      3",
    "LONGNAMEX    N 2    30     20", "ZentaDNL.ASC N 2    30     -5",
    "ZentaDOR.ASC N 2    30      2", "ZentaDRP.ASC N 2    30     -2",
    "ZentaSEC.ASC N 2    30 -32768", "ZentaNEW.ASC N 2    55      0",
    "ZentaTOP.ASC N 2    30      0", "ZentaBOT.ASC N 2    30      0",
    "ZentaALL.ASC N 2  1000      0", "ZentaTR1.ASC    15  0  2  3",
    "T2.X         1500  1  4  8", "ZentaTR3.ASC    15  5  6  9",
    "  4 11 12 15 10 14 13", "ANS", "Y", "D:\\WC\\USERS"]))
put("options23_fuzzer", "converted", options(230, 23))


def with_user_file(user_file, log_text):
    return struct.pack("<H", len(user_file)) + user_file + log_text.encode("latin-1")


controls = call("Evil\x1b" "7\x9b" "31m\x07Name", 6, []) + call("Ann Berg", 4, ["21:15 Uploaded X"])
put("list_files_fuzzer", "controls", with_user_file(
    bytes(258) + board_user("Gus\x1b[2JNovak", 3) + board_user("Hal\r\nEvans", 5), controls))
put("list_files_fuzzer", "three_calls", with_user_file(board, log))
put("list_files_fuzzer", "no_user_file", with_user_file(b"", log))


# A colour list as the list writers write it, its plain form, and sequences that go wrong; the
# first byte of each says where the fuzzer cuts the input in two.
def colour_list(frame, heading, name):
    e = "\x1b["
    rows = [e + "2J" + e + "0;44m" + e + frame + "m\xc9" + "\xcd" * 71 + "\xbb",
            "\xba" + e + heading + "m" + "TOP 1 MY BOARD CALLERS".center(71) + e + frame + "m\xba",
            "\xba" + e + "1;37m   1> " + e + name + "m" + "JOHN <DOE> & CO".ljust(20) + e +
            "1;35m" + "412".rjust(8) + e + frame + "m \xb3",
            "\xc8" + "\xcd" * 71 + "\xbc", e + "33mProduced by Zentary"]
    return "\r\n".join(rows) + "\r\n" + e + "1;33;40m"


put("view_fuzzer", "colour_list", "\x80" + colour_list("1;36", "1;31", "1;33"))
put("view_fuzzer", "dark_colours", "\x10" + colour_list("0;32", "1;34", "0;36"))
put("view_fuzzer", "plain_list", "\x40" + colour_list("", "", "").replace("\x1b[m", ""))
put("view_fuzzer", "hostile", "\x7f\x1b[?1049h\x1b]0;x\x07\x1b[99999999999;5;1;31;47m<script>"
    "\x1b[1;3\x00\x1b\x1b(B\x1b[" + ";" * 80 + "m\x9b" "2J\x1b[H\x1b[10;10H" + "x" * 90 + "\n\r")


# The history Zentary.HIS: the signature, the format, the runs with what each added per
# caller, the last calls, and a CRC-32 of all before it; numbers little-endian.
def history_time(year, month, day, hour, minute, second=0, offset=60):
    return struct.pack("<HBBBBBh", year, month, day, hour, minute, second, offset)


def history(runs, calls):
    data = b"ZENTHIS\x1a" + struct.pack("<HI", 1, len(runs))
    for time, callers in runs:
        data += time + struct.pack("<I", len(callers))
        for name, number, counts in callers:
            data += name.encode("latin-1").ljust(20, b" ")[:20] + struct.pack("<H7I", number,
                                                                               *counts)
    data += struct.pack("<I", len(calls))
    for name, number, time, log, normal in calls:
        raw = log.encode("latin-1")
        data += name.encode("latin-1").ljust(20, b" ")[:20] + struct.pack("<H", number) + time
        data += bytes([len(raw)]) + raw + struct.pack("<5H", 2, 1, 0, 3, 0) + bytes([normal])
    return data + struct.pack("<I", zlib.crc32(data))


one_run = history([(history_time(1991, 6, 5, 9, 7), [("JOHN SMITH", 17, (1, 2, 0, 1, 0, 0, 0))])],
                  [("JOHN SMITH", 17, history_time(1991, 6, 5, 9, 7), "ACTIVITY.LOG", 1)])
put("history_fuzzer", "one_run", one_run)
put("history_fuzzer", "two_runs", history(
    [(history_time(1991, 5, 1, 23, 59, 59, -300), [("ANN BERG", 4, (9, 0, 0, 3, 0, 2, 1))]),
     (history_time(1991, 6, 5, 9, 7), [("ANN BERG", 4, (1, 0, 0, 0, 0, 0, 0)),
                                       ("HANS", 2, (0, 1, 0, 0, 0, 0, 0))])],
    [("HANS", 2, history_time(1991, 6, 5, 9, 7), "NODE2.LOG", 0)]))
put("history_fuzzer", "empty", history([], []))
put("history_fuzzer", "cut_short", one_run[:40])


# The bulletins Zentary.PER asks for, with a comment and lines that ask for nothing known.
for name, text in (("requests", "; bulletins\r\nTODAYCAL today callers 10\r\n"
                                "WEEKUPL week uploaders 1500\r\nLASTCALL last 100\r\n"
                                "OWNART template TOPFOUR.ANS\r\nBADART template ..\\X.ANS\r\n"),
                   ("bad_lines", "\xef\xbb\xbfMONTH month best_users 0\nX last 101\n"
                                 "Y year callers 5\n# end\r\n\x1aZ today posters 3\r\n")):
    put("period_requests_fuzzer", name, text)


# Bulletin templates: codes of every kind with and without widths, colour, a SAUCE record.
sauce = "\x1aSAUCE00" + " " * 121
for name, text in (("codes", "\x1b[1;33m@BOARD@\x1b[0m @date@ @TIME@ @SINCE.WEEK@\r\n"
                             "@CALLERS.ALLTIME.NAME.1:20@@CALLERS.ALLTIME.VALUE.1:6@\r\n"
                             "@BEST_USERS.WEEK.NAME.2@ @TOTAL.TODAY.CALLS:5@ @LAST.NAME.1:12@"
                             "@LAST.ENDED.1@ @@ @NOPE@\n"),
                   ("sauce", "\x1b[40m\x1b[75C@LAST.DATE.1:5@\r\n" + sauce),
                   ("too_wide", "\x1b[3;70H@NEWEST_USERS.ALLTIME.NAME.1:20@\r\n")):
    put("bulletin_template_fuzzer", name, text)


# The commit record Zentary.CMT, whose last line holds a CRC-64 (as xz's) of all before it.
def crc64(data):
    crc = 0xFFFFFFFFFFFFFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ (0xC96C5795D7870F42 if crc & 1 else 0)
    return crc ^ 0xFFFFFFFFFFFFFFFF


def commit(files):
    text = "Zentary commit 1\r\ndata 1536 00000000075bcd15\r\n"
    text += "".join("file .%s.%016x.tmp %s\r\n" % (name, 7 + i, name)
                    for i, name in enumerate(files))
    return text + "end %016x\r\n" % crc64(text.encode("latin-1"))


put("commit_record_fuzzer", "two_files", commit(["USERFILE.DAT", "ZentyCAL.ASC"]))
put("commit_record_fuzzer", "one_file", commit(["USERFILE.DAT"]))
put("commit_record_fuzzer", "no_end", commit(["USERFILE.DAT"]).split("end ")[0])
put("commit_record_fuzzer", "directory", commit(["USERFILE.DAT"]).replace(
    "file .USERFILE", "file ..\\USERFILE"))


# The holder file Zentary.HLD, of a holder of another host and of this one.
def holder(host, process, renewed, system="linux"):
    return ("Zentary board lock holder\nhost %s\nsystem %s\nprocess %s\nstarted 4711\n"
            "program zentary\ntoken 0123456789abcdef\nrenewed %s\n"
            % (host, system, process, renewed))


put("holder_file_fuzzer", "other_host", holder("BBS2", "1234", "0000000003"))
put("holder_file_fuzzer", "this_host", holder("fuzzhost", "7", "0000000000", "fuzz"))
put("holder_file_fuzzer", "odd", holder("fuzzhost", "-9x", "99999999999999999999", "fuzz"))
put("holder_file_fuzzer", "cut_short", holder("BBS2", "1234", "0")[:60])
