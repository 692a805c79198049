#!/usr/bin/python3
# Does what a screen reader user does in the running Redadoro, through the accessibility bus, one step
# after the other (the steps of scripts/atspi-tree, and waits):
#   press:NAME       the default action of the first showing object named NAME that has one
#   row:LIST         the action of the first row of the list named LIST (which opens the row)
#   typein:DIALOG=TEXT  replaces the text of the first text field of the dialog titled DIALOG (in a
#                    file dialog, the name field)
#   settext:FIELD=TEXT  replaces the text of the first showing text field named FIELD
#   choose:LABEL=ITEM  chooses ITEM in the pop-up picker beside the label LABEL by the item's own
#                    action, with the list closed, as object navigation does
#   wait:NAME        waits until an object named NAME is showing
#   gone:NAME        waits until nothing named NAME is showing
#   focus:NAME       gives the focus to the first showing object named NAME, as a screen reader's
#                    "focus this" does
#   key:KEYS         presses keys on the display's keyboard, one after the other, e.g. key:Tab,
#                    key:shift+Tab, key:1,0, key:alt+Down, key:F4, key:Escape
#   type:TEXT        types TEXT on the display's keyboard, key by key (digits, letters, dots, spaces)
#   wheel:NAME=NOTCHES  turns the display's mouse wheel NOTCHES notches down (up when negative) with the
#                    pointer over the middle of the first showing control named NAME, or of the pop-up
#                    picker beside the label NAME; the pointer stays there while the page moves under it
#   tabto:NAME       presses Tab until the focus is on an object named NAME (at most 80 times)
#   busfocus:NAME    the object that last got the focus on the bus is named NAME and still has it
#   focusinview      the object that last got the focus shows whole (its top at least, when it is
#                    taller than what is around it can show): no object around it cuts it
#   onscreen:NAME    the first showing object named NAME lies whole within the screen
#   within:WxH       every window of the application lies within a screen of W × H pixels
#   pastend          asks the application and every object of it that shows for children past the
#                    last (the one after it, and far beyond), as a screen reader does that counted the
#                    children before one of them went; every answer is no child or an error, never a
#                    lost application
#   activate         clicks an empty spot of the window's sidebar, as a user brings the window to the
#                    front (the virtual display has no window manager to activate a new window)
# Several names may be given as NAME|OTHER (Qt's own buttons are Czech only with its translations).
# Exits with 0 when every step was done, else prints why and exits with 1.
import sys
import time

import pyatspi
from gi.repository import GLib

STEP_TIMEOUT = 30.0
TAB_LIMIT = 80

# Key names as X names them; modifiers by their key codes on the virtual display's keyboard.
KEYSYMS = {"Tab": 0xFF09, "Escape": 0xFF1B, "Return": 0xFF0D, "Up": 0xFF52, "Down": 0xFF54,
           "Left": 0xFF51, "Right": 0xFF53, "F4": 0xFFC1}
MODIFIERS = {"shift": 50, "ctrl": 37, "alt": 64}

# What got the focus on the bus, in order: what a screen reader follows and reads.
focus_events = []
# The screen's size, given by the last within: step.
screen = (1 << 30, 1 << 30)


def on_focus(event):
    if event.detail1:
        focus_events.append(event.source)


def settle(quiet=0.2, limit=3.0):
    """Lets the bus's events arrive and be recorded: until none came for quiet seconds."""
    context = GLib.MainContext.default()
    end = time.time() + limit
    last = time.time()
    while time.time() < end and time.time() - last < quiet:
        while context.pending():
            context.iteration(False)
            last = time.time()
        time.sleep(0.01)


