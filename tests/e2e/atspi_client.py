#!/usr/bin/python3
"""A screen reader's view of Tavlo, through the AT-SPI accessibility bus.

Reads the running program's accessible tree as assistive technology does and
acts through it: the 32 keypad buttons and their spoken names, which keys are
unavailable, the four stack lines, the status item that announces each
result; presses keys through their accessible actions; follows the
keyboard focus when Tab and the arrow keys are typed (with xdotool); reads a
memory register's value from its key's description and the stack's depth
from the stack's description; reads the tape; finds the function sheet
(Ctrl+F) as the dialog "functions" of 13 buttons, hears its keys become
available as values come (state-change events), and presses them; and finds
the context menu's entries with their chords and grayed states, and presses
them.

Usage: atspi_client.py <X window id of Tavlo>
Needs the accessibility bus of the session (at-spi-bus-launcher) and Debian's
python3-pyatspi under the system Python. Exits non-zero on the first failure.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 20.0

# The keypad in layout order, as a screen reader names the keys.
KEY_NAMES = [
    "memory 1", "memory 2", "memory 3", "memory 4", "memory 5", "memory 6",
    "undo", "store", "clear", "drop", "swap", "roll",
    "enter", "change sign", "exponent", "backspace",
    "7", "8", "9", "divide",
    "4", "5", "6", "multiply",
    "1", "2", "3", "subtract",
    "all clear", "0", "point", "add",
]

# The function sheet in its order, as a screen reader names the keys.
FUNCTION_NAMES = [
    "square root", "square", "power", "root",
    "e to the x", "natural logarithm", "ten to the x", "common logarithm",
    "reciprocal", "absolute value", "percent", "percent change", "pi",
]
ONE_OPERAND = {"square root", "square", "e to the x", "natural logarithm", "ten to the x",
               "common logarithm", "reciprocal", "absolute value"}

# The keys a fresh calculator (empty stack, empty registers) can press.
AVAILABLE_AT_START = {"exponent", "all clear", "point"} | {str(d) for d in range(10)}


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """Polls probe() until it returns a true value or the time is up."""
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.05)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tavlo":
            return app
    return None


def descendants(node):
    out = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            out.append(child)
            out.extend(descendants(child))
    return out


def with_role(app, role):
    return [n for n in descendants(app) if n.getRole() == role]


def has_state(node, state):
    return node.getState().contains(state)


def available(node):
    """A key a screen reader presents as usable: enabled and sensitive."""
    return has_state(node, pyatspi.STATE_ENABLED) and has_state(node, pyatspi.STATE_SENSITIVE)


def buttons_by_name(app):
    return {b.name: b for b in with_role(app, pyatspi.ROLE_PUSH_BUTTON)}


def press(app, name):
    """Calls the press action of the button `name`, as a screen reader does."""
    button = buttons_by_name(app)[name]
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        fail(f"button {name!r} has no press action, only {names}")
    action.doAction(names.index("press"))


def stack_lines(app):
    """The four stack lines' names, top to bottom."""
    return [n.name for n in with_role(app, pyatspi.ROLE_LABEL)]


def status_name(app):
    """The announcement: the name of the one note in the one status bar."""
    bars = with_role(app, pyatspi.ROLE_STATUS_BAR)
    notes = with_role(bars[0], pyatspi.ROLE_NOTIFICATION) if len(bars) == 1 else []
    return notes[0].name if len(notes) == 1 else None


def expect_lines(app, expected, after):
    wait_for(f"stack lines {expected} after {after} (now {stack_lines(app)})",
             lambda: stack_lines(app) == expected)
    print(f"stack after {after}: {expected}")


def expect_status(app, expected, after):
    wait_for(f"status {expected!r} after {after} (now {status_name(app)!r})",
             lambda: status_name(app) == expected)
    print(f"status after {after}: {expected!r}")


def check_tree(app):
    buttons = with_role(app, pyatspi.ROLE_PUSH_BUTTON)
    names = [b.name for b in buttons]
    if names != KEY_NAMES:
        fail(f"{len(names)} buttons named {names}, expected {KEY_NAMES}")
    print(f"32 buttons, named in keypad order: {', '.join(names)}")
    for button in buttons:
        expected = button.name in AVAILABLE_AT_START
        if available(button) != expected:
            fail(f"{button.name!r}: available {available(button)}, expected {expected}")
    print(f"unavailable at start: {sorted(set(KEY_NAMES) - AVAILABLE_AT_START)}")
    expect_lines(app, ["level 4: empty", "level 3: empty", "level 2: empty", "level 1: empty"],
                 "start")
    expect_status(app, "level 1: empty", "start")


