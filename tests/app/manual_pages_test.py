#!/usr/bin/env python3
"""manual_pages_test.py PAGE PROGRAM

Fails, naming what is missing, when a command or an option that
`PROGRAM --help` lists is not in the manual page PAGE (roff), so that the two
cannot drift apart. Commands are the first words of quayline-cli's "Commands:"
lines; options are every --word or -x the help shows.
"""
import re
import subprocess
import sys


def page_text(path):
    with open(path, encoding="utf-8") as f:
        roff = f.read()
    # What a reader sees: no font changes, plain hyphens.
    return re.sub(r"\\f[BIRP]", "", roff).replace("\\-", "-").replace("\\&", "")


def help_names(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        sys.exit(f"{program} --help: exit {run.returncode}\n{run.stderr}")
    text = run.stdout
    options = set(re.findall(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[a-z])\b", text))
    commands = set()
    in_commands = False
    for line in text.splitlines():
        if line.strip() == "Commands:":
            in_commands = True
            continue
        if in_commands and not line.strip():
            break
        # A command's line starts two spaces in; its continuations further.
        if in_commands and re.match(r"  [a-z]", line):
            commands.add(line.split()[0])
    return commands, options


def main():
    page, program = sys.argv[1], sys.argv[2]
    text = page_text(page)
    commands, options = help_names(program)
    if not options:
        sys.exit(f"{program} --help lists no option: the help's form has changed")
    missing = []
    for command in sorted(commands):
        # Each command is an item of its own: its line starts with its name.
        if not re.search(rf"^\.TP\n{re.escape(command)}\b", text, re.M):
            missing.append(f"command {command}")
    for option in sorted(options):
        if not re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", text):
            missing.append(f"option {option}")
    if missing:
        sys.exit(f"{page} does not name what {program} --help lists: " + ", ".join(missing))
    print(f"{page}: {len(commands)} commands and {len(options)} options of --help, all named")


if __name__ == "__main__":
    main()
