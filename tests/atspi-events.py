#!/usr/bin/python3
"""Prints what a screen reader hears from the applications on the accessibility bus, as it
hears it: the menus that pop up and the items that take the focus, which are not in the
applications' trees, and the names that change.

Usage: atspi-events.py

Prints "ready" once it listens, then:
- for each popup menu that shows, its items as they are at that moment: a line
  "menu<TAB>PID", one line per node under the menu, submenus included,
  "item<TAB>DEPTH<TAB>ROLE<TAB>NAME<TAB>STATES" (DEPTH 1 for the menu's own items, STATES
  the names of the states it is in, comma-separated), then "end";
- for each popup menu that closes, "closed<TAB>PID";
- for each object that takes the focus, "focus<TAB>PID<TAB>ROLE<TAB>NAME";
- for each object whose name changes, "name<TAB>PID<TAB>ROLE<TAB>NAME", the new name.
Tabs and line breaks inside names are written as spaces. Runs until it is ended.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# A menu holds a few dozen items; this bounds a tree that changes under the walk.
MAX_NODES = 500
STATES = ("showing", "enabled", "checked")


def flat(text):
    return " ".join((text or "").split())


def safe(call, default=""):
    try:
        result = call()
        return default if result is None else result
    except Exception:
        return default


def states_of(node):
    state_set = safe(node.get_state_set, None)
    if state_set is None:
        return ""
    return ",".join(name for name in STATES if state_set.contains(getattr(Atspi.StateType, name.upper())))


def print_menu(menu):
    lines = ["menu\t%d" % safe(menu.get_process_id, -1)]
    pending = [(menu, 0)]
    budget = MAX_NODES
    while pending and budget > 0:
        node, depth = pending.pop()
        budget -= 1
        # Each node is read anew: the menu may have shown before in another language, and
        # the library keeps what it read of every node it met.
        safe(node.clear_cache)
        if depth > 0:
            lines.append(
                "\t".join(
                    ["item", str(depth), flat(safe(node.get_role_name)), flat(safe(node.get_name)), states_of(node)]
                )
            )
        count = safe(node.get_child_count, 0)
        children = [safe(lambda index=index: node.get_child_at_index(index), None) for index in range(count)]
        pending.extend((child, depth + 1) for child in reversed(children) if child is not None)
    lines.append("end")
    print("\n".join(lines), flush=True)


def on_event(event):
    source = event.source
    if source is None:
        return
    role = safe(source.get_role_name)
    if event.type.startswith("object:state-changed:showing"):
        if role == "popup menu" and event.detail1 == 1:
            print_menu(source)
        elif role == "popup menu":
            print("closed\t%d" % safe(source.get_process_id, -1), flush=True)
    elif event.type.startswith("object:state-changed:focused"):
        if event.detail1 == 1:
            print(
                "\t".join(["focus", str(safe(source.get_process_id, -1)), flat(role), flat(safe(source.get_name))]),
                flush=True,
            )
    elif event.type.startswith("object:property-change:accessible-name"):
        name = event.any_data if isinstance(event.any_data, str) else safe(source.get_name)
        print("\t".join(["name", str(safe(source.get_process_id, -1)), flat(role), flat(name)]), flush=True)


def main():
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:showing")
    listener.register("object:state-changed:focused")
    listener.register("object:property-change:accessible-name")
    print("ready", flush=True)
    Atspi.event_main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
