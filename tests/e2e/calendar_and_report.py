#!/usr/bin/env python3
"""The command line and the calendar, against what the window shows.

Runs the real program with arguments and no display: --help, --version,
mistakes in the arguments, --report and --ics. For three persons, one born
on 29 February, it starts the window on the same dates and reads over
AT-SPI what its status bars and its critical-day table show: --report must
print the status bars' texts, and the calendar written by --ics, read by an
independent iCalendar reader and imported into a real calendar program
(khal, in a private configuration), must hold the table's dates with their
kinds and reminders; so must the file the window's own Ctrl+S writes
through Qt's save dialog.

Usage: calendar_and_report.py PROGRAM VERSION
Exit code 0 when everything agrees, 1 when not, 77 when no session bus or
accessibility bus can be started on this machine.
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Session, children, descendants, fail, run, safely, wait_for  # noqa: E402

PERSONS = [
    (datetime.date(1988, 2, 29), datetime.date(2024, 5, 6)),
    (datetime.date(1983, 10, 27), datetime.date(2031, 11, 19)),
    (datetime.date(2000, 1, 1), datetime.date(2001, 4, 7)),  # the query day an intellect-emotion day
]
TABLE_KINDS = {"智力情绪体力三临界日": "智力、情绪、体力三临界日", "智力,情绪": "智力、情绪双临界日",
               "智力,体力": "智力、体力双临界日", "情绪,体力": "情绪、体力双临界日"}
CELL = re.compile(r"^(\S+) (\d{4})\.(\d\d)\.(\d\d)$")
HAS_CHINESE = re.compile("[\u4e00-\u9fff]")


def iso(day):
    return day.strftime("%Y-%m-%d")


def program_run(program, *args, environment=None):
    env = dict(environment or os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["QT_QPA_PLATFORM"] = ""  # a window would fail at once without a display
    return subprocess.run([program, *args], capture_output=True, text=True, env=env, timeout=60)


def check_help_version_and_mistakes(program, version, folder):
    help_run = program_run(program, "--help")
    if help_run.returncode != 0:
        fail("--help ended with %d: %s" % (help_run.returncode, help_run.stderr))
    for option in ("--help", "--version", "--report", "--ics", "--date", "--birth", "--years"):
        if option not in help_run.stdout:
            fail("--help does not list %s:\n%s" % (option, help_run.stdout))
    # Year 0 is a year of the program's calendar; --help-all is offered by --help.
    for args in (["--report", "--date", "0000-01-01", "--birth", "0000-01-01"], ["--help-all"]):
        result = program_run(program, *args)
        if result.returncode != 0 or not result.stdout:
            fail("%r ended with %d: %s" % (args, result.returncode, result.stderr))
    # Without arguments and without a display: no window can open, and the program says what it can do.
    window = program_run(program)
    if window.returncode != 1 or "--report" not in window.stderr or not HAS_CHINESE.search(window.stderr):
        fail("without a display the window ended with %d and said %r" % (window.returncode, window.stderr))
    version_run = program_run(program, "--version")
    if version_run.returncode != 0 or version_run.stdout.strip() != "orvanta " + version:
        fail("--version printed %r, not orvanta %s" % (version_run.stdout, version))
    target = os.path.join(folder, "not-written.ics")
    mistakes = [["--bogus"], ["--report", "--date", "2024-02-30"], ["--report", "--birth", "1990/01/01"],
                ["--report", "--date", "2023-02-29"], ["--ics", target, "--date", "3001-01-01"],
                ["--ics"], ["--ics", target, "--years", "0"], ["--ics", target, "--date", "tomorrow"],
                ["--report", "--ics", target], ["--date", "2024-01-01"], ["stray"]]
    for args in mistakes:
        result = program_run(program, *args)
        if result.returncode != 2 or not HAS_CHINESE.search(result.stderr) or result.stdout:
            fail("%r ended with %d, said %r on standard error, %r on standard output"
                 % (args, result.returncode, result.stderr, result.stdout))
        if os.path.exists(target):
            fail("%r wrote %s" % (args, target))


def status_bar_texts(session):
    """The one-person bars: the lower one's date and values, the upper one's tip."""
    def read():
        session.app.clear_cache()
        bars = {safely(lambda: b.name): [safely(lambda: p.name) for p in children(b)]
                for b in descendants(session.frame) if safely(lambda: b.getRoleName()) == "status bar"}
        return bars if {"每日提示", "查询日节律值"} <= set(bars) else None
    bars = wait_for(read)
    if not bars:
        fail("the status bars are not on the bus")
    return bars["查询日节律值"][1:6] + [bars["每日提示"][1]]


def table_days(session):
    """The critical-day table's dates: date -> the kinds its cells give it."""
    session.keys("F5")
    table = wait_for(lambda: safely(lambda: session.find("临界日")))
    if table is None:
        fail("the critical-day view did not open")
    days = {}
    for item in children(table):
        match = CELL.match(safely(lambda: item.name) or "")
        if match:
            day = datetime.date(*map(int, match.groups()[1:]))
            days.setdefault(day, set()).add(TABLE_KINDS[match.group(1)])
    if not days:
        fail("the table lists no dates")
    session.keys("F5")
    return days


