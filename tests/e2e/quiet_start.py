"""A start under X with no sound device says nothing: SDL's sound drivers that would print
their failure to find one (ALSA's library, sndio through ALSA) are left out, and the program
runs silent."""
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


def main():
    binary, source = sys.argv[1], sys.argv[2]
    harness.require_tools()
    checks = harness.Checks()
    if glob.glob("/dev/snd/pcm*p"):
        print("skipped: this machine has a sound device")
        return 0
    with harness.Display() as display:
        env = display.env({"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1"})
        env.pop("SDL_AUDIODRIVER")  # SDL's own choice, as on a user's desktop
        done = subprocess.run([binary], cwd=os.path.join(source, "demo"), env=env,
                              capture_output=True, timeout=60)
        checks.check(done.returncode == 0, "the demo's first frame ends with 0 (%s)"
                     % done.returncode)
        checks.check(done.stderr == b"", "nothing on standard error (%r)" % done.stderr[:400])
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
