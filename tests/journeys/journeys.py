#!/usr/bin/env python3
"""Journeys of real input through Ormeta: what a user does, step by step, on a real X
server with a window manager. After each step the program must be alive and the window
that should have the input must react to it; every check of a reaction has a positive
control (the same input had its effect before the step under test).

    journeys.py NAME --bin BUILD/bin --out FOLDER

exits 0 when the journey went through, 1 when a step failed (a screenshot and the
program's description of its windows are kept in FOLDER/NAME), 77 when this machine
cannot run journeys (no Xvfb, openbox or xdotool).
"""

import argparse
import json
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (Desktop, Journey, JourneyFailure, Program, centre, inside, strip_accel, wait_until,
                     x11)  # noqa: E402

MAIN = dict(name="Form1")
HISTOGRAM = dict(name="Form2")
MESSAGE = dict(cls="QMessageBox")


def expect(condition, what):
    if not condition:
        raise JourneyFailure(what)


# --- pieces of journeys

def start(j, bin_dir, size=(1280, 1024), lang=None):
    j.step("start the program with the example project on a %dx%d screen" % size)
    j.desktop = Desktop(*size)
    j.program = p = Program(j.desktop, bin_dir, j.work, lang=lang)
    p.window(active=True, **MAIN)
    # The splash window goes by itself.
    wait_until("the splash window to go", lambda: all(w.get("title") for w in p.windows() if w.get("name") != "Form1"),
               patience=20)
    return p


def toggles(p, window, name):
    """Clicks a check box or tool button and checks that its state flipped: the window reacts."""
    before = p.control(window, name=name)
    p.click(before)
    wait_until("%s to change when clicked" % name,
               lambda: p.control(window, name=name).get("checked") != before.get("checked"), patience=10)


def main_window_reacts(p):
    p.window(active=True, **MAIN)
    toggles(p, MAIN, "ChBRunRozdeleni")
    toggles(p, MAIN, "ChBRunRozdeleni")


def switch_language(j, p, czech):
    j.step("switch the language to %s" % ("Czech" if czech else "English"))
    p.choose_menu(MAIN, "Nastaveni1", "Jazyk1", "Cestina" if czech else "Anglictina")
    wait_until("the menu to speak the chosen language",
               lambda: p.item(MAIN, name="Soubor1")["text"] in (("&Projekt", "Projekt") if czech else ("&Project",)),
               patience=10)


def answer_message(p, key="Return"):
    p.window(active=True, **MESSAGE)
    p.key(key)


def run_example(j, p):
    j.step("RUN the example's model")
    p.click(p.control(MAIN, name="RunModelu"))
    answer_message(p)
    j.step("continue the RUN past the Min/Max table")
    table = dict(name="Form11")
    p.window(active=True, **table)
    p.click(p.control(table, name="ExitProgram"))
    answer_message(p)
    j.step("the result histogram window opens")
    return p.window(active=True, **HISTOGRAM)