def expected_events(days, query, last):
    """One event a day: a triple day once, as triple."""
    expected = {}
    for day, kinds in days.items():
        if query <= day <= last:
            triple = "智力、情绪、体力三临界日"
            expected[day] = triple if triple in kinds or len(kinds) > 1 else next(iter(kinds))
    return expected


def read_calendar(path, version):
    import icalendar
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    if "Orvanta " + version not in str(calendar["PRODID"]):
        fail("PRODID %r does not name Orvanta %s" % (str(calendar["PRODID"]), version))
    events, uids = {}, set()
    for event in calendar.walk("VEVENT"):
        day = event["DTSTART"].dt
        if isinstance(day, datetime.datetime):
            fail("%s is not an all-day event" % day)
        alarms = event.walk("VALARM")
        if len(alarms) != 1 or str(alarms[0]["ACTION"]) != "DISPLAY" or \
                alarms[0]["TRIGGER"].dt != datetime.timedelta(hours=-4):
            fail("the event on %s has no reminder at 20:00 the evening before" % day)
        for text in ("智力(红)", "情绪(绿)", "体力(蓝)"):
            if text not in str(event["DESCRIPTION"]):
                fail("the event on %s does not give %s: %r" % (day, text, str(event["DESCRIPTION"])))
        uids.add(str(event["UID"]))
        events[day] = str(event["SUMMARY"])
    if len(uids) != len(events):
        fail("events share an identity")
    return events


