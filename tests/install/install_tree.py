"""Install test: `cmake --install` into a staging folder as a package build does, checked by
a distribution's tools, and into a private prefix whose launcher opens scenes for real.

Usage: install_tree.py BUILD_DIR
"""
import os
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checks  # noqa: E402
import harness  # noqa: E402

ID = checks.ID
# Under the prefix: what a desktop expects of an installed program, and whether it runs.
EXPECTED = [
    ("games/dolvan", True),
    ("games/dolvan-open", True),
    ("games/dolvan-check", True),
    ("share/applications/%s.desktop" % ID, False),
    ("share/metainfo/%s.metainfo.xml" % ID, False),
    ("share/mime/packages/dolvan-scene.xml", False),
    ("share/thumbnailers/dolvan.thumbnailer", False),
    ("share/man/man6/dolvan.6.gz", False),
    ("share/man/man6/dolvan-open.6.gz", False),
    ("share/dolvan/demo/quondata.dk", False),
    ("share/dolvan/demo/pics/figure.bmp", False),
    ("share/doc/dolvan/README.md", False),
    ("share/doc/dolvan/copyright", False),
] + [("share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, ID), False) for s in checks.ICON_SIZES]


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env, check=True,
                   stdout=subprocess.DEVNULL)


def staged_tree(report, build):
    stage = os.path.join(harness.temp_folder(), "stage")
    install(build, "/usr", stage)
    usr = os.path.join(stage, "usr")
    for path, program in EXPECTED:
        full = os.path.join(usr, path)
        mode = stat.S_IMODE(os.stat(full).st_mode) if os.path.exists(full) else None
        report.check(mode == (0o755 if program else 0o644),
                     "%s installed with mode %s" % (path, oct(mode) if mode else "-"))
    entry = os.path.join(usr, "share/applications/%s.desktop" % ID)
    report.check(checks.entry_key(entry, "Exec") == "/usr/games/dolvan-open %f"
                 and checks.entry_key(entry, "MimeType")
                 == "%s;application/zip;application/x-lha;" % checks.MIME_TYPE,
                 "the desktop entry opens a scene file, a zip and an lzh through the launcher")
    thumbnailer = os.path.join(usr, "share/thumbnailers/dolvan.thumbnailer")
    report.check(checks.entry_key(thumbnailer, "TryExec") == "/usr/games/dolvan-check" and
                 checks.entry_key(thumbnailer, "Exec")
                 == "/usr/games/dolvan-check --thumbnail %i %o --size %s" and
                 checks.entry_key(thumbnailer, "MimeType") == "%s;" % checks.MIME_TYPE,
                 "the thumbnailer runs the installed checker for scene files alone")
    with open(os.path.join(usr, "games/dolvan-open"), encoding="utf-8") as f:
        launcher = f.read()
    report.check("viewer='/usr/games/dolvan'\n" in launcher
                 and "demo='/usr/share/dolvan/demo'\n" in launcher,
                 "the launcher names the viewer and the demo under the install prefix")
    checks.manual_paths(report, usr, "/usr")
    checks.tools(report, usr)
    checks.desktop_defaults(report, entry)


def launcher_runs(report, build):
    base = harness.temp_folder()
    prefix = os.path.join(base, "prefix")
    install(build, prefix)
    checks.manual_paths(report, prefix, prefix)
    launcher = os.path.join(prefix, "games", "dolvan-open")
    demo = os.path.join(prefix, "share", "dolvan", "demo")
    # A folder name with spaces, both quotes, a dollar, UTF-8 and a byte that is not UTF-8,
    # holding the scene under a Windows-style upper-case name.
    odd = os.path.join(base, os.fsdecode(b"Paper dolls 'summer' \"best\" $HOME caf\xc3\xa9 \xff"))
    shutil.copytree(demo, odd)
    os.rename(os.path.join(odd, "quondata.dk"), os.path.join(odd, "QUONDATA.DK"))
    # A relative folder whose name starts with a dash, and a decoy of that name on CDPATH.
    shutil.copytree(demo, os.path.join(base, "-dolls"))
    decoy = os.path.join(base, "decoy")
    os.makedirs(os.path.join(decoy, "-dolls"))
    # A folder named "-" (cd - would go back to OLDPWD), and quondata.dk files that are links:
    # to the demo's (its pictures lie beside the target, not the link), and to a file of
    # another name.
    shutil.copytree(demo, os.path.join(base, "-"))
    shutil.copytree(demo, os.path.join(base, "--help"))
    os.makedirs(os.path.join(base, "linked"))
    os.symlink(os.path.join(demo, "quondata.dk"), os.path.join(base, "linked", "quondata.dk"))
    os.makedirs(os.path.join(base, "badlink"))
    os.symlink(os.path.join(base, "notes.txt"), os.path.join(base, "badlink", "quondata.dk"))
    os.makedirs(os.path.join(base, "empty"))
    os.makedirs(os.path.join(base, "nested", "quondata.dk"))
    with open(os.path.join(base, "notes.txt"), "w") as f:
        f.write("not a scene\n")
    shutil.copy(os.path.join(demo, "quondata.dk"), os.path.join(base, "quondata.dk.bak"))

    # The launcher refuses what is not one scene (status 2); the viewer it hands the rest to
    # says why a path holds no scene (status 1), before any window opens.
    # clang-format off
    for args, what, status, said in [
        ([os.path.join(base, "notes.txt")], "a file of another name", 1, "dolvan: "),
        ([os.path.join(base, "quondata.dk.bak")], "a name that only starts like a scene", 1,
         "dolvan: "),
        ([os.path.join(base, "empty")], "a folder without a scene file", 1, "dolvan: "),
        ([os.path.join(base, "nested")], "a folder whose quondata.dk is itself a folder", 1,
         "dolvan: "),
        ([os.path.join(base, "nowhere", "quondata.dk")], "a scene file that does not exist", 1,
         "dolvan: "),
        ([""], "an empty name", 2, "dolvan-open: "),
        ([os.path.join(demo, "quondata.dk"), demo], "two scenes at once", 2, "dolvan-open: "),
        ([os.path.join(base, "badlink", "quondata.dk")], "a link to a file of another name", 1,
         "dolvan: "),
    ]:
        checks.refuses(report, launcher, args, base, what, status, said)
    # clang-format on
    # --help and --version are the viewer's own, text and status.
    viewer = os.path.join(prefix, "games", "dolvan")
    entry = os.path.join(prefix, "share", "applications", ID + ".desktop")
    for option in ("--help", "--version"):
        own = subprocess.run([viewer, option], capture_output=True, timeout=60)
        done = subprocess.run([launcher, option], capture_output=True, timeout=60)
        report.check(done.returncode == own.returncode == 0 and done.stdout == own.stdout
                     and own.stdout.startswith(b"usage: dolvan" if option == "--help"
                                               else b"dolvan ") and not done.stderr,
                     "dolvan-open %s prints the viewer's text with status 0 (%d, %r)"
                     % (option, done.returncode, done.stdout + done.stderr))

    with harness.Display() as display:
        checks.shows_demo(report, display, [launcher, os.path.join(odd, "QUONDATA.DK")], "/",
                          "a QUONDATA.DK in a folder with quotes, spaces and non-ASCII bytes",
                          wm_class=checks.entry_key(entry, "StartupWMClass"))
        checks.shows_demo(report, display, [launcher, "-dolls"], base,
                          "a relative folder starting with a dash, CDPATH set",
                          env={"CDPATH": decoy})
        checks.shows_demo(report, display, [launcher], base, "no argument: the installed demo")
        demo_zip = shutil.make_archive(os.path.join(base, "demo"), "zip", os.path.dirname(demo),
                                       "demo")
        checks.shows_demo(report, display, [launcher, demo_zip], "/", "a zip of the demo")
        # clang-format off
        for arg, what in [
            ("-", "a relative folder named -, OLDPWD elsewhere"),
            ("./--help", "a folder named --help, given as ./--help"),
            ("-/quondata.dk", "a scene file in a relative folder named -"),
            (os.path.join(base, "linked", "quondata.dk"), "a quondata.dk linked to the demo's"),
            (os.path.join(base, "linked"), "a folder whose quondata.dk is linked to the demo's"),
        ]:
            checks.shows_demo(report, display, [launcher, arg], base, what,
                              env={"OLDPWD": decoy})
        # clang-format on


def main():
    harness.require_tools()
    build = os.path.abspath(sys.argv[1])
    report = harness.Checks()
    staged_tree(report, build)
    launcher_runs(report, build)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
