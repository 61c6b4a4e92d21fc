"""dolvan-check draws what the viewer shows: each set's --render equals, pixel for pixel, the
viewer's window after as many right clicks; the --sheet holds those renders as its tiles under
a band of labels, five to a row (seven sets: two rows that do not overlap); --cels on the
demo is the viewer's window under its cels' outlines and numbers; --json gives the findings as an array that a script can read."""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from PIL import Image  # noqa: E402

ABSENT = harness.ABSENT
MAGENTA = (255, 0, 255)
SETS = 7
ROW = 5
TILE = (640, 480)
BAND = 32


def make_scene(folder):
    os.makedirs(os.path.join(folder, "pics"))
    pictures = {
        "front": (60, 60, lambda x, y: MAGENTA if x < 30 else (220, 30, 30)),
        "back": (70, 50, (30, 60, 200)),
        "edge": (80, 40, (240, 220, 20)),
        "only1": (25, 25, (140, 40, 160)),
    }
    for name, (w, h, colour) in pictures.items():
        harness.write_bmp(os.path.join(folder, "pics", name + ".bmp"), w, h, colour)
    harness.write_scene(folder, [
        harness.cel("front", 0, 0, group=1, sets=[(100, 100), (300, 200), (10, 400), (200, 50),
                                            (250, 300), (20, 20), (400, 100)] +
                    [(ABSENT, 0)] * 3),
        harness.cel("back", 0, 0, group=2, sets=[(110, 110), (280, 190), (ABSENT, 0), (ABSENT, 0),
                                            (260, 310), (30, 0), (500, 400)] +
                    [(ABSENT, 0)] * 3),
        # Partly outside the window in set 2: clipped as the viewer clips it.
        harness.cel("edge", 0, 0, group=3, fix=10, sets=[(400, 300), (500, 100), (600, 460), (0, 0),
                                                     (620, 0), (300, 300), (-20, 460)] +
                    [(ABSENT, 0)] * 3),
        harness.cel("only1", 0, 0, group=4, sets=[(ABSENT, 0), (50, 50), (ABSENT, 0), (ABSENT, 0),
                                            (ABSENT, 0), (ABSENT, 0), (5, 5)] +
                    [(ABSENT, 0)] * 3),
    ], image_prefix="pics/", set_count=SETS, x_offset=5, y_offset=-3)


def run_check(checker, *args, folder):
    return subprocess.run([checker, *args, folder], capture_output=True, text=True, timeout=60)


