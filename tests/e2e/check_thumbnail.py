"""The thumbnailer: its entry's keys, and its command run as a file manager runs it (%i %o %s
substituted, no shell): a PNG of at most N x N that is --render 0 shrunk by area, carrying
Thumb::URI and Thumb::MTime of the input; a scene that does not load leaves no file."""
import os
import shlex
import shutil
import subprocess
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from PIL import Image  # noqa: E402


def entry_keys(path, checker):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("@DOLVAN_CHECKER@", checker)
    lines = [line for line in text.splitlines() if line and not line.startswith("#")]
    return lines[0], dict(line.split("=", 1) for line in lines[1:])


def area_scaled(image, width, height):
    """Each output pixel the mean of the source area it covers, pixels weighted by overlap."""
    src = image.load()
    sw, sh = image.size

    def taps(n_from, n_to):
        span = n_from / n_to
        out = []
        for k in range(n_to):
            left, right = k * span, (k + 1) * span
            out.append([(s, (min(right, s + 1) - max(left, s)) / span)
                        for s in range(int(left), min(n_from, int(right) + 1))
                        if min(right, s + 1) - max(left, s) > 0])
        return out

    across, down = taps(sw, width), taps(sh, height)
    rows = [[[sum(w * src[s, y][c] for s, w in across[x]) for c in range(3)]
             for x in range(width)] for y in range(sh)]
    result = Image.new("RGB", (width, height))
    result.putdata([tuple(int(sum(w * rows[s][x][c] for s, w in down[y]) + 0.5)
                          for c in range(3)) for y in range(height) for x in range(width)])
    return result


def largest_difference(a, b):
    return max(max(abs(p - q) for p, q in zip(u, v)) for u, v in zip(a.getdata(), b.getdata()))


def main():
    checker = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "dolvan-check")
    source = sys.argv[2]
    checks = harness.Checks()
    check = checks.check
    group, keys = entry_keys(os.path.join(source, "data", "dolvan.thumbnailer.in"), checker)
    with open(os.path.join(source, "data", "dolvan-scene.xml"), encoding="utf-8") as f:
        scene_types = f.read()
    types = [t for t in keys.get("MimeType", "").split(";") if t]
    check(group == "[Thumbnailer Entry]" and sorted(keys) == ["Exec", "MimeType", "TryExec"]
          and keys["TryExec"] == checker and os.access(checker, os.X_OK)
          and types == ["text/x-dolvan-scene"] and 'type="text/x-dolvan-scene"' in scene_types
          and keys["MimeType"].endswith(";"),
          "the entry: its group and keys, the checker to try, the scene file's type alone (%r)"
          % keys)
    words = shlex.split(keys["Exec"])
    check(all(words.count(code) == 1 for code in ("%i", "%o", "%s")),
          "Exec takes %%i, %%o and %%s once each (%r)" % words)

    # A folder whose name the URI must escape: spaces, a quote, a percent, UTF-8.
    base = harness.temp_folder()
    scene = os.path.join(base, "my dolls 'a' 100% café")
    shutil.copytree(os.path.join(source, "demo"), scene)
    scene_file = os.path.join(scene, "quondata.dk")
    render = os.path.join(base, "render.png")
    subprocess.run([checker, "--render", "0", render, scene], check=True, capture_output=True,
                   timeout=60)
    page = Image.open(render).convert("RGB")
    uri = "file://" + urllib.parse.quote(os.fsencode(scene_file), safe="/!$&'()*+,=:@")
    for size in (128, 100, 1000):
        out = os.path.join(base, "thumb-%d.png" % size)
        given = {"%i": scene_file, "%o": out, "%s": str(size)}
        done = subprocess.run([given.get(w, w) for w in words], capture_output=True, timeout=60)
        try:
            thumb = Image.open(out)
            thumb.load()
        except OSError as e:
            check(False, "size %d: a PNG is written (%s, %r)" % (size, e, done.stderr))
            continue
        fit = min(1.0, size / page.width, size / page.height)
        width, height = round(page.width * fit), round(page.height * fit)
        expected = page if fit == 1 else area_scaled(page, width, height)
        check(done.returncode == 0 and not done.stdout and thumb.format == "PNG" and
              thumb.size == (width, height) and max(thumb.size) <= size,
              "size %d: status 0, nothing printed, %r fits with the aspect kept" % (size, thumb.size))
        check(largest_difference(thumb.convert("RGB"), expected) <= 1,
              "size %d: --render 0 shrunk by area" % size)
        check(thumb.info.get("Thumb::URI") == uri and
              thumb.info.get("Thumb::MTime") == str(int(os.stat(scene_file).st_mtime)),
              "size %d: Thumb::URI and Thumb::MTime name the input (%r)" % (size, thumb.info))
    if os.path.exists(os.path.join(base, "thumb-128.png")):
        boxed = page.resize((128, 96), Image.BOX)
        check(largest_difference(Image.open(os.path.join(base, "thumb-128.png")).convert("RGB"),
                                 boxed) <= 1, "size 128 (a fifth): the mean of each 5x5 block")

    out = os.path.join(base, "none.png")
    done = subprocess.run([checker, "--thumbnail", harness.temp_folder(), out],
                          capture_output=True, timeout=60)
    check(done.returncode == 1 and not os.path.exists(out) and b"no thumbnail" in done.stderr,
          "a folder without a scene: status 1, no file (%r)" % done.stderr)
    # A share of the budget too small for its pictures: none drawn, status 3.
    done = subprocess.run([checker, "--thumbnail", scene, out, "--memory", "1000"],
                          capture_output=True, timeout=60)
    check(done.returncode == 3 and not os.path.exists(out) and b"more image memory" in
          done.stderr, "--memory too small for the pictures: status 3, no file (%d)"
          % done.returncode)
    for size in ("0", "4097", "12x", ""):
        done = subprocess.run([checker, "--thumbnail", scene, out, "--size", size],
                              capture_output=True, timeout=60)
        check(done.returncode == 2 and not os.path.exists(out),
              "--size %r is refused with status 2" % size)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
