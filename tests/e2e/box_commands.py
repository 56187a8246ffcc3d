#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end scenarios of the box context menu in the real program: the menu driven by a right
click and the keyboard, the moves, copies and removals it makes in the strip and the file, the
host's tools it starts and the double-click.

Usage: box_commands.py NAME
"""

import os
import stat
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenarios import (GREEN, RED, TITLE, box_point, box_section, check, context_menu, free_closed_port,  # noqa: E402
                       new_window, open_listener, read_ini, rgb, run_scenario, wait_for, write_config)
from session import SessionError  # noqa: E402


def box_menu(sc, proc, window, k):
    """Right-clicks box k and returns the menu window that opens."""
    return context_menu(sc, proc, box_point(sc.s.geometry(window), k))


def keys(s, *names):
    for name in names:
        s._run("xdotool", "key", name)
        time.sleep(0.15)


def choose(sc, proc, window, k, *names, screenshot=None):
    """Opens the menu of box k and walks it with the keys given."""
    menu = box_menu(sc, proc, window, k)
    if screenshot:
        time.sleep(0.3)
        sc.s.screenshot(sc.screen_name + "-" + screenshot)
    keys(sc.s, *names)
    wait_for("the menu closed", lambda: not sc.s.is_viewable(menu), timeout=3)


def texts(config):
    ini = read_ini(config)
    n = int(ini["main"]["NumBox"])
    return [ini.get(f"Box {i}", {}).get("Text") for i in range(n)]


def colours(s, window, n):
    image = s.grab()
    g = s.geometry(window)
    return [image.pixel(*box_point(g, k)) for k in range(1, n + 1)]


def wait_colours(s, window, expected, what):
    want = [rgb(c) for c in expected]
    try:
        wait_for(what, lambda: colours(s, window, len(want)) == want, timeout=6, interval=0.2)
    except SessionError:
        raise AssertionError(f"{what}: boxes show {colours(s, window, len(want))}, expected {want}")


def scenario_box_menu(sc):
    """Move, Duplicate and Remove through the menu, each seen in the strip and in the file."""
    s = sc.s
    up_a, up_c = open_listener(), open_listener()
    closed = free_closed_port()
    appdata = s.new_appdata("boxmenu")
    data = write_config(appdata, [box_section("A", port=up_a.getsockname()[1]), box_section("B", port=closed),
                                  box_section("C", port=up_c.getsockname()[1])],
                        VerifyTime=1, TimeOut=1000, PosX=100, PosY=200)
    config = os.path.join(data, "PylarixA.ini")
    proc, window = sc.start(appdata)
    sc.wait_geometry(window, (None, None, 3 * 91 + 8, 82), "a strip of three boxes")
    wait_colours(s, window, [GREEN, RED, GREEN], "A up, B closed, C up")

    # Box 1 of 3: Open, Send, Move Right, Duplicate, Add, Edit, Remove are the items to walk
    # (Move Left is unavailable and skipped). Move Right is the third.
    choose(sc, proc, window, 1, "Down", "Down", "Down", "Return", screenshot="menu")
    wait_for("B and A exchanged in the file", lambda: texts(config) == ["B", "A", "C"], timeout=5)
    wait_colours(s, window, [RED, GREEN, GREEN], "B first, A second")
    s.screenshot(sc.screen_name + "-moved")

    # Duplicate box 1 (B): Up from the bottom passes Remove, Edit and Add.
    choose(sc, proc, window, 1, "Up", "Up", "Up", "Up", "Return")
    wait_for("four monitors in the file", lambda: texts(config) == ["B", "B", "A", "C"], timeout=5)
    sc.wait_geometry(window, (None, None, 4 * 91 + 8, 82), "a strip of four boxes")
    wait_colours(s, window, [RED, RED, GREEN, GREEN], "the copy of B checks its own port")

    # Remove box 3 (A) with the question answered Yes.
    known = set(s.windows_of(proc.pid))
    choose(sc, proc, window, 3, "Up", "Return")
    question = new_window(sc, proc, known, "Pylarix", "the remove question")
    s._run("xdotool", "windowfocus", "--sync", str(question), check=False)
    keys(s, "Return")
    wait_for("A removed from the file", lambda: texts(config) == ["B", "B", "C"], timeout=5)
    sc.wait_geometry(window, (None, None, 3 * 91 + 8, 82), "a strip of three boxes again")
    # C's reports land on its new box: its port closes and box 3 turns red.
    up_c.close()
    wait_colours(s, window, [RED, RED, RED], "C closed on box 3")
    up_a.close()
    return proc


def with_keys(section, **changes):
    return [(k, changes.get(k, v)) for k, v in section]


def recorder(folder, name, run_rest=False):
    """A program on PATH that writes its arguments, one per line, to <name>.args (and, for a
    terminal, runs the command after -e with no input, as a terminal would)."""
    path = os.path.join(folder, name)
    body = f'#!/bin/sh\nfor a in "$@"; do printf "%s\\n" "$a"; done > "{folder}/{name}.args"\n'
    if run_rest:
        body += 'if [ "$1" = "-e" ]; then shift; "$@" < /dev/null; fi\n'
    with open(path, "w") as f:
        f.write(body)
    os.chmod(path, stat.S_IRWXU)
    return path


def args_of(folder, name, timeout=5):
    path = os.path.join(folder, name + ".args")
    wait_for(f"{name} started", lambda: os.path.exists(path) and os.path.getsize(path) > 0, timeout=timeout)
    time.sleep(0.2)
    with open(path) as f:
        return f.read().splitlines()


def start_with_path(sc, appdata, folder):
    env = sc.s.base_env()
    env["APPDATA"] = appdata
    env["PATH"] = folder + ":" + env["PATH"]
    proc = sc.s._spawn([sc.program], env=env)
    return proc, sc.s.wait_window(proc.pid, TITLE)


def scenario_box_tools(sc):
    """Ping, Web and the double-click start their programs with the host as one argument."""
    s = sc.s
    appdata = s.new_appdata("tools")
    tools = os.path.join(s.root, "tools")
    os.makedirs(tools)
    recorder(tools, "x-terminal-emulator", run_rest=True)
    recorder(tools, "ping")
    recorder(tools, "xdg-open")
    clicked = recorder(tools, "double-click")
    pwned = os.path.join(s.root, "pwned")
    hostile = f"a;touch {pwned}"
    write_config(appdata, [box_section("LOCAL", ip="127.0.0.1", method=1),
                           box_section("HOSTILE", ip=hostile, method=1),
                           with_keys(box_section("V6", ip="::1", method=2, port=free_closed_port()), IPv=1)],
                 VerifyTime=3, TimeOut=1000, PosX=100, PosY=200, DCOBEFE=1, DCOBEFPath=clicked,
                 DCOBEFParameters="%ip %text %status")
    proc, window = start_with_path(sc, appdata, tools)
    sc.wait_geometry(window, (None, None, 3 * 91 + 8, 82), "a strip of three boxes")

    # Open > Ping on box 1: the first item of the menu, then the fourth of its submenu.
    choose(sc, proc, window, 1, "Down", "Right", "Down", "Down", "Down", "Return")
    terminal = args_of(tools, "x-terminal-emulator")
    check(terminal[0] == "-e", f"the terminal was not asked to run a command: {terminal}")
    ping = args_of(tools, "ping")
    check(ping == ["-c", "10", "127.0.0.1"], f"ping started with {ping}")
    os.remove(os.path.join(tools, "ping.args"))

    # The hostile address reaches ping as one argument and runs nothing else.
    choose(sc, proc, window, 2, "Down", "Right", "Down", "Down", "Down", "Return")
    ping = args_of(tools, "ping")
    check(ping == ["-c", "10", hostile], f"ping started with {ping}")
    time.sleep(0.5)
    check(not os.path.exists(pwned), "the address ran a command of its own")

    # Open > Web on the IPv6 monitor.
    choose(sc, proc, window, 3, "Down", "Right", "Down", "Return")
    opened = args_of(tools, "xdg-open")
    check(opened == ["http://[::1]/"], f"the opener got {opened}")

    # A double-click on box 1 runs the double-click file with its parameters expanded.
    x, y = box_point(s.geometry(window), 1)
    s._run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
    clicked_args = args_of(tools, "double-click")
    check(clicked_args[:2] == ["127.0.0.1", "LOCAL"] and clicked_args[2:] in (["Up"], ["Down"], ["CHECKING"]),
          f"the double-click file got {clicked_args}")
    return proc


SCENARIOS = {
    "box_menu": scenario_box_menu,
    "box_tools": scenario_box_tools,
}


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in SCENARIOS:
        print("usage: box_commands.py " + "|".join(SCENARIOS), file=sys.stderr)
        sys.exit(2)
    sys.exit(run_scenario(sys.argv[1], SCENARIOS[sys.argv[1]]))
