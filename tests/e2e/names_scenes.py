"""Scenes whose names are not ASCII open unchanged: a scene file in Shift_JIS or code page 1252
with its files under the same bytes, unpacked under UTF-8 names, or in another letter case,
a scene file in UTF-8, and the Shift_JIS scene in a zip without the UTF-8 flag and in an lzh,
each shows to the pixel what its ASCII twin shows (the pictures and the track are all found, nothing stops
the start-up). dolvan-check, where there is one, finds
nothing wrong and says which encoding it read. Under Wine, whose files have UTF-8 names, the
folders under code page bytes are left out: Windows has no such names.

Usage: names_scenes.py DOLVAN SOURCE_DIR (the program runs through DOLVAN_RUNNER if set)."""
import json
import os
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "fixtures", "names"))
import make_names  # noqa: E402

ENCODING = {"cp932": "CP932 (Shift_JIS)", "cp1252": "CP1252", "utf8": "UTF-8"}


def shot(binary, folder, display, scene=None):
    run = harness.Program(binary, folder, display, args=[scene] if scene else [])
    try:
        image = harness.settled(run, run.window())
        run.key("space")
        status, _, err = run.wait(timeout=30)
        return image, status, err
    finally:
        run.kill()


def check_scene(checker, folder, check):
    """Nothing wrong but, in the folders in another case, the files found only so."""
    kind, files = (os.path.basename(folder).split("_") + [""])[:2]
    done = subprocess.run([checker, "--json", folder], capture_output=True, timeout=60)
    findings = json.loads(done.stdout)
    note = {"line": 0, "column": 0, "severity": "note", "text": "names read as " + ENCODING[kind]}
    by_case = [f for f in findings[1:] if "found only by ignoring case" in f["text"]]
    check(done.returncode == 0 and findings[:1] == [note] and
          len(by_case) == len(findings) - 1 and (len(by_case) == 5) == (files == "case"),
          "%s: the checker reads %s and finds nothing else (%r)" % (folder, ENCODING[kind],
                                                                     findings))


def main(binary, source_dir):
    harness.require_tools()
    out = os.path.join(harness.temp_folder(), "names")
    make_names.main(out, os.path.join(source_dir, "demo", "music", "polka.mp3"))
    on_windows = binary.endswith(".exe")
    checker = os.path.join(os.path.dirname(os.path.abspath(binary)), "dolvan-check")
    checks = harness.Checks()
    folders = sorted(f for f in os.listdir(out) if f not in ("twin", "archives"))
    if on_windows:
        folders = [f for f in folders if not f.endswith("_bytes")]
    with harness.Display() as display:
        want, status, err = shot(binary, os.path.join(out, "twin"), display)
        checks.check(status == 0, "the ASCII twin opens (%r, %r)" % (status, err))
        for folder in folders:
            image, status, err = shot(binary, os.path.join(out, folder), display)
            checks.check(status == 0 and not err.strip(),
                         "%s: opens with nothing missing (%r, %r)" % (folder, status, err))
            same = list(image.getdata()) == list(want.getdata())
            checks.check(same, "%s: shows what its ASCII twin shows" % folder)
            if not on_windows:
                check_scene(checker, os.path.join(out, folder), checks.check)
        # A refused archive names its entries in the window and on standard error: two scene
        # files at one depth, in folders whose names hold terminal escapes.
        twice = os.path.join(harness.temp_folder(), "twice.zip")
        with zipfile.ZipFile(twice, "w") as z:
            for folder in ("\x1b]0;owned\x07", "\x1b[2J"):
                z.writestr(folder + "/quondata.dk", b"")
        run = harness.Program(binary, out, display, args=[twice])
        try:
            run.window()
            time.sleep(1)
            run.key("space")
            status, _, err = run.wait(timeout=30)
        finally:
            run.kill()
        checks.check(status == 1 and "\\x1b[2J" in err and
                     not any(ord(c) < 0x20 and c not in "\r\n" for c in err),
                     "a refused archive's entries print escaped (%r)" % err)
        # A zip whose entries carry no UTF-8 flag, and an lzh, hold names in the scene's code
        # page.
        for archive in ("cp932.zip", "cp932.lzh"):
            image, status, err = shot(binary, out, display, os.path.join("archives", archive))
            checks.check(status == 0 and not err.strip(),
                         "%s opens with nothing missing (%r, %r)" % (archive, status, err))
            checks.check(list(image.getdata()) == list(want.getdata()),
                         "%s shows what its ASCII twin shows" % archive)
            if on_windows:
                continue
            done = subprocess.run([checker, "--json", os.path.join(out, "archives", archive)],
                                  capture_output=True, timeout=60)
            findings = json.loads(done.stdout)
            checks.check(done.returncode == 0 and findings == [
                {"line": 0, "column": 0, "severity": "note", "text": "names read as CP932 "
                 "(Shift_JIS)"}], "the checker reads %s in code page 932 (%r)" % (archive,
                                                                             findings))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
