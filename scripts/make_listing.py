#!/usr/bin/env python3
"""Writes dolvan-files.txt into a scene folder: every file below it, one path a line with "/"
between folders, so that the web page can match the scene's names as a folder does (letter
case, "\\" separators) on a server that is case-sensitive and lists no folders. With --pack,
also dolvan-pack.bin: the folder's pictures (.bmp and .png) in one file, so that the page
fetches them in one answer instead of one each (a browser asks a server over HTTP/1.1 for six
files at a time). The pack is "dolvan pack 1", a line "SIZE PATH" for each picture and an
empty line, then the pictures' bytes in that order.

A collection (a folder with no quondata.dk but scenes: folders that hold one, up to two
levels down, and archives) gets its listing of every file below it, from which the page's
chooser finds its scenes, and each of its scene folders gets a listing of its own (and a pack
with --pack) for when it is played. The collection itself gets no pack: its chooser fetches a
scene's pictures only once the scene's box is shown.

Usage: make_listing.py [--pack] FOLDER...
"""
import os
import sys

LISTING = "dolvan-files.txt"
PACK = "dolvan-pack.bin"
PICTURES = (".bmp", ".png")
SCENE_FILE = "quondata.dk"
COLLECTION_DEPTH = 2  # how many folders down a collection's scenes are looked for


def folder_files(folder):
    """Every file below the folder but the listings and the packs, "/" between folders."""
    names = []
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
            if name not in (LISTING, PACK) and "\n" not in path:
                names.append(path)
    return names


def write_listing(folder):
    names = folder_files(folder)
    with open(os.path.join(folder, LISTING), "w", encoding="utf-8", errors="surrogateescape",
              newline="\n") as out:
        out.write("".join(name + "\n" for name in names))
    return len(names)


def write_pack(folder):
    pictures = [n for n in folder_files(folder) if n.lower().endswith(PICTURES)]
    bodies = [open(os.path.join(folder, n), "rb").read() for n in pictures]
    header = "dolvan pack 1\n" + "".join("%d %s\n" % (len(b), n)
                                         for b, n in zip(bodies, pictures)) + "\n"
    with open(os.path.join(folder, PACK), "wb") as out:
        out.write(header.encode("utf-8", "surrogateescape") + b"".join(bodies))
    return len(pictures)


def holds_scene(folder):
    return any(name.lower() == SCENE_FILE for name in os.listdir(folder)
               if os.path.isfile(os.path.join(folder, name)))


def scene_folders(folder, depth=1):
    """The folders of a collection's scenes, as the viewer looks for them; none for a scene."""
    if depth == 1 and holds_scene(folder):
        return []
    found = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isdir(path):
            continue
        if holds_scene(path):
            found.append(path)
        elif depth < COLLECTION_DEPTH:
            found += scene_folders(path, depth + 1)
    return found


def write_folder(folder, pack):
    print("%s: %d names" % (os.path.join(folder, LISTING), write_listing(folder)))
    if pack:
        print("%s: %d pictures" % (os.path.join(folder, PACK), write_pack(folder)))


if __name__ == "__main__":
    args = sys.argv[1:]
    pack = args[:1] == ["--pack"]
    folders = args[1:] if pack else args
    if not folders:
        sys.exit(__doc__)
    for folder in folders:
        scenes = scene_folders(folder)
        for scene in scenes:
            write_folder(scene, pack)
        write_folder(folder, pack and holds_scene(folder))
