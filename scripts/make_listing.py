#!/usr/bin/env python3
"""Writes dolvan-files.txt into a scene folder: every file below it, one path a line with "/"
between folders, so that the web page can match the scene's names as a folder does (letter
case, "\\" separators) on a server that is case-sensitive and lists no folders.

Usage: make_listing.py FOLDER...
"""
import os
import sys

LISTING = "dolvan-files.txt"


def write_listing(folder):
    names = []
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
            if path != LISTING and "\n" not in path:
                names.append(path)
    with open(os.path.join(folder, LISTING), "w", encoding="utf-8", errors="surrogateescape",
              newline="\n") as out:
        out.write("".join(name + "\n" for name in names))
    return len(names)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for folder in sys.argv[1:]:
        print("%s: %d names" % (os.path.join(folder, LISTING), write_listing(folder)))
