"""A scene opened from an archive looks exactly as from its folder: archives made by the tools
that users have (zip with and without folder entries and stored, 7-Zip, Python's zipfile, lha
with each method, tar.gz, 7z), each started from another folder, first frame compared pixel for
pixel with the folder's, and the title naming the archive. A hostile archive shows its reason
on the window and on standard error, and a key ends it with status 1."""
import os
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

GREEN = (0, 255, 0)


def make_scene(base):
    """Dolls/: pictures in a folder of their own, named in another case and with "\\"."""
    folder = os.path.join(base, "Dolls")
    os.makedirs(os.path.join(folder, "Pics"))
    harness.write_bmp(os.path.join(folder, "Pics", "Body.bmp"), 60, 90,
                      lambda x, y: (x * 4, y * 2, 128))
    harness.write_bmp(os.path.join(folder, "Pics", "shirt.bmp"), 40, 30,
                      lambda x, y: (255, 0, 255) if (x + y) % 7 == 0 else (200, 20, y * 8))
    harness.write_scene(folder, [harness.cel("shirt", 110, 80, 2), harness.cel("BODY", 100, 50)],
                        image_prefix="pics\\")
    return folder


def files_of(folder):
    names = []
    for root, _, files in os.walk(folder):
        names += [os.path.relpath(os.path.join(root, f), os.path.dirname(folder)) for f in files]
    return sorted(names)


def tool(*words, cwd):
    subprocess.run(list(words), cwd=cwd, check=True, capture_output=True, timeout=120)


def make_archives(base, folder):
    """name -> path of each archive of Dolls/ made by a real tool, when the tool is here."""
    made = {}
    out = os.path.join(base, "archives")
    os.makedirs(out)
    files = files_of(folder)

    def add(name, *words):
        if shutil.which(words[0]):
            tool(*words, cwd=base)
            made[name] = os.path.join(out, name)

    add("zip-folders.zip", "zip", "-r", "-q", os.path.join(out, "zip-folders.zip"), "Dolls")
    add("zip-no-folders.zip", "zip", "-r", "-q", "-D", os.path.join(out, "zip-no-folders.zip"),
        "Dolls")
    add("zip-stored.zip", "zip", "-r", "-q", "-0", os.path.join(out, "zip-stored.zip"), "Dolls")
    add("7-zip.zip", "7z", "a", "-tzip", "-bd", os.path.join(out, "7-zip.zip"), "Dolls")
    add("7-zip.7z", "7z", "a", "-t7z", "-bd", os.path.join(out, "7-zip.7z"), "Dolls")
    add("tar.tar.gz", "tar", "czf", os.path.join(out, "tar.tar.gz"), "Dolls")
    # lha keeps the folders of the names it is given; "z" stores, "o5" to "o7" compress.
    for method in ("z", "o5", "o6", "o7"):
        name = "lha-%s.lzh" % method
        add(name, "lha", "a" + method, os.path.join(out, name), *files)
    with zipfile.ZipFile(os.path.join(out, "python.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for f in files:
            z.write(os.path.join(base, f), f)
    made["python.zip"] = os.path.join(out, "python.zip")
    return made


def first_frame(binary, display, cwd, args=()):
    """The window's picture once the scene shows, and its title; the program ended by a key."""
    run = harness.Program(binary, cwd, display, args=args)
    try:
        win = run.window()
        shot = harness.wait_for(lambda: run.screenshot(win),
                                lambda im: im.getpixel((0, 0)) == GREEN)
        title = run.title(win)
        run.key("space")
        status, _, err = run.wait(10)
        return shot, title, status, err
    finally:
        run.kill()


def main():
    binary = sys.argv[1]
    harness.require_tools()
    checks = harness.Checks()
    base = harness.temp_folder()
    folder = make_scene(base)
    archives = make_archives(base, folder)
    elsewhere = os.path.join(base, "elsewhere")
    os.makedirs(elsewhere)
    with harness.Display() as display:
        expected, title, status, err = first_frame(binary, display, elsewhere, [folder])
        checks.check(status == 0 and title == "dolvan - Dolls",
                     "the folder opens (%s, %r) %s" % (status, title, err))
        for name, path in sorted(archives.items()):
            try:
                shot, title, status, err = first_frame(binary, display, elsewhere, [path])
            except TimeoutError as e:
                checks.check(False, "%s: %s" % (name, e))
                continue
            same = shot.tobytes() == expected.tobytes()
            checks.check(same and status == 0, "%s: the first frame equals the folder's (%s) %s"
                         % (name, status, err))
            checks.check(title == "dolvan - " + name, "%s: the title names it (%r)" % (name, title))

        hostile = os.path.join(base, "hostile.zip")
        with zipfile.ZipFile(hostile, "w") as z:
            z.writestr("quondata.dk", open(os.path.join(folder, "quondata.dk"), "rb").read())
            z.writestr("../evil.bmp", b"BM")
        run = harness.Program(binary, elsewhere, display, args=[hostile])
        try:
            win = run.window()
            shot = harness.wait_for(lambda: run.screenshot(win),
                                    lambda im: any(im.getpixel((x, 8)) == (255, 255, 255)
                                                   for x in range(0, 400)))
            checks.check(shot.getpixel((0, 0)) != GREEN, "hostile: the reason is on the window")
            run.key("space")
            status, _, err = run.wait(10)
            checks.check(status == 1 and err == "dolvan: %s: ../evil.bmp names a place outside "
                         "the archive\n" % hostile, "hostile: one line and status 1 (%s, %r)"
                         % (status, err))
        except TimeoutError as e:
            checks.check(False, "hostile: %s" % e)
        finally:
            run.kill()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
