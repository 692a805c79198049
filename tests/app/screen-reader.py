#!/usr/bin/python3
# Listens on the accessibility bus as a screen reader does, until it is ended: it takes every event of
# the applications on the bus and asks about the object each one comes from (its name, role, states,
# parent, children and their names, the focused object and its window), as Orca does to speak it. An
# application must answer whatever it was asked after the object is gone. Prints "listening" once its
# listeners are registered; a failed question is no error (the object may be gone by then).
import signal
import sys

import pyatspi

EVENTS = ["object:children-changed", "object:state-changed", "object:property-change",
          "object:visible-data-changed", "object:text-changed", "object:text-caret-moved",
          "object:selection-changed", "object:active-descendant-changed", "window:activate",
          "window:deactivate", "window:create", "window:destroy", "focus:"]


def ask(node, depth=0):
    """What a screen reader reads of an object and its surroundings."""
    try:
        node.name
        node.getRoleName()
        node.getState()
        node.description
        parent = node.parent
        if parent is not None:
            parent.name
            parent.getIndexInParent()
            parent.childCount
        count = node.childCount
        for index in range(min(count, 30)):
            child = node.getChildAtIndex(index)
            if child is not None:
                child.name
                child.getRoleName()
                if depth < 1:
                    ask(child, depth + 1)
        node.getRelationSet()
        node.getAttributes()
    except Exception:
        pass


def on_event(event):
    ask(event.source)
    try:
        app = event.source.getApplication()
        if app is not None:
            for window in app:
                if window is not None:
                    window.name
                    window.getState()
    except Exception:
        pass


def on_key(event):
    """Keys pass through the screen reader first, as Orca's do; it consumes none."""
    return False


def main():
    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, kind)
    pyatspi.Registry.registerKeystrokeListener(on_key, mask=pyatspi.allModifiers(),
                                               kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
    signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(main())
