#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end scenario of a storm of status changes: many TCP monitors on one loopback port that
opens and closes every two seconds, each monitor with a message box for Open and for Close. The
desktop must not drown: one message box per monitor at most, each showing its monitor's newest
message, a strip that still answers a right click, and no memory that grows with the messages.

Usage: storm.py NAME
"""

import os
import random
import re
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenarios import TITLE, box_point, box_section, check, run_scenario, write_config  # noqa: E402
from session import SessionError, wait_for  # noqa: E402

MESSAGE_TITLE = "Pylarix"
# Message boxes for entering Open (bit 1) and Close (bit 4).
MSGBOX_OPEN_CLOSE = 1 | 4
FLIP_SECONDS = 2.0


class FlappingPort:
    """A loopback port that listens for a while, then refuses for as long, over and over, from a
    thread of its own. Accepted connections are closed at once."""

    def __init__(self, period=FLIP_SECONDS):
        self.period = period
        self.port = self._free_port()
        self.flips = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    @staticmethod
    def _free_port():
        # Below the ephemeral range, so that no outgoing connection borrows it while it is closed.
        for _ in range(200):
            port = random.randint(20000, 30000)
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            try:
                s.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue
            finally:
                s.close()
        raise SessionError("no free loopback port below the ephemeral range")

    def start(self):
        self._thread.start()
        return self

    def stop(self):
        """Ends the flapping with the port closed."""
        self._stop.set()
        self._thread.join(timeout=10)

    def _run(self):
        while not self._stop.is_set():
            listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            listener.bind(("127.0.0.1", self.port))
            listener.listen(256)
            listener.settimeout(0.05)
            end = time.monotonic() + self.period
            while time.monotonic() < end and not self._stop.is_set():
                try:
                    conn, _ = listener.accept()
                    conn.close()
                except (socket.timeout, OSError):
                    pass
            listener.close()
            self.flips += 1
            self._stop.wait(self.period)
            self.flips += 1


def storm_config(appdata, port, monitors, xbox, ybox, pos_x, pos_y):
    """A strip of monitors that all probe the one port every second, with message boxes on."""
    boxes = []
    for i in range(monitors):
        box = dict(box_section(f"M{i:02d}", port=port))
        box["MsgBox"] = MSGBOX_OPEN_CLOSE
        boxes.append(list(box.items()))
    return write_config(appdata, boxes, VerifyTime=1, TimeOut=1000, XBox=xbox, YBox=ybox, PosX=pos_x,
                        PosY=pos_y, WinPos=1)


def visible_message_count(s, pid):
    out = s._run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                 "^" + re.escape(MESSAGE_TITLE) + "$", check=False)
    return len(out.split())


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        m = re.search(r"^VmRSS:\s+(\d+) kB", f.read(), re.M)
    return int(m.group(1)) if m else 0


def frame_rects(s, windows, margin=40):
    """Screen rectangles of windows, grown by a margin for the window manager's frame."""
    rects = []
    for w in windows:
        try:
            x, y, width, height = s.geometry(w)
        except SessionError:
            continue
        rects.append((x - margin, y - margin, x + width + margin, y + height + margin))
    return rects


def free_box_points(s, window, monitors, xbox, ybox, covering):
    """Points inside the strip's boxes that no message box covers."""
    geometry = s.geometry(window)
    rects = frame_rects(s, covering)
    points = []
    for k in range(1, monitors + 1):
        x, y = box_point(geometry, k, xbox=xbox, ybox=ybox)
        if not any(l <= x <= r and t <= y <= b for l, t, r, b in rects):
            points.append((k, (x, y)))
    return points


def new_menu(s, pid, known):
    """A window of the program that was not there before and has no title: its context menu (the
    message boxes are titled, so is the hover card)."""
    for w in s.windows_of(pid):
        if w not in known and s.is_viewable(w) and not s.prop(w, "WM_NAME"):
            return w
    return None


def open_box_menu(s, pid, point, timeout):
    """Right-clicks a box of the strip and waits for its menu; returns the menu's window."""
    known = set(s.windows_of(pid))
    s.click(*point, button=3)
    return wait_for("the box menu", lambda: new_menu(s, pid, known), timeout=timeout, interval=0.1)