def main():
    binary = sys.argv[1]
    checker = os.path.join(os.path.dirname(os.path.abspath(binary)), "dolvan-check")
    harness.require_tools()
    folder = harness.temp_folder()
    out = harness.temp_folder()
    make_scene(folder)
    checks = harness.Checks()
    check = checks.check

    renders = []
    for k in range(SETS):
        path = os.path.join(out, "set%d.png" % k)
        done = run_check(checker, "--render", str(k), path, folder=folder)
        check(done.returncode == 0 and done.stdout == "",
              "render %d: exit 0, no finding (%r %r)" % (k, done.stdout, done.stderr))
        renders.append(Image.open(path).convert("RGB"))
        check(renders[-1].size == TILE, "render %d is 640x480" % k)
    check(len({r.tobytes() for r in renders}) == SETS, "the sets' renders differ from each other")
    sheet_path = os.path.join(out, "sheet.png")
    done = run_check(checker, "--sheet", sheet_path, folder=folder)
    check(done.returncode == 0, "sheet: exit 0 (%r)" % done.stderr)
    sheet = Image.open(sheet_path).convert("RGB")
    rows = (SETS + ROW - 1) // ROW
    check(sheet.size == (ROW * TILE[0], rows * (BAND + TILE[1])), "sheet size %r" % (sheet.size,))
    for k in range(SETS):
        left, top = (k % ROW) * TILE[0], (k // ROW) * (BAND + TILE[1])
        tile = sheet.crop((left, top + BAND, left + TILE[0], top + BAND + TILE[1]))
        check(tile.tobytes() == renders[k].tobytes(), "sheet tile %d is render %d" % (k, k))
        band = sheet.crop((left, top, left + TILE[0], top + BAND))
        check(set(band.getdata()) == {(0, 0, 0), (255, 255, 255)},
              "sheet label %d is drawn, white on black, alone in its band" % k)
    empty = sheet.crop(((SETS % ROW) * TILE[0], BAND + TILE[1], sheet.size[0], sheet.size[1]))
    check(set(empty.getdata()) == {(0, 0, 0)}, "the second row is black past its last tile")

    with harness.Display() as display:
        run = harness.Program(binary, folder, display)
        try:
            win = run.window()
            run.mouse_move(win, 630, 5)  # on the background: nothing to grab
            for k in range(SETS):
                if k:
                    run.click(win, 630, 5, button=3)
                try:
                    harness.wait_for(lambda: run.screenshot(win),
                                     lambda im: im.tobytes() == renders[k].tobytes(), timeout=10)
                    check(True, "the viewer's window in set %d equals render %d" % (k, k))
                except TimeoutError:
                    shot = run.screenshot(win)
                    differ = sum(1 for a, b in zip(shot.getdata(), renders[k].getdata()) if a != b)
                    check(False, "set %d: %d pixels differ from the render" % (k, differ))
            run.key("space")
            status, _, err = run.wait(timeout=20)
            check(status == 0, "viewer ends with 0 (%r)" % err)
        finally:
            run.kill()

    # The cel map of the demo: the viewer's window wherever no outline or number is, an
    # outline on every box's border, a legend line per cel; --json gives the boxes.
    demo = os.path.join(sys.argv[2], "demo")
    cels_path = os.path.join(out, "cels.png")
    done = subprocess.run([checker, "--json", "--cels", cels_path, demo], capture_output=True,
                          timeout=60)
    boxes = json.loads(done.stdout)
    check(done.returncode == 0 and boxes["findings"] == [] and boxes["set"] == 0,
          "cels: exit 0, no finding (%r)" % done.stderr)
    cels = Image.open(cels_path).convert("RGB")
    check(cels.size == (TILE[0], TILE[1] + 16 + 16 * len(boxes["cels"])),
          "cels: the frame and a legend line per cel %r" % (cels.size,))
    shown = [b for b in boxes["cels"] if "x" in b]
    check(len(shown) > 5 and all(b["picture"].startswith("pics/") for b in boxes["cels"]),
          "cels: the boxes of the set's cels, with their pictures")
    border, labels = set(), set()
    for b in shown:
        x, y, w, h = b["x"], b["y"], b["width"], b["height"]
        border |= {(px, py) for px in range(x, x + w) for py in (y, y + h - 1)}
        border |= {(px, py) for py in range(y, y + h) for px in (x, x + w - 1)}
        lw = 8 * len(str(b["cel"]))
        lx, ly = min(max(x, 0), TILE[0] - lw), min(max(y, 0), TILE[1] - 16)
        labels |= {(px, py) for px in range(lx, lx + lw) for py in range(ly, ly + 16)}
    with harness.Display() as display:
        run = harness.Program(binary, demo, display)
        try:
            win = run.window()
            run.mouse_move(win, 630, 5)
            frame = cels.crop((0, 0) + TILE)

            def differ(shot):
                return [(x, y) for y in range(TILE[1]) for x in range(TILE[0])
                        if (x, y) not in border and (x, y) not in labels and
                        frame.getpixel((x, y)) != shot.getpixel((x, y))]
            try:
                harness.wait_for(lambda: run.screenshot(win), lambda im: not differ(im),
                                 timeout=10)
                check(True, "cels: the window under the outlines")
            except TimeoutError:
                wrong = differ(run.screenshot(win))
                check(False, "cels: %d pixels differ from the window, first %r" %
                      (len(wrong), wrong[:3]))
            unlit = [p for p in border - labels if 0 <= p[0] < TILE[0] and 0 <= p[1] < TILE[1]
                     and frame.getpixel(p) != (255, 255, 0)]
            check(not unlit, "cels: every box's border is outlined (%d not)" % len(unlit))
            run.key("space")
            run.wait(timeout=20)
        finally:
            run.kill()

    # Findings for a script: a missing track with quotes and a backslash in its name.
    with open(os.path.join(folder, "quondata.dk"), "ab") as f:
        f.write(b'say "hi"\\.mp3\r\n')
    done = run_check(checker, "--json", folder=folder)
    findings = json.loads(done.stdout)
    check(done.returncode == 1, "json: exit 1 for the missing track")
    check(findings == [{"line": 11, "column": 1, "severity": "error",
                        "text": 'track not found: say "hi"\\.mp3'}], "json findings %r" % findings)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
