#!/usr/bin/python3
"""Presses a button of a program's windows as a screen reader does, through AT-SPI.

Usage: atspi-press.py PID ROLE TEXT [WINDOW]

Presses (the "Press" action) the first node of role ROLE whose name or description is
TEXT under the windows of the application with process id PID, or under its windows named
WINDOW, and returns at once: the program may answer only once the window that the press
opens has closed (a question box runs its own event loop), so the press does not wait for
its answer. Exits with status 1 when there is no such node.
"""

import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

MAX_NODES = 5000
# The action's name is read through the only call this version of the library has.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def safe(call, default=""):
    try:
        result = call()
        return default if result is None else result
    except Exception:
        return default


def find(window, role, text):
    pending = [window]
    budget = MAX_NODES
    while pending and budget > 0:
        node = pending.pop(0)
        budget -= 1
        if safe(node.get_role_name) == role and text in (safe(node.get_name), safe(node.get_description)):
            return node
        for index in range(safe(node.get_child_count, 0)):
            child = safe(lambda: node.get_child_at_index(index), None)
            if child is not None:
                pending.append(child)
    return None


def press_action(node):
    for index in range(safe(node.get_n_actions, 0)):
        if safe(lambda: node.get_action_name(index)) == "Press":
            return index
    return None


# The accessibility bus, as the session bus names it.
def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, Gio.DBusCallFlags.NONE, -1, None
    )
    return Gio.DBusConnection.new_for_address_sync(
        reply.unpack()[0],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )


def main():
    pid, role, text = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    window = sys.argv[4] if len(sys.argv) > 4 else None
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is None or safe(app.get_process_id) != pid:
            continue
        node = None
        for number in range(safe(app.get_child_count, 0)):
            top = safe(lambda: app.get_child_at_index(number), None)
            if top is not None and window in (None, safe(top.get_name)):
                node = find(top, role, text)
                if node is not None:
                    break
        action = press_action(node) if node is not None else None
        if action is None:
            return 1
        message = Gio.DBusMessage.new_method_call(node.app.bus_name, node.path, "org.a11y.atspi.Action", "DoAction")
        message.set_body(GLib.Variant("(i)", (action,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        bus = accessibility_bus()
        bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
        bus.flush_sync(None)
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