def close_menu(s, menu):
    # To the menu itself: a plain key before its keyboard grab would close a message box instead.
    # A message box that opens meanwhile may have closed the menu already.
    s._run("xdotool", "key", "--window", str(menu), "Escape", check=False)
    wait_for("the box menu closed", lambda: not s.is_viewable(menu), timeout=30, interval=0.2)


def box_text_nodes(app):
    """(monitor text, status phrase) of every status message box on the accessibility tree."""
    import accessible  # only once the session has set up its bus
    found = []
    for node in accessible._walk(app):
        try:
            name = node.name or ""
        except Exception:
            continue
        m = re.search(r"Text=(M\d\d)\nIP=[^\n]*\nPort=\d+\nStatus=([^\r\n]*)", name)
        if m:
            found.append((m.group(1), m.group(2)))
    return found


MONITORS = 30
XBOX, YBOX = 36, 30
STORM_SECONDS = 20.0


def scenario_message_storm(sc):
    s = sc.s
    port = FlappingPort().start()
    appdata = s.new_appdata("storm")
    area = s.work_area()
    storm_config(appdata, port.port, MONITORS, XBOX, YBOX, 20, area["bottom"] - YBOX - 10)
    proc, window = sc.start(appdata)
    started = time.monotonic()

    most, samples, rss_early, menu_seen = 0, 0, None, False
    while time.monotonic() - started < STORM_SECONDS:
        count = visible_message_count(s, proc.pid)
        most, samples = max(most, count), samples + 1
        check(count <= MONITORS, f"{count} status message boxes open at once for {MONITORS} monitors")
        elapsed = time.monotonic() - started
        if rss_early is None and elapsed >= 5:
            rss_early = rss_kib(proc.pid)
        if not menu_seen and elapsed >= 8:
            # Every monitor has had its first message by now; the boxes stay where they are.
            free = free_box_points(s, window, MONITORS, XBOX, YBOX,
                                   s.windows_of(proc.pid, "^" + re.escape(MESSAGE_TITLE) + "$"))
            check(free, "message boxes cover every box of the strip")
            k, point = free[len(free) // 2]
            try:
                menu = open_box_menu(s, proc.pid, point, timeout=60)
            except SessionError:
                raise AssertionError(f"no menu for a right click on box {k} during the storm")
            close_menu(s, menu)
            menu_seen = True
        time.sleep(0.2)
    check(proc.poll() is None, "the program ended during the storm")
    check(menu_seen, "the storm ended before the menu was tried")
    rss_late = rss_kib(proc.pid)
    print(f"storm: {samples} samples, at most {most} message boxes, {port.flips} flips, "
          f"RSS {rss_early} kB after 5 s, {rss_late} kB after {STORM_SECONDS:.0f} s")
    check(rss_late < rss_early * 1.5 + 10 * 1024,
          f"resident memory grew from {rss_early} kB to {rss_late} kB during the storm")

    # Every monitor's first check already brought its message: one box per monitor at the end.
    port.stop()
    wait_for(f"{MONITORS} message boxes", lambda: visible_message_count(s, proc.pid) == MONITORS, timeout=30,
             interval=0.5)

    # With the port closed for good, every monitor's newest message is its Close; its first one
    # was an Open, as the port starts open.
    import accessible  # only once the session has set up its bus
    app = accessible.application(proc.pid, timeout=30)

    def all_closed():
        texts = box_text_nodes(app)
        monitors = sorted(m for m, _ in texts)
        return texts if monitors == [f"M{i:02d}" for i in range(MONITORS)] and all(
            status == "Port is Close" for _, status in texts) else None
    try:
        wait_for("every box showing its monitor's Close", all_closed, timeout=60, interval=1.0)
    except SessionError:
        texts = box_text_nodes(app)
        raise AssertionError(f"message boxes show {sorted(texts)}")
    check(visible_message_count(s, proc.pid) == MONITORS, "a message box more than one per monitor")
    return proc


SCENARIOS = {
    "message_storm": scenario_message_storm,
}

# Scenarios that read the message boxes through the accessibility tree.
ACCESSIBLE = {"message_storm"}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in SCENARIOS:
        print("usage: storm.py " + "|".join(SCENARIOS), file=sys.stderr)
        return 2
    name = sys.argv[1]
    return run_scenario(name, SCENARIOS[name], accessibility=name in ACCESSIBLE)


if __name__ == "__main__":
    sys.exit(main())
