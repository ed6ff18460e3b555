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
    # Packs (packs/) are fetched when the game first needs them, not at install: the worker checks and
    # caches each as it comes, and brings a player's packs over into the next build.
    packs = []
    pack_dir = os.path.join(out, "packs")
    for name in sorted(os.listdir(pack_dir)) if os.path.isdir(pack_dir) else []:
        if name.endswith(SKIPPED):
            continue
        with open(os.path.join(pack_dir, name), "rb") as f:
            file_hash = hashlib.sha256(f.read()).hexdigest()
        digest.update(f"packs/{name} {file_hash}\n".encode())
        packs.append({"url": f"packs/{name}", "sha256": file_hash, "pack": name.rsplit("-", 1)[0]})
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    text = text.replace("@PACKS@", json.dumps(packs))
    tmp = os.path.join(out, "sw.js.tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, os.path.join(out, "sw.js"))


if __name__ == "__main__":
    main()