def press_key(combination):
    *modifiers, key = combination.split("+")
    keysym = KEYSYMS.get(key, ord(key) if len(key) == 1 else None)
    if keysym is None or any(m not in MODIFIERS for m in modifiers):
        sys.exit("unknown key %r" % combination)
    for modifier in modifiers:
        pyatspi.Registry.generateKeyboardEvent(MODIFIERS[modifier], None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    for modifier in reversed(modifiers):
        pyatspi.Registry.generateKeyboardEvent(MODIFIERS[modifier], None, pyatspi.KEY_RELEASE)
    settle()


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def describe(node):
    x, y, width, height = extents(node)
    return "%s %r at %d,%d %dx%d" % (node.getRoleName(), node.name, x, y, width, height)


def last_focus():
    if not focus_events:
        sys.exit("nothing got the focus on the bus")
    return focus_events[-1]


def find_app():
    deadline = time.time() + STEP_TIMEOUT
    while time.time() < deadline:
        app = find_app_now()
        if app is not None:
            return app
        time.sleep(0.1)
    sys.exit("redadoro did not appear on the accessibility bus")


def find_app_now():
    """The application on the bus as it answers now, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "redadoro":
            try:
                app.childCount
            except Exception:
                return None
            return app
    return None


def showing_objects(node, depth=0):
    """Every object that shows, the windows first."""
    found = []
    for child in node:
        if child is None:
            continue
        try:
            if depth > 0 and not showing(child):
                continue
        except Exception:
            continue
        found.append(child)
        found.extend(showing_objects(child, depth + 1))
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, accept, depth=0):
    if node is None:
        return None
    if depth > 1 and not showing(node):
        return None
    if accept(node):
        return node
    for child in node:
        found = walk(child, accept, depth + 1)
        if found is not None:
            return found
    return None


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def walk_all(node, accept):
    """Like walk, but into what is not showing too (a closed pop-up list)."""
    if node is None:
        return None
    if accept(node):
        return node
    for child in node:
        found = walk_all(child, accept)
        if found is not None:
            return found
    return None


def named(names):
    wanted = names.split("|")
    return lambda node: node.name in wanted


def control_named(app, name):
    """The first showing control named NAME, or the pop-up picker beside the label NAME."""
    def beside(label):
        return walk(label.parent, lambda n: n.getRoleName() == "combo box")

    def accept(node):
        if node.name != name:
            return False
        return node.getRoleName() != "label" or beside(node) is not None

    found = until(app, accept, "control named %r" % name)
    return beside(found) if found.getRoleName() == "label" else found


def until(app, accept, what):
    deadline = time.time() + STEP_TIMEOUT
    while time.time() < deadline:
        try:
            found = walk(app, accept)
        except Exception:  # the tree changes while it is walked
            found = None
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit("no %s within %d s" % (what, STEP_TIMEOUT))


def main(steps):
    global screen
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    app = find_app()
    for step in steps:
        kind, _, argument = step.partition(":")
        if kind == "press":
            is_name = named(argument)
            target = until(app, lambda n: is_name(n) and actions(n), "object named %r to press" % argument)
            target.queryAction().doAction(0)
        elif kind == "row":
            is_name = named(argument)
            view = until(app, lambda n: is_name(n) and n.childCount > 0, "list named %r with rows" % argument)
            row = until(view, lambda n: n.getRoleName() == "list item" and actions(n), "row")
            row.queryAction().doAction(0)
        elif kind == "typein":
            title, _, text = argument.partition("=")
            dialog = until(app, lambda n: n.name == title and n.getRoleName() in ("dialog", "file chooser"),
                           "dialog titled %r" % title)
            field = until(dialog, lambda n: n.getRoleName() == "text", "text field in %r" % title)
            field.queryEditableText().setTextContents(text)
        elif kind == "settext":
            name, _, text = argument.partition("=")
            field = until(app, lambda n: n.name == name and n.getRoleName() == "text",
                          "text field named %r" % name)
            field.queryEditableText().setTextContents(text)
        elif kind == "choose":
            name, _, item_name = argument.partition("=")
            # On Linux a picker's own name is its current text; its caption is the label beside it.
            label = until(app, lambda n: n.name == name and n.getRoleName() == "label", "label %r" % name)
            picker = walk(label.parent, lambda n: n.getRoleName() == "combo box")
            if picker is None:
                sys.exit("no picker beside the label %r" % name)
            item = walk_all(picker, lambda n: n.name == item_name and n.getRoleName() == "list item")
            if item is None:
                sys.exit("no item %r in the picker %r" % (item_name, name))
            names = actions(item)
            if "Press" not in names:
                sys.exit("the item %r offers only %r" % (item_name, names))
            item.queryAction().doAction(names.index("Press"))
        elif kind == "gone":
            is_name = named(argument)
            deadline = time.time() + STEP_TIMEOUT
            while True:
                try:
                    still = walk(app, is_name)
                except Exception:  # the tree changes while it is walked
                    still = True
                if still is None:
                    break
                if time.time() > deadline:
                    sys.exit("%r still showing after %d s" % (argument, STEP_TIMEOUT))
                time.sleep(0.1)
        elif kind == "wait":
            until(app, named(argument), "object named %r" % argument)
        elif kind == "focus":
            is_name = named(argument)
            target = until(app, is_name, "object named %r to focus" % argument)
            if not target.queryComponent().grabFocus():
                sys.exit("%r did not take the focus" % argument)
            settle()
        elif kind == "key":
            for combination in argument.split(","):
                press_key(combination)
        elif kind == "type":
            for character in argument:
                press_key(character)
        elif kind == "wheel":
            name, _, notches = argument.partition("=")
            x, y, width, height = extents(control_named(app, name))
            button = "b5c" if int(notches) > 0 else "b4c"
            for _ in range(abs(int(notches))):
                pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, button)
                settle()
        elif kind == "tabto":
            is_name = named(argument)
            for _ in range(TAB_LIMIT):
                press_key("Tab")
                if focus_events and is_name(focus_events[-1]):
                    break
            else:
                sys.exit("Tab did not reach %r" % argument)
        elif kind == "busfocus":
            focused = last_focus()
            if focused.name != argument or not focused.getState().contains(pyatspi.STATE_FOCUSED):
                sys.exit("the focus is on %s, not on %r" % (describe(focused), argument))
        elif kind == "focusinview":
            focused = last_focus()
            # What can show of it: each object around it clips it, up to its window.
            clip_left, clip_top, clip_right, clip_bottom = -(1 << 30), -(1 << 30), 1 << 30, 1 << 30
            around = focused.parent
            while around is not None and around.getRoleName() != "application":
                x, y, w, h = extents(around)
                clip_left, clip_top = max(clip_left, x), max(clip_top, y)
                clip_right, clip_bottom = min(clip_right, x + w), min(clip_bottom, y + h)
                around = around.parent
            x, y, w, h = extents(focused)
            # Taller than the clip, its top at least.
            bottom = y + min(h, clip_bottom - clip_top)
            if x < clip_left or x + w > clip_right or y < clip_top or bottom > clip_bottom:
                sys.exit("%s is cut by what is around it (%d,%d to %d,%d)" % (
                    describe(focused), clip_left, clip_top, clip_right, clip_bottom))
        elif kind == "onscreen":
            target = until(app, named(argument), "object named %r" % argument)
            x, y, width, height = extents(target)
            screen_width, screen_height = screen
            if x < 0 or y < 0 or x + width > screen_width or y + height > screen_height:
                sys.exit("%s lies outside the screen of %dx%d" % (describe(target), screen_width, screen_height))
        elif kind == "pastend":
            asked = 0
            for node in [app] + showing_objects(app):
                try:
                    count = node.childCount
                except Exception:  # gone meanwhile
                    continue
                for index in (count, count + 1, count + 1000, (1 << 31) - 1):
                    try:
                        node.getChildAtIndex(index)
                    except Exception:  # the answer may be an error; a lost application fails below
                        pass
                    asked += 1
            if asked == 0 or find_app_now() is None:
                sys.exit("the application is gone after %d questions past the last child" % asked)
        elif kind == "activate":
            window = until(app, lambda n: n.getRoleName() == "frame", "window")
            x, y, width, height = extents(window)
            pyatspi.Registry.generateMouseEvent(x + 140, y + height - 100, "b1c")
            deadline = time.time() + STEP_TIMEOUT
            while not window.getState().contains(pyatspi.STATE_ACTIVE):
                if time.time() > deadline:
                    sys.exit("the window did not become active")
                time.sleep(0.05)
            settle()
        elif kind == "within":
            screen = tuple(int(part) for part in argument.split("x"))
            for window in app:
                if window is None or not showing(window):
                    continue
                x, y, width, height = extents(window)
                if x < 0 or y < 0 or x + width > screen[0] or y + height > screen[1]:
                    sys.exit("%s lies outside the screen of %s" % (describe(window), argument))
        else:
            sys.exit("unknown step %r" % step)
        print("done: " + step, flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
