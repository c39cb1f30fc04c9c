"""The real program as a screen reader meets it.

Starts the program under an X server of its own, on a private session bus
with its own accessibility bus and a sound server playing into nothing, and
finds its window over AT-SPI. A test script calls run(check, program), which
starts a private session bus first and runs check(session) inside it.

Exit codes: 0 when the checks pass, 1 when one fails, 77 when no session bus
or accessibility bus can be started on this machine.
"""

import ctypes
import datetime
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


def safely(read, default=None):
    try:
        return read()
    except Exception:
        return default


def settings_record(birth, query, today=None):
    """The settings file that starts the window on these dates, the first
    person's bars at their ages."""
    today = today or datetime.date.today()
    age_today = (today - birth).days
    age_query = (query - birth).days
    fields = [birth.year, birth.month, birth.day, birth.year, birth.month, birth.day,
              query.year, query.month, query.day, age_today, age_today, age_query, age_query]
    total = sum(fields) & 0xFFFFFFFF
    if total >= 1 << 31:
        total -= 1 << 32
    return struct.pack("<14i", total, *fields)


def start_xvfb(size):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        # Without -noreset the server resets when its last client leaves, and a
        # program connecting just then is turned away.
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"],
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


def children(accessible):
    for i in range(safely(lambda: accessible.childCount, 0)):
        child = safely(lambda: accessible.getChildAtIndex(i))
        if child is not None:
            yield child


def descendants(accessible, depth=0):
    """Every accessible below one, depth first; gone ones are passed over."""
    if depth > 12:
        return
    for child in children(accessible):
        yield child
        yield from descendants(child, depth + 1)


class Hand:
    """The user's hand on the X server: keys and clicks through its test
    extension, so the program gets them as real input."""

    KEYS = {"Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54, "Return": 0xFF0D, "Escape": 0xFF1B,
            "F1": 0xFFBE, "F2": 0xFFBF, "F3": 0xFFC0, "F5": 0xFFC2, "Tab": 0xFF09}

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XFlush", "XSync"):
            getattr(self.x, name).argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if name == "XSync" else [])
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            fail("the X server %s cannot be opened" % display)

    def press(self, key, control=False):
        """A key by its name in KEYS, or a lower-case letter, digit or '.'."""
        keysym = self.KEYS.get(key) or (0x2E if key == "." else ord(key))
        held = [self.x.XKeysymToKeycode(self.display, 0xFFE3)] if control else []  # Control_L
        code = self.x.XKeysymToKeycode(self.display, keysym)
        for modifier in held:
            self.xtest.XTestFakeKeyEvent(self.display, modifier, 1, 0)
        self.xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
        for modifier in held:
            self.xtest.XTestFakeKeyEvent(self.display, modifier, 0, 0)
        self.x.XSync(self.display, 0)

    def give_keyboard_to(self, window):
        """Hands the keyboard to a window, as a window manager does on a click."""
        revert_to_parent = 2
        self.x.XSetInputFocus(self.display, window, revert_to_parent, 0)
        self.x.XSync(self.display, 0)

    def click(self, x, y):
        """A left click at a point of the screen, in its pixels."""
        self.xtest.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x.XSync(self.display, 0)


