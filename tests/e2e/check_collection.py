"""dolvan-check on a folder of scenes: every scene (folders one and two levels down, a zip, an
lzh) checked in its own process and named by its place, a broken scene and a hostile
archive reported, an archive without a scene left out, text and JSON, the exit status, the
progress line only on a terminal; a folder without scenes keeps the one-scene message."""
import json
import os
import pty
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# A folder name a shell would split, expand or take for an option: it reaches the child whole.
ODD = "-odd $HOME 'q' \"d\" *"


def make_collection(demo):
    base = os.path.join(harness.temp_folder(), "collection")
    os.makedirs(os.path.join(base, "dolls"))
    shutil.copytree(demo, os.path.join(base, ODD))
    shutil.copytree(demo, os.path.join(base, "dolls", "alice"))
    shutil.copytree(demo, os.path.join(base, "bob"))
    os.remove(os.path.join(base, "bob", "pics", "belt.bmp"))
    shutil.make_archive(os.path.join(base, "carol"), "zip", demo)
    files = sorted(os.path.relpath(os.path.join(d, f), demo)
                   for d, _, names in os.walk(demo) for f in names)
    subprocess.run(["lha", "aq", os.path.join(base, "dave.lzh")] + files, cwd=demo, check=True)
    with zipfile.ZipFile(os.path.join(base, "evil.zip"), "w") as z:
        z.write(os.path.join(demo, "quondata.dk"), "quondata.dk")
        z.writestr("../escape.bmp", b"BM")
    with zipfile.ZipFile(os.path.join(base, "notes.zip"), "w") as z:
        z.writestr("readme.txt", "not a scene")
    # Three levels down is past where scenes are looked for.
    shutil.copytree(demo, os.path.join(base, "deep", "er", "and", "still"))
    with open(os.path.join(base, "readme.txt"), "w") as f:
        f.write("a collection\n")
    return base


def main():
    checker = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "dolvan-check")
    demo = os.path.join(sys.argv[2], "demo")
    checks = harness.Checks()
    check = checks.check
    base = make_collection(demo)
    at = lambda *parts: os.path.join(base, *parts)  # noqa: E731

    done = subprocess.run([checker, base], capture_output=True, timeout=300)
    lines = done.stdout.decode().splitlines()
    findings = [line for line in lines if ": error: " in line or ": warning: " in line]
    check(done.returncode == 1 and not done.stderr, "a broken scene gives status 1, nothing on a "
          "pipe's standard error (%d, %r)" % (done.returncode, done.stderr[:300]))
    check(findings == [
        at("bob", "quondata.dk") + ":7:89: error: picture not found: pics/belt.bmp",
        at("evil.zip") + ": error: archive cannot be read: " + at("evil.zip") +
        " (../escape.bmp names a place outside the archive)"],
        "findings are named by the scene's place, in the collection's order (%r)" % findings)
    check(lines[len(findings):] == [at("bob") + ": 1 error, 0 warnings",
                                    at("evil.zip") + ": 1 error, 0 warnings",
                                    "4 of 6 scenes sound"],
          "a summary line per scene with findings, then the sound count (%r)" % lines)

    done = subprocess.run([checker, "--json", base], capture_output=True, timeout=300)
    try:
        scenes = json.loads(done.stdout)
        check([(s["scene"], s["status"], s["errors"], len(s["findings"])) for s in scenes] == [
            (at(ODD), 0, 0, 0), (at("bob"), 1, 1, 1), (at("carol.zip"), 0, 0, 0),
            (at("dave.lzh"), 0, 0, 0), (at("dolls", "alice"), 0, 0, 0),
            (at("evil.zip"), 1, 1, 1)] and done.returncode == 1 and
            scenes[1]["findings"][0] == {"line": 7, "column": 89, "severity": "error",
                                         "text": "picture not found: pics/belt.bmp"},
            "--json: one object per scene, with the one-scene findings (%r)" % scenes)
    except ValueError as e:
        check(False, "--json is one JSON document: %s (%r)" % (e, done.stdout[:400]))

    # Sound scenes alone: status 0; the progress line goes to a terminal and is cleared.
    sound = os.path.join(harness.temp_folder(), "sound")
    for name in ("a", "b", "c"):
        shutil.copytree(demo, os.path.join(sound, "set", name))
    leader, follower = pty.openpty()
    done = subprocess.run([checker, sound], stdout=subprocess.PIPE, stderr=follower, timeout=300)
    os.close(follower)
    shown = b""
    try:
        while True:
            got = os.read(leader, 4096)
            if not got:
                break
            shown += got
    except OSError:
        pass
    os.close(leader)
    check(done.returncode == 0 and done.stdout == b"3 of 3 scenes sound\n" and
          b"3 of 3 checked" in shown and shown.endswith(b"\r"),
          "sound scenes: status 0, progress on a terminal (%d, %r, %r)"
          % (done.returncode, done.stdout, shown[-200:]))

    # No scene file and no scene (an archive without one, a scene too deep): as before.
    for what, folder in [("an empty folder", harness.temp_folder()),
                         ("a folder without scenes", at("deep")),
                         ("archives without a scene", os.path.dirname(at("notes.zip")) + "/x")]:
        os.makedirs(folder, exist_ok=True)
        if what == "archives without a scene":
            shutil.copy(at("notes.zip"), folder)
        for args, out in [([], b"quondata.dk: error: scene file not found: quondata.dk\n"),
                          (["--json"], b'[\n  {"line": 0, "column": 0, "severity": "error", '
                           b'"text": "scene file not found: quondata.dk"}\n]\n')]:
            done = subprocess.run([checker] + args + [folder], capture_output=True, timeout=60)
            check(done.returncode == 1 and done.stdout == out and not done.stderr,
                  "%s %s: the one-scene message (%r)" % (what, args, done.stdout))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
