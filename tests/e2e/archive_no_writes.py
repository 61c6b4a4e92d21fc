"""An archive is read in memory, never unpacked: the viewer showing a scene from a zip, the
viewer refusing a hostile one, and the checker on a table of hostile archives (a name leaving
the archive, an absolute name, a link, an encrypted entry, a truncated and a corrupt archive)
create, write, rename or remove no file at all. Every call that could is traced by strace."""
import os
import re
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

# A call that changes the file system, or an opening that may write.
CHANGES = re.compile(r"^\d+\s+(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|"
                     r"truncate|link|linkat|symlink|symlinkat|mknod|mknodat)\(")
OPENS = re.compile(r'^\d+\s+(?:open|openat)\((?:[^,]*, )?"([^"]*)", ([A-Z_|]+)')
WRITING = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC")
TRACED = "creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,truncate,link," \
         "linkat,symlink,symlinkat,mknod,mknodat,open,openat"


def writes(log):
    """The traced calls that would change a file on disk (devices and /proc left out)."""
    found = []
    for line in open(log, errors="replace"):
        opened = OPENS.match(line)
        if opened:
            path, flags = opened.groups()
            if any(f in flags.split("|") for f in WRITING) and not path.startswith(
                    ("/dev/", "/proc/")):
                found.append(line.strip())
        elif CHANGES.match(line):
            found.append(line.strip())
    return found


def strace(log):
    return ["strace", "-f", "-qq", "-o", log, "-e", "trace=" + TRACED]


def make_scene(folder):
    os.makedirs(folder)
    harness.write_bmp(os.path.join(folder, "body.bmp"), 40, 60, (200, 40, 40))
    harness.write_scene(folder, [harness.cel("body", 100, 50)])


def zipped(path, entries):
    """A zip of (name, bytes) entries, a name ending in "@link" stored as a symbolic link."""
    with zipfile.ZipFile(path, "w") as z:
        for name, data in entries:
            if name.endswith("@link"):
                info = zipfile.ZipInfo(name[:-5])
                info.create_system = 3
                info.external_attr = (0o120777 << 16)
                z.writestr(info, data)
            else:
                z.writestr(name, data)
    return path


def hostile_table(base, scene):
    files = [(n, open(os.path.join(scene, n), "rb").read()) for n in sorted(os.listdir(scene))]
    good = zipped(os.path.join(base, "good.zip"), files)
    whole = open(good, "rb").read()
    table = {
        "leaving": zipped(os.path.join(base, "leaving.zip"), files + [("../evil.bmp", b"x")]),
        "absolute": zipped(os.path.join(base, "absolute.zip"), files + [("/etc/evil", b"x")]),
        "link": zipped(os.path.join(base, "link.zip"), files + [("body2.bmp@link", b"/etc")]),
    }
    encrypted = bytearray(whole)
    for at in [m.start() for m in re.finditer(b"PK\x03\x04", whole)]:
        encrypted[at + 6] |= 1  # the general-purpose flag's "encrypted" bit
    for at in [m.start() for m in re.finditer(b"PK\x01\x02", whole)]:
        encrypted[at + 8] |= 1
    for name, data in (("encrypted", bytes(encrypted)), ("truncated", whole[:len(whole) // 2]),
                       ("corrupt", whole[:40] + b"\xff" * 64 + whole[104:])):
        table[name] = os.path.join(base, name + ".zip")
        with open(table[name], "wb") as f:
            f.write(data)
    return good, table


def main(binary, source_dir):
    harness.require_tools()
    checker = os.path.join(os.path.dirname(os.path.abspath(binary)), "dolvan-check")
    base = harness.temp_folder()
    scene = os.path.join(base, "scene")
    make_scene(scene)
    good, table = hostile_table(base, scene)
    elsewhere = os.path.join(base, "elsewhere")
    os.makedirs(elsewhere)
    checks = harness.Checks()
    log = os.path.join(base, "trace")

    for name, path in sorted(table.items()):
        done = subprocess.run(strace(log) + [checker, path], cwd=elsewhere, capture_output=True,
                              text=True, timeout=60)
        checks.check(done.returncode == 1 and writes(log) == [],
                     "checker, %s: refused (%d, %r) and nothing written (%s)" % (
                         name, done.returncode, done.stdout.strip()[-120:], writes(log)))

    with harness.Display() as display:
        run = harness.Program(binary, elsewhere, display, args=[good], runner=strace(log),
                              env={"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1"})
        status, _, err = run.wait(30)
        checks.check(status == 0 and writes(log) == [],
                     "viewer, good.zip: shown (%s %r) and nothing written (%s)" % (
                         status, err, writes(log)))
        run = harness.Program(binary, elsewhere, display, args=[table["leaving"]],
                              runner=strace(log))
        try:
            run.window()
            run.key("a")
            status, _, err = run.wait(30)
        finally:
            run.kill()
        checks.check(status == 1 and writes(log) == [],
                     "viewer, leaving.zip: refused (%s %r) and nothing written (%s)" % (
                         status, err, writes(log)))
    checks.check(sorted(os.listdir(elsewhere)) == [], "the working folder is still empty")
    return checks.status()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
