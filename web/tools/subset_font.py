#!/usr/bin/env python3
"""Cuts the packaged font down to what the browser build can show: every letter in the packaged
resources (catalogue, boards) and in the game's texts, plus Latin-1 and Latin Extended-A. Letters a board
brings beyond that are drawn by the browser's own fonts. Hinting goes too: browsers draw it unhinted."""
import argparse
import os
import re
import subprocess
import sys
import tempfile

RANGES = "U+0020-007E,U+00A0-00FF,U+0100-017F"
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})")


def letters_of(path):
    found = set()
    paths = []
    if os.path.isdir(path):
        for base, _, files in os.walk(path):
            paths.extend(os.path.join(base, f) for f in files)
    else:
        paths.append(path)
    for p in paths:
        with open(p, encoding="utf-8", errors="ignore") as f:
            text = f.read()
        # The game's sources write such letters as escapes ("\u2190").
        text += "".join(chr(int(code, 16)) for code in ESCAPE.findall(text))
        found.update(c for c in text if ord(c) > 0x7E)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--texts", nargs="*", default=[])
    args = parser.parse_args()
    letters = set()
    for path in args.texts:
        letters |= letters_of(path)
    # Letters, lower and upper case alike: boards store capitals, texts may show either.
    letters |= {c.lower() for c in letters} | {c.upper() for c in letters}
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("".join(sorted(letters)))
        text_file = f.name
    try:
        subprocess.run(["pyftsubset", args.font, f"--unicodes={RANGES}", f"--text-file={text_file}",
                        "--no-hinting", "--layout-features=kern,liga,ccmp,locl,mark,mkmk",
                        f"--output-file={args.out}"], check=True)
    finally:
        os.unlink(text_file)
    print(f"subset_font: {len(letters)} letters beyond ASCII; {os.path.getsize(args.out)} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
