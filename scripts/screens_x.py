#!/usr/bin/env python3
"""The small X and file chores of compare-screens.sh, on the display in $DISPLAY.

  screens_x.py pointer X Y          moves the pointer to X,Y on the screen
  screens_x.py keys CHORD...        presses keys as a keyboard would; a chord
                                    is X key names joined by '+': F5, ctrl+p,
                                    shift+Tab, space
  screens_x.py wait-focus WINDOW SECONDS
                                    waits until the keyboard focus is in
                                    WINDOW (an id such as 0x200005); exit 1
                                    when it is not there in time
  screens_x.py people FILE          writes a people file of three persons

Keys and the pointer go through the XTEST extension; only libX11 and libXtst
are needed, loaded as they are.
"""

import ctypes
import ctypes.util
import sys
import time

MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

# Names, in the file's GBK, and birth dates.
PEOPLE = [("张伟", 1983, 10, 27), ("李娜", 1990, 5, 14), ("王芳芳", 2001, 1, 9)]


def library(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit("screens_x.py: lib%s is not installed" % name)
    return ctypes.CDLL(path)


class Display:
    def __init__(self):
        self.x11 = x11 = library("X11")
        self.xtst = xtst = library("Xtst")
        pointer = ctypes.c_void_p
        x11.XOpenDisplay.restype = pointer
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [pointer, ctypes.c_ulong]
        x11.XSync.argtypes = [pointer, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [pointer]
        x11.XFree.argtypes = [pointer]
        x11.XGetInputFocus.argtypes = [pointer, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]
        x11.XQueryTree.argtypes = [pointer, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(pointer),
                                   ctypes.POINTER(ctypes.c_uint)]
        xtst.XTestFakeKeyEvent.argtypes = [pointer, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent.argtypes = [pointer, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        # The X server may drop a connection made while another client
        # leaves; another try then succeeds.
        for attempt in range(5):
            self.display = x11.XOpenDisplay(None)
            if self.display:
                break
            time.sleep(0.1)
        else:
            sys.exit("screens_x.py: cannot open the display")

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def keycode(self, name):
        name = MODIFIERS.get(name.lower(), name)
        keysym = self.x11.XStringToKeysym(name.encode())
        code = self.x11.XKeysymToKeycode(self.display, keysym) if keysym else 0
        if not code:
            sys.exit("screens_x.py: no key named %r" % name)
        return code

    def press(self, chord):
        codes = [self.keycode(name) for name in chord.split("+")]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)

    def move_pointer(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)

    def parent(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.c_void_p(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return 0
        if children:
            self.x11.XFree(children)
        return parent.value

    def focus_within(self, window):
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x11.XGetInputFocus(self.display, ctypes.byref(focus), ctypes.byref(revert))
        current = focus.value
        # 0 is None, 1 is PointerRoot: no window has the focus of its own.
        while current > 1:
            if current == window:
                return True
            current = self.parent(current)
        return False


def write_people(path):
    rows = b"".join(b"%-16s %04d.%02d.%02d\r\n" % (name.encode("gbk"), year, month, day)
                    for name, year, month, day in PEOPLE)
    with open(path, "wb") as f:
        f.write(rows)


def main(argv):
    command, arguments = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    if command == "people" and len(arguments) == 1:
        write_people(arguments[0])
        return 0
    if command == "pointer" and len(arguments) == 2:
        display = Display()
        display.move_pointer(int(arguments[0]), int(arguments[1]))
        display.close()
        return 0
    if command == "keys" and arguments:
        display = Display()
        for chord in arguments:
            display.press(chord)
        display.close()
        return 0
    if command == "wait-focus" and len(arguments) == 2:
        display = Display()
        window, deadline = int(arguments[0], 0), time.monotonic() + float(arguments[1])
        while not display.focus_within(window):
            if time.monotonic() > deadline:
                return 1
            time.sleep(0.05)
        display.close()
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
