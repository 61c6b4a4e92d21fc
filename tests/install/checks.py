"""Checks shared by the install tests: an installed tree as a distribution's tools see it,
and the launcher opening the demo scene in the real viewer under Xvfb.

    import checks
    checks.tools(report, "/tmp/stage/usr")      # the validators on one installed prefix
    checks.desktop_defaults(report, entry)     # what xdg-mime opens with the entry alone
    checks.shows_demo(report, display, [launcher, scene], cwd, "what", wm_class="dolvan")
    checks.refuses(report, launcher, [name], cwd, "what")   # status 2 and a message
    checks.manual_paths(report, "/tmp/stage/usr", "/usr")   # the pages name the real paths
"""
import glob
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import harness  # noqa: E402
from PIL import Image, ImageChops  # noqa: E402

ID = "io.github.dolvan.Dolvan"
MIME_TYPE = "text/x-dolvan-scene"
ICON_SIZES = (48, 128, 256)
# What the demo shows at first; scripts/make_screenshot.py makes it from the real viewer.
SCREENSHOT = os.path.join(ROOT, "data", "screenshot.png")


def _run(args, **kw):
    return subprocess.run(args, capture_output=True, timeout=120, **kw)


def tools(report, prefix, build_mime=True):
    """The checks a distribution makes on dolvan's files under one installed prefix. With
    build_mime the scene type's database is built here; without, it must be there already,
    as the package triggers leave it."""
    entry = os.path.join(prefix, "share", "applications", ID + ".desktop")
    done = _run(["desktop-file-validate", entry])
    report.check(done.returncode == 0 and not done.stdout.strip(),
                 "desktop-file-validate accepts the desktop entry " + done.stdout.decode().strip())
    done = _run(["appstreamcli", "validate", "--no-net",
                 os.path.join(prefix, "share", "metainfo", ID + ".metainfo.xml")])
    report.check(done.returncode == 0,
                 "appstreamcli validate --no-net accepts the metadata"
                 + ("" if done.returncode == 0 else ": " + done.stdout.decode()))
    pages = sorted(glob.glob(os.path.join(prefix, "share", "man", "man6", "dolvan*.6.gz")))
    report.check(any(p.endswith("/dolvan.6.gz") for p in pages), "dolvan.6.gz is installed")
    for page in pages:
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        done = _run(["man", "--warnings", "-l", page], env=env)
        report.check(done.returncode == 0 and not done.stderr and b"NAME" in done.stdout,
                     "man --warnings renders %s cleanly %s" % (os.path.basename(page),
                                                                done.stderr.decode()))
    # The scene type as update-mime-database builds it from the package's file: files named
    # quondata.dk in any case.
    mime = os.path.join(prefix, "share", "mime")
    built = _run(["update-mime-database", mime]).returncode == 0 if build_mime else True
    with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
        globs = f.read()
    report.check(built and (":%s:quondata.dk\n" % MIME_TYPE) in globs,
                 "the mime database gives quondata.dk the scene type")
    for size in ICON_SIZES:
        path = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps",
                            ID + ".png")
        report.check(os.path.exists(path) and Image.open(path).size == (size, size),
                     "a %dx%d icon" % (size, size))


def entry_key(entry, key):
    """The value of key in the desktop entry file entry, or None."""
    with open(entry, encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines() if l.startswith(key + "=")]
    return lines[0][len(key) + 1:] if lines else None


