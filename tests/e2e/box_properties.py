#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end scenarios of the box properties dialog: Add Monitor and Edit Monitor from
the strip's context menu, the dialog driven through its accessible names, in a private Xvfb +
IceWM session with a fresh APPDATA each.

Usage: box_properties.py NAME
"""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenarios import (  # noqa: E402
    GREEN, RED, BLUE, box_point, box_section, check, context_menu, free_closed_port, open_listener, read_ini, rgb,
    run_scenario, stuck_listener, write_config)
from session import SessionError, wait_for  # noqa: E402

ADDRESS = "IPv4, IPv6, Host or Comp."


def ico_bytes(width, height, bgra):
    """A one-image .ico file of a solid colour (32 bits a pixel, empty AND mask)."""
    b, g, r, a = bgra
    pixels = bytes([b, g, r, a]) * (width * height)
    mask_row = ((width + 31) // 32) * 4
    mask = bytes(mask_row * height)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def open_box_dialog(sc, proc, window, point, ups, title):
    """Opens the box properties dialog from the context menu at point: the menu's keyboard moves
    `ups` items up from the bottom over the items that are unavailable (Add Monitor is the last
    available item on the grip; Edit Monitor on a box of a one-box strip). Returns the accessible
    application, the dialog and its X window."""
    import accessible as ax
    s = sc.s
    context_menu(sc, proc, point)
    time.sleep(0.2)
    for _ in range(ups):
        s._run("xdotool", "key", "Up")
        time.sleep(0.1)
    s._run("xdotool", "key", "Return")
    dialog_window = s.wait_window(proc.pid, title)
    app = ax.application(proc.pid)
    dialog = ax.wait_find(app, title)
    ax.wait_find(dialog, ADDRESS, "text")
    s.screenshot(sc.screen_name + "-dialog")
    return app, dialog, dialog_window


def grip_point(geometry):
    x, y, _w, _h = geometry
    return x + 3, y + 40


def click_into(sc, window, node):
    import accessible as ax
    wx, wy, _w, _h = sc.s.geometry(window)
    x, y, w, h = ax.window_extents(node)
    sc.s.click(wx + x + max(2, w // 4), wy + y + h // 2)


def type_into(sc, window, node, text):
    """Clicks into an edit, selects what it holds and types text over it."""
    s = sc.s
    click_into(sc, window, node)
    s._run("xdotool", "key", "ctrl+a")
    if text:
        s._run("xdotool", "type", "--delay", "20", text)
    else:
        s._run("xdotool", "key", "BackSpace")


def edit_text(node):
    text = node.queryText()
    return text.getText(0, -1)


def wait_boxes(path, count, what, timeout=8):
    def ok():
        try:
            return read_ini(path).get("main", {}).get("NumBox") == str(count)
        except OSError:
            return False
    try:
        wait_for(what, ok, timeout=timeout)
    except SessionError:
        raise AssertionError(f"{what}: NumBox={read_ini(path).get('main', {}).get('NumBox')!r}, expected {count}")


def wait_pixel(sc, point, colour, what, timeout=8):
    def ok():
        return sc.s.grab().pixel(*point) == colour
    try:
        wait_for(what, ok, timeout=timeout, interval=0.1)
    except SessionError:
        raise AssertionError(f"{what}: {sc.s.grab().pixel(*point)} at {point}, expected {colour}")


def logged_count(path, tail):
    try:
        with open(path, "rb") as f:
            return f.read().count(tail)
    except OSError:
        return 0


def scenario_box_add(sc):
    """Add Monitor on the grip with an address and a text: the new monitor is saved after the
    first one, starts checking (a listener's port shows the on-line colour) and widens the strip."""
    import accessible as ax
    s = sc.s
    listener = open_listener()
    port = listener.getsockname()[1]
    appdata = s.new_appdata("boxadd")
    data = write_config(appdata, [box_section("FIRST", port=free_closed_port())], PosX=200, PosY=200)
    config = os.path.join(data, "PylarixA.ini")
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, grip_point(geometry), 1, "Add Monitor")
    type_into(sc, dialog_window, ax.wait_find(dialog, ADDRESS, "text"), "127.0.0.1")
    type_into(sc, dialog_window, ax.wait_find(dialog, "Text", "text"), "ADDED")
    ax.press(ax.wait_find(dialog, "TCP Connect", "radio button"))
    port_edit = ax.wait_find(dialog, "Port:", "text")
    wait_for("the port edit enabled", lambda: ax.is_enabled(port_edit), timeout=5)
    type_into(sc, dialog_window, port_edit, str(port))
    wait_for("the port typed", lambda: edit_text(port_edit) == str(port), timeout=5)
    s.screenshot(sc.screen_name + "-filled")
    ax.press(ax.wait_find(dialog, "OK", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    wait_boxes(config, 2, "two monitors saved")
    # Added after the grip: the new monitor is the first, the old one second.
    ini = read_ini(config)
    added = ini.get("Box 0", {})
    check(added.get("Text") == "ADDED", f"Box 0 is {added}")
    check(added.get("IPAdress") == "127.0.0.1", f"Box 0 address {added.get('IPAdress')!r}")
    check(added.get("Port") == str(port) and added.get("VerifyMetod") == "2", f"Box 0 target {added}")
    check(ini.get("Box 1", {}).get("Text") == "FIRST", "the first monitor is not second")
    geometry = sc.wait_geometry(window, (None, None, 2 * 91 + 8, 82), "a strip of two boxes")
    # The Default skin's on-line colour once the new monitor has checked its port.
    on_line = rgb(int(added.get("OnLineBoxColor", "0")))
    wait_pixel(sc, box_point(geometry, 1), on_line, "the added monitor on-line")
    listener.close()
    return proc


def scenario_box_add_missing_address(sc):
    """OK with an empty address shows "IP address is missing." and adds nothing."""
    import accessible as ax
    s = sc.s
    appdata = s.new_appdata("boxmissing")
    data = write_config(appdata, [box_section("FIRST", port=free_closed_port())], PosX=200, PosY=200)
    config = os.path.join(data, "PylarixA.ini")
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, grip_point(geometry), 1, "Add Monitor")
    type_into(sc, dialog_window, ax.wait_find(dialog, "Text", "text"), "NOADDRESS")
    known = set(s.windows_of(proc.pid))
    # A real click: the message box runs inside the button's click.
    click_into(sc, dialog_window, ax.wait_find(dialog, "OK", "push button"))

    def message():
        for w in s.windows_of(proc.pid):
            if w not in known and s.is_viewable(w):
                return w
        return None
    box = wait_for("the message box", message, timeout=5)
    ax.wait_find(app, "IP address is missing.", None)
    s.screenshot(sc.screen_name + "-message")
    s._run("xdotool", "windowactivate", "--sync", str(box), check=False)
    s._run("xdotool", "key", "Return")
    wait_for("the message box closed", lambda: not s.is_viewable(box), timeout=5)
    check(s.is_viewable(dialog_window), "the dialog closed after the message")
    ax.press(ax.wait_find(dialog, "Cancel", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    time.sleep(0.5)
    check(read_ini(config)["main"].get("NumBox") == "1", "a monitor was added")
    sc.wait_geometry(window, (None, None, 91 + 8, 82), "still a strip of one box")
    return proc


def scenario_box_add_apply_ok(sc):
    """Add, Apply, OK adds one monitor: the caption turns to "Edit Monitor" after Apply and OK edits
    the monitor Apply added."""
    import accessible as ax
    s = sc.s
    appdata = s.new_appdata("boxapply")
    data = write_config(appdata, [box_section("FIRST", port=free_closed_port())], PosX=200, PosY=200)
    config = os.path.join(data, "PylarixA.ini")
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, grip_point(geometry), 1, "Add Monitor")
    type_into(sc, dialog_window, ax.wait_find(dialog, ADDRESS, "text"), "127.0.0.1")
    text = ax.wait_find(dialog, "Text", "text")
    type_into(sc, dialog_window, text, "APPLIED")
    ax.press(ax.wait_find(dialog, "Apply", "push button"))
    wait_boxes(config, 2, "the monitor added by Apply")
    wait_for("the caption Edit Monitor",
             lambda: s.prop(dialog_window, "WM_NAME").strip('"') == "Edit Monitor", timeout=5)
    check(s.is_viewable(dialog_window), "the dialog closed on Apply")
    type_into(sc, dialog_window, text, "EDITED")
    ax.press(ax.wait_find(dialog, "OK", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    wait_for("the added monitor edited by OK",
             lambda: read_ini(config).get("Box 0", {}).get("Text") == "EDITED", timeout=5)
    time.sleep(0.5)
    check(read_ini(config)["main"].get("NumBox") == "2", "OK added another monitor")
    return proc


def scenario_box_edit_colour(sc):
    """Editing only the on-line colour keeps the worker: the box turns to the new colour at once
    and its status is not checked anew (no second "is Open" line in its log)."""
    import accessible as ax
    s = sc.s
    listener = open_listener()
    port = listener.getsockname()[1]
    appdata = s.new_appdata("boxcolour")
    box = box_section("COLOUR", port=port)
    box = [(k, 1 if k == "Logging" else v) for k, v in box]
    data = write_config(appdata, [box], PosX=200, PosY=200, VerifyTime=1, TimeOut=1000)
    config = os.path.join(data, "PylarixA.ini")
    log = os.path.join(data, "Logs", f"127.0.0.1_TCP_{port}.log")
    open_line = f"IP=127.0.0.1 Port={port} is Open\r\n".encode()
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    wait_pixel(sc, box_point(geometry, 1), rgb(GREEN), "the monitor on-line")
    wait_for("the Open log line", lambda: logged_count(log, open_line) == 1, timeout=5)
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, box_point(geometry, 1), 1, "Edit Monitor")
    click_into(sc, dialog_window, ax.wait_find(dialog, "Background Color Open", "push button"))
    chooser = s.wait_window(proc.pid, "Select Color", timeout=5)
    html = ax.wait_find(app, "HTML:", "text")
    wait_for("the chooser starting from the box colour", lambda: edit_text(html).lower() == "#00ff00", timeout=5)
    # The chooser's own keyboard: Alt+H moves to its HTML field.
    s._run("xdotool", "windowactivate", "--sync", str(chooser), check=False)
    s._run("xdotool", "key", "alt+h", "ctrl+a")
    s._run("xdotool", "type", "--delay", "20", "#0000ff")
    wait_for("the colour typed", lambda: edit_text(html).lower() == "#0000ff", timeout=5)
    s.screenshot(sc.screen_name + "-chooser")
    s._run("xdotool", "key", "Return")
    wait_for("the colour chooser closed", lambda: not s.is_viewable(chooser), timeout=5)
    ax.press(ax.wait_find(dialog, "OK", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    wait_for("the new colour saved",
             lambda: read_ini(config).get("Box 0", {}).get("OnLineBoxColor") == str(BLUE), timeout=5)
    wait_pixel(sc, box_point(geometry, 1), rgb(BLUE), "the box in its new colour")
    time.sleep(2.5)  # more than two check intervals
    check(logged_count(log, open_line) == 1, "the monitor was checked anew after a colour change")
    listener.close()
    return proc


def scenario_box_edit_port(sc):
    """Editing the port of a TCP monitor restarts it: the box shows CHECKING (no fill) while the
    first probe of the new port lasts its time-out, then the off-line colour."""
    import accessible as ax
    s = sc.s
    listener = open_listener()
    stuck, fillers = stuck_listener()
    new_port = stuck.getsockname()[1]
    appdata = s.new_appdata("boxport")
    data = write_config(appdata, [box_section("PORT", port=listener.getsockname()[1])], PosX=200, PosY=200,
                        VerifyTime=1, TimeOut=3000)
    config = os.path.join(data, "PylarixA.ini")
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    point = box_point(geometry, 1)
    wait_pixel(sc, point, rgb(GREEN), "the monitor on-line")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, point, 1, "Edit Monitor")
    type_into(sc, dialog_window, ax.wait_find(dialog, "Port:", "text"), str(new_port))
    ax.press(ax.wait_find(dialog, "OK", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    wait_for("the new port saved", lambda: read_ini(config).get("Box 0", {}).get("Port") == str(new_port),
             timeout=5)
    image = s.grab()
    colour = image.pixel(*point)
    check(colour not in (rgb(GREEN), rgb(RED)), f"the restarted monitor shows {colour}, not CHECKING")
    s.screenshot(sc.screen_name + "-checking")
    wait_pixel(sc, point, rgb(RED), "the monitor off-line after the stuck probe", timeout=10)
    listener.close()
    stuck.close()
    for c in fillers:
        c.close()
    return proc


def scenario_box_picture(sc):
    """A picture chosen from outside the pictures folder is copied into it and shown in the strip."""
    import accessible as ax
    s = sc.s
    appdata = s.new_appdata("boxpicture")
    listener = open_listener()
    data = write_config(appdata, [box_section("PICTURE", port=listener.getsockname()[1])], PosX=200, PosY=200)
    config = os.path.join(data, "PylarixA.ini")
    outside = os.path.join(appdata, "outside")
    os.makedirs(outside)
    source = os.path.join(outside, "LAN.ICO")
    with open(source, "wb") as f:
        f.write(ico_bytes(32, 32, (255, 0, 0, 255)))  # blue
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    wait_pixel(sc, box_point(geometry, 1), rgb(GREEN), "the monitor on-line")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, box_point(geometry, 1), 1, "Edit Monitor")
    known = set(s.windows_of(proc.pid))
    click_into(sc, dialog_window, ax.wait_find(dialog, "Picture Up", "push button"))
    chooser = wait_for("the file chooser", lambda: next(
        (w for w in s.windows_of(proc.pid) if w not in known and s.is_viewable(w)), None), timeout=5)
    time.sleep(0.5)
    s._run("xdotool", "windowactivate", "--sync", str(chooser), check=False)
    s._run("xdotool", "type", "--delay", "20", source)
    s._run("xdotool", "key", "Return")
    wait_for("the file chooser closed", lambda: not s.is_viewable(chooser), timeout=5)
    copied = os.path.join(data, "Pictures", "LAN.ICO")
    wait_for("the picture copied into the pictures folder", lambda: os.path.isfile(copied), timeout=5)
    with open(source, "rb") as a, open(copied, "rb") as b:
        check(a.read() == b.read(), "the copy differs from the chosen file")
    s.screenshot(sc.screen_name + "-chosen")
    ax.press(ax.wait_find(dialog, "OK", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    wait_for("the picture saved", lambda: read_ini(config).get("Box 0", {}).get("OnLinePicFile") == "LAN.ICO",
             timeout=5)

    def blue_in_box():
        image = s.grab()
        x, y, _w, _h = geometry
        for by in range(y + 1, y + 81, 2):
            for bx in range(x + 8, x + 98, 2):
                if image.pixel(bx, by) == rgb(BLUE):
                    return True
        return None
    wait_for("the picture shown in the strip", blue_in_box, timeout=5)
    listener.close()
    return proc


def preview_colours(sc, window, preview):
    """The set of colours on screen inside the dialog's box preview."""
    import accessible as ax
    wx, wy, _w, _h = sc.s.geometry(window)
    x, y, w, h = ax.window_extents(preview)
    image = sc.s.grab()
    return {image.pixel(px, py) for py in range(wy + y, wy + y + h, 2) for px in range(wx + x, wx + x + w, 2)}


def scenario_box_skin_typed(sc):
    """Typing a skin's name and Enter in the skin field loads nothing and keeps the dialog open,
    even once the list has been dropped down and holds the name: the colours stay the monitor's."""
    import accessible as ax
    s = sc.s
    appdata = s.new_appdata("boxskintyped")
    data = write_config(appdata, [box_section("SKIN", port=free_closed_port())], PosX=200, PosY=200)
    config = os.path.join(data, "PylarixA.ini")
    skins = os.path.join(data, "Skins")
    os.makedirs(skins, exist_ok=True)
    with open(os.path.join(skins, "Blue.ini"), "w", newline="\r\n") as f:
        f.write(f"[skin]\nOnLineBoxColor={BLUE}\nOffLineBoxColor={BLUE}\nOnLineTextColor=0\n"
                "OffLineTextColor=16777215\nOnLinePicFile=\nOffLinePicFile=\n")
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, box_point(geometry, 1), 1, "Edit Monitor")
    preview = ax.wait_find(dialog, "Box Preview")
    wait_for("the monitor's colours in the preview",
             lambda: rgb(GREEN) in preview_colours(sc, dialog_window, preview), timeout=5)
    # The list dropped down once, as a user looks at it, and closed again. The combo box reads as
    # its text; its edit carries the name.
    field = ax.wait_find(dialog, "Skin", "text")
    combo = field.parent
    check(combo.getRoleName() == "combo box", f"the skin field's edit sits in a {combo.getRoleName()}")
    known = set(s.windows_of(proc.pid))
    ax.press(combo)
    popup = wait_for("the skin list dropped down", lambda: next(
        (w for w in s.windows_of(proc.pid) if w not in known and s.is_viewable(w)), None), timeout=5)
    ax.wait_find(app, "Blue", "list item", timeout=5)
    s.screenshot(sc.screen_name + "-list")
    s._run("xdotool", "key", "Escape")
    wait_for("the skin list closed", lambda: not s.is_viewable(popup), timeout=5)
    check(s.is_viewable(dialog_window), "Escape in the list closed the dialog")
    type_into(sc, dialog_window, field, "Blue")
    wait_for("the name typed", lambda: edit_text(field) == "Blue", timeout=5)
    s._run("xdotool", "key", "Return")
    # A key after Enter: once it shows in the field, Enter has been handled before it.
    s._run("xdotool", "type", "--delay", "20", "X")
    try:
        wait_for("the key after Enter in the skin field", lambda: edit_text(field) == "BlueX", timeout=5)
    except SessionError:
        check(s.is_viewable(dialog_window), "Enter in the skin field closed the dialog")
        raise
    s.screenshot(sc.screen_name + "-typed")
    check(s.is_viewable(dialog_window), "Enter in the skin field closed the dialog")
    colours = preview_colours(sc, dialog_window, preview)
    check(rgb(GREEN) in colours and rgb(BLUE) not in colours,
          f"the preview changed its colours: green {rgb(GREEN) in colours}, blue {rgb(BLUE) in colours}")
    ax.press(ax.wait_find(dialog, "OK", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    box = read_ini(config).get("Box 0", {})
    check(box.get("OnLineBoxColor") == str(GREEN) and box.get("OffLineBoxColor") == str(RED),
          f"the monitor's colours changed: {box.get('OnLineBoxColor')}, {box.get('OffLineBoxColor')}")
    return proc


def scenario_box_tcp_names(sc):
    """A screen reader hears the captions on screen: "Open" with TCP, "Up" with Ping, in the names of
    the check boxes, the preview labels and the colour buttons."""
    import accessible as ax
    s = sc.s
    appdata = s.new_appdata("boxtcpnames")
    write_config(appdata, [box_section("NAMES", port=free_closed_port())], PosX=200, PosY=200)
    proc, window = sc.start(appdata)
    geometry = sc.wait_geometry(window, (None, None, 91 + 8, 82), "a strip of one box")
    app, dialog, dialog_window = open_box_dialog(sc, proc, window, box_point(geometry, 1), 1, "Edit Monitor")
    tcp = [("Play Sound Open", "check box"), ("Show Message Box Open", "check box"), ("Preview Open", "label"),
           ("Preview Close,Down", "label"), ("Background Color Open", "push button"),
           ("Text Color Close,Down", "push button")]
    ping = [("Play Sound Up", "check box"), ("Show Message Box Up", "check box"), ("Preview Up", "label"),
            ("Preview Down", "label"), ("Background Color Up", "push button"), ("Text Color Down", "push button")]

    def expect(present, absent, what):
        for name, role in present:
            ax.wait_find(dialog, name, role, timeout=5)
        for name, role in absent:
            check(ax.find(dialog, name, role) is None, f"{what}: a screen reader still hears {name!r}")

    expect(tcp, ping, "TCP at opening")
    s.screenshot(sc.screen_name + "-tcp")
    ax.press(ax.wait_find(dialog, "Ping", "radio button"))
    wait_for("the Ping names", lambda: ax.find(dialog, "Play Sound Up", "check box"), timeout=5)
    expect(ping, tcp, "Ping chosen")
    ax.press(ax.wait_find(dialog, "TCP Connect", "radio button"))
    wait_for("the TCP names", lambda: ax.find(dialog, "Play Sound Open", "check box"), timeout=5)
    expect(tcp, ping, "TCP chosen")
    s.screenshot(sc.screen_name + "-tcp-again")
    ax.press(ax.wait_find(dialog, "Cancel", "push button"))
    wait_for("the dialog closed", lambda: not s.is_viewable(dialog_window), timeout=5)
    return proc


SCENARIOS = {
    "box_add": scenario_box_add,
    "box_add_missing_address": scenario_box_add_missing_address,
    "box_add_apply_ok": scenario_box_add_apply_ok,
    "box_edit_colour": scenario_box_edit_colour,
    "box_edit_port": scenario_box_edit_port,
    "box_picture": scenario_box_picture,
    "box_skin_typed": scenario_box_skin_typed,
    "box_tcp_names": scenario_box_tcp_names,
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in SCENARIOS:
        print("usage: box_properties.py " + "|".join(SCENARIOS), file=sys.stderr)
        return 2
    name = sys.argv[1]
    return run_scenario(name, SCENARIOS[name], accessibility=True)


if __name__ == "__main__":
    sys.exit(main())