class Session:
    """One run of the program: its folder, its X server, its buses."""

    def __init__(self, program, birth, query, scale=None, screen="1024x768", language=None, people=()):
        self.program = program
        self.people = people  # rows of the people file
        self.language = language  # LANG for the program, the other language variables unset
        self.birth = birth
        self.query = query
        self.scale = scale
        self.screen = screen
        self.processes = []
        self.bus_launcher = None
        self.folder = tempfile.mkdtemp(prefix="orvanta-a11y-")
        self.heard = []

    def start(self):
        launcher = launcher_path()
        if not launcher:
            fail("at-spi-bus-launcher is not installed")
        copy = os.path.join(self.folder, "orvanta")
        shutil.copy2(self.program, copy)
        shutil.copy2(os.path.join(os.path.dirname(self.program), "liborvanta-music.so"), self.folder)
        for piece in "abcd":
            shutil.copy2(os.path.join(os.path.dirname(self.program), "orvanta%s.mid" % piece), self.folder)
        with open(os.path.join(self.folder, "orvanta.cfg"), "wb") as f:
            f.write(settings_record(self.birth, self.query))
        os.mkdir(os.path.join(self.folder, "Documents"))
        if self.people:
            with open(os.path.join(self.folder, "orvanta.nam"), "wb") as f:
                f.write("".join(row + "\r\n" for row in self.people).encode("gbk"))

        # A display number can be taken over by a server another run is ending; take the next one.
        for _ in range(5):
            xvfb, self.display = start_xvfb(self.screen)
            self.processes.append(xvfb)
            reached = subprocess.call(["xdpyinfo", "-display", self.display], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL) == 0
            # The server that answered must be this run's own, still up.
            if reached and xvfb.poll() is None:
                break
        else:
            fail("no X server could be reached")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        sound_socket = os.path.join(self.folder, "pulse.socket")
        self.processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
             "-L", "module-null-sink sink_name=orvanta",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + sound_socket,
             "--log-target=stderr", "--log-level=error"],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_for(lambda: os.path.exists(sound_socket), 10):
            fail("the sound server did not start")
        environment = dict(os.environ, DISPLAY=self.display)
        # In a process group of its own, so that the bus it starts ends with it.
        self.bus_launcher = subprocess.Popen([launcher, "--launch-immediately"], env=environment,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                             start_new_session=True)
        self.processes.append(self.bus_launcher)
        address = wait_for(accessibility_bus_address, 10)
        if not address:
            skip("the accessibility bus did not start (at-spi-bus-launcher --launch-immediately)")

        # The reading side uses this bus, whatever X server the tests run beside; the library is
        # imported only now, as it connects to the bus when it loads. The program finds the bus
        # through the private session bus, as it would on a desktop (Qt 6.4 given the address
        # in its environment sets up its bridge before it has connected to the bus).
        os.environ.update(DISPLAY=self.display, AT_SPI_BUS_ADDRESS=address)
        import pyatspi
        self.pyatspi = pyatspi

        self.environment = dict(environment, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                QT_ACCESSIBILITY="1", PULSE_SERVER="unix:" + sound_socket, HOME=self.folder,
                                XDG_RUNTIME_DIR=runtime)
        if self.scale:
            self.environment["QT_SCALE_FACTOR"] = str(self.scale)
        if self.language:
            for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
                self.environment.pop(variable, None)
            self.environment["LANG"] = self.language
        self.copy = copy
        self.hand = Hand(self.display)
        self.start_program()

    def restart(self, birth, query):
        """Ends the program and starts it again, on other dates, on the same desktop."""
        self.stop()
        self.birth, self.query = birth, query
        with open(os.path.join(self.folder, "orvanta.cfg"), "wb") as f:
            f.write(settings_record(self.birth, self.query))
        self.start_program()

    def start_program(self):
        self.errors = os.path.join(self.folder, "stderr.txt")
        with open(self.errors, "w") as errors:
            self.process = subprocess.Popen([self.copy], cwd=self.folder, env=self.environment,
                                            stdout=subprocess.DEVNULL, stderr=errors)
        self.processes.append(self.process)

        self.app = wait_for(lambda: self._application() or self.process.poll() is not None)
        if self.process.poll() is not None:
            with open(self.errors) as errors:
                fail("the program ended at start with code %d:\n%s" % (self.process.returncode, errors.read()))
        if self.app is None:
            fail("the program did not appear on the accessibility bus")
        self.frame = wait_for(lambda: self.window(TITLE))
        if self.frame is None:
            roles = [(safely(lambda: c.getRoleName()), safely(lambda: c.name)) for c in children(self.app)]
            fail("no window of role frame named %r; the program's windows: %r" % (TITLE, roles))

    def _application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if safely(lambda: app.get_process_id()) == self.process.pid:
                return app
        return None

    def window(self, name):
        """A window of the program's by its title: the main window or a dialog."""
        self.app.clear_cache()
        for child in children(self.app):
            if safely(lambda: child.name) == name:
                return child
        return None

    def click(self, accessible):
        """Clicks the middle of an object, where the screen reader says it is."""
        box = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        self.hand.click(box.x + box.width // 2, box.y + box.height // 2)

    def find(self, name, root=None):
        """The one accessible of that name under root (the main window)."""
        self.app.clear_cache()
        found = [a for a in descendants(root or self.frame) if safely(lambda: a.name) == name]
        if len(found) != 1:
            fail("%d objects named %r" % (len(found), name))
        return found[0]

    def press(self, accessible):
        """Runs an object's press action, as a screen reader's user does."""
        action = safely(lambda: accessible.queryAction())
        names = [safely(lambda: action.getName(i)) for i in range(safely(lambda: action.nActions, 0))]
        if "Press" not in names:
            fail("%r offers no press action: %r" % (safely(lambda: accessible.name), names))
        action.doAction(names.index("Press"))

    def listen(self, *events):
        """Keeps what the program announces: (event type, source name, detail)."""
        for event_type in events:
            self.pyatspi.Registry.registerEventListener(
                lambda event: self.heard.append((event.type, safely(lambda: event.source.name), event.detail1)),
                event_type)

    def events(self):
        """The events heard so far, after handing out those still waiting."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return self.heard

    def _window_info(self, title):
        out = subprocess.check_output(["xwininfo", "-display", self.display, "-name", title], text=True)
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
            if line.startswith("xwininfo: Window id:"):
                values["id"] = line.split()[3]
        return values

    def x_window(self, title=TITLE):
        """Where the X server has a window: x, y, width, height in its pixels."""
        values = self._window_info(title)
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def keys(self, *keys, title=TITLE, control=False):
        """Presses keys in a window of the program's, which gets the keyboard first."""
        self.hand.give_keyboard_to(int(self._window_info(title)["id"], 16))
        for key in keys:
            self.hand.press(key, control)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(20)
        except subprocess.TimeoutExpired:
            fail("the program did not end on a termination signal")
        if code != 0:
            fail("the program ended with code %d" % code)

    def close(self):
        for process in reversed(self.processes):
            if process is self.bus_launcher:
                os.killpg(process.pid, signal.SIGKILL)
            elif process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def run(check, script):
    """Runs check(argv) inside a private session bus, from the test script's main."""
    if os.environ.get(INSIDE):
        # Tells the outer run that the private session bus is up.
        open(os.environ[INSIDE], "w").close()
        check(sys.argv[1:])
        return 0
    if not shutil.which("dbus-run-session"):
        skip("dbus-run-session is not installed")
    with tempfile.TemporaryDirectory(prefix="orvanta-session-") as marks:
        started = os.path.join(marks, "started")
        environment = dict(os.environ, **{INSIDE: started})
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        code = subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(script)] + sys.argv[1:],
                               env=environment)
        if not os.path.exists(started):
            skip("no private session bus could be started (dbus-run-session ended with code %d)" % code)
        return code
