"""Package test: the Debian package installed with apt-get as a user would, used from the
desktop's side (menu entry, double-click, file type, manual), then purged without a trace.

Usage: package.py DEB   (as root; prints SKIP otherwise)
"""
import os
import shlex
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checks  # noqa: E402
import harness  # noqa: E402

ENTRY = "/usr/share/applications/%s.desktop" % checks.ID


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=600, **kw)


def apt(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    # The cross builds may be installing their toolchains beside this test: wait for the lock.
    done = run("apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300", *args, env=env)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
    return done.returncode == 0


def exec_line(path):
    """The desktop entry's command for opening path, as a desktop composes it from Exec."""
    with open(ENTRY, encoding="utf-8") as f:
        line = next(l for l in f.read().splitlines() if l.startswith("Exec="))
    return [path if word == "%f" else word for word in shlex.split(line[len("Exec="):])]


def installed(report):
    files = [p for p in run("dpkg", "-L", "dolvan").stdout.splitlines()
             if os.path.isfile(p) or os.path.islink(p)]
    report.check(os.path.exists(ENTRY) and os.path.exists(
        "/usr/share/icons/hicolor/48x48/apps/%s.png" % checks.ID),
        "the menu entry and its icon are installed")
    checks.tools(report, "/usr", build_mime=False)  # the shared-mime-info trigger built it
    checks.desktop_defaults(report, ENTRY)
    checks.manual_paths(report, "/usr", "/usr")
    programs = ("dolvan", "dolvan-open", "dolvan-check")
    report.check(all("/usr/games/" + name in files for name in programs)
                 and not [p for p in files if p.startswith("/usr/bin/")],
                 "the programs are installed in /usr/games, as a game's are")

    base = harness.temp_folder()
    folder = os.path.join(base, "My paper dolls", "summer 'day'")
    shutil.copytree("/usr/share/dolvan/demo", folder)
    scene = os.path.join(folder, "quondata.dk")
    upper = os.path.join(base, "QUONDATA.DK")
    shutil.copy(scene, upper)
    for path in (scene, upper):
        kind = run("xdg-mime", "query", "filetype", path).stdout.strip()
        report.check(kind == checks.MIME_TYPE,
                     "xdg-mime gives %s the scene type (%s)" % (os.path.basename(path), kind))
    default = run("xdg-mime", "query", "default", checks.MIME_TYPE).stdout.strip()
    report.check(default == checks.ID + ".desktop",
                 "a scene file opens with dolvan's desktop entry (%s)" % default)
    page = run("man", "-w", "dolvan").stdout.strip()
    report.check(page == "/usr/share/man/man6/dolvan.6.gz", "man dolvan finds the page")

    with harness.Display() as display:
        checks.shows_demo(report, display, exec_line(scene), base,
                          "the desktop entry's Exec line on a copied quondata.dk",
                          wm_class=checks.entry_key(ENTRY, "StartupWMClass"))
        checks.shows_demo(report, display, ["/usr/games/dolvan-open"], "/",
                          "the launcher without an argument: the installed demo")
        # "Open with" on a zip of the scene, as a desktop offers it.
        packed = shutil.make_archive(os.path.join(base, "summer"), "zip", folder)
        checks.shows_demo(report, display, exec_line(packed), "/",
                          "the desktop entry's Exec line on a zip of the scene")
    return files


def main():
    if os.geteuid() != 0:
        print("SKIP: installing a package needs root")
        return 0
    harness.require_tools()
    deb = os.path.abspath(sys.argv[1])
    report = harness.Checks()
    run("apt-get", "-y", "purge", "dolvan")
    if not report.check(apt("install", "--no-install-recommends", deb),
                        "apt-get install %s" % os.path.basename(deb)):
        return report.status()
    try:
        files = installed(report)
    finally:
        purged = apt("purge", "dolvan")
    report.check(purged, "apt-get purge dolvan")
    left = [p for p in files if os.path.lexists(p)]
    report.check(files and not left, "purging leaves none of the %d files behind %s"
                 % (len(files), " ".join(left)))
    for path in ("/usr/share/dolvan", "/usr/share/doc/dolvan",
                 "/usr/share/mime/%s.xml" % checks.MIME_TYPE):
        report.check(not os.path.lexists(path), "%s is gone" % path)
    status = run("dpkg-query", "-W", "-f=${Status}", "dolvan").stdout
    report.check("installed" not in status.replace("not-installed", ""),
                 "dpkg no longer knows the package (%s)" % status)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
