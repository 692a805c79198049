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
# Several names may be given as NAME|OTHER (Qt's own buttons are Czech only with its translations).
# Exits with 0 when every step was done, else prints why and exits with 1.
import sys
import time

import pyatspi

STEP_TIMEOUT = 30.0


def find_app():
    deadline = time.time() + STEP_TIMEOUT
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == "redadoro":
                return app
        time.sleep(0.1)
    sys.exit("redadoro did not appear on the accessibility bus")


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
        else:
            sys.exit("unknown step %r" % step)
        print("done: " + step, flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