def khal_listing(folder, path, first, days):
    """What a real calendar program shows once the file is imported: date -> (title, reminder)."""
    config = os.path.join(folder, "khal.conf")
    store = os.path.join(folder, "calendar")
    os.makedirs(store, exist_ok=True)
    with open(config, "w") as f:
        f.write("[calendars]\n[[orvanta]]\npath = %s\ntype = calendar\n"
                "[locale]\ndateformat = %%Y-%%m-%%d\nlongdateformat = %%Y-%%m-%%d\ntimeformat = %%H:%%M\n"
                "datetimeformat = %%Y-%%m-%%d %%H:%%M\nlongdatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                "[sqlite]\npath = %s\n" % (store, os.path.join(folder, "khal.db")))
    environment = dict(os.environ, HOME=folder, XDG_DATA_HOME=folder, XDG_CONFIG_HOME=folder, LANG="C.UTF-8")
    for _ in range(2):  # imported again, the events are updated, not doubled
        imported = subprocess.run(["khal", "-c", config, "import", "--batch", "-a", "orvanta", path],
                                  capture_output=True, text=True, env=environment)
        if imported.returncode != 0:
            fail("khal could not import the calendar: %s" % imported.stderr)
    listed = subprocess.run(["khal", "-c", config, "list", "--day-format", "", "--format",
                             "{start-date}|{title}|{alarm-symbol}", iso(first), "%dd" % days],
                            capture_output=True, text=True, env=environment)
    if listed.returncode != 0:
        fail("khal could not list the calendar: %s" % listed.stderr)
    shown = {}
    for line in listed.stdout.splitlines():
        if line.count("|") == 2:
            day, title, alarm = line.split("|")
            if day in shown:
                fail("khal lists %s twice after a second import" % day)
            shown[day] = (title, alarm.strip() != "")
    return shown


def compare(what, found, expected):
    found = {iso(day) if isinstance(day, datetime.date) else day: kind for day, kind in found.items()}
    expected = {iso(day): kind for day, kind in expected.items()}
    if found != expected:
        missing = sorted(set(expected.items()) - set(found.items()))
        extra = sorted(set(found.items()) - set(expected.items()))
        fail("%s does not hold the table's days: missing %r, not in the table %r" % (what, missing, extra))


def save_from_the_window(session):
    """Ctrl+S in the critical-day view, a name typed into Qt's save dialog, Enter."""
    session.keys("F5")
    wait_for(lambda: safely(lambda: session.find("临界日")))
    session.keys("s", control=True)
    dialog = wait_for(lambda: session.window("保存临界日日历"), 10)
    if dialog is None:
        fail("Ctrl+S opened no save dialog")
    buttons = [safely(lambda: b.name) for b in descendants(dialog) if safely(lambda: b.getRoleName()) == "push button"]
    if not any(name and name.startswith("保存") for name in buttons):
        fail("the save dialog does not speak Chinese: its buttons are %r" % buttons)
    session.keys("a", title="保存临界日日历", control=True)
    session.keys(*"window.ics", "Return", title="保存临界日日历")
    path = os.path.join(session.folder, "Documents", "window.ics")
    if not wait_for(lambda: os.path.exists(path), 10):
        fail("the window wrote no %s" % path)
    return path


def check_person(session, version, work, with_window_save):
    birth, query = session.birth, session.query
    shown = status_bar_texts(session)
    days = table_days(session)
    window_file = save_from_the_window(session) if with_window_save else None

    for args in (["--report", "--date", iso(query), "--birth", iso(birth)],
                 ["--report", "--date", iso(query)]):  # the first person of the saved settings
        result = program_run(session.copy, *args)
        if result.returncode != 0 or result.stdout.splitlines() != shown:
            fail("%r printed %r (status %d), the status bars show %r"
                 % (args, result.stdout.splitlines(), result.returncode, shown))

    path = os.path.join(work, "cli.ics")
    result = program_run(session.copy, "--ics", path, "--birth", iso(birth), "--date", iso(query))
    if result.returncode != 0:
        fail("--ics ended with %d: %s" % (result.returncode, result.stderr))
    # The table shows some decades; ten years from the query date lie within them.
    last = datetime.date(query.year + 10, query.month, query.day) - datetime.timedelta(days=1)
    expected = expected_events(days, query, last)
    compare("the calendar of --ics", read_calendar(path, version), expected)
    listing = khal_listing(os.path.join(work, "khal"), path, query, (last - query).days + 1)
    if not all(alarm for _, alarm in listing.values()):
        fail("khal shows events without their reminders: %r" % listing)
    compare("khal's listing", {day: title for day, (title, _) in listing.items()}, expected)
    if window_file:
        compare("the calendar saved by Ctrl+S", read_calendar(window_file, version), expected)
    print("%s from %s: %d critical days in ten years, as the table shows them" % (birth, query, len(expected)))


def check(argv):
    program, version = os.path.abspath(argv[0]), argv[1]
    work = tempfile.mkdtemp(prefix="orvanta-calendar-")
    session = Session(program, *PERSONS[0])
    try:
        check_help_version_and_mistakes(program, version, work)
        session.start()
        for index, (birth, query) in enumerate(PERSONS):
            if index:
                session.restart(birth, query)
            folder = os.path.join(work, str(index))
            os.mkdir(folder)
            check_person(session, version, folder, with_window_save=index == 0)
        session.stop()
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run(check, __file__))
