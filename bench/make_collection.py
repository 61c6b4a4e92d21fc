"""A collection for timing the checker: the demo scene zipped under COUNT names, every tenth
with a fault (a picture left out of the zip, so that scene has an error).

    /usr/bin/python3 bench/make_collection.py FOLDER [COUNT]
"""
import os
import sys
import zipfile

DEMO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo")


def make(folder, count):
    os.makedirs(folder, exist_ok=True)
    files = sorted(os.path.relpath(os.path.join(d, f), DEMO)
                   for d, _, names in os.walk(DEMO) for f in names)
    for k in range(count):
        left_out = "pics/belt.bmp" if k % 10 == 9 else None
        with zipfile.ZipFile(os.path.join(folder, "scene-%03d.zip" % k), "w",
                             zipfile.ZIP_DEFLATED) as z:
            for name in files:
                if name != left_out:
                    z.write(os.path.join(DEMO, name), name)


if __name__ == "__main__":
    make(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 200)
