#!/usr/bin/env python3
"""Splits the browser build's resources into what the first visit downloads and packs fetched when first
needed: every category's board files but the first category's (in the catalogue's order), one pack per
category (and one for the daily boards), and the word meanings. Each pack is a JSON object
{resource name: text} written to SITE/packs/ under a name with its content's hash (a new build's pack has
a new name, an unchanged one keeps it); the files leave RESOURCES, which gets packs.txt, one
"pack<TAB>url" a line, for the page (web/packs.js). The same resources make the same files.
Usage: make_packs.py RESOURCES SITE"""
import hashlib
import json
import os
import re
import shutil
import sys

BOARDS = "WordGameBoardFiles"
MEANINGS = "meanings.txt"
BOARD_NAME = re.compile(r"^(.+)_\d+$")


def first_category(resources):
    with open(os.path.join(resources, "catalogue.json"), encoding="utf-8") as f:
        categories = json.load(f).get("categories") or []
    # Board ids write a category's spaces as underscores.
    return categories[0]["name"].replace(" ", "_") if categories else None


def packs_of(resources):
    packs = {}
    kept = first_category(resources)
    folder = os.path.join(resources, BOARDS)
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        match = BOARD_NAME.match(name)
        if not match or match.group(1) == kept or not os.path.isfile(os.path.join(folder, name)):
            continue
        packs.setdefault(f"{BOARDS}/{match.group(1)}", []).append(f"{BOARDS}/{name}")
    if os.path.isfile(os.path.join(resources, MEANINGS)):
        packs[MEANINGS] = [MEANINGS]
    return packs


def main():
    resources, site = sys.argv[1], sys.argv[2]
    out = os.path.join(site, "packs")
    shutil.rmtree(out, ignore_errors=True)  # an earlier build's packs
    os.makedirs(out)
    lines = []
    for pack, names in sorted(packs_of(resources).items()):
        files = {}
        for name in names:
            with open(os.path.join(resources, name), encoding="utf-8") as f:
                files[name] = f.read()
            os.remove(os.path.join(resources, name))
        body = json.dumps(files, sort_keys=True, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
        stem = os.path.splitext(pack.split("/")[-1])[0]
        file_name = f"{stem}-{hashlib.sha256(body).hexdigest()[:12]}.json"
        with open(os.path.join(out, file_name), "wb") as f:
            f.write(body)
        lines.append(f"{pack}\tpacks/{file_name}\n")
    with open(os.path.join(resources, "packs.txt"), "w", encoding="utf-8") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
