#!/usr/bin/python3
"""Prints what a screen reader reads of a program's windows, through AT-SPI.

Usage: atspi-texts.py PID

For each window of the application with process id PID, a line
"window<TAB>ROLE<TAB>NAME<TAB>STATES" (STATES: "showing" for a window on the screen,
"showing,active" for the one that has the keyboard), then one line per node under it, the
window's own included:
"node<TAB>ROLE<TAB>NAME<TAB>DESCRIPTION<TAB>TEXT", where TEXT is what the node's text
holds (a label's, an editor's). Tabs and line breaks inside them are written as spaces.
Exits with status 1, printing nothing, while the application is not in the tree.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# A window holds a few hundred nodes at most; this bounds a tree that changes under the walk.
MAX_NODES = 5000


def flat(text):
    return " ".join((text or "").split())


def node_text(node):
    try:
        text = node.get_text_iface()
        if text is None:
            return ""
        return text.get_text(0, text.get_character_count())
    except Exception:
        return ""


def safe(call):
    try:
        return call() or ""
    except Exception:
        return ""


def window_states(window):
    states = safe(window.get_state_set)
    if not states:
        return ""
    return ",".join(
        name for name, state in (("showing", Atspi.StateType.SHOWING), ("active", Atspi.StateType.ACTIVE))
        if states.contains(state)
    )


def walk(node, out, budget):
    pending = [node]
    while pending and budget[0] > 0:
        current = pending.pop(0)
        budget[0] -= 1
        out.append(
            "\t".join(
                [
                    "node",
                    flat(safe(current.get_role_name)),
                    flat(safe(current.get_name)),
                    flat(safe(current.get_description)),
                    flat(node_text(current)),
                ]
            )
        )
        count = safe(current.get_child_count) or 0
        for index in range(count):
            child = safe(lambda: current.get_child_at_index(index))
            if child:
                pending.append(child)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is None or safe(app.get_process_id) != pid:
            continue
        out = []
        budget = [MAX_NODES]
        for window_index in range(app.get_child_count()):
            window = app.get_child_at_index(window_index)
            if window is None:
                continue
            out.append(
                "\t".join(
                    ["window", flat(safe(window.get_role_name)), flat(safe(window.get_name)), window_states(window)]
                )
            )
            walk(window, out, budget)
        sys.stdout.write("\n".join(out) + "\n")
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
