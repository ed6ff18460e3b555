#!/usr/bin/env python3
"""Makes a browser build's script independent of where it was built: the toolchain names the packaged
data by its absolute output path (a key the script only matches against itself), which this replaces by
the file's own name, so two builds of the same sources are the same bytes wherever they were made.
Usage: relative_paths.py OUT_DIR SCRIPT_NAME"""
import os
import sys


def main():
    out, name = sys.argv[1], sys.argv[2]
    path = os.path.join(out, name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    prefix = os.path.abspath(out).rstrip("/") + "/"
    fixed = text.replace(prefix, "")
    if fixed != text:
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(fixed)
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
