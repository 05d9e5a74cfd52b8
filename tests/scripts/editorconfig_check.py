#!/usr/bin/env python3
"""Every file of the repository keeps what .editorconfig says of it: its line
ends, no blank at a line's end and a line end after the last line where it
says so, indentation by blanks, and text that is UTF-8 where it names the
character set. The settings come from the editorconfig tool itself.

Usage: editorconfig_check.py SOURCE_DIRECTORY"""
import os
import subprocess
import sys

root = os.path.abspath(sys.argv[1])


def tracked_files():
    listed = subprocess.run(["git", "ls-files", "-z"], cwd=root, capture_output=True)
    if listed.returncode == 0 and listed.stdout:
        names = listed.stdout.decode().split("\0")
        return [os.path.join(root, n) for n in names if n and os.path.isfile(os.path.join(root, n))]
    skipped = {".git", "node_modules", "build", "build-sanitize", "build-debug"}
    found = []
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if s not in skipped and not s.startswith("build")]
        found += [os.path.join(folder, n) for n in names]
    return found


def settings_of(files):
    out = subprocess.run(["editorconfig"] + files, capture_output=True, text=True, check=True).stdout
    settings, current = {}, None
    for line in out.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = settings.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key] = value
    return settings


def problems_of(path, s):
    data = open(path, "rb").read()
    if b"\0" in data or not data:
        return []
    found = []
    lines = data.split(b"\n")
    ended = lines[:-1]  # the lines with their line end
    eol = s.get("end_of_line")
    if eol == "crlf" and any(not line.endswith(b"\r") for line in ended):
        found.append("a line ends in LF alone, .editorconfig says crlf")
    if eol == "lf" and b"\r" in data:
        found.append("a CR, .editorconfig says lf")
    if s.get("trim_trailing_whitespace") == "true":
        for number, line in enumerate(lines, 1):
            if line.rstrip(b"\r").endswith((b" ", b"\t")):
                found.append(f"line {number} ends in a blank")
                break
    if s.get("insert_final_newline") == "true" and not data.endswith(b"\n"):
        found.append("no line end after the last line")
    if s.get("indent_style") == "space" and any(line.startswith(b"\t") for line in lines):
        found.append("indented with a tab")
    if s.get("charset") == "utf-8":
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            found.append("not UTF-8")
    return found


files = tracked_files()
settings = {}
for start in range(0, len(files), 200):
    settings.update(settings_of(files[start:start + 200]))
failures = 0
for path in files:
    for problem in problems_of(path, settings.get(path, {})):
        print(f"{os.path.relpath(path, root)}: {problem}")
        failures += 1
print(f"{len(files)} files checked, {failures} problems")
sys.exit(1 if failures else 0)
