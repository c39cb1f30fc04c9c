#!/usr/bin/env python3
"""The day's report as a screen reader hears it.

Starts the real program under an X server of its own, on a private session
bus with its own accessibility bus, and reads over AT-SPI what the chart, the
status bars and the date fields tell about the query day. The values are
computed here from the birth date and the query date, as sine waves of 33, 28
and 23 days.

Usage: accessible_day.py PROGRAM
Exit code 0 when the report is right, 1 when it is not, 77 when no session
bus or accessibility bus can be started on this machine.
"""

import datetime
import math
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
INSIDE = "ORVANTA_A11Y_SESSION_MARK"

BIRTH = datetime.date(1983, 10, 27)
QUERY = datetime.date(2031, 11, 19)
TITLE = "Orvanta "


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def skip(message):
    print("SKIPPED: " + message, file=sys.stderr)
    sys.exit(SKIP)


def wait_for(condition, limit=20.0):
    """Polls a condition until it gives something true or the time is up."""
    deadline = time.monotonic() + limit
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.05)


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


def settings_record(fields):
    total = sum(fields) & 0xFFFFFFFF
    if total >= 1 << 31:
        total -= 1 << 32
    return struct.pack("<14i", total, *fields)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 1)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        fail("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def accessibility_bus_address():
    from gi.repository import Gio, GLib
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
        return reply.unpack()[0]
    except GLib.Error:
        return None


def launcher_path():
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2-core/libexec"):
        path = os.path.join(folder, "at-spi-bus-launcher")
        if os.access(path, os.X_OK):
            return path
    return shutil.which("at-spi-bus-launcher")


def descendants(accessible, depth=0):
    """Every accessible below one, depth first; gone ones are passed over."""
    if depth > 12:
        return
    try:
        count = accessible.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = accessible.getChildAtIndex(i)
        except Exception:
            continue
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def safely(read, default=None):
    try:
        return read()
    except Exception:
        return default


def check_announcement(pyatspi, frame):
    """Pressing 今天 through the bus moves the query day to today: the panels
    whose texts change tell a listening screen reader their new names."""
    from gi.repository import GLib
    heard = []
    pyatspi.Registry.registerEventListener(lambda event: heard.append(safely(lambda: event.source.name)),
                                           "object:property-change:accessible-name")
    today_button = next((a for a in descendants(frame) if safely(lambda: a.name) == "今天日期"), None)
    if today_button is None:
        fail("no button named 今天日期")
    action = safely(lambda: today_button.queryAction())
    names = [safely(lambda: action.getName(i)) for i in range(safely(lambda: action.nActions, 0))]
    if "Press" not in names:
        fail("今天日期 offers no press action: %r" % names)
    action.doAction(names.index("Press"))
    date, values = expected_report(BIRTH, datetime.date.today())
    context = GLib.MainContext.default()

    def announced():
        while context.pending():
            context.iteration(False)
        return date in heard and values[0] in heard

    if not wait_for(announced, 10):
        fail("the new day was not announced: expected %r and %r among %r" % (date, values[0], heard))


def inside_session(program):
    launcher = launcher_path()
    if not launcher:
        fail("at-spi-bus-launcher is not installed")
    folder = tempfile.mkdtemp(prefix="orvanta-a11y-")
    processes = []
    bus_launcher = None
    try:
        copy = os.path.join(folder, "orvanta")
        shutil.copy2(program, copy)
        shutil.copy2(os.path.join(os.path.dirname(program), "liborvanta-music.so"), folder)
        for piece in "abcd":
            shutil.copy2(os.path.join(os.path.dirname(program), "orvanta%s.mid" % piece), folder)
        # The settings fix the first person's birth date and the query date.
        today = datetime.date.today()
        age_today = (today - BIRTH).days
        age_query = (QUERY - BIRTH).days
        fields = [BIRTH.year, BIRTH.month, BIRTH.day, BIRTH.year, BIRTH.month, BIRTH.day,
                  QUERY.year, QUERY.month, QUERY.day, age_today, age_today, age_query, age_query]
        with open(os.path.join(folder, "orvanta.cfg"), "wb") as f:
            f.write(settings_record(fields))

        # A display number can be taken over by a server another run is ending; take the next one.
        for _ in range(5):
            xvfb, display = start_xvfb()
            processes.append(xvfb)
            if subprocess.call(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) == 0:
                break
        else:
            fail("no X server could be reached")
        # A sound server playing into nothing, so the music starts without a message box.
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        sound_socket = os.path.join(folder, "pulse.socket")
        processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
             "-L", "module-null-sink sink_name=orvanta",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + sound_socket,
             "--log-target=stderr", "--log-level=error"],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_for(lambda: os.path.exists(sound_socket), 10):
            fail("the sound server did not start")
        environment = dict(os.environ, DISPLAY=display)
        # In a process group of its own, so that the bus it starts ends with it.
        bus_launcher = subprocess.Popen([launcher, "--launch-immediately"], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        processes.append(bus_launcher)
        address = wait_for(accessibility_bus_address, 10)
        if not address:
            skip("the accessibility bus did not start (at-spi-bus-launcher --launch-immediately)")

        # The reading side uses this bus, whatever X server the tests run beside; the library is
        # imported only now, as it connects to the bus when it loads. The program finds the bus
        # through the private session bus, as it would on a desktop (Qt 6.4 given the address
        # in its environment sets up its bridge before it has connected to the bus).
        os.environ.update(DISPLAY=display, AT_SPI_BUS_ADDRESS=address)
        import pyatspi

        program_environment = dict(environment, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                   QT_ACCESSIBILITY="1", PULSE_SERVER="unix:" + sound_socket, HOME=folder,
                                   XDG_RUNTIME_DIR=runtime)
        orvanta = subprocess.Popen([copy], cwd=folder, env=program_environment, stdout=subprocess.DEVNULL)
        processes.append(orvanta)

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in descendants_once(desktop):
                if safely(lambda: app.get_process_id()) == orvanta.pid:
                    return app
            return None

        def descendants_once(accessible):
            for i in range(safely(lambda: accessible.childCount, 0)):
                child = safely(lambda: accessible.getChildAtIndex(i))
                if child is not None:
                    yield child

        app = wait_for(lambda: application() or orvanta.poll() is not None)
        if orvanta.poll() is not None:
            fail("the program ended at start with code %d" % orvanta.returncode)
        if app is None:
            fail("the program did not appear on the accessibility bus")

        def window():
            for child in descendants_once(app):
                if safely(lambda: child.getRole()) == pyatspi.ROLE_FRAME and safely(lambda: child.name) == TITLE:
                    return child
            return None

        frame = wait_for(window)
        if frame is None:
            roles = [(safely(lambda: c.getRoleName()), safely(lambda: c.name),
                      [safely(lambda: d.name) for d in descendants(c) if safely(lambda: d.getRole()) == pyatspi.ROLE_LABEL])
                     for c in descendants_once(app)]
            fail("no window of role frame named %r; the program's windows: %r" % (TITLE, roles))

        date, values = expected_report(BIRTH, QUERY)
        state = {}

        def report_read():
            app.clear_cache()
            charts, bars = [], []
            for accessible in descendants(frame):
                role = safely(lambda: accessible.getRole())
                name = safely(lambda: accessible.name)
                if name == "曲线图":
                    charts.append(safely(lambda: accessible.description))
                elif role == pyatspi.ROLE_STATUS_BAR:
                    bars.append([safely(lambda: p.name) for p in descendants_once(accessible)])
            state["charts"], state["bars"] = charts, bars
            return (len(charts) == 1 and charts[0] is not None and charts[0].startswith(date) and
                    charts[0].endswith("，".join(values)) and any(bar[1:6] == [date] + values for bar in bars))

        if not wait_for(report_read):
            fail("the day's report is not on the bus.\n  expected chart description: %s ... %s\n"
                 "  expected status panels: %r\n  charts named 曲线图 (descriptions): %r\n  status bars (panels): %r"
                 % (date, "，".join(values), [date] + values, state.get("charts"), state.get("bars")))
        print("chart: %s" % state["charts"][0])

        # The dates the report is about, as the number fields tell them.
        fields = {"第一人出生年": BIRTH.year, "第一人出生月": BIRTH.month, "第一人出生日": BIRTH.day,
                  "查询年": QUERY.year, "查询月": QUERY.month, "查询日": QUERY.day}
        found = {}
        for accessible in descendants(frame):
            name = safely(lambda: accessible.name)
            if name in fields:
                value = safely(lambda: accessible.queryValue())
                found[name] = value and value.currentValue
        for name, expected in fields.items():
            if found.get(name) != expected:
                fail("the field %s reads %r, not %d" % (name, found.get(name), expected))

        check_announcement(pyatspi, frame)

        orvanta.send_signal(signal.SIGTERM)
        try:
            code = orvanta.wait(20)
        except subprocess.TimeoutExpired:
            fail("the program did not end on a termination signal")
        if code != 0:
            fail("the program ended with code %d" % code)
    finally:
        for process in reversed(processes):
            if process is bus_launcher:
                os.killpg(process.pid, signal.SIGKILL)
            elif process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    mark = os.environ.get(INSIDE)
    if mark:
        # Tells the outer run that the private session bus is up.
        open(mark, "w").close()
        inside_session(program)
        return 0
    if not shutil.which("dbus-run-session"):
        skip("dbus-run-session is not installed")
    with tempfile.TemporaryDirectory(prefix="orvanta-session-") as marks:
        started = os.path.join(marks, "started")
        environment = dict(os.environ, **{INSIDE: started})
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        code = subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program],
                               env=environment)
        if not os.path.exists(started):
            skip("no private session bus could be started (dbus-run-session ended with code %d)" % code)
        return code


if __name__ == "__main__":
    sys.exit(main())