def check_presses(app):
    for name in ["7", "enter", "4"]:
        press(app, name)
    expect_lines(app, ["level 3: empty", "level 2: empty", "level 1: 7", "typing: 4"], "7 enter 4")
    expect_status(app, "typing: 4", "7 enter 4")
    press(app, "enter")
    expect_lines(app, ["level 4: empty", "level 3: empty", "level 2: 7", "level 1: 4"],
                 "7 enter 4 enter")
    expect_status(app, "level 1: 4", "enter")
    wait_for("swap to become available with two values",
             lambda: available(buttons_by_name(app)["swap"]))
    press(app, "swap")
    expect_lines(app, ["level 4: empty", "level 3: empty", "level 2: 4", "level 1: 7"], "swap")
    expect_status(app, "level 1: 7", "swap")
    press(app, "drop")
    expect_lines(app, ["level 4: empty", "level 3: empty", "level 2: empty", "level 1: 4"], "drop")
    wait_for("swap to become unavailable again with one value",
             lambda: not available(buttons_by_name(app)["swap"]))
    print("swap: unavailable, available with two values, unavailable again after drop")


def focused_names(app):
    return sorted(n.name for n in descendants(app) if has_state(n, pyatspi.STATE_FOCUSED))


def type_keys(*keys):
    """Types keys on the X keyboard (XTEST), into the window with the input focus."""
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def check_focus(app, window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    type_keys("Tab")
    wait_for(f"the stack to take the focus (now {focused_names(app)})",
             lambda: focused_names(app) == ["stack"])
    type_keys("Tab")
    # The key under the ring is the focused object, the keypad itself not.
    wait_for(f"memory 1 to take the focus (now {focused_names(app)})",
             lambda: focused_names(app) == ["memory 1"])
    print("Tab, Tab: focus on the keypad, key 'memory 1'")
    type_keys("Right", "Down", "Down")
    wait_for(f"focus on enter (now {focused_names(app)})",
             lambda: focused_names(app) == ["enter"])
    print("Right, Down, Down: focus on 'enter'")
    type_keys("9", "space")
    expect_lines(app, ["level 4: empty", "level 3: empty", "level 2: 4", "level 1: 9"],
                 "9 typed, Space on enter")
    type_keys("shift+Tab")
    wait_for(f"the focus to leave the keypad (now {focused_names(app)})",
             lambda: focused_names(app) == ["stack"])
    print("Shift+Tab: focus back on the stack, no key focused")


def description_of(node):
    return node.description if node is not None else None


def stack_list(app):
    lists = [n for n in with_role(app, pyatspi.ROLE_LIST) if n.name == "stack"]
    return lists[0] if len(lists) == 1 else None


def expect_description(what, probe, expected):
    wait_for(f"{what} to read {expected!r} (now {probe()!r})", lambda: probe() == expected)
    print(f"{what}: {expected!r}")


def check_descriptions(app):
    """The stack holds [4, 9] (level 1 last): 9 goes to M3, then ENTER
    duplicates level 1 until five values are on the stack."""
    m1 = lambda: description_of(buttons_by_name(app).get("memory 1"))
    m3 = lambda: description_of(buttons_by_name(app).get("memory 3"))
    stack = lambda: description_of(stack_list(app))
    expect_description("memory 3", m3, "M3 is empty")
    press(app, "store")
    press(app, "memory 3")
    expect_description("memory 3 after store", m3, "M3 = 9")
    expect_description("memory 1", m1, "M1 is empty")
    expect_description("the stack with two values", stack, "")
    for _ in range(3):
        press(app, "enter")
    expect_description("the stack with five values", stack, "5 values, 1 above level 4")
    press(app, "drop")
    expect_description("the stack with four values", stack, "")


def tape_list(app):
    lists = [n for n in with_role(app, pyatspi.ROLE_LIST) if n.name == "tape"]
    return lists[0] if len(lists) == 1 else None


def tape_lines(app):
    tape = tape_list(app)
    if tape is None:
        return None
    return [n.name for n in descendants(tape) if n.getRole() == pyatspi.ROLE_LIST_ITEM]


def focused_lines(app):
    """The focused items of the list "tape" (the list and its dialog hold the
    focus around it)."""
    tape = tape_list(app)
    return [n.name for n in descendants(tape)
            if n.getRole() == pyatspi.ROLE_LIST_ITEM and has_state(n, pyatspi.STATE_FOCUSED)]


def gone(probe):
    """Whether probe() finds nothing; an object that vanishes while the tree
    is walked (the sheet unloading) counts as not yet gone."""
    try:
        return probe() is None
    except GLib.GError:
        return False


def check_tape(app):
    """Ctrl+H shows the tape of every command so far, the list "tape" read
    line by line from the newest, which has the focus; Ctrl+H hides it."""
    expected = ["7 ENTER \u2192 7", "4 ENTER \u2192 4", "SWAP \u2192 7", "DROP \u2192 4",
                "9 ENTER \u2192 9", "STO M3 \u2192 9", "ENTER \u2192 9", "ENTER \u2192 9",
                "ENTER \u2192 9", "DROP \u2192 9"]
    type_keys("ctrl+h")
    wait_for(f"the list 'tape' to read {expected} (now {tape_lines(app)})",
             lambda: tape_lines(app) == expected)
    print(f"tape: {len(expected)} lines, {expected[0]!r} first, {expected[-1]!r} last")
    for keys, line in [((), -1), (("Up",), -2), (("Up", "Up", "Up"), -5), (("Home",), 0),
                       (("Down",), 1), (("End",), -1)]:
        type_keys(*keys) if keys else None
        wait_for(f"the focus on {expected[line]!r} after {keys} (now {focused_lines(app)})",
                 lambda: focused_lines(app) == [expected[line]])
        print(f"{' '.join(keys) or 'open'}: focus on {expected[line]!r}")
    type_keys("ctrl+h")
    wait_for("the tape to close", lambda: gone(lambda: tape_list(app)))
    print("Ctrl+H: the tape closed")


def function_dialog(app):
    dialogs = [n for n in with_role(app, pyatspi.ROLE_DIALOG) if n.name == "functions"]
    return dialogs[0] if len(dialogs) == 1 else None


def sheet_buttons(app):
    dialog = function_dialog(app)
    if dialog is None:
        return None
    return [n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]


class StateChanges:
    """The buttons whose "sensitive" or "enabled" state assistive technology
    is told changed, as the bus delivers the events (pumped while waiting)."""

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:sensitive",
                                               "object:state-changed:enabled")

    def heard(self, event):
        try:
            self.names.append(event.source.name)
        except GLib.GError:
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_for(self, name):
        def heard_it():
            self.pump()
            return name in self.names
        wait_for(f"a state change of {name!r} (heard {self.names})", heard_it)


