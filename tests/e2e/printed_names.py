"""Names and arguments as both programs print them: every character class that could act on a
terminal (C0, DEL, C1, the bidirectional controls and marks, the line and paragraph
separators, tag characters) is escaped, in the checker's text and JSON (which stays valid) and
in the viewer's standard error, for a missing picture and for an unknown option; letters
beyond ASCII are kept."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

# A character of each class, and how it is printed.
CLASSES = [
    ("C0 (ESC)", "\x1b", "\\x1b"),
    ("DEL", "\x7f", "\\x7f"),
    ("C1 (CSI)", "\x9b", "\\xc2\\x9b"),
    ("right-to-left override", "\u202e", "\\u{202E}"),
    ("left-to-right isolate", "\u2066", "\\u{2066}"),
    ("pop directional isolate", "\u2069", "\\u{2069}"),
    ("right-to-left mark", "\u200f", "\\u{200F}"),
    ("line separator", "\u2028", "\\u{2028}"),
    ("paragraph separator", "\u2029", "\\u{2029}"),
    ("tag character", "\U000E0041", "\\u{E0041}"),
    ("Latin-1 letter", "\u00e9", "\u00e9"),
    ("kanji", "\u8868", "\u8868"),
]


def scene_with(folder, name):
    line = harness.cel("x", 0, 0)[:-1].encode() + ("a" + name + "b").encode("utf-8")
    with open(os.path.join(folder, "quondata.dk"), "wb") as f:
        f.write(b"\r\n".join([b"", line, b"END", b"", b"1", b"0", b"0"]) + b"\r\n")


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, capture_output=True, timeout=30)
    return done.returncode, done.stdout, done.stderr


def main(binary):
    binary = os.path.abspath(binary)
    checker = os.path.join(os.path.dirname(binary), "dolvan-check")
    failed = []

    def expect(ok, what):
        if not ok:
            failed.append(what)

    for what, raw, shown in CLASSES:
        folder = harness.temp_folder()
        scene_with(folder, raw)
        wanted = "a%sb.bmp" % shown
        status, out, _ = run([checker], folder)
        text = out.decode("utf-8")
        expect(status == 1 and "picture not found: " + wanted in text,
               "%s: checker text %r" % (what, text))
        status, out, _ = run([checker, "--json"], folder)
        try:
            findings = json.loads(out.decode("utf-8", errors="strict"))
            texts = [f["text"] for f in findings]
            expect("picture not found: " + wanted in texts, "%s: checker JSON %r" % (what, texts))
        except ValueError as error:
            failed.append("%s: checker JSON invalid (%s): %r" % (what, error, out))
        for program in (binary, checker):
            status, _, err = run([program, "--x" + raw], folder)
            message = err.decode("utf-8").splitlines()[0] if err else ""
            expect(status == 2 and message.endswith("unknown option --x" + shown),
                   "%s: %s says %r" % (what, os.path.basename(program), message))
        if raw not in ("\u00e9", "\u8868"):
            expect(raw.encode() not in out + err, "%s reached the output raw" % what)
    # The viewer's own not-found line on standard error, every class in one name.
    harness.require_tools()
    name = "".join(raw for _, raw, _ in CLASSES)
    folder = harness.temp_folder()
    scene_with(folder, name)
    with harness.Display() as display:
        program = harness.Program(binary, folder, display)
        try:
            program.window()
            program.key("space")
            status, _, err = program.wait(timeout=20)
        finally:
            program.kill()
    wanted = "a%sb.bmp - file not found\n" % "".join(shown for _, _, shown in CLASSES)
    expect(status == 1 and err == wanted, "the viewer's line %r" % err)
    assert not failed, "\n".join(failed)
    print("ok: %d character classes escaped in both programs" % len(CLASSES))


if __name__ == "__main__":
    main(sys.argv[1])
