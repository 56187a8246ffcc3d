#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end scenarios of the hover card and the tray badge, run like those of scenarios.py (same
session, same screenshots folder).

Usage: hover_card.py NAME
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenarios  # noqa: E402
from scenarios import (box_point, box_section, check, open_listener, rgb, snapshot_tree, wait_for,  # noqa: E402
                       write_config)

CARD_TITLE = "Pylarix Card"
CARD_SIZE = (252, 128)
CARD_GROUND = (255, 255, 240)
SPARK_BAR = (60, 90, 140)
BADGE_GREEN = (0, 190, 0)
BADGE_RED = (230, 0, 0)


def move(s, x, y):
    if s.pointer() != (x, y):
        s._run("xdotool", "mousemove", "--sync", str(x), str(y))


def visible_card(s, pid):
    for w in s.windows_of(pid, "^" + CARD_TITLE + "$"):
        if s.is_viewable(w):
            return w
    return None


def scenario_hover_card(sc):
    """Resting the mouse on a box of a loopback monitor shows its card beside the strip, without
    taking the focus; the card follows to the next box and closes when the mouse leaves."""
    s = sc.s
    listener = open_listener()
    port = listener.getsockname()[1]
    appdata = s.new_appdata("hover")
    data = write_config(appdata, [box_section("LOOP A", port=port), box_section("LOOP B", port=port)],
                        VerifyTime=1, TimeOut=1000, PosX=200, PosY=200)
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (200, 200, 2 * 91 + 8, 82), "a strip of two boxes at 200, 200")
    x, y, _w, h = geometry
    wait_for("box 1 on-line", lambda: s.grab().pixel(*box_point(geometry, 1)) == rgb(scenarios.GREEN), timeout=5)
    # The history lives in memory only: from here on the data folder stays as it is.
    files = snapshot_tree(data)
    # A few checks to draw.
    time.sleep(3)
    s._run("xdotool", "windowactivate", "--sync", str(window), check=False)
    active = s._run("xdotool", "getactivewindow", check=False).strip()
    check(active == str(window), f"the strip is not the active window ({active!r})")

    move(s, *box_point(geometry, 1))
    card = wait_for("the card of box 1", lambda: visible_card(s, proc.pid), timeout=5)
    cx, cy, cw, ch = s.geometry(card)
    check((cw, ch) == CARD_SIZE, f"card is {cw}x{ch}, expected {CARD_SIZE}")
    # Below the strip, under box 1 (its left edge 8 pixels into the strip).
    check((cx, cy) == (x + 8, y + h + 2), f"card at {cx},{cy}, expected {x + 8},{y + h + 2}")
    image = s.grab()
    check(image.pixel(cx + 2, cy + ch - 2) == CARD_GROUND, f"card ground {image.pixel(cx + 2, cy + ch - 2)}")
    # The newest check, at the sparkline's right end, succeeded: a bar at the area's bottom.
    newest = image.pixel(cx + 244, cy + 81)
    check(newest == SPARK_BAR, f"newest sparkline bar {newest}, expected {SPARK_BAR}")
    check(s._run("xdotool", "getactivewindow", check=False).strip() == active, "the card took the focus")
    print("screenshot", s.screenshot("hover_card-shown"))

    move(s, *box_point(geometry, 2))
    wait_for("the card beside box 2", lambda: visible_card(s, proc.pid) and
             s.geometry(visible_card(s, proc.pid))[0] == x + 8 + 91, timeout=3)

    move(s, x + 60, y - 60)
    wait_for("the card closed", lambda: not visible_card(s, proc.pid), timeout=3)
    check(snapshot_tree(data) == files, "files in the data folder changed while the history filled")
    listener.close()
    return proc


def badge_pixels(image, icon_geometry, colour, tolerance=40):
    """Pixels near `colour` in the bottom-right quarter of the tray icon."""
    ix, iy, iw, ih = icon_geometry
    found = 0
    for py in range(iy + ih // 2, iy + ih):
        for px in range(ix + iw // 2, ix + iw):
            if all(abs(a - b) <= tolerance for a, b in zip(image.pixel(px, py), colour)):
                found += 1
    return found


def scenario_tray_badge(sc):
    """The tray icon's badge is green while the monitored loopback port is open and turns red when
    the port closes; read from the pixels of IceWM's tray."""
    s = sc.s
    listener = open_listener()
    port = listener.getsockname()[1]
    appdata = s.new_appdata("badge")
    write_config(appdata, [box_section("PORT", port=port)], VerifyTime=1, TimeOut=1000, PosX=300, PosY=300)
    proc, _window = sc.start(appdata)
    icon = wait_for("the tray icon", lambda: s.tray_icons(proc.pid), timeout=10)[0]
    geometry = s.geometry(icon)

    def shows(colour, other):
        image = s.grab()
        return badge_pixels(image, geometry, colour) >= 4 and badge_pixels(image, geometry, other) == 0
    try:
        wait_for("a green badge", lambda: shows(BADGE_GREEN, BADGE_RED), timeout=5, interval=0.2)
    except scenarios.SessionError:
        image = s.grab()
        raise AssertionError(f"tray icon at {geometry}: {badge_pixels(image, geometry, BADGE_GREEN)} green and "
                             f"{badge_pixels(image, geometry, BADGE_RED)} red pixels")
    print("screenshot", s.screenshot("tray_badge-green"))

    listener.close()
    try:
        wait_for("a red badge", lambda: shows(BADGE_RED, BADGE_GREEN), timeout=6, interval=0.2)
    except scenarios.SessionError:
        image = s.grab()
        raise AssertionError(f"tray icon at {geometry}: {badge_pixels(image, geometry, BADGE_GREEN)} green and "
                             f"{badge_pixels(image, geometry, BADGE_RED)} red pixels")
    check(s.tray_icons(proc.pid) == [icon], "the tray icon was replaced instead of changed")
    return proc


SCENARIOS = {"hover_card": scenario_hover_card, "tray_badge": scenario_tray_badge}


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in SCENARIOS:
        print("usage: hover_card.py " + "|".join(SCENARIOS), file=sys.stderr)
        sys.exit(2)
    # The runner of scenarios.py with its session, screenshots and clean-up.
    sys.exit(scenarios.run_scenario(sys.argv[1], SCENARIOS[sys.argv[1]]))
