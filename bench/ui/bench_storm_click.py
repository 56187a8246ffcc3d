#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How fast the strip answers a right click while a storm of status messages goes on: 60 TCP
monitors on one loopback port that opens and closes every two seconds, each with a message box for
Open and Close, in a private Xvfb + IceWM session. Measured from outside: from starting xdotool's
click to the X server mapping the program's menu window.

Prints "name value unit" lines. PYLARIX_BIN_DIR names the folder of the program (default
build-bench/bin).
"""

import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from scenarios import TITLE  # noqa: E402
from session import Session, SessionError, wait_for  # noqa: E402
from storm import FlappingPort, free_box_points, storm_config, visible_message_count  # noqa: E402

MONITORS = 60
XBOX, YBOX = 28, 30
CLICKS = 10
DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY = 17, 18, 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapWatcher:
    """Its own X connection that hears every top-level window being mapped, as it happens."""

    def __init__(self, display):
        lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window gone before its type is read is no error worth ending for.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        lib.XSetErrorHandler(self._handler)
        self.lib = lib
        self.dpy = lib.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SessionError(f"cannot open display {display}")
        lib.XSelectInput(self.dpy, lib.XDefaultRootWindow(self.dpy), SUBSTRUCTURE_NOTIFY_MASK)
        lib.XFlush(self.dpy)
        self.fd = lib.XConnectionNumber(self.dpy)
        self.pid_atom = lib.XInternAtom(self.dpy, b"_NET_WM_PID", 0)
        self.name_atom = lib.XInternAtom(self.dpy, b"WM_NAME", 0)
        self.event = (ctypes.c_long * 24)()

    def close(self):
        self.lib.XCloseDisplay(self.dpy)

    def _property(self, window, atom):
        """The items of a window property as numbers (bytes for a text), or None when not set."""
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        if self.lib.XGetWindowProperty(self.dpy, window, atom, 0, 64, 0, 0, ctypes.byref(actual),
                                       ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(data)) != 0 or not actual.value:
            return None
        items = [data[i] for i in range(count.value)] if fmt.value == 32 else [count.value]
        self.lib.XFree(data)
        return items

    def _is_menu(self, window, pid):
        # The program's context menu: its own window, with an empty WM_NAME (the message boxes and
        # the hover card have titles).
        return self._property(window, self.pid_atom) == [pid] and self._property(window, self.name_atom) in (None, [0])

    def drain(self):
        while self.lib.XPending(self.dpy):
            self.lib.XNextEvent(self.dpy, self.event)

    def _next(self, end, what):
        """The next event, read as soon as it comes, and the moment it came."""
        while not self.lib.XPending(self.dpy):
            left = end - time.monotonic()
            if left <= 0:
                raise SessionError("timed out waiting for " + what)
            select.select([self.fd], [], [], left)
        self.lib.XNextEvent(self.dpy, self.event)
        # XMapEvent, XUnmapEvent, XDestroyWindowEvent: type, serial, send_event, display, event,
        # window, then the override-redirect flag of a map.
        return time.monotonic(), self.event[0] & 0xFFFFFFFF, self.event[5], self.event[6] & 0xFFFFFFFF

    def wait_menu(self, pid, timeout):
        """The moment a menu of pid is mapped (by the program itself, past the window manager), and
        its window."""
        end = time.monotonic() + timeout
        while True:
            now, kind, window, overrides = self._next(end, "the menu")
            if kind == MAP_NOTIFY and overrides and self._is_menu(window, pid):
                return now, window

    def wait_gone(self, window, timeout):
        end = time.monotonic() + timeout
        while True:
            _now, kind, gone, _flag = self._next(end, "the menu closed")
            if gone == window and kind in (UNMAP_NOTIFY, DESTROY_NOTIFY):
                return


def main():
    bin_dir = os.environ.get("PYLARIX_BIN_DIR") or os.path.join(SOURCE, "build-bench", "bin")
    program = os.path.join(bin_dir, "pylarix")
    if not os.access(program, os.X_OK):
        print(f"bench_storm_click: program {program} not built", file=sys.stderr)
        return 1
    screens = os.path.join(os.path.dirname(bin_dir), "bench-screens")
    port = FlappingPort().start()
    with Session("storm-bench", screens, width=1920, height=1200) as s:
        appdata = s.new_appdata("storm")
        area = s.work_area()
        storm_config(appdata, port.port, MONITORS, XBOX, YBOX, 20, area["bottom"] - YBOX - 10)
        proc = s.start_program(program, appdata)
        window = s.wait_window(proc.pid, TITLE)
        watcher = MapWatcher(s.display)
        try:
            # Every monitor's first check brings a message; the storm is on once they are all up.
            wait_for("a message box for every monitor", lambda: visible_message_count(s, proc.pid) >= MONITORS,
                     timeout=60, interval=0.5)
            # The window manager opens the message boxes where the first ones are.
            free = free_box_points(s, window, MONITORS, XBOX, YBOX, s.windows_of(proc.pid, "^Pylarix$"))
            if not free:
                raise SessionError("message boxes cover every box of the strip")
            x, y = free[len(free) // 2][1]
            times, most = [], 0
            for _ in range(CLICKS):
                try:
                    most = max(most, visible_message_count(s, proc.pid))
                except subprocess.TimeoutExpired:
                    pass  # an X server drowned in windows answers no search in time
                # A synchronous move to where the pointer already is waits for a motion that never comes.
                if s.pointer() != (x, y):
                    s._run("xdotool", "mousemove", "--sync", str(x), str(y))
                watcher.drain()
                clicked = time.monotonic()
                click = subprocess.Popen(["xdotool", "click", "3"], env=s.base_env())
                shown, menu = watcher.wait_menu(proc.pid, timeout=60)
                click.wait(timeout=20)
                times.append((shown - clicked) * 1000)
                # To the menu itself: before its keyboard grab a plain key would go to a message box.
                # A message box that opens meanwhile may have closed the menu already.
                s._run("xdotool", "key", "--window", str(menu), "Escape", check=False)
                watcher.wait_gone(menu, timeout=60)
                time.sleep(1.0)
        finally:
            # The session ends the program with the rest of the desktop.
            watcher.close()
            port.stop()
    print(f"ui.storm_click_ms {statistics.median(times):.0f} ms")
    print(f"ui.storm_click_max_ms {max(times):.0f} ms")
    print(f"ui.storm_message_boxes {most} boxes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
