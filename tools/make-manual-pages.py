#!/usr/bin/env python3
"""Writes the manual pages (roff, section 1) from docs/manual-pages.txt.

    make-manual-pages.py SOURCE OUT_DIR VERSION [--gzip]

The source holds every page, in a plain form:

    # a comment line
    .page NAME SECTION one-line summary
    .section TITLE          a section (NAME is written for each page)
    .item TERM              a term and, on the lines below, what it does
    .block NAME ... .end    text kept aside, put in a page by .use NAME
    .use NAME
    text                    paragraphs, separated by empty lines
    | text                  a line kept as it is (examples, usage lines)

In any text, **bold** and *italic* mark words; \\* is an asterisk. Each page goes to
OUT_DIR/NAME.SECTION, or NAME.SECTION.gz with --gzip (as Debian installs them;
the date and name inside the gzip header are left out, so the output depends
on the source alone).
"""
import gzip
import pathlib
import re
import sys

MARKUP = re.compile(r"\*\*(.+?)\*\*|\*(.+?)\*")


STAR = "\x00"  # a literal asterisk, written \\* in the source


def escape(text):
    text = text.replace("\\*", STAR).replace("\\", "\\e").replace("-", "\\-")
    text = MARKUP.sub(
        lambda m: f"\\fB{m.group(1)}\\fR" if m.group(1) else f"\\fI{m.group(2)}\\fR", text)
    return text.replace(STAR, "*")


def roff_line(text):
    line = escape(text)
    # A line opening with a dot or an apostrophe would be read as a request.
    return "\\&" + line if line[:1] in (".", "'") else line


def read_source(path):
    pages, blocks = [], {}
    block = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if raw.startswith("#"):
            continue
        if raw.startswith(".block "):
            block = blocks.setdefault(raw.split(None, 1)[1].strip(), [])
            continue
        if raw.strip() == ".end":
            block = None
            continue
        if block is not None:
            block.append(raw)
            continue
        if raw.startswith(".page "):
            name, section, summary = raw.split(None, 3)[1:]
            pages.append({"name": name, "section": section, "summary": summary, "lines": []})
            continue
        if not pages:
            if raw.strip():
                sys.exit(f"{path}:{number}: text before the first .page")
            continue
        if raw.startswith(".use "):
            name = raw.split(None, 1)[1].strip()
            if name not in blocks:
                sys.exit(f"{path}:{number}: no .block {name} above")
            pages[-1]["lines"] += blocks[name]
            continue
        pages[-1]["lines"].append(raw)
    return pages


def render(page, version):
    out = [f'.TH {page["name"].upper()} {page["section"]} "" "Quayline {version}" "Quayline"',
           ".SH NAME", f'{escape(page["name"])} \\- {escape(page["summary"])}']
    for raw in page["lines"]:
        if raw.startswith(".section "):
            out.append(".SH " + escape(raw.split(None, 1)[1].upper()))
        elif raw.startswith(".item "):
            out += [".TP", roff_line(raw.split(None, 1)[1])]
        elif raw.startswith("|"):
            # Lines kept as they are run on in one unfilled block.
            if out[-1] == ".fi":
                out.pop()
            else:
                out.append(".nf")
            out += [roff_line(raw[2:] if raw.startswith("| ") else raw[1:]), ".fi"]
        elif not raw.strip():
            out.append(".PP" if not out[-1].startswith((".SH", ".TP", ".PP")) else "")
        else:
            out.append(roff_line(raw.strip()))
    # Empty lines in roff print as blank lines: drop them.
    return "\n".join(line for line in out if line) + "\n"


def main():
    args = [a for a in sys.argv[1:] if a != "--gzip"]
    if len(args) != 3:
        sys.exit(__doc__)
    source, out_dir, version = pathlib.Path(args[0]), pathlib.Path(args[1]), args[2]
    out_dir.mkdir(parents=True, exist_ok=True)
    for page in read_source(source):
        text = render(page, version).encode("utf-8")
        target = out_dir / f'{page["name"]}.{page["section"]}'
        if "--gzip" in sys.argv:
            target = target.with_name(target.name + ".gz")
            text = gzip.compress(text, compresslevel=9, mtime=0)
        target.write_bytes(text)


if __name__ == "__main__":
    main()
