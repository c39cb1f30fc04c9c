#!/usr/bin/env python3
"""The day's report as a screen reader hears it.

Reads over AT-SPI what the chart, the status bars and the date fields of the
real program tell about the query day, and what it announces when the day
changes. The values are computed here from the birth date and the query date,
as sine waves of 33, 28 and 23 days.

Usage: accessible_day.py PROGRAM
Exit code 0 when the report is right, 1 when it is not, 77 when no session
bus or accessibility bus can be started on this machine.
"""

import datetime
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Session, descendants, children, fail, run, safely, wait_for  # noqa: E402

BIRTH = datetime.date(1983, 10, 27)
QUERY = datetime.date(2031, 11, 19)

# The values of a day, from the cycle lengths and the sampling the chart uses:
# fourteen pixels per day, one sample per two pixels, halves to even.
DAY_WIDTH = 14


def day_value(age, period):
    span = period * DAY_WIDTH // 2
    index = (age * DAY_WIDTH // 2) % span
    return round(math.sin(index * 6.283185308 / span) * 1000) / 10


def expected_report(birth, day):
    age = (day - birth).days
    intellect = day_value(age, 33)
    emotion = day_value(age, 28)
    physical = day_value(age, 23)
    composite = (abs(intellect) + abs(emotion) + abs(physical)) / 3
    weekday = "一二三四五六日"[day.weekday()]
    date = "%04d年%02d月%02d日 星期%s" % (day.year, day.month, day.day, weekday)
    values = [
        "智力(红)%4.1f％" % intellect,
        "情绪(绿)%4.1f％" % emotion,
        "体力(蓝)%4.1f％" % physical,
        "综合(白)%4.1f％" % composite,
    ]
    return date, values


def check_report(session):
    date, values = expected_report(BIRTH, QUERY)
    state = {}

    def report_read():
        session.app.clear_cache()
        charts, bars = [], []
        for accessible in descendants(session.frame):
            role = safely(lambda: accessible.getRole())
            name = safely(lambda: accessible.name)
            if name == "曲线图":
                charts.append(safely(lambda: accessible.description))
            elif role == session.pyatspi.ROLE_STATUS_BAR:
                bars.append([safely(lambda: p.name) for p in children(accessible)])
        state["charts"], state["bars"] = charts, bars
        return (len(charts) == 1 and charts[0] is not None and charts[0].startswith(date) and
                charts[0].endswith("，".join(values)) and any(bar[1:6] == [date] + values for bar in bars))

    if not wait_for(report_read):
        fail("the day's report is not on the bus.\n  expected chart description: %s ... %s\n"
             "  expected status panels: %r\n  charts named 曲线图 (descriptions): %r\n  status bars (panels): %r"
             % (date, "，".join(values), [date] + values, state.get("charts"), state.get("bars")))
    print("chart: %s" % state["charts"][0])


def check_fields(session):
    """The dates the report is about, as the number fields tell them."""
    fields = {"第一人出生年": BIRTH.year, "第一人出生月": BIRTH.month, "第一人出生日": BIRTH.day,
              "查询年": QUERY.year, "查询月": QUERY.month, "查询日": QUERY.day}
    found = {}
    for accessible in descendants(session.frame):
        name = safely(lambda: accessible.name)
        if name in fields:
            value = safely(lambda: accessible.queryValue())
            found[name] = value and value.currentValue
    for name, expected in fields.items():
        if found.get(name) != expected:
            fail("the field %s reads %r, not %d" % (name, found.get(name), expected))


def check_announcement(session):
    """Pressing 今天 through the bus moves the query day to today: every panel
    whose text changes tells a listening screen reader its new name."""
    session.listen("object:property-change:accessible-name")
    session.press(session.find("今天日期"))
    before = expected_report(BIRTH, QUERY)
    date, values = expected_report(BIRTH, datetime.date.today())
    changed = [date] + [new for old, new in zip(before[1], values) if new != old]

    def announced():
        heard = [name for _, name, _ in session.events()]
        return all(text in heard for text in changed)

    if not wait_for(announced, 10):
        fail("the new day was not announced: expected %r among %r" % (changed, [n for _, n, _ in session.events()]))


def check(argv):
    program = os.path.abspath(argv[0])
    session = Session(program, BIRTH, QUERY)
    try:
        session.start()
        check_report(session)
        check_fields(session)
        check_announcement(session)
        session.stop()
    finally:
        session.close()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run(check, __file__))