def desktop_defaults(report, entry):
    """On a desktop where the entry is the only application and no list names a default, as
    xdg-mime finds it after the package trigger's update-desktop-database: scene files open
    in dolvan, zip and lzh archives offer it, folders never open in it."""
    base = os.path.join(harness.temp_folder(), "xdg")
    apps = os.path.join(base, "data", "applications")
    os.makedirs(apps)
    os.makedirs(os.path.join(base, "home"))
    os.makedirs(os.path.join(base, "config"))
    shutil.copy(entry, apps)
    built = _run(["update-desktop-database", apps]).returncode == 0
    # No desktop named, so xdg-mime reads the lists and caches rather than a desktop's tool.
    env = {"PATH": os.environ["PATH"], "HOME": os.path.join(base, "home"),
           "XDG_DATA_HOME": os.path.join(base, "home"),
           "XDG_DATA_DIRS": os.path.join(base, "data"),
           "XDG_CONFIG_HOME": os.path.join(base, "config"),
           "XDG_CONFIG_DIRS": os.path.join(base, "config")}

    def default(mime):
        return _run(["xdg-mime", "query", "default", mime], env=env).stdout.decode().strip()

    report.check(built, "update-desktop-database indexes the desktop entry")
    report.check(default(MIME_TYPE) == ID + ".desktop", "a scene file opens in dolvan")
    got = default("inode/directory")
    report.check(got == "", "xdg-mime opens no folder in dolvan (%r)" % got)
    with open(os.path.join(apps, "mimeinfo.cache"), encoding="utf-8") as f:
        offered = f.read().splitlines()
    for mime in ("application/zip", "application/x-lha"):
        report.check("%s=%s.desktop;" % (mime, ID) in offered,
                     "\"Open with\" offers dolvan for %s" % mime)


def manual_paths(report, tree, prefix):
    """The installed pages, in tree, name the programs, the demo and the README where an
    install into prefix puts them, whatever prefix the build was configured with."""
    import gzip
    # clang-format off
    for name, named in [
        ("dolvan", {"viewer": prefix + "/games/dolvan\n",
                    "launcher": prefix + "/games/dolvan\\-open\n",
                    "demo": prefix + "/share/dolvan/demo\n",
                    "README": prefix + "/share/doc/dolvan/README.md\n"}),
        ("dolvan-check", {"checker": prefix + "/games/dolvan\\-check\n"}),
    ]:
        # clang-format on
        with gzip.open(os.path.join(tree, "share", "man", "man6", name + ".6.gz"), "rt",
                       encoding="utf-8") as f:
            page = f.read()
        for what, path in named.items():
            report.check(("\n.I " + path) in page,
                         "%s(6) names the %s as %s" % (name, what, path.strip()))
        report.check("@DOLVAN_" not in page, "no @NAME@ is left in %s(6)" % name)


def window_class(run, win):
    """The window's WM_CLASS class, which a desktop matches with StartupWMClass."""
    with harness.connection(run.display.name) as d:
        found = d.create_resource_object("window", int(win)).get_wm_class()
        return found[1] if found else None


def shows_demo(report, display, argv, cwd, what, env=None, wm_class=None):
    """argv[0] started in cwd shows the demo's first picture; a key then ends it with 0.
    With wm_class, the window's class is that (the desktop entry's StartupWMClass)."""
    expected = Image.open(SCREENSHOT).convert("RGB")
    run = harness.Program(argv[0], cwd, display, env=env, args=argv[1:])
    try:
        win = run.window()
        if wm_class is not None:
            got = window_class(run, win)
            report.check(got == wm_class, "%s: the window's WM_CLASS is %r, the entry's "
                         "StartupWMClass (%r)" % (what, got, wm_class))
        harness.wait_for(lambda: run.screenshot(win),
                         lambda im: ImageChops.difference(im, expected).getbbox() is None)
        shown = True
    except TimeoutError:
        shown = False
    if run.running():
        run.key("space")
    status, out, err = run.wait(30)
    report.check(shown and status == 0,
                 "%s: the demo is shown (status %s) %s" % (what, status, err))


def refuses(report, launcher, args, cwd, what, status=2, prefix="dolvan-open: "):
    """The launcher (or the viewer it starts) turns args down with status and a one-line
    message on standard error that starts with prefix."""
    done = _run([launcher, *args], cwd=cwd)
    report.check(done.returncode == status and done.stderr.startswith(prefix.encode())
                 and done.stderr.count(b"\n") == 1 and not done.stdout,
                 "%s: status %d with a message (%s, %r)" % (what, status, done.returncode,
                                                          done.stderr))
