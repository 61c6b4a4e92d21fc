#!/usr/bin/python3
"""Writes the archive fuzzer's starting inputs into the folder given: one small scene (a scene
file naming one 2 x 2 picture in a folder, with "\\" and another letter case) packed as zip
stored and deflated, tar, tar.gz, lzh (lh0 and lh5) when lha is here and 7z (LZMA2 and
stored) when 7z is, and an lzh of level-0 headers with a UTF-8 name beside the scene (an lzh
marks no charset); then a few hostile ones: a link, a name with "..", a truncated zip. The
zips, lzh and 7z are under 1 KB."""
import io
import os
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile


def picture():
    row = b"\x00\x00\xff\xff\x00\xff" + b"\x00\x00"  # red, magenta, padded to 4 bytes
    pixels = row * 2
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels


def scene():
    cel = " 10  20 " + "999   0 " * 9 + "  1   0 Cel"
    return ("PICS\\\r\n%s\r\nEND\r\n\r\n1\r\n0\r\n0\r\n" % cel).encode()


FILES = [("s/quondata.dk", scene()), ("s/pics/cel.bmp", picture())]


def zipped(method, files=FILES):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in files:
            z.writestr(name, data)
    return out.getvalue()


def tarred(mode, extra=()):
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode=mode) as t:
        for name, data in FILES:
            info = tarfile.TarInfo(name)
            info.size = len(data)
            t.addfile(info, io.BytesIO(data))
        for info in extra:
            t.addfile(info)
    return out.getvalue()


def packed(command, name):
    """FILES packed by an archiver of the system (command: its words before the archive's
    name), or None where it is not here."""
    if not shutil.which(command[0]):
        return None
    with tempfile.TemporaryDirectory() as work:
        for path, data in FILES:
            os.makedirs(os.path.join(work, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(work, path), "wb") as f:
                f.write(data)
        subprocess.run(command + [name] + [n for n, _ in FILES], cwd=work, check=True,
                       capture_output=True)
        with open(os.path.join(work, name), "rb") as f:
            return f.read()


def utf8_lzh():
    """The scene and a UTF-8 name beside it under level-0 headers, as the names fixtures pack
    their lzh (make_names.lzh), which needs no lha."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                    "fixtures", "names"))
    import make_names
    with tempfile.TemporaryDirectory() as work:
        files = os.path.join(work, "files")
        for name, data in FILES + [("s/caf\u00e9.txt", b"x")]:
            os.makedirs(os.path.join(files, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(files, name), "wb") as f:
                f.write(data)
        make_names.lzh(files, os.path.join(work, "seed.lzh"))
        with open(os.path.join(work, "seed.lzh"), "rb") as f:
            return f.read()


def main(folder):
    os.makedirs(folder, exist_ok=True)
    link = tarfile.TarInfo("s/pics/link.bmp")
    link.type, link.linkname = tarfile.SYMTYPE, "../../etc/passwd"
    stored = zipped(zipfile.ZIP_STORED)
    seeds = {
        "stored.zip": stored,
        "deflated.zip": zipped(zipfile.ZIP_DEFLATED),
        "plain.tar": tarred("w"),
        "gzipped.tar.gz": tarred("w:gz"),
        "link.tar": tarred("w", [link]),
        "dotdot.zip": zipped(zipfile.ZIP_STORED, FILES + [("s/../../x.bmp", b"x")]),
        "truncated.zip": stored[: len(stored) // 2],
        "lh0.lzh": packed(["lha", "az"], "seed.lzh"),
        "lh5.lzh": packed(["lha", "ao5"], "seed.lzh"),
        "lzma2.7z": packed(["7z", "a", "-bd", "-m0=lzma2"], "seed.7z"),
        "stored.7z": packed(["7z", "a", "-bd", "-m0=copy"], "seed.7z"),
        "utf8.lzh": utf8_lzh(),
    }
    for name, data in seeds.items():
        if data is not None:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
