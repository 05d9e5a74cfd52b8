#!/usr/bin/env python3
"""korv.exe in Wine's console against korv in a terminal, both in tmux.

Usage: korv_console_session.py LINUX_KORV WINDOWS_KORV

The same file is opened in both, the same keys are sent to both, and after
every key the Windows screen must come to show what the Linux one shows
(its text and the cursor's place); the listing written with the output
command must be the same but for its date. The keys are every kind the
viewer reads: typed text, RETURN, ESC, TAB, Backspace, Ins and Del, the
arrows, PgUp and PgDn, Home and End, F1 to F7, each with Shift or Ctrl
where the viewer gives that a meaning. Under tmux, Wine's console takes
Home and End as ESC [ H and ESC [ F, so they are sent that way to both."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

LINUX, WINDOWS = sys.argv[1], sys.argv[2]
WINE = os.environ.get("VELTRIX_WINE", "/usr/lib/wine/wine64")
SOCKET = "veltrix-korv-wine-%d" % os.getpid()

# (what, tmux send-keys arguments); "-l" arguments are typed as they are.
STEPS = [
    ("type a command", ["-l", "U E000"]),
    ("RETURN", ["Enter"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
    ("Up", ["Up"]),
    ("PgDn", ["NPage"]),
    ("PgUp", ["PPage"]),
    ("Shift+Down", ["S-Down"]),
    ("Shift+Up", ["S-Up"]),
    ("Shift+Right", ["S-Right"]),
    ("Shift+Left", ["S-Left"]),
    ("Shift+PgDn", ["S-NPage"]),
    ("Shift+PgUp", ["S-PPage"]),
    ("Ctrl+Up", ["C-Up"]),
    ("Ctrl+Down", ["C-Down"]),
    ("Ctrl+PgDn", ["C-NPage"]),
    ("Ctrl+PgUp", ["C-PPage"]),
    ("Ctrl+Down", ["C-Down"]),
    ("F2", ["F2"]),
    ("F3", ["F3"]),
    ("F4", ["F4"]),
    ("type", ["-l", "u 10"]),
    ("RETURN", ["Enter"]),
    ("F5", ["F5"]),
    ("F6", ["F6"]),
    ("F7", ["F7"]),
    ("Shift+F2", ["S-F2"]),
    ("Shift+F3", ["S-F3"]),
    ("Shift+F4", ["S-F4"]),
    ("type", ["-l", "d 100"]),
    ("RETURN", ["Enter"]),
    ("Shift+F5", ["S-F5"]),
    ("Shift+F6", ["S-F6"]),
    ("Shift+F7", ["S-F7"]),
    ("Shift+F1", ["S-F1"]),
    ("type", ["-l", "abcdef"]),
    ("Left", ["Left"]),
    ("Left", ["Left"]),
    ("Backspace", ["BSpace"]),
    ("Home", ["-l", "\x1b[H"]),
    ("Del", ["DC"]),
    ("Ins", ["IC"]),
    ("type over", ["-l", "XY"]),
    ("End", ["-l", "\x1b[F"]),
    ("type umlauts", ["-l", "\u00c4\u00f6\u00df"]),
    ("TAB", ["Tab"]),
    ("Ins", ["IC"]),
    ("RETURN: an unknown command", ["Enter"]),
    ("RETURN: the last command again", ["Enter"]),
    ("F1: the help box", ["F1"]),
    ("a key closes it", ["Space"]),
    ("an unassigned key", ["F11"]),
    ("type", ["-l", "output e010"]),
    ("RETURN: the listing", ["Enter"]),
    ("ESC", ["Escape"]),
]


def tmux(*arguments, check=True):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *arguments], check=check,
                          capture_output=True, text=True).stdout


def screen(session):
    text = tmux("capture-pane", "-p", "-t", session)
    # Where a hidden cursor stands is nobody's concern.
    cursor = tmux("display-message", "-p", "-t", session, "#{cursor_flag} #{cursor_x},#{cursor_y}").strip()
    return text, cursor if cursor.startswith("1") else "hidden"


def wait_stable(session, timeout):
    """The screen once it has not changed for a while, or after the timeout."""
    last, since = screen(session), time.monotonic()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        time.sleep(0.05)
        now = screen(session)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since > 0.15:
            break
    return last


def wait_equal(session, wanted, timeout=8.0):
    end = time.monotonic() + timeout
    got = screen(session)
    while got != wanted and time.monotonic() < end:
        time.sleep(0.05)
        got = screen(session)
    return got


def main():
    work = tempfile.mkdtemp(prefix="veltrix-korv-wine-")
    failures = 0
    try:
        data = bytes([0xA6, 0x10, 0xB7, 0x80, 0x81, 0x9D, 0x20, 0xFE, 0xCC, 0xFD, 0x01, 0x45, 0x12, 0x34])
        data += bytes((i * 37 + 11) % 256 for i in range(600))
        folders = {}
        for side in ("linux", "win"):
            folders[side] = os.path.join(work, side)
            os.makedirs(folders[side])
            with open(os.path.join(folders[side], "PROG.BIN"), "wb") as f:
                f.write(data)
        commands = {
            "linux": "env LC_ALL=C.UTF-8 TERM=tmux-256color '%s' PROG.BIN '$e000'" % LINUX,
            "win": "'%s' '%s' PROG.BIN '$e000'" % (WINE, WINDOWS),
        }
        for side in ("linux", "win"):
            shell = commands[side] + "; echo \"exit $?\"; sleep 60"
            tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", side, "-c", folders[side], shell)
        wanted = wait_stable("linux", 3.0)
        got = wait_equal("win", wanted, timeout=20.0)  # Wine's first start takes longest
        if got != wanted:
            print("FAIL the first screen:\n%s\n--- korv.exe shows ---\n%s" % (wanted[0], got[0]), file=sys.stderr)
            return 1
        for what, keys in STEPS:
            for side in ("linux", "win"):
                tmux("send-keys", "-t", side, *keys)
            wanted = wait_stable("linux", 2.0)
            got = wait_equal("win", wanted)
            if got != wanted:
                failures += 1
                print("FAIL after %s: korv shows (cursor %s)\n%s\n--- korv.exe shows (cursor %s) ---\n%s"
                      % (what, wanted[1], wanted[0], got[1], got[0]), file=sys.stderr)
                break
        if failures == 0:
            listings = []
            for side in ("linux", "win"):
                with open(os.path.join(folders[side], "KORV.OUT"), "rb") as f:
                    lines = f.read().split(b"\r\n")
                listings.append((lines[0].rsplit(b" - ", 1)[0], lines[1:]))  # without the date and time
            if listings[0] != listings[1]:
                failures += 1
                print("FAIL KORV.OUT differs:\n%r\n%r" % tuple(listings), file=sys.stderr)
            if "Auf Wiedersehen!" not in screen("win")[0] or "exit 0" not in screen("win")[0]:
                failures += 1
                print("FAIL korv.exe did not end with status 0:\n%s" % screen("win")[0], file=sys.stderr)
        print("korv.exe in Wine's console: %d keys sent, %s" % (len(STEPS), "same screens" if failures == 0 else "FAILED"))
        return 1 if failures else 0
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
