#!/usr/bin/env python3
"""Writes the service worker of a browser build: the template with the list of the build's files and a
version made from their contents, so that every different build is cached afresh."""
import hashlib
import json
import os
import sys


def main():
    template, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(out) if os.path.isfile(os.path.join(out, n)) and n != "sw.js")
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode())
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    files = ["./"] + names
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    tmp = os.path.join(out, "sw.js.tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, os.path.join(out, "sw.js"))


if __name__ == "__main__":
    main()