def maximise(j, p, window):
    j.step("maximise the %s window by a double click on its title" % window.get("name"))
    for attempt in range(2):
        frame = p.window(**window)["frame"]
        p.click((frame[0] + frame[2] // 2, frame[1] + 8), repeat=2)
        try:
            wait_until("the window to fill the screen",
                       lambda: p.window(**window)["frame"][2] >= p.desktop.width - 2, patience=10)
            return
        except JourneyFailure:
            # On a loaded machine the two clicks may reach the window manager too far apart.
            if attempt:
                raise
            print("      the window manager took no double click: once more", flush=True)


def colours(pixels):
    return len({pixels[i:i + 4] for i in range(0, len(pixels), 4)})


def shows_contents(j, p, window, what):
    """The window's inside, on a picture of the whole screen, is not one flat colour: what
    the window painted is what the screen shows there, also once the window manager has
    framed and stacked it (a window can show for a moment and be covered after)."""
    j.step("%s shows its contents on the screen" % what)
    seen = []

    def painted():
        seen.append(colours(p.desktop.region(p.window(**window)["rect"])))
        return seen[-1] > 2

    def not_painted():
        return JourneyFailure("%s shows %d colour(s) inside on the screen: not painted" % (what, seen[-1]))

    try:
        wait_until("%s to show its contents" % what, painted, patience=10, interval=0.3)
    except JourneyFailure:
        raise not_painted()
    time.sleep(1.5)
    if not painted():
        raise not_painted()


def command_bar_button(p, name):
    return p.control(HISTOGRAM, name=name)


def open_chart_editor(j, p):
    j.step("open the chart editor with the command bar's Edit button")
    p.click(command_bar_button(p, "ButtonEdit"))
    return p.window(active=True, name="ChartEditForm")


EDITOR = dict(name="ChartEditForm")


def editor_reacts(j, p, page):
    """Clicks a page of the chart editor's tree and checks that it is shown."""
    j.step("the chart editor reacts: open its %s page" % page)
    p.click(p.item(EDITOR, text=page, cls="QTreeWidget"))
    wait_until("the %s page to be selected" % page,
               lambda: p.control(EDITOR, cls="QTreeWidget").get("current") == page, patience=10)


def list_items(p, window, name):
    return [i["text"] for i in p.control(window, name=name).get("items", [])]


# --- the journeys

def chart_editor_journey(j, bin_dir, lang=None, cancel_gallery=False, message_in_editor=False):
    p = start(j, bin_dir, lang=lang)
    if lang:
        switch_language(j, p, czech=True)
    j.step("switch the chart command bar on")
    p.choose_menu(MAIN, "Nastaveni1", "TcharCom")
    run_example(j, p)
    maximise(j, p, HISTOGRAM)

    j.step("positive control: the histogram window's Rotate button reacts")
    toggles(p, HISTOGRAM, "ButtonRotate")
    toggles(p, HISTOGRAM, "ButtonNormal")
    shows_contents(j, p, HISTOGRAM, "positive control: the histogram window")

    open_chart_editor(j, p)
    shows_contents(j, p, EDITOR, "the chart editor")
    editor_reacts(j, p, "Series")
    series = list_items(p, EDITOR, "LBSeries")

    j.step("Series: Add... opens the series gallery")
    p.click(p.control(EDITOR, name="BAddSeries"))
    gallery = dict(title=p.window(active=True, title="Gallery$")["title"])
    shows_contents(j, p, gallery, "the series gallery")
    if cancel_gallery:
        j.step("cancel the gallery")
        p.click(p.control(gallery, text="Cancel"))
    else:
        j.step("take the series the gallery offers first, with OK")
        p.click(p.control(gallery, text="OK"))
    p.no_window(**gallery)
    p.window(active=True, **EDITOR)
    added = list_items(p, EDITOR, "LBSeries")
    expect(len(added) == len(series) + (0 if cancel_gallery else 1), "the series list reads %s" % added)
    editor_reacts(j, p, "Data")

    if message_in_editor:
        j.step("the program's own series offers no Delete")
        editor_reacts(j, p, "Series")
        p.click(p.item(EDITOR, text=series[0], cls="QListView"))
        expect(not p.control(EDITOR, name="BDeleteSeries").get("enabled", True),
               "Delete is offered for the program's own series")
        j.step("a question from inside the editor: add a series, delete it, answer No with Escape")
        p.click(p.control(EDITOR, name="BAddSeries"))
        gallery = dict(title=p.window(active=True, title="Gallery$")["title"])
        p.click(p.control(gallery, text="OK"))
        p.no_window(**gallery)
        p.window(active=True, **EDITOR)
        series = list_items(p, EDITOR, "LBSeries")
        p.click(p.item(EDITOR, text=series[-1], cls="QListView"))
        p.click(p.control(EDITOR, name="BDeleteSeries"))
        answer_message(p, "Escape")
        p.no_window(**MESSAGE)
        p.window(active=True, **EDITOR)
        expect(list_items(p, EDITOR, "LBSeries") == series, "the series went although the answer was No")
        editor_reacts(j, p, "Data")

    j.step("Tools: Add... opens the tools gallery")
    editor_reacts(j, p, "Tools")
    tools_before = list_items(p, EDITOR, "LBTools")
    p.click(p.control(EDITOR, name="BAdd"))
    tools = dict(title=p.window(active=True, title="Tools Gallery")["title"])
    shows_contents(j, p, tools, "the tools gallery")
    if cancel_gallery:
        p.click(p.control(tools, text="Cancel"))
    else:
        p.click(p.item(tools, text="Cursor"))
        p.click(p.control(tools, text="Add"))
    p.no_window(**tools)
    p.window(active=True, **EDITOR)
    tools_after = list_items(p, EDITOR, "LBTools")
    expect(len(tools_after) == len(tools_before) + (0 if cancel_gallery else 1), "the tools list reads %s" % tools_after)
    editor_reacts(j, p, "Legend")

    j.step("close the chart editor")
    p.click(p.control(EDITOR, name="BClose"))
    p.no_window(**EDITOR)
    j.step("the histogram window reacts")
    p.window(active=True, **HISTOGRAM)
    toggles(p, HISTOGRAM, "ButtonRotate")
    toggles(p, HISTOGRAM, "ButtonNormal")

    j.step("open the print preview and close it with Escape")
    p.click(command_bar_button(p, "ButtonPrint"))
    preview = dict(title=p.window(active=True, title="Print Preview")["title"])
    shows_contents(j, p, preview, "the print preview")
    p.key("Escape")
    p.no_window(**preview)
    j.step("the histogram window reacts")
    p.window(active=True, **HISTOGRAM)
    toggles(p, HISTOGRAM, "ButtonRotate")
    toggles(p, HISTOGRAM, "ButtonNormal")

    if not cancel_gallery:
        save_chart(j, p)


def save_chart(j, p):
    j.step("save the chart with the command bar's Save button")
    p.click(command_bar_button(p, "ButtonSave"))
    dialog = dict(cls="QFileDialog")
    p.window(active=True, **dialog)
    target = os.path.join(p.documents, "Graphs and Prints", "journey-chart")
    j.step("type the file name and press Enter")
    p.key("ctrl+a")
    p.type(target)
    p.key("Return")
    wait_until("the chart file to be written",
               lambda: [f for f in os.listdir(os.path.dirname(target)) if f.startswith("journey-chart")], patience=15)
    p.no_window(**dialog)
    p.window(active=True, **HISTOGRAM)


# --- the chart editor's tree, series list and Export page

def open_editor_on_histogram(j, bin_dir):
    p = start(j, bin_dir)
    j.step("switch the chart command bar on")
    p.choose_menu(MAIN, "Nastaveni1", "TcharCom")
    run_example(j, p)
    maximise(j, p, HISTOGRAM)
    open_chart_editor(j, p)
    return p


def tree_rows(p):
    return p.control(EDITOR, cls="QTreeWidget").get("items", [])


def tree_current(p):
    return p.control(EDITOR, cls="QTreeWidget").get("current")


def focused(p):
    """The name (or class) of the editor's widget that has the keys."""
    return [c.get("name") or c.get("cls") for c in p.window(**EDITOR)["widgets"] if c.get("focus")]


# The page each node of the tree shows, by the node's text (a node under another shows its
# parent's page with its own object, but for a series, which shows the Series page, and an
# axis or title, which shows its page's row of tabs alone).
TREE_PAGES = {"Series": "TabSeriesList", "General": "TabGeneral", "Axis": "TabAxis", "Titles": "TabTitle",
              "Legend": "TabLegend", "Panel": "TabPanel", "Paging": "TabPaging", "Walls": "TabWalls", "3D": "Tab3D",
              "Data": "TabData", "Tools": "TabTools", "Animations": "TabAnimations", "Export": "TabExport",
              "Print": "TabPrint", "Themes": "ChartThemeSelector"}
PAGE_HOLDERS = {"MainPage", "TabChart", "SubPage"}


def expected_page(rows, index):
    """The page the row shows: its own, or its parent's (the nearest row above it that is
    indented less)."""
    text, x = rows[index]["text"], rows[index]["rect"][0]
    if text == "Chart":
        return "SubPage"
    parent = next((r for r in reversed(rows[:index]) if r["rect"][0] < x), None)
    if parent is None or parent["text"] == "Chart":
        return TREE_PAGES.get(text)
    # An axis or title shows its page's row of tabs alone.
    return {"Series": "TabSeries", "Axis": "PageAxis", "Titles": "PageControl1"}.get(parent["text"]) \
        or TREE_PAGES.get(parent["text"])


def overlaps(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return w > 0 and h > 0 and x < ax + aw and ax < x + w and y < ay + ah and ay < y + h


def shown_page(p):
    """The named controls the editor shows beside its tree (whole, or in part on a page that
    scrolls), the page holders left out."""
    w = p.window(**EDITOR)
    panel = next(c for c in w["widgets"] if c.get("name") == "TreePanel")
    return [c["name"] for c in w["widgets"] if c.get("name") and c is not panel and not c["name"].startswith("qt_")
            and c["name"] not in PAGE_HOLDERS and overlaps(c["rect"], panel["rect"])], panel["rect"]


def page_shows(j, p, node, page):
    """The page of the node shows beside the tree, with its controls, painted."""
    def shows():
        names, rect = shown_page(p)
        if not names:
            return None
        if page != "SubPage" and names[0] != page:
            return None
        return names, rect
    try:
        names, rect = wait_until("the %s node to show its page" % node, shows, patience=10)
    except JourneyFailure:
        raise JourneyFailure("the %s node shows %s, not its page %s" % (node, shown_page(p)[0][:3], page))
    expect(len(names) >= 4, "the %s node shows an empty page: %s" % (node, names))
    expect(colours(p.desktop.region(rect)) > 2, "the %s node's page is not painted" % node)


def editor_tree_journey(j, bin_dir):
    p = open_editor_on_histogram(j, bin_dir)
    frames = [p.window(**EDITOR)["frame"]]

    j.step("add a series through the gallery: Series, Add..., OK")
    editor_reacts(j, p, "Series")
    series = list_items(p, EDITOR, "LBSeries")
    p.click(p.control(EDITOR, name="BAddSeries"))
    gallery = dict(title=p.window(active=True, title="Gallery$")["title"])
    p.click(p.control(gallery, text="OK"))
    p.no_window(**gallery)
    p.window(active=True, **EDITOR)
    wait_until("the series to be listed", lambda: len(list_items(p, EDITOR, "LBSeries")) == len(series) + 1,
               patience=10)

    j.step("click every node of the tree, top to bottom: each shows its page, and Down then goes on to the next")
    rows = tree_rows(p)
    expect({"Series", "Chart", "Data", "Tools", "Animations", "Export", "Print"} <= {r["text"] for r in rows},
           "the tree reads %s" % [r["text"] for r in rows])
    for index, row in enumerate(rows):
        p.click(row)
        wait_until("the %s node to be selected" % row["text"], lambda: tree_current(p) == row["text"], patience=10)
        page_shows(j, p, row["text"], expected_page(rows, index))
        if index + 1 < len(rows):
            following = rows[index + 1]["text"]
            p.key("Down")
            try:
                wait_until("Down to go from %s on to %s" % (row["text"], following),
                           lambda: tree_current(p) == following, patience=10)
            except JourneyFailure:
                raise JourneyFailure("after a click on %s, Down left the selection on %s (the keys went to %s)"
                                     % (row["text"], tree_current(p), focused(p)))
    j.step("  went through %s" % ", ".join(r["text"] for r in rows))

    j.step("click every node of the tree, bottom to top: Up then goes on to the one above")
    for index in range(len(rows) - 1, 0, -1):
        row, above = rows[index], rows[index - 1]["text"]
        p.click(row)
        wait_until("the %s node to be selected" % row["text"], lambda: tree_current(p) == row["text"], patience=10)
        page_shows(j, p, row["text"], expected_page(rows, index))
        p.key("Up")
        try:
            wait_until("Up to go from %s on to %s" % (row["text"], above), lambda: tree_current(p) == above,
                       patience=10)
        except JourneyFailure:
            raise JourneyFailure("after a click on %s, Up left the selection on %s (the keys went to %s)"
                                 % (row["text"], tree_current(p), focused(p)))
        page_shows(j, p, above, expected_page(rows, index - 1))

    j.step("walk the tree with the arrow keys from its top, opening every node: each shows its page")
    last = rows[-1]["text"]
    p.click(rows[0])
    wait_until("the top node to be selected", lambda: tree_current(p) == rows[0]["text"], patience=10)
    walked = [rows[0]["text"]]
    while walked[-1] != last:
        current = walked[-1]
        # Right opens a closed node and stays on it; on an open one it goes to its first child.
        p.key("Right")
        time.sleep(0.3)
        if tree_current(p) == current:
            p.key("Down")
            wait_until("Down to move on from %s" % current, lambda: tree_current(p) != current, patience=10)
        rows = tree_rows(p)
        now = tree_current(p)
        index = next((i for i, r in enumerate(rows) if r["text"] == now), None)
        expect(index is not None, "the current node %s does not show in the tree %s" % (now, [r["text"] for r in rows]))
        page_shows(j, p, now, expected_page(rows, index))
        walked.append(now)
        expect(len(walked) < 200, "the walk does not end: %s" % walked[-10:])
    j.step("  went through %s" % ", ".join(walked))
    for first, then in (("Data", "Tools"), ("Animations", "Export"), ("Export", "Print")):
        expect(first in walked and then in walked and walked.index(then) > walked.index(first),
               "the keys did not go from %s on to %s: %s" % (first, then, walked))
    expect(walked.index("Export") == walked.index("Animations") + 1 or "Animations" not in walked,
           "Down from Animations did not reach Export: %s" % walked)

    j.step("close the editor and open it four times more: it opens where it was left, as wide as it was")
    for _ in range(4):
        p.click(p.control(EDITOR, name="BClose"))
        p.no_window(**EDITOR)
        p.window(active=True, **HISTOGRAM)
        open_chart_editor(j, p)
        frames.append(p.window(**EDITOR)["frame"])
    expect(len({f[2] for f in frames}) == 1, "the editor opened %s wide" % [f[2] for f in frames])
    expect(len({(f[0], f[1]) for f in frames}) == 1,
           "the editor opened at %s (left, top of its frame)" % [(f[0], f[1]) for f in frames])


def page_view(p):
    """The page beside the tree as it shows now: the part of the tree panel it shows in (the
    panel less the page's scroll bars, when the page scrolls), its vertical and horizontal
    scroll bars (or None), where the page's contents begin on the screen (they move as it
    scrolls), and the controls of the panel."""
    widgets = p.find_window(**EDITOR)["widgets"]
    at = next(i for i, c in enumerate(widgets) if c.get("name") == "TreePanel")
    px, py, pw, ph = widgets[at]["rect"]
    mine = widgets[at + 1:]
    vbar = next((c for c in mine if c.get("name") == "qt_scrollarea_vcontainer"
                 and abs(c["rect"][0] + c["rect"][2] - (px + pw)) <= 4), None)
    hbar = next((c for c in mine if c.get("name") == "qt_scrollarea_hcontainer"
                 and abs(c["rect"][1] + c["rect"][3] - (py + ph)) <= 4), None)
    right = vbar["rect"][0] if vbar else px + pw
    bottom = hbar["rect"][1] if hbar else py + ph
    # The page's own view: the one beside its scroll bars, or else the innermost one where
    # the panel's first view begins; its contents are listed next.
    views = [k for k, c in enumerate(mine) if c.get("name") == "qt_scrollarea_viewport"]
    if vbar or hbar:
        own = [k for k in views if (vbar and mine[k]["rect"][0] + mine[k]["rect"][2] == vbar["rect"][0]
                                    and mine[k]["rect"][1] == vbar["rect"][1])
               or (hbar and mine[k]["rect"][1] + mine[k]["rect"][3] == hbar["rect"][1]
                   and mine[k]["rect"][0] == hbar["rect"][0])]
    else:
        own = [k for k in views if views and mine[k]["rect"][:2] == mine[views[0]]["rect"][:2]]
    origin = tuple(mine[own[-1] + 1]["rect"][:2]) if own and own[-1] + 1 < len(mine) else (px, py)
    return (px, py, right - px, bottom - py), vbar, hbar, origin, mine


def shown_part_of_row(p, row):
    """The part of a row of tabs that shows its tabs (less its own scroll buttons, when it
    has more tabs than room), and those buttons by name."""
    x, y, w, h = row["rect"]
    buttons = {c["name"]: c for c in page_view(p)[4]
               if c.get("name") in ("ScrollLeftButton", "ScrollRightButton") and inside(c["rect"], row["rect"])}
    left = max([b["rect"][0] + b["rect"][2] for b in buttons.values() if b["rect"][0] < x + w // 2], default=x)
    right = min([b["rect"][0] for b in buttons.values() if b["rect"][0] >= x + w // 2], default=x + w)
    return (left, y, right - left, h), buttons


def into_view(p, find, what, row=None):
    """Scrolls the page beside the tree with the mouse wheel on its scroll bars, as a user
    would, until what `find` gives (a control or item, looked up afresh) shows whole; gives it.
    For a tab, `row` gives its row of tabs: one the row's own scroll buttons hide is brought
    with those buttons."""
    for _ in range(40):
        target = find()
        rect = target["rect"]
        x, y, w, h = rect
        if row:
            shown, buttons = shown_part_of_row(p, row())
            if not inside(rect, shown):
                name = "ScrollRightButton" if x + w > shown[0] + shown[2] else "ScrollLeftButton"
                expect(name in buttons, "%s at %s is out of its row of tabs %s, which has no %s"
                       % (what, rect, shown, name))
                p.click(into_view(p, lambda: next(c for c in page_view(p)[4] if c.get("name") == name
                                                  and inside(c["rect"], row()["rect"])),
                                  "the row's %s" % name))
                wait_until("the row of tabs to scroll %s into view" % what, lambda: find()["rect"] != rect,
                           patience=10)
                continue
        view, vbar, hbar = page_view(p)[:3]
        if inside(rect, view):
            return target
        vx, vy, vw, vh = view
        if vbar and y + h > vy + vh:
            bar, button = vbar, 5
        elif vbar and y < vy:
            bar, button = vbar, 4
        elif hbar and x + w > vx + vw:
            bar, button = hbar, 5
        elif hbar and x < vx:
            bar, button = hbar, 4
        else:
            raise JourneyFailure("%s at %s is out of the page's view %s, and the page has no scroll bar to bring it"
                                 % (what, rect, view))
        p.desktop.xdotool("mousemove", *centre(bar["rect"]), "sleep", "0.05", "click", button)
        wait_until("the page to scroll %s into view" % what, lambda: find()["rect"] != rect, patience=10)
    raise JourneyFailure("%s does not come into view by scrolling the page" % what)


def tab_rows(p):
    """The rows of tabs on the page beside the tree (shown, or reachable by scrolling the
    page), each as (its tabs' texts, where it lies on the page's contents, the row)."""
    origin, mine = page_view(p)[3:]
    return [(tuple(i["text"] for i in c.get("items", [])),
             (c["rect"][0] - origin[0], c["rect"][1] - origin[1]), c)
            for c in mine if c.get("class") == "QTabBar" and c.get("items")]


def row_near(p, key, current=None):
    """The row of tabs `key` ((texts, place on the page)) as (its key now, the row): of the
    rows of those tabs (showing the tab `current`, if given), the nearest to that place. A
    page inside the page may scroll by itself (to the control that gets the keys) and
    move the row."""
    rows = [((t, at), r) for t, at, r in tab_rows(p) if t == key[0] and (current is None or r.get("current") == current)]
    return min(rows, key=lambda kr: abs(kr[0][1][0] - key[1][0]) + abs(kr[0][1][1] - key[1][1]), default=None)


def tab_of(p, key, text):
    """The tab of that text in the row of tabs `key`."""
    found = row_near(p, key)
    expect(found is not None, "the row of tabs %s went from the page" % (key,))
    return next(i for i in found[1]["items"] if i["text"] == text)


def walk_tab_rows(j, p, path, walked, seen, under=None):
    """Clicks every tab of every row of tabs that shows (below and right of the row `under`,
    on the page it shows), outer rows first, and of the rows each tab shows in turn; after
    each click the program is alive and shows no message. A tab out of view is scrolled to
    first."""
    while True:
        fresh = sorted(((texts, at) for texts, at, row in tab_rows(p)
                        if (texts, at) not in seen
                        and (under is None or (at[1] > under[1] and at[0] >= under[0]))),
                       key=lambda r: r[1][1])
        if not fresh:
            return
        key = fresh[0]
        seen.add(key)
        for text in key[0]:
            here = "%s / %s" % (path, strip_accel(text))
            p.click(into_view(p, lambda: tab_of(p, key, text), "the %s tab" % here, lambda: row_near(p, key)[1]))
            key = wait_until("the %s tab to be shown" % here,
                             lambda: (row_near(p, key, current=text) or (None,))[0], patience=10)
            seen.add(key)
            message = p.find_window(**MESSAGE)
            expect(message is None, "%s shows a message: %s" % (here, message and message_text(p)))
            walked.append(here)
            walk_tab_rows(j, p, here, walked, seen, key[1])


def show_tab(p, text):
    """Clicks the tab of that text in the editor's rows of tabs (scrolled into view first),
    unless it shows already."""
    key = next((t, at) for t, at, r in tab_rows(p) if text in t)
    bar = next(r for t, at, r in tab_rows(p) if (t, at) == key)
    if bar.get("current") != text:
        p.click(into_view(p, lambda: tab_of(p, key, text), "the %s tab" % text, lambda: row_near(p, key)[1]))
    wait_until("the %s tab to be shown" % text,
               lambda: next((r for t, at, r in tab_rows(p) if text in t and r.get("current") == text), None),
               patience=10)


def series_node(p, text):
    return next(r for r in tree_rows(p) if r["text"] == text)


def editor_tree_tabs_journey(j, bin_dir):
    p = open_editor_on_histogram(j, bin_dir)
    own = tree_rows(p)[1]["text"]

    j.step("add a series; show the Hover tab of its node, then the program's own series' node")
    editor_reacts(j, p, "Series")
    p.click(p.control(EDITOR, name="BAddSeries"))
    gallery = dict(title=p.window(active=True, title="Gallery$")["title"])
    p.click(p.control(gallery, text="OK"))
    p.no_window(**gallery)
    p.window(active=True, **EDITOR)
    listed = wait_until("the series to be listed", lambda: (lambda l: l if len(l) == 2 else None)(
        list_items(p, EDITOR, "LBSeries")), patience=10)
    added = next(t for t in listed if t != own)
    p.click(series_node(p, added))
    wait_until("the %s node to be selected" % added, lambda: tree_current(p) == added, patience=10)
    show_tab(p, "General")
    show_tab(p, "Hover")
    p.click(series_node(p, own))
    wait_until("the %s node to be selected" % own, lambda: tree_current(p) == own, patience=10)
    # Another series opens the page on its Format tab again.
    show_tab(p, "General")
    show_tab(p, "Hover")

    j.step("delete the added series in the series list, then show its Hover tab again on %s" % own)
    editor_reacts(j, p, "Series")
    p.click(p.item(EDITOR, text=added, cls="QListView"))
    p.click(p.control(EDITOR, name="BDeleteSeries"))
    answer_message(p, "Return")
    p.no_window(**MESSAGE)
    p.window(active=True, **EDITOR)
    wait_until("the series to go", lambda: list_items(p, EDITOR, "LBSeries") == [own], patience=10)
    p.click(series_node(p, own))
    wait_until("the %s node to be selected" % own, lambda: tree_current(p) == own, patience=10)
    show_tab(p, "General")
    show_tab(p, "Hover")
    show_tab(p, "Pattern")
    expect(p.alive(), "the program ended")

    rows = tree_rows(p)
    top = next(i for i, r in enumerate(rows) if r["text"] == "Series")
    expect(top + 1 < len(rows) and rows[top + 1]["rect"][0] > rows[top]["rect"][0],
           "the Series node holds no series: %s" % [r["text"] for r in rows])
    series = rows[top + 1]["text"]
    j.step("click the series node %s, then every tab of its page, and every tab each of them shows" % series)
    p.click(rows[top + 1])
    wait_until("the %s node to be selected" % series, lambda: tree_current(p) == series, patience=10)
    walked = []
    walk_tab_rows(j, p, series, walked, set())
    j.step("  went through %s" % ", ".join(walked))
    for nested in ("Marks / Symbol", "General / Hover"):
        expect(any(nested in w for w in walked), "the walk did not reach %s: %s" % (nested, walked))


def data_cell(p, column, row):
    """The grid's cell (text, rect) in a column named in the field row, `row` data rows down."""
    cells = p.control(EDITOR, name="ChartGrid1")["items"]
    name = [c for c in cells if c["text"] == column]
    expect(name, "the data grid shows no column %s: %s" % (column, [c["text"] for c in cells]))
    below = sorted((c for c in cells if c["rect"][0] == name[0]["rect"][0] and c["rect"][1] > name[0]["rect"][1]),
                   key=lambda c: c["rect"][1])
    return below[row]


def cell_editor(p):
    grid = p.control(EDITOR, name="ChartGrid1")["rect"]
    return next((c for c in p.window(**EDITOR)["widgets"]
                 if c.get("class", "").endswith("LineEdit") and inside(c["rect"], grid)), None)


def navigator(p, hint):
    return wait_until("the navigator's %s button to be enabled" % hint,
                      lambda: next((c for c in p.window(**EDITOR)["widgets"] if c.get("class") == "QToolButton"
                                    and c.get("hint") == hint and c.get("enabled")), None), patience=10)


def data_cell_journey(j, bin_dir):
    p = open_editor_on_histogram(j, bin_dir)
    editor_reacts(j, p, "Data")
    cell = data_cell(p, "Y", 1)

    def edit(text, end):
        j.step("click the Y cell of the second row (%s), the navigator's Edit, type %s, %s" % (cell["text"], text, end))
        # A click on the cell that is current already would open its editor.
        p.click(data_cell(p, "Y", 2))
        time.sleep(1)
        p.click(cell)
        wait_until("the cell to be current", lambda: p.control(EDITOR, name="ChartGrid1").get("current") == cell["text"],
                   patience=10)
        p.click(navigator(p, "Edit"))
        editor = wait_until("the cell's editor to open", lambda: cell_editor(p), patience=10)
        expect(editor.get("text") == cell["text"], "the cell's editor opened with %r" % editor.get("text"))
        p.key("ctrl+a")
        p.type(text)
        wait_until("the editor to show what was typed", lambda: (cell_editor(p) or {}).get("text") == text,
                   patience=10)
        if end == "Escape":
            p.key("Escape")
        else:
            p.click(navigator(p, end))
        wait_until("the cell's editor to close", lambda: not cell_editor(p), patience=10)
        time.sleep(1)
        p.window(active=True, **EDITOR)
        return data_cell(p, "Y", 1)["text"]

    shown = edit("8", "Post")
    expect(shown.startswith("8"), "positive control: Post left the cell showing %r" % shown)
    cell = data_cell(p, "Y", 1)
    for end in ("Cancel", "Escape"):
        shown = edit("5", end)
        expect(shown == cell["text"], "after %s the cell shows %r, not its old %r" % (end, shown, cell["text"]))
    j.step("close the chart editor")
    p.click(p.control(EDITOR, name="BClose"))
    p.no_window(**EDITOR)
    p.window(active=True, **HISTOGRAM)
def axis_range_journey(j, bin_dir):
    """Letters as an axis limit: the message, then the dialog still open with the letters;
    Cancel leaves the limit as it was."""
    p = open_editor_on_histogram(j, bin_dir)
    editor_reacts(j, p, "Axis")
    p.click(p.item(EDITOR, text="Minimum", cls="QTabBar"))
    before = p.control(EDITOR, name="EAxisMin").get("text")
    j.step("Minimum: Change... opens the limit dialog; type abc and press OK")
    p.click(p.control(EDITOR, name="BAxisMin"))
    dialog = dict(name="AxisMaxMin")
    p.window(active=True, **dialog)
    p.click(p.control(dialog, name="EMaximum"))
    p.key("ctrl+a")
    p.type("abc")
    p.click(p.control(dialog, name="BitBtn1"))
    text = message_text(p)
    expect(text.startswith("Incorrect value. Reason: "), "the message reads %r" % text)
    answer_message(p)
    j.step("the dialog is still open with abc; Cancel closes it")
    p.no_window(**MESSAGE)
    p.window(active=True, **dialog)
    kept = p.control(dialog, name="EMaximum").get("text")
    expect(kept == "abc", "the limit dialog shows %r" % kept)
    p.click(p.control(dialog, name="BitBtn2"))
    p.no_window(**dialog)
    p.window(active=True, **EDITOR)
    after = p.control(EDITOR, name="EAxisMin").get("text")
    expect(after == before, "the minimum went from %r to %r" % (before, after))
    editor_reacts(j, p, "Legend")


def dialog_ways_out_journey(j, bin_dir):
    """The labels format dialog and the tools gallery, left by Escape, the close box and
    Cancel: what was changed in them never reaches the editor; OK does."""
    p = open_editor_on_histogram(j, bin_dir)
    editor_reacts(j, p, "Axis")
    p.click(p.item(EDITOR, text="Labels", cls="QTabBar"))
    p.click(p.item(EDITOR, text="Options", cls="QTabBar"))
    before = p.control(EDITOR, name="CBFormat").get("text")
    dialog = dict(name="FormatEditor")

    def change_format(end):
        j.step("Labels Format: ... opens the format dialog; switch Thousands and leave by %s" % end)
        # The page is wider than the room beside the tree: scroll it to the button first.
        p.click(into_view(p, lambda: p.control(EDITOR, name="Button1", text=r"\.\.\."), "the Format ... button"))
        p.window(active=True, **dialog)
        box = p.control(dialog, name="CBThousands")
        p.click(box)
        wait_until("Thousands to switch", lambda: p.control(dialog, name="CBThousands").get("checked")
                   != box.get("checked"), patience=10)
        if end == "OK" or end == "Cancel":
            p.click(p.control(dialog, name="Button1" if end == "OK" else "Button2"))
        else:
            p.key(end)
        p.no_window(**dialog)
        p.window(active=True, **EDITOR)
        return p.control(EDITOR, name="CBFormat").get("text")

    for end in ("Escape", "alt+F4", "Cancel"):
        after = change_format(end)
        expect(after == before, "after %s the labels format went from %r to %r" % (end, before, after))
    after = change_format("OK")
    expect(after != before, "positive control: OK left the labels format %r" % after)

    editor_reacts(j, p, "Tools")
    tools = list_items(p, EDITOR, "LBTools")
    gallery = dict(name="DuzToolsGallery")
    for end in ("Escape", "alt+F4"):
        j.step("Add... opens the tools gallery; leave it by %s" % end)
        p.click(p.control(EDITOR, name="BAdd", text=r"&?Add\.\.\."))
        p.window(active=True, **gallery)
        p.key(end)
        p.no_window(**gallery)
        p.window(active=True, **EDITOR)
        expect(list_items(p, EDITOR, "LBTools") == tools, "after %s the tools are %r" % (end, list_items(p, EDITOR, "LBTools")))
    editor_reacts(j, p, "Legend")


def check_box_of(row):
    """The active check box of a series list row: after the 26 pixels of the class picture."""
    x, y, w, h = row["rect"]
    return (x + 28, y + h // 2 - 7, 14, 14)


def check_toggles(j, p, row, what):
    """Selects the row, clicks its check box: the box changes; a second click puts it back."""
    p.click(row)
    wait_until("the row %s to be current" % row["text"],
               lambda: p.control(EDITOR, name="LBSeries").get("current") == row["text"], patience=10)
    box = check_box_of(row)
    x, y, w, h = box
    time.sleep(0.5)
    before = p.desktop.region(box)
    p.click((x + w // 2, y + h // 2))
    wait_until("the check box of %s to change when clicked (%s)" % (row["text"], what),
               lambda: p.desktop.region(box) != before, patience=10)
    time.sleep(1)  # not a double click
    p.click((x + w // 2, y + h // 2))
    wait_until("the check box of %s to come back when clicked again" % row["text"],
               lambda: p.desktop.region(box) == before, patience=10)


def series_list_scroll_journey(j, bin_dir):
    p = open_editor_on_histogram(j, bin_dir)
    editor_reacts(j, p, "Series")
    rows = p.control(EDITOR, name="LBSeries")["items"]
    j.step("positive control: the first series' check box reacts")
    check_toggles(j, p, rows[0], "a row as the list opened")

    count = len(rows)
    while len(p.control(EDITOR, name="LBSeries")["items"]) == count:
        expect(count < 60, "the series list does not scroll with %d series" % count)
        gallery = None
        for tab in ("Standard", "Financial", "Stats", "3D", "Other", "Extended", "Gauges"):
            j.step("add a series from the gallery's %s tab" % tab)
            p.click(p.control(EDITOR, name="BAddSeries"))
            gallery = dict(title=p.window(active=True, title="Gallery$")["title"])
            p.click(p.item(gallery, text=tab, cls="QTabBar"))
            wait_until("the %s tab to open" % tab,
                       lambda: any(c.get("current") == tab for c in p.window(**gallery)["widgets"]
                                   if c.get("class") == "QTabBar"), patience=10)
            p.click(p.control(gallery, text="OK"))
            p.no_window(**gallery)
            p.window(active=True, **EDITOR)
            count += 1
            wait_until("the new series in the list",
                       lambda: p.control(EDITOR, name="LBSeries")["items"][-1]["text"] != rows[-1]["text"]
                       or len(p.control(EDITOR, name="LBSeries")["items"]) == count, patience=10)
    shown = p.control(EDITOR, name="LBSeries")
    j.step("%d series: the list shows %d rows; scroll it down with the mouse wheel" % (count, len(shown["items"])))
    x, y, w, h = shown["rect"]
    for _ in range(count):
        p.desktop.xdotool("mousemove", x + w // 2, y + h // 2, "click", "5")
    scrolled = wait_until("the list to scroll", lambda: (lambda items: items if items[0]["text"] != rows[0]["text"]
                                                         else None)(p.control(EDITOR, name="LBSeries")["items"]),
                          patience=10)
    j.step("the last series' check box reacts after scrolling")
    check_toggles(j, p, scrolled[-1], "a row scrolled into view")
    j.step("and so does one in the middle of the rows shown")
    check_toggles(j, p, scrolled[len(scrolled) // 2], "a row scrolled into view")


DATA_FORMATS = [("Text", "txt"), ("XML", "xml"), ("HTML Table", "htm"), ("Excel", "xls"), ("JSON", "json"),
                ("OpenDocument", "ods")]


def read_exports(files):
    """The series' values as each exported file holds them, read back."""
    import json as json_module
    import re as re_module
    import struct as struct_module
    import zipfile
    values = {}

    def number(text):
        return float(text.replace(",", "."))

    def read(name):
        with open(files[name], "rb") as f:
            return f.read()

    lines = read("Text").decode("latin-1").split("\r\n")
    expect(lines[-2:] == ["", ""], "the text file does not end with an empty line")
    header = lines[0].split("\t")
    values["Text"] = [number(line.split("\t")[-1]) for line in lines[1:-2]]
    raw = read("XML")
    xml = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("latin-1")
    count = int(re_module.search(r'<points count="(\d+)"', xml).group(1))
    values["XML"] = [number(v) for v in re_module.findall(r'<point[^>]* Y="([^"]*)"', xml)]
    expect(len(values["XML"]) == count, "the XML file counts %d points and holds %d" % (count, len(values["XML"])))
    html = read("HTML Table").decode("latin-1")
    expect(html.startswith("<table") and html.endswith("</table>"), "the HTML file is not one table")
    values["HTML Table"] = [number(re_module.findall(r"<td>([^<]*)</td>", row)[-1])
                            for row in re_module.findall(r"<tr>(.*?)</tr>", html) if "<td>" in row]
    xls = read("Excel")
    expect(xls[:4] == b"\x09\x08\x08\x00" and xls[-4:] == b"\x0a\x00\x00\x00",
           "the spreadsheet file does not begin and end as one")
    cells, at = {}, 0
    while at < len(xls):
        kind, length = struct_module.unpack_from("<HH", xls, at)
        body = xls[at + 4:at + 4 + length]
        if kind == 0x0003:
            row, column = struct_module.unpack_from("<HH", body)
            cells[(row, column)] = struct_module.unpack_from("<d", body, 7)[0]
        at += 4 + length
    last = max(c for _, c in cells)
    values["Excel"] = [cells[(r, last)] for r in sorted(r for r, c in cells if c == last)]
    points = json_module.loads(read("JSON").decode("latin-1"))["chart"][0]["series"]["point"]
    values["JSON"] = [point["value"] for point in points]
    with zipfile.ZipFile(files["OpenDocument"]) as z:
        expect(z.read("mimetype") == b"application/vnd.oasis.opendocument.spreadsheet",
               "the OpenDocument file is not a spreadsheet")
        content = z.read("content.xml").decode("latin-1")
    rows = re_module.findall(r"<table:table-row>(.*?)</table:table-row>", content)
    values["OpenDocument"] = [number(re_module.findall(r'office:value="([^"]*)"', row)[-1])
                              for row in rows if "office:value=" in row]
    return header, values


def editor_export_journey(j, bin_dir):
    p = open_editor_on_histogram(j, bin_dir)
    editor_reacts(j, p, "Export")
    page_shows(j, p, "Export", "TabExport")
    j.step("the Export page's Data tab")
    p.click(p.item(EDITOR, text="Data", cls="QTabBar"))
    p.control(EDITOR, name="RGText")
    folder = os.path.join(p.documents, "Graphs and Prints")
    files = {}
    for format_name, extension in DATA_FORMATS:
        j.step("export the data as %s with Save..." % format_name)
        # On the button's circle: past the end of its label a radio button takes no click.
        p.click(p.control(EDITOR, text=format_name, cls="QRadioButton"), dx=6)
        wait_until("%s to be chosen" % format_name,
                   lambda: p.control(EDITOR, text=format_name, cls="QRadioButton").get("checked"), patience=10)
        # The buttons lie below the room the page has beside the tree: scroll it to them.
        p.click(into_view(p, lambda: p.control(EDITOR, name="BSave"), "the Save... button"))
        dialog = dict(cls="QFileDialog")
        p.window(active=True, **dialog)
        target = os.path.join(folder, "journey-data." + extension)
        p.key("ctrl+a")
        p.type(target)
        p.key("Return")
        p.no_window(**dialog)
        wait_until("the %s file to be written" % format_name,
                   lambda: os.path.exists(target) and os.path.getsize(target) > 0, patience=15)
        p.window(active=True, **EDITOR)
        files[format_name] = target
    j.step("read the six files back: each holds the chart's values")
    time.sleep(1)
    header, values = read_exports(files)
    text = values["Text"]
    expect(len(text) > 10, "the text file holds %d values under %s" % (len(text), header))
    for format_name, numbers in values.items():
        expect(len(numbers) == len(text), "the %s file holds %d values, the text file %d"
               % (format_name, len(numbers), len(text)))
        expect(all(abs(a - b) <= 1e-9 * max(1.0, abs(b)) for a, b in zip(numbers, text)),
               "the %s file's values differ from the text file's: %s against %s"
               % (format_name, numbers[:5], text[:5]))
    expect(any(v != 0 for v in text), "every value exported is 0")
    print("    %d values in each of the six files, under the header %s" % (len(text), header), flush=True)


# Menu commands that start another program or end this one: not dialogs of the main window.
NOT_DIALOGS = {"Konec1", "ProhlizecGrafu1", "ProhlizecTextu1", "TextAdobe", "OProgramu1"}
# The main menu's options: each ticks or unticks itself and opens nothing.
OPTIONS = {"OdhadMinMax1", "PrikazRadek", "KontrolaDLL1", "Cestina", "Anglictina", "Delphi1", "C1", "Fortran1",
           "PrubehIntOpt", "TrendOpt1", "BolFxZon1", "RunDelSpu", "VypocetGrup", "Journal", "TypRun",
           "TypInterpolace", "tecka1", "minus1", "lomitko1", "tecka2", "dvojtecka1", "Ano1", "Ne1", "index1",
           "NonIndex", "TcharCom", "HTML1", "WIN1"}
# Commands that clear the project: taken last, so that the others find the example loaded.
CLEARING = ["Otevrit1", "OtevriVysledky1", "Zasobnik1", "Novy1"]


def menu_commands(p):
    """Every enabled command of the main menu that is not an option (ticked or not), with
    the path of menus that leads to it, found by opening the menus as a user would."""
    commands = []
    bar = p.control(MAIN, cls="QMenuBar")
    for top in bar["items"]:
        p.click(top)
        popup = wait_until("the %s menu" % top.get("name"), p.menu_popup, patience=10)
        pending = [((top["name"],), popup)]
        while pending:
            path, menu = pending.pop(0)
            for entry in menu.get("items", []):
                name = entry.get("name")
                if not name or not entry.get("enabled", True) or "checked" in entry:
                    continue
                if entry.get("submenu"):
                    p.click(entry)
                    sub = wait_until("the %s menu" % name,
                                     lambda: next((w for w in p.windows() if w.get("class") == "QMenu"
                                                   and any(i.get("name") != name for i in w.get("items", []))
                                                   and w["frame"] != menu["frame"]), None), patience=10)
                    pending.append((path + (name,), sub))
                else:
                    commands.append(path + (name,))
        p.key("Escape", "Escape", "Escape")
        wait_until("the menus to close", lambda: not p.menu_popup(), patience=10)
    return commands


def new_windows(p, before):
    return [w for w in p.windows() if (w.get("name"), w.get("title"), w.get("class")) not in before
            and w.get("class") != "QMenu" and w.get("name") != MAIN["name"]]


def window_gone(p, window):
    return not any(w.get("name") == window.get("name") and w.get("title") == window.get("title")
                   and w.get("class") == window.get("class") for w in p.windows())


def menu_dialogs_journey(j, bin_dir, size=(1280, 1024)):
    j.seen = []
    p = start(j, bin_dir, size=size)
    j.step("positive control: the main window reacts")
    main_window_reacts(p)
    run_example(j, p)
    j.step("close the result histogram window")
    p.click(p.control(HISTOGRAM, name="ExitBtn"))
    p.no_window(**HISTOGRAM)
    main_window_reacts(p)

    j.step("list the main menu's commands")
    commands = menu_commands(p)
    commands.sort(key=lambda path: CLEARING.index(path[-1]) + 1 if path[-1] in CLEARING else 0)
    dialogs = 0
    for path in commands:
        if path[-1] in NOT_DIALOGS or path[-1] in OPTIONS:
            continue
        j.step("menu %s" % " > ".join(path))
        before = {(w.get("name"), w.get("title"), w.get("class")) for w in p.windows()}
        try:
            p.choose_menu(MAIN, *path)
        except JourneyFailure as e:
            # An earlier command (a project cleared) may have disabled it since the menus were read.
            print("      not taken: %s" % e)
            p.key("Escape", "Escape", "Escape")
            wait_until("the menus to close", lambda: not p.menu_popup(), patience=10)
            continue
        opened = None
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and not opened:
            opened = new_windows(p, before)
        # A command may ask several questions in a row: each is closed with Escape.
        for _ in range(6):
            if not opened:
                break
            dialogs += 1
            window = opened[-1]
            what = window.get("title") or window.get("class")
            p.window(active=True, name=window.get("name"), cls=window.get("class"), title=None, patience=10)
            check_on_screen(j, p, dict(name=window.get("name"), cls=window.get("class"), title=None), "\"%s\"" % what)
            j.step("  close \"%s\" with Escape" % what)
            p.key("Escape")
            try:
                wait_until("Escape to close it", lambda: window_gone(p, window), patience=3)
            except JourneyFailure:
                if window.get("modal"):
                    raise JourneyFailure("the dialog \"%s\" did not close with Escape" % what)
                # A window, not a dialog: it closes the window system's way.
                j.step("  a window, not a dialog: close it with the window manager's close")
                p.key("alt+F4")
                wait_until("the window to close", lambda: window_gone(p, window), patience=10)
            time.sleep(0.5)
            opened = new_windows(p, before)
        expect(not opened, "windows left open: %s" % [w.get("title") for w in opened])
        j.step("  the main window reacts")
        main_window_reacts(p)
    expect(dialogs >= 5, "only %d menu commands opened a window" % dialogs)
    print("    inside the %dx%d screen: %s" % (size[0], size[1], "; ".join(j.seen)), flush=True)


# --- every window inside the screen

def check_on_screen(j, p, window, what):
    """The window's frame, as the window manager placed it, lies inside the screen."""
    w = p.window(**window)
    screen = (0, 0, p.desktop.width, p.desktop.height)
    expect(inside(w["frame"], screen), "%s lies outside the %dx%d screen: its frame is %s"
           % (what, p.desktop.width, p.desktop.height, w["frame"]))
    if what not in j.seen:
        j.seen.append(what)
    if os.environ.get("JOURNEY_SHOTS"):
        time.sleep(0.5)  # the window painted
        name = "".join(c if c.isalnum() else "-" for c in what).strip("-")
        p.desktop.save_png(os.path.join(j.out_dir, "%02d-%s.png" % (j.steps, name)))
    return w


def close_window(p, window):
    """Escape for a dialog, else the window manager's close."""
    shown = p.window(**window)
    p.key("Escape")
    try:
        wait_until("Escape to close it", lambda: not p.find_window(**window), patience=2)
    except JourneyFailure:
        p.click((shown["frame"][0] + shown["frame"][2] // 2, shown["frame"][1] + 8))
        p.key("alt+F4")
        p.no_window(**window)


def opens_on_screen(j, p, opener, button, window, what, close=True):
    j.step("open %s with %s" % (what, button))
    p.click(p.control(opener, name=button))
    p.window(active=True, **window)
    check_on_screen(j, p, window, what)
    if close:
        close_window(p, window)
        p.window(active=True, **opener)


def windows_on_screen_journey(j, bin_dir, size, lang=None):
    j.seen = []
    p = start(j, bin_dir, size=size, lang=lang)
    if lang:
        switch_language(j, p, czech=True)
    check_on_screen(j, p, MAIN, "the main window")
    j.step("switch the chart command bar on")
    p.choose_menu(MAIN, "Nastaveni1", "TcharCom")
    opens_on_screen(j, p, MAIN, "NastavBarvy", dict(name="Form9"), "the colours window")
    opens_on_screen(j, p, MAIN, "OVerzi", dict(name="Form4"), "the About window")
    opens_on_screen(j, p, MAIN, "OptimVypAnal", dict(name="Form15"), "the optimisation window")
    j.step("RUN the example's model")
    p.click(p.control(MAIN, name="RunModelu"))
    answer_message(p)
    check_on_screen(j, p, dict(name="Form11"), "the Min/Max table")
    table = dict(name="Form11")
    p.click(p.control(table, name="ExitProgram"))
    answer_message(p)
    p.window(active=True, **HISTOGRAM)
    check_on_screen(j, p, HISTOGRAM, "the result histogram window")
    j.step("open the assessment panel")
    p.click(p.control(HISTOGRAM, name="Posudek"))
    p.control(HISTOGRAM, name="Detail")
    check_on_screen(j, p, HISTOGRAM, "the result histogram window with its assessment panel")
    opens_on_screen(j, p, HISTOGRAM, "Detail", dict(name="Form20"), "the failure detail window")
    opens_on_screen(j, p, HISTOGRAM, "KrivkaTrvani", dict(name="Form23"), "the distribution function window")
    p.control(HISTOGRAM, name="Posudek")
    frame = p.window(**HISTOGRAM)["frame"]
    if frame[2] >= p.desktop.width or frame[3] >= p.desktop.height:
        # On a small screen the window with its assessment panel fills the screen's width
        # (or height): it shows the bar.
        j.step("as wide (or high) as the screen, the window shows the chart command bar")
        p.control(HISTOGRAM, name="ButtonEdit")
    else:
        j.step("narrower and lower than the screen, the window shows no chart command bar")
        expect(not any(c.get("name") == "ButtonEdit" for c in p.window(**HISTOGRAM).get("widgets", [])),
               "the chart command bar shows on a window smaller than the screen")
    maximise(j, p, HISTOGRAM)
    j.step("the maximised histogram window shows the chart command bar")
    p.control(HISTOGRAM, name="ButtonEdit")
    open_chart_editor(j, p)
    check_on_screen(j, p, EDITOR, "the chart editor")
    p.click(p.control(EDITOR, name="BClose"))
    p.no_window(**EDITOR)
    j.step("close the result histogram window")
    p.click(p.control(HISTOGRAM, name="ExitBtn"))
    p.no_window(**HISTOGRAM)
    main_window_reacts(p)

    j.step("make the first variable a parametric distribution: its window opens")
    grid = p.control(MAIN, name="StrGrProm")
    header = [i for i in grid["items"] if i.get("text", "").strip() in ("Type", "Typ")][0]
    cell = [i for i in grid["items"] if i["rect"][0] == header["rect"][0] and i["rect"][1] > header["rect"][1]][0]
    p.click(cell)
    p.click(p.control(MAIN, name="CBTypProm"))
    p.window(cls="QComboBoxPrivateContainer")
    p.click(p.item(dict(cls="QComboBoxPrivateContainer"), text="Parametrické rozdělení" if lang else "Parametric distribution"))
    parametric = dict(name="Form26")
    check_on_screen(j, p, parametric, "the parametric distribution window")
    j.step("the parametric window starts from a distribution of its own, with no question; it still lies inside")
    kind = p.control(parametric, name="CBTypRozdeleni")
    if not kind.get("text", "").strip():
        raise JourneyFailure("the parametric window opened with no distribution chosen")
    p.no_window(**MESSAGE)
    check_on_screen(j, p, parametric, "the parametric distribution window")
    print("    inside the %dx%d screen: %s" % (size[0], size[1], "; ".join(j.seen)), flush=True)


# --- the reliability function: defined, calculated with F4, and results opened after it

def save_results(j, p, target):
    j.step("save the results with the toolbar's save button as %s" % os.path.basename(target))
    p.click(p.control(MAIN, name="SaveVysledky"))
    dialog = dict(cls="QFileDialog")
    p.window(active=True, **dialog)
    p.key("ctrl+a")
    p.type(target)
    p.key("Return")
    wait_until("the results file to be written", lambda: os.path.exists(target), patience=15)
    p.no_window(**dialog)
    p.window(active=True, **MAIN)


def results_named(p, name):
    """The results row of the main window's file summary names the file with its version."""
    items = p.control(MAIN, name="StringGrid3").get("items", [])
    return any(i.get("text", "").startswith(name) and "version" in i.get("text", "") for i in items)


def wait_for_either(p, first, second):
    """Waits for one of two windows to be the active one: True for the first."""
    def shown():
        for wanted, answer in ((first, True), (second, False)):
            w = p.find_window(**wanted)
            if w and w.get("active"):
                return (answer,)
        return None
    return wait_until("%s or %s" % (first, second), shown, patience=15)[0]


def message_text(p):
    box = p.window(active=True, **MESSAGE)
    return "".join(c.get("text", "") for c in box.get("widgets", []) if c.get("class") == "QLabel")


def open_results(j, p, target, answer_save_with=None, czech=False):
    """The toolbar's open-results button, then the file typed into the open dialog. When
    the program first offers to save the project, the offer is taken and `answer_save_with`
    typed into its save dialog (as a user who takes it for the open dialog does). The open
    dialog is known by its title in the program's language."""
    open_dialog = dict(cls="QFileDialog", title="^%s$" % ("Otevřít" if czech else "Open"))
    j.step("open %s with the toolbar's open-results button" % os.path.basename(target))
    p.click(p.control(MAIN, name="OpenVysledky"))
    if answer_save_with:
        j.step("  the program offers to save the changed project first: yes")
        p.window(active=True, **MESSAGE)
        p.key("Return")
        j.step("  its save dialog gets the results file's name")
        dialog = p.window(active=True, cls="QFileDialog")
        expect(not p.matches(dialog, **open_dialog), "no save dialog for the project")
        p.key("ctrl+a")
        p.type(answer_save_with)
        p.key("Return")
        j.step("  the program asks before it replaces the existing file: no, with Escape")
        text = message_text(p)
        expect(os.path.basename(answer_save_with) in text, "the question does not name the file: %r" % text)
        buttons = [c for c in p.window(**MESSAGE).get("widgets", []) if c.get("class") == "QPushButton"]
        expect(len(buttons) == 2, "no Yes/No question before the file is replaced: %r" % text)
        before = os.path.getsize(answer_save_with)
        p.key("Escape")
        # After a RUN of the function the program also offers to save its results: no.
        for _ in range(2):
            if not wait_for_either(p, MESSAGE, open_dialog):
                break
            j.step("  another offer to save: %s: no" % message_text(p).strip()[:60])
            p.key("Escape")
    if answer_save_with:
        expect(os.path.getsize(answer_save_with) == before, "the answer No still replaced the file")
    p.window(active=True, **open_dialog)
    p.key("ctrl+a")
    p.type(target)
    p.key("Return")
    p.no_window(cls="QFileDialog")
    j.step("  the results are read: no message, the summary names the file")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not results_named(p, os.path.basename(target)):
        if p.find_window(**MESSAGE):
            raise JourneyFailure("opening the results said: %r" % message_text(p))
        time.sleep(0.2)
    expect(results_named(p, os.path.basename(target)), "the results were not read")
    p.no_window(patience=1, **MESSAGE)


def define_reliability_function(j, p, text):
    j.step("open the reliability function's page")
    p.click(p.item(MAIN, text="Reliability function|Funkce Spolehlivosti"))
    p.control(MAIN, name="StrGrFunSpo")
    j.step("empty the formula line with its clear button, type %s into it and press the page's RF button"
           % text)
    # (The line takes no control characters: Ctrl+A would be refused with a message.)
    p.click(p.control(MAIN, name="DelEditRow"))
    p.click(p.control(MAIN, name="EditVstupu1"))
    p.type(text)
    wait_until("the formula line to show the function",
               lambda: p.control(MAIN, name="EditVstupu1").get("text") == text, patience=10)
    button = p.control(MAIN, name="VytvorFunSpo")
    expect(button.get("enabled"), "the RF button is disabled with a function in the formula line")
    p.click(button)
    name, expression = text.split("=")
    wait_until("the function to show in its grid",
               lambda: [i.get("text", "").strip() for i in p.control(MAIN, name="StrGrFunSpo").get("items", [])][-2:]
               == [name, expression], patience=10)


def dark_pixels(p, control):
    """Pixels of a control on the screen as dark as an enabled button's black caption."""
    pixels = p.desktop.region(control["rect"])
    return sum(1 for i in range(0, len(pixels), 4) if max(pixels[i:i + 3]) < 70)


def without_browser(j):
    """The desktop's hand-over as on a machine without a browser: an xdg-open that notes
    what it was given and ends with status 3, as xdg-open does when no program takes it."""
    tools = os.path.join(j.work, "tools")
    os.makedirs(tools, exist_ok=True)
    noted = os.path.join(j.work, "xdg-open.txt")
    with open(os.path.join(tools, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\necho \"$1\" >> '%s'\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                "exit 3\n" % noted)
    os.chmod(os.path.join(tools, "xdg-open"), 0o755)
    os.environ["PATH"] = tools + os.pathsep + os.environ.get("PATH", "")
    return noted


def help_without_browser(j, p, noted):
    j.step("press Help on a desktop without a browser: the page is handed over and nothing is said")
    p.click(p.control(MAIN, name="OProgramu"))
    wait_until("the page to be handed to xdg-open", lambda: os.path.exists(noted), patience=15)
    with open(noted) as f:
        expect(f.read().strip().endswith("Ormeta.htm"), "xdg-open was not given the help's contents page")
    # The hand-over has ended with its failure by now; the program says nothing of it.
    time.sleep(1.5)
    expect(not p.find_window(**MESSAGE), "a message came up for the help that could not be shown")
    main_window_reacts(p)


def reliability_function_journey(j, bin_dir, lang=None):
    j.seen = []
    noted = without_browser(j)
    p = start(j, bin_dir, lang=lang)
    help_without_browser(j, p, noted)
    if lang:
        switch_language(j, p, czech=True)
    run_example(j, p)
    j.step("close the result histogram window")
    p.click(p.control(HISTOGRAM, name="ExitBtn"))
    p.no_window(**HISTOGRAM)
    results = os.path.join(p.documents, "Ormeta", "Results", "beam.Vys")
    save_results(j, p, results)
    with open(results, "rb") as f:
        saved = f.read()
    open_results(j, p, results, czech=bool(lang))
    define_reliability_function(j, p, "FS=Z-10")

    j.step("positive control: the toolbar's RUN button shows its caption in black")
    run_button = p.control(MAIN, name="RunModelu")
    expect(dark_pixels(p, run_button) > 10, "the enabled RUN button shows no dark caption")
    j.step("calculate the reliability function with F4: its histogram window opens")
    p.key("F4")
    p.window(active=True, **HISTOGRAM)
    check_on_screen(j, p, HISTOGRAM, "the reliability function's histogram window")
    j.step("while it is open the main window is disabled, and its toolbar looks so")
    wait_until("the main window to be disabled", lambda: not p.window(**MAIN).get("enabled"), patience=10)
    time.sleep(0.5)
    expect(dark_pixels(p, run_button) == 0, "the toolbar of the disabled main window still shows black captions")
    j.step("close the histogram window: the main window and its toolbar come back")
    p.click(p.control(HISTOGRAM, name="ExitBtn"))
    p.no_window(**HISTOGRAM)
    wait_until("the main window to be enabled", lambda: p.window(**MAIN).get("enabled"), patience=10)
    wait_until("the RUN button's caption to be black again", lambda: dark_pixels(p, run_button) > 10, patience=10)
    main_window_reacts(p)

    j.step("define the function again and open the results after it")
    define_reliability_function(j, p, "FS=Z-10")
    open_results(j, p, results, answer_save_with=results, czech=bool(lang))
    with open(results, "rb") as f:
        expect(f.read() == saved, "the results file changed")
    main_window_reacts(p)

# --- a combination's inputs: Cancel keeps them, inputs from the histogram folders come back

COMBINATION = dict(name="Form10")


def grid_cell(p, window, grid, col, row):
    """A cell of a grid by its column and row, counted from the grid's first shown cell."""
    items = p.control(window, name=grid)["items"]
    xs = sorted({i["rect"][0] for i in items})
    ys = sorted({i["rect"][1] for i in items})
    for i in items:
        if i["rect"][0] == xs[col] and i["rect"][1] == ys[row]:
            return i
    raise JourneyFailure("no cell %d,%d in %s" % (col, row, grid))


def grid_row(p, window, grid, row):
    items = p.control(window, name=grid)["items"]
    ys = sorted({i["rect"][1] for i in items})
    return [i.get("text", "").strip() for i in sorted(items, key=lambda i: i["rect"][0]) if i["rect"][1] == ys[row]]


def open_combination(j, p):
    """Row E of the example is a combination: its type chosen again opens the window."""
    j.step("choose the type Combination for row E: its window opens, with no message")
    p.click(grid_cell(p, MAIN, "StrGrProm", 2, 2))
    p.click(p.control(MAIN, name="CBTypProm"))
    p.window(cls="QComboBoxPrivateContainer")
    p.click(p.item(dict(cls="QComboBoxPrivateContainer"), text="Combination"))
    p.window(active=True, **COMBINATION)
    p.no_window(patience=2, **MESSAGE)


def close_combination(j, p):
    j.step("close the combination window")
    p.click(p.control(COMBINATION, name="ExitForm8"))
    p.no_window(**COMBINATION)


def combination_inputs_journey(j, bin_dir):
    p = start(j, bin_dir)
    calculated = os.path.join(p.documents, "Histograms", "Calculated")
    for name in ("dead_load", "live_load"):
        shutil.copy(os.path.join(p.documents, "Ormeta", "Examples", name + ".dis"), calculated)
    open_combination(j, p)
    expect(grid_row(p, COMBINATION, "StrGrKombProm", 1)[2] == "dead_load", "the example's first input is not shown")

    j.step("the table-file button, then Cancel: the inputs stay")
    p.click(p.control(COMBINATION, name="OtevriKomb"))
    p.window(active=True, cls="QFileDialog")
    p.key("Escape")
    p.no_window(cls="QFileDialog")
    for row, name in ((1, "dead_load"), (2, "live_load")):
        expect(grid_row(p, COMBINATION, "StrGrKombProm", row)[2] == name, "Cancel emptied input row %d" % row)

    for row, name in ((1, "dead_load"), (2, "live_load")):
        j.step("open %s from Histograms/Calculated into row %d" % (name, row))
        p.click(grid_cell(p, COMBINATION, "StrGrKombProm", 2, row))
        p.click(p.control(COMBINATION, name="OtevHistKomb"))
        p.window(active=True, cls="QFileDialog")
        p.key("ctrl+a")
        p.type(os.path.join(calculated, name + ".dis"))
        p.key("Return")
        p.no_window(cls="QFileDialog")
        wait_until("the folder cell of row %d" % row,
                   lambda: grid_row(p, COMBINATION, "StrGrKombProm", row)[6] == "Histograms\\Calculated", patience=10)
    j.step("compute: the missing multipliers become 1.0, then compute again")
    p.click(p.control(COMBINATION, name="VypocetKomb"))
    answer_message(p)
    p.no_window(**MESSAGE)
    p.click(p.control(COMBINATION, name="VypocetKomb"))
    p.no_window(patience=2, **MESSAGE)
    close_combination(j, p)

    open_combination(j, p)
    j.step("both inputs are read again from their folder")
    for row, name in ((1, "dead_load"), (2, "live_load")):
        cells = grid_row(p, COMBINATION, "StrGrKombProm", row)
        expect(cells[2] == name and cells[5], "input row %d came back as %r" % (row, cells))
    close_combination(j, p)

    target = os.path.join(p.documents, "Ormeta", "Projects", "t.dAN")
    j.step("save the project as t.dAN")
    p.choose_menu(MAIN, "Soubor1", "Ulozit1")
    p.window(active=True, cls="QFileDialog")
    p.key("ctrl+a")
    p.type(target)
    p.key("Return")
    wait_until("the project file to be written", lambda: os.path.exists(target), patience=15)
    p.no_window(cls="QFileDialog")
    p.window(active=True, **MAIN)
    j.step("open t.dAN: no message, row E combined again")
    p.choose_menu(MAIN, "Soubor1", "Otevrit1")
    p.window(active=True, cls="QFileDialog")
    p.key("ctrl+a")
    p.type(target)
    p.key("Return")
    p.no_window(cls="QFileDialog")
    wait_until("row E to be combined again", lambda: grid_row(p, MAIN, "StrGrProm", 2)[4], patience=15)
    p.no_window(patience=2, **MESSAGE)
# --- the model grid's chart button, after the grid scrolled sideways

def main_grid_cell(p, grid, text, below=0):
    """The shown cell of a main-window grid with this text, or the one `below` rows under it."""
    items = p.control(MAIN, name=grid).get("items", [])
    cell = next(i for i in items if i.get("text", "").strip() == text)
    x, y, w, h = cell["rect"]
    return next(i for i in items if i["rect"][0] == x and i["rect"][1] >= y + below * h and i["rect"][2] == w
                and (below == 0 or i["rect"][1] > y))


def chart_button_shows(p, cell, what):
    """The model grid's chart button shows, whole, at the right end of the cell."""
    def shown():
        w = p.find_window(**MAIN) or {}
        b = next((c for c in w.get("widgets", []) if c.get("name") == "GrafModelu"), None)
        return b if b and b["rect"][2] > 0 and b["rect"][3] > 0 else None
    button = wait_until("the chart button %s" % what, shown, patience=10)
    x, y, w, h = cell["rect"]
    bx, by, bw, bh = button["rect"]
    expect(abs(bx + bw - (x + w)) <= 2 and y <= by < y + h,
           "the chart button %s lies at %s, the cell at %s" % (what, button["rect"], cell["rect"]))
    return button


def model_chart_button_journey(j, bin_dir):
    p = start(j, bin_dir)
    run_example(j, p)
    p.click(p.control(HISTOGRAM, name="ExitBtn"))
    p.no_window(**HISTOGRAM)
    j.step("positive control: click the model's name: its chart button shows")
    p.click(main_grid_cell(p, "StrGrModel", "Z"))
    chart_button_shows(p, main_grid_cell(p, "StrGrModel", "Z"), "on the first click")
    for round in range(2):
        j.step("click the expression: the formula line takes it and the grid scrolls sideways")
        p.click(main_grid_cell(p, "StrGrModel", "R-E"))
        wait_until("the formula line to read Z=R-E",
                   lambda: p.control(MAIN, name="EditVstupu1").get("text") == "Z=R-E", patience=10)
        j.step("click the second row, scroll back to the names, click the model's name: the chart button comes back")
        p.click(main_grid_cell(p, "StrGrModel", "R-E", below=1))
        grid = p.control(MAIN, name="StrGrModel")
        p.click(grid, dx=8, dy=grid["rect"][3] - 8, repeat=3)  # the scroll bar's left arrow
        wait_until("the model's name to show again",
                   lambda: any(i.get("text", "").strip() == "Z"
                               for i in p.control(MAIN, name="StrGrModel").get("items", [])), patience=10)
        p.click(main_grid_cell(p, "StrGrModel", "Z"))
        button = chart_button_shows(p, main_grid_cell(p, "StrGrModel", "Z"), "after the grid scrolled (%d)" % (round + 1))
    j.step("the button charts the model")
    p.click(button)
    p.window(active=True, **HISTOGRAM)
    p.click(p.control(HISTOGRAM, name="ExitBtn"))
    p.no_window(**HISTOGRAM)
    main_window_reacts(p)


JOURNEYS = {
    "menu_dialogs": menu_dialogs_journey,
    "menu_dialogs_1024": lambda j, b: menu_dialogs_journey(j, b, (1024, 768)),
    "chart_editor": lambda j, b: chart_editor_journey(j, b),
    "chart_editor_cancelled": lambda j, b: chart_editor_journey(j, b, cancel_gallery=True, message_in_editor=True),
    "chart_editor_czech": lambda j, b: chart_editor_journey(j, b, lang="cs"),
    "windows_on_screen_1280": lambda j, b: windows_on_screen_journey(j, b, (1280, 1024)),
    "chart_editor_tree": editor_tree_journey,
    "chart_editor_tree_tabs": editor_tree_tabs_journey,
    "chart_editor_series_scroll": series_list_scroll_journey,
    "chart_editor_export": editor_export_journey,
    "chart_editor_data_cell": data_cell_journey,
    "chart_editor_axis_range": axis_range_journey,
    "chart_dialog_ways_out": dialog_ways_out_journey,
    "windows_on_screen_1024": lambda j, b: windows_on_screen_journey(j, b, (1024, 768)),
    "windows_on_screen_1024_czech": lambda j, b: windows_on_screen_journey(j, b, (1024, 768), lang="cs"),
    "reliability_function": lambda j, b: reliability_function_journey(j, b),
    "reliability_function_czech": lambda j, b: reliability_function_journey(j, b, lang="cs"),
    "combination_inputs": combination_inputs_journey,
    "model_chart_button": model_chart_button_journey,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("journey", choices=sorted(JOURNEYS))
    parser.add_argument("--bin", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for tool in ("Xvfb", "openbox", "xdotool", "xprop"):
        if not shutil.which(tool):
            print("journey skipped: %s is not installed (tools/bootstrap installs it)" % tool)
            return 77
    try:
        x11()
    except OSError:
        print("journey skipped: no libX11 to read the screen with")
        return 77
    j = Journey(args.journey, args.out)
    print("journey %s" % args.journey, flush=True)
    started = time.monotonic()
    try:
        JOURNEYS[args.journey](j, args.bin)
        if not j.program.alive():
            raise JourneyFailure("the program ended")
    except Exception as e:  # any failure of a step fails the journey, with its evidence
        print("FAILED at step %d: %s" % (j.steps, e), flush=True)
        if not isinstance(e, JourneyFailure):
            traceback.print_exc()
        j.keep_evidence()
        print("evidence kept in %s" % j.out_dir)
        return 1
    finally:
        j.finish()
    print("journey %s went through in %.1f s" % (args.journey, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