def check_functions(app):
    """Ctrl+F opens the dialog "functions": 13 buttons with their spoken
    names, the first with the focus, all but pi unavailable on an empty
    stack; each becomes available (and says so) when values come, and a
    press through its action works the stack, the sheet staying open."""
    press(app, "all clear")
    expect_status(app, "level 1: empty", "all clear")
    if function_dialog(app) is not None:
        fail("a function sheet is there before Ctrl+F")
    changes = StateChanges()
    type_keys("ctrl+f")
    buttons = wait_for("the dialog 'functions' with 13 buttons",
                       lambda: (sheet_buttons(app) or [None])[12:] and sheet_buttons(app))
    names = [b.name for b in buttons]
    if names != FUNCTION_NAMES:
        fail(f"the function sheet's buttons are {names}, expected {FUNCTION_NAMES}")
    print(f"dialog 'functions': 13 buttons, {', '.join(names)}")
    grayed = sorted(b.name for b in buttons if not available(b))
    if grayed != sorted(set(FUNCTION_NAMES) - {"pi"}):
        fail(f"unavailable on an empty stack: {grayed}, expected all but pi")
    print("empty stack: every function unavailable but pi")
    wait_for(f"the focus on 'square root' (now {focused_names(app)})",
             lambda: "square root" in focused_names(app))
    print("the focus on 'square root'")
    press(app, "4")
    for name in ["square root", "reciprocal"]:
        changes.wait_for(name)
    now = {b.name for b in sheet_buttons(app) if available(b)}
    if now != ONE_OPERAND | {"pi"}:
        fail(f"available with 4 typed: {sorted(now)}, expected those of one operand and pi")
    print("4 typed: the one-operand functions available, each change told")
    press(app, "square")
    expect_status(app, "level 1: 16", "square on the sheet")
    press(app, "2")
    changes.wait_for("power")
    press(app, "power")
    expect_lines(app, ["level 4: empty", "level 3: empty", "level 2: empty", "level 1: 256"], "2 power")
    press(app, "pi")
    expect_status(app, "level 1: 3.141592653589793", "pi")
    if function_dialog(app) is None:
        fail("the function sheet closed after a press")
    print("square, power, pi pressed through their actions; the sheet stays open")
    type_keys("ctrl+f")
    wait_for("the function sheet to close", lambda: gone(lambda: function_dialog(app)))
    print("Ctrl+F: the function sheet closed")


