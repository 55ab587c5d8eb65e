#!/usr/bin/env python3
"""The program as a screen reader reads it, through AT-SPI (pyatspi), the
interface Orca uses. Run under a display and a session bus of its own:

    xvfb-run -a dbus-run-session -- python3 screen_reader.py QUORVAL SCORECARD

It starts QUORVAL with a copy of SCORECARD (an answered big scorecard) in a
temporary folder, dismisses the splash with a click, and checks what the
accessibility tree says of the three tables: their names, sizes, column
headers and cells, which cells can be changed, the chosen options, that
cells of a page not on show are not reported as showing, and that every
control that can take the focus has a name.
Exits 77 (skipped) when pyatspi or xdotool is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("screen_reader.py: pyatspi is not installed")
    sys.exit(77)
if not shutil.which("xdotool"):
    print("screen_reader.py: xdotool is not installed")
    sys.exit(77)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def wait_for(find, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "quorval":
            return app
    return None


def controls(accessible, depth=0):
    """The accessible and what it holds, table cells left out."""
    if accessible is None or depth > 20:
        return
    yield accessible
    if accessible.getRole() != pyatspi.ROLE_TABLE:
        for i in range(accessible.childCount):
            yield from controls(accessible.getChildAtIndex(i), depth + 1)


def tables(app):
    return {t.name: t for t in controls(app) if t.getRole() == pyatspi.ROLE_TABLE}


def cell(table, row, column):
    return table.queryTable().getAccessibleAt(row, column)


def has(accessible, state):
    return accessible.getState().contains(state)


def main():
    program, scorecard = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        # Everything the program keeps (recovery, settings) stays in here.
        env = dict(os.environ, HOME=folder, XDG_DATA_HOME=folder + "/data",
                   XDG_CONFIG_HOME=folder + "/config", XDG_CACHE_HOME=folder + "/cache",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        copy = os.path.join(folder, "answered.sc")
        shutil.copyfile(scorecard, copy)
        process = subprocess.Popen([program, copy], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            app = wait_for(application)
            check(app is not None, "the program shows up in the accessibility tree")
            if app is None:
                return
            splash = wait_for(lambda: next((a for a in controls(app)
                                            if a.name == "Press any key to continue"), None))
            check(splash is not None, "the splash's prompt is read out")
            # A click on the picture (the prompt lets clicks through) ends
            # the splash; the file opens then.
            x, y, width, height = splash.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                            "click", "1"], env=env, timeout=20, check=False)
            found = wait_for(lambda: (lambda t: t if len(t) == 3 else None)(tables(app)))
            check(found is not None, "three tables once the scorecard is open")
            if not found:
                return
            expected = {
                "Items of the scorecard": (25, 2, ["Item No", "Description"]),
                "Breakdown of Items": (150, 3, ["Description", "Points", "Select"]),
                "Summary": (26, 5, ["Item No", "Description", "Max Points", "Points", "Comments"]),
            }
            for name, (rows, columns, headers) in expected.items():
                table = found.get(name)
                check(table is not None, "a table named " + name)
                if table is None:
                    continue
                interface = table.queryTable()
                check((interface.nRows, interface.nColumns) == (rows, columns),
                      f"{name} has {rows} rows and {columns} columns, not "
                      f"{interface.nRows} and {interface.nColumns}")
                shown = [interface.getColumnHeader(c).name if interface.getColumnHeader(c) else None
                         for c in range(interface.nColumns)]
                check(shown == headers, f"{name} headers {headers}, not {shown}")

            unnamed = [a.getRoleName() for a in controls(app)
                       if has(a, pyatspi.STATE_FOCUSABLE) and not a.name]
            check(not unnamed, "every control that can take the focus has a name: %s" % unnamed)

            introduction = found["Items of the scorecard"]
            check(cell(introduction, 0, 1).name == "Development of Standard Water Balance",
                  "the first item's description in the Introduction table")
            check(has(cell(introduction, 0, 1), pyatspi.STATE_SHOWING),
                  "the Introduction page, on show, reports its cells showing")

            breakdown = found["Breakdown of Items"]
            chosen, other = cell(breakdown, 2, 2), cell(breakdown, 1, 2)
            check(chosen.getRole() == pyatspi.ROLE_CHECK_BOX, "a Select cell is a check box")
            check(has(chosen, pyatspi.STATE_CHECKED), "the chosen option is checked")
            check(not has(other, pyatspi.STATE_CHECKED), "an option not chosen is not checked")
            check(not has(chosen, pyatspi.STATE_READ_ONLY), "a Select check box can be ticked")
            check(has(cell(breakdown, 2, 1), pyatspi.STATE_READ_ONLY), "points are read-only")
            check(not has(chosen, pyatspi.STATE_SHOWING),
                  "cells of the Scorecard page, not on show, are not showing")

            summary = found["Summary"]
            check(cell(summary, 0, 3).name == "3", "the first item's points in the Summary")
            check(cell(summary, 0, 4).name == "Tariffs reviewed yearly",
                  "the first item's comment in the Summary")
            check(not has(cell(summary, 0, 4), pyatspi.STATE_READ_ONLY),
                  "a comment can be edited")
            check(has(cell(summary, 0, 2), pyatspi.STATE_READ_ONLY), "the maximum is read-only")
        finally:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
    print("screen_reader.py: %d failures" % len(failures))
    sys.exit(1 if failures else 0)


main()
