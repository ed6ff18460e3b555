#!/usr/bin/env python3
"""Writes the service worker of a browser build: the template with the build's files, each with the
SHA-256 of its bytes (the worker refuses a file that is not this build's), and a version made from them,
so that every different build is cached afresh under its own name."""
import hashlib
import json
import os
import sys

# Precompressed copies are the same files to the browser: the worker caches what they decode to.
SKIPPED = (".gz", ".br", ".tmp")


def main():
    template, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(out)
                   if os.path.isfile(os.path.join(out, n)) and n != "sw.js" and not n.endswith(SKIPPED))
    digest = hashlib.sha256()
    files = []
    for name in names:
        with open(os.path.join(out, name), "rb") as f:
            file_hash = hashlib.sha256(f.read()).hexdigest()
        digest.update(f"{name} {file_hash}\n".encode())
        files.append({"url": name, "sha256": file_hash})
        if name == "index.html":
            files.append({"url": "./", "sha256": file_hash})
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    tmp = os.path.join(out, "sw.js.tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, os.path.join(out, "sw.js"))


if __name__ == "__main__":
    main()