# The context menu's entries (off a stack line) and the key binding of each
# one's press action: "<mnemonic>;<full path>;<accelerator>".
MENU_ENTRIES = [
    ("Copy", ";;Ctrl+C"), ("Copy exactly", ";;Ctrl+Shift+C"), ("Paste", ";;Ctrl+V"),
    ("Undo", ";;Ctrl+Z"), ("Redo", ";;Ctrl+Shift+Z"), ("Functions", ";;Ctrl+F"), ("Tape", ";;Ctrl+H"),
    ("Copy tape", ";;Ctrl+Shift+H"), ("Keyboard reference", ";;F1"), ("Settings", ";;Ctrl+,"),
]


def menu_entries(app):
    """The open context menu's entries: (name, key binding, available,
    focused), or None while no menu shows."""
    menus = [n for n in with_role(app, pyatspi.ROLE_POPUP_MENU) if has_state(n, pyatspi.STATE_SHOWING)]
    if len(menus) != 1:
        return None
    entries = []
    for item in descendants(menus[0]):
        if item.getRole() != pyatspi.ROLE_MENU_ITEM or not has_state(item, pyatspi.STATE_SHOWING):
            continue
        entries.append((item.name, item.queryAction().getKeyBinding(0), available(item),
                        has_state(item, pyatspi.STATE_FOCUSED), item))
    return entries


def check_menu(app):
    """Shift+F10 opens the context menu: each entry a menu item with its
    chord as the key binding, Paste (no number on the clipboard) and Redo
    (nothing undone) unavailable, the first entry that acts focused; a
    grayed entry's press does nothing; Undo's undoes and closes the menu."""
    subprocess.run(["xclip", "-selection", "clipboard"], input=b"Error", check=True)
    type_keys("shift+F10")
    entries = wait_for("the context menu", lambda: menu_entries(app))
    shown = [(name, binding) for name, binding, _, _, _ in entries]
    if shown != MENU_ENTRIES:
        fail(f"menu entries {shown}, expected {MENU_ENTRIES}")
    grayed = [name for name, _, can, _, _ in entries if not can]
    if grayed != ["Paste", "Redo"]:
        fail(f"grayed entries {grayed}, expected Paste and Redo")
    focused = [name for name, _, _, has_focus, _ in entries if has_focus]
    if focused != ["Copy"]:
        fail(f"focused entries {focused}, expected Copy")
    print(f"menu: {len(entries)} entries with their chords; grayed {grayed}; focus on Copy")
    before = stack_lines(app)
    by_name = {name: item for name, _, _, _, item in entries}
    by_name["Redo"].queryAction().doAction(0)
    # The program answers in order: had the press chosen the entry, the
    # menu would be closed before these questions are answered.
    if menu_entries(app) is None or stack_lines(app) != before:
        fail("pressing the grayed Redo closed the menu or changed the stack")
    by_name["Undo"].queryAction().doAction(0)
    wait_for("the menu to close", lambda: gone(lambda: menu_entries(app)))
    wait_for(f"Undo to change the stack (still {before})", lambda: stack_lines(app) != before)
    print(f"Redo (grayed) pressed: nothing; Undo pressed: the menu closed, the stack {stack_lines(app)}")


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_client.py <X window id>")
    app = wait_for("Tavlo on the accessibility bus", find_app)
    print(f"found application {app.name!r}")
    wait_for("the keypad in the tree", lambda: len(with_role(app, pyatspi.ROLE_PUSH_BUTTON)) >= 32)
    check_tree(app)
    check_presses(app)
    check_focus(app, sys.argv[1])
    check_descriptions(app)
    check_tape(app)
    check_functions(app)
    check_menu(app)
    print("PASS")


if __name__ == "__main__":
    main()
