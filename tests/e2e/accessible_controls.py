#!/usr/bin/env python3
"""The window's controls as a screen reader and a magnifier meet them.

Starts the real program at a scale factor and reads over AT-SPI: where the
window and its controls are (in the screen's pixels, as the X server has
them), what every control is called and what it tells of its state and
value, what the critical-day table announces as its cursor moves, and the
names in the dialogs.

Usage: accessible_controls.py SCALE PROGRAM
Exit code 0 when everything reads right, 1 when something does not, 77 when
no session bus or accessibility bus can be started on this machine.
"""

import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Session, descendants, fail, run, safely, wait_for  # noqa: E402

BIRTH = datetime.date(2000, 1, 1)
QUERY = datetime.date(2031, 11, 19)
CHART = (104, 64, 528, 287)  # the chart's designed place in the window, at scale 1
PERSON = "张三             2000.01.01"  # the people file's one row


def close_to(found, expected, slack=1):
    return all(abs(a - b) <= slack for a, b in zip(found, expected))


def extents(session, accessible, coordinates=None):
    box = accessible.queryComponent().getExtents(
        session.pyatspi.DESKTOP_COORDS if coordinates is None else coordinates)
    return box.x, box.y, box.width, box.height


def check_extents(session, scale):
    """The window and the chart lie where the screen shows them."""
    window = wait_for(lambda: session.x_window())
    if extents(session, session.frame) != window:
        fail("the window is reported at %r, the X server has it at %r" % (extents(session, session.frame), window))
    chart = session.find("曲线图")
    x, y, width, height = (round(v * scale) for v in CHART)
    expected = (window[0] + x, window[1] + y, width, height)
    if not close_to(extents(session, chart), expected):
        fail("the chart is reported at %r, it lies at %r" % (extents(session, chart), expected))
    if not close_to(extents(session, chart, session.pyatspi.WINDOW_COORDS), (x, y, width, height)):
        fail("in window coordinates the chart is at %r, not %r"
             % (extents(session, chart, session.pyatspi.WINDOW_COORDS), (x, y, width, height)))
    middle = (expected[0] + width // 2, expected[1] + height // 2)
    found = session.frame.queryComponent().getAccessibleAtPoint(middle[0], middle[1], session.pyatspi.DESKTOP_COORDS)
    if safely(lambda: found.name) != "曲线图":
        fail("at the chart's middle %r the window has %r" % (middle, safely(lambda: found.name)))


INTERACTIVE = ("push button", "toggle button", "check box", "radio button", "combo box", "spin button", "slider",
               "scroll bar", "status bar", "list", "list item", "text", "link", "chart", "page tab")


def check_every_control_named(session, window, where):
    """Every control that shows has a name a screen reader can say."""
    session.app.clear_cache()
    showing = session.pyatspi.STATE_SHOWING
    unnamed = []
    for accessible in descendants(window):
        role = safely(lambda: accessible.getRoleName())
        if role in INTERACTIVE and safely(lambda: accessible.getState().contains(showing)):
            if not safely(lambda: accessible.name):
                unnamed.append((role, extents(session, accessible)))
    if unnamed:
        fail("controls without a name in %s: %r" % (where, unnamed))


def checked(session, accessible):
    return accessible.getState().contains(session.pyatspi.STATE_CHECKED)


def check_switches(session):
    """A switch keeps its name and tells whether it is on."""
    for name in ("虚线", "相对综合", "背景音乐"):
        switch = session.find(name)
        before = checked(session, switch)
        session.press(switch)
        if not wait_for(lambda: checked(session, session.find(name)) != before, 5):
            fail("%s does not tell that it was switched" % name)
        session.press(session.find(name))  # and back, found by the same name


def check_values(session):
    """The selectors keep their persons' names; the zoom tells pixels a day,
    the bars their dates, the status bars what they hold."""
    for name in ("第一人", "第二人"):
        if safely(lambda: session.find(name).getRoleName()) != "combo box":
            fail("%s is not a drop-down list" % name)
    selector = session.find("第一人")
    selector.queryComponent().grabFocus()
    session.keys("Down")

    def chosen():
        found = safely(lambda: session.find("第一人").queryText())
        return safely(lambda: found.getText(0, -1))
    if wait_for(chosen, 10) != PERSON:
        fail("the selector tells %r as its choice, not %r" % (chosen(), PERSON))
    zoom = session.find("缩放").queryValue()
    if (zoom.currentValue, zoom.minimumValue, zoom.maximumValue) != (14, 10, 90):
        fail("the zoom tells %r of %r..%r, not 14 pixels a day of 10..90"
             % (zoom.currentValue, zoom.minimumValue, zoom.maximumValue))
    query = "查询日期 %04d年%02d月%02d日" % (QUERY.year, QUERY.month, QUERY.day)
    birth = "出生日期 %04d年%02d月%02d日" % (BIRTH.year, BIRTH.month, BIRTH.day)
    for bar, expected in (("曲线图卷动板", query), ("查询日期卷动板", query), ("第一人出生日期卷动板", birth)):
        if safely(lambda: session.find(bar).description) != expected:
            fail("%s tells %r, not %r" % (bar, safely(lambda: session.find(bar).description), expected))
    bars = sorted(safely(lambda: a.name) for a in descendants(session.frame)
                  if safely(lambda: a.getRoleName()) == "status bar")
    if bars != sorted(["每日提示", "查询日节律值"]):
        fail("the status bars are called %r" % bars)


CELL = re.compile(r"^(智力情绪体力三临界日|智力,情绪|智力,体力|情绪,体力) (\d{4})\.(\d\d)\.(\d\d)$")


def check_critical_table(session):
    """Each step of the keyboard cursor is announced as the focused date,
    and Enter shows the curves on the date announced."""
    session.listen("object:state-changed:focused")
    session.keys("F5")
    table = wait_for(lambda: safely(lambda: session.find("临界日")))
    if safely(lambda: table.getRoleName()) != "list":
        fail("the critical-day view is a %r, not a list" % safely(lambda: table.getRoleName()))
    if "第一人" not in (safely(lambda: table.description) or ""):
        fail("the table's description does not say whose it is: %r" % safely(lambda: table.description))
    check_every_control_named(session, table, "the critical-day table")
    table.queryComponent().grabFocus()

    def focused_dates():
        return [name for kind, name, gained in session.events() if gained == 1 and name and CELL.match(name)]

    if not wait_for(lambda: focused_dates(), 10):
        fail("no date was announced when the table got the focus: %r" % [e[:2] for e in session.events()])
    for key in ("Down", "Right", "Right"):
        heard = len(focused_dates())
        session.keys(key)
        if not wait_for(lambda: len(focused_dates()) > heard, 10):
            fail("%s moved no announced cursor: %r" % (key, focused_dates()))
    told = focused_dates()[-1]
    session.keys("Return")
    year, month, day = CELL.match(told).groups()[1:]
    shown = "%s年%s月%s日" % (year, month, day)
    chart = wait_for(lambda: safely(lambda: session.find("曲线图")))
    if not wait_for(lambda: (safely(lambda: session.find("曲线图").description) or "").startswith(shown), 10):
        fail("after Enter on %r the chart tells %r" % (told, safely(lambda: chart.description)))


def check_dialogs(session, scale):
    """The help, About and cycle windows: every control named, the help
    text's scroll bar too, About's links as links, each where it shows."""
    for open_it, title in (("F1", "帮助"), ("F3", "计算女性月经周期"), ("关于", "关于")):
        if open_it.startswith("F"):
            session.keys(open_it)
        else:
            session.click(session.find(open_it))
        dialog = wait_for(lambda: session.window(title), 10)
        if dialog is None:
            fail("the window %s did not open" % title)
        check_every_control_named(session, dialog, title)
        if extents(session, dialog) != session.x_window(title):
            fail("%s is reported at %r, the X server has it at %r"
                 % (title, extents(session, dialog), session.x_window(title)))
        if title == "帮助":
            session.find("帮助内容卷动板", dialog)
        if title == "关于":
            for link in ("访问 Orvanta 的网页", "给 Orvanta 的作者写信：orvanta@example.org"):
                if safely(lambda: session.find(link, dialog).getRoleName()) != "link":
                    fail("%s is not a link" % link)
        session.keys("Escape", title=title)
        if not wait_for(lambda: session.window(title) is None, 10):
            fail("the window %s did not close on Escape" % title)


def check(argv):
    scale, program = float(argv[0]), os.path.abspath(argv[1])
    session = Session(program, BIRTH, QUERY, scale=scale, screen="2048x1536", people=[PERSON])
    try:
        session.start()
        check_extents(session, scale)
        check_every_control_named(session, session.frame, "the main window")
        check_switches(session)
        check_values(session)
        check_critical_table(session)
        check_dialogs(session, scale)
        session.stop()
    finally:
        session.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run(check, __file__))
