"""Without a display the program says so and ends with status 1 at once: no DISPLAY, and a
DISPLAY that names no server, each with a scene and without one (which would wait for a key)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

MESSAGE = "dolvan: cannot open a window: "


def run_without_display(binary, folder, display):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    if display is not None:
        env["DISPLAY"] = display
    # A bounded wait: before the mend the program ran on unseen and never ended.
    try:
        done = subprocess.run([os.path.abspath(binary)], cwd=folder, env=env,
                              capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None, ""
    return done.returncode, done.stderr.decode(errors="replace")


def main(binary):
    checks = harness.Checks()
    with_scene = harness.temp_folder()
    harness.write_bmp(os.path.join(with_scene, "a.bmp"), 10, 10, (200, 0, 0))
    harness.write_scene(with_scene, [harness.cel("a", 50, 50)])
    without_scene = harness.temp_folder()
    for display, what in ((None, "no DISPLAY"), (":99x", "a DISPLAY that names no server")):
        for folder, scene in ((with_scene, "a scene"), (without_scene, "no scene file")):
            status, err = run_without_display(binary, folder, display)
            lines = [line for line in err.splitlines() if line.startswith(MESSAGE)]
            checks.check(status == 1, "%s, %s: status 1 (got %r)" % (what, scene, status))
            checks.check(len(lines) == 1 and len(lines[0]) > len(MESSAGE),
                         "%s, %s: one line with the reason (got %r)" % (what, scene, err))
            checks.check("file not found" not in err,
                         "%s, %s: ends before the scene is read" % (what, scene))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
