"""dolvan-check's output stays readable whatever the scene holds: --json is strict JSON (read
from the raw bytes) for names cut inside a character, in code pages, with control bytes,
carriage returns and terminal escapes; the text output keeps one finding per line, and no
control byte of a name reaches the terminal."""
import json
import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# Names of a missing picture, as bytes of the cel line, the encoding the checker reads them
# in, and how the finding's text ends: a long name is cut, never inside a character; what is
# UTF-8 stays so, names that are not are read in code page 932 or 1252; a byte that does not
# convert and every control character show as \xNN.
HOSTILE = [
    ("a cut inside a character", "€".encode() * 300, "UTF-8", "€"),
    ("a cut after a whole character", b"x" + "€".encode() * 300, "UTF-8", "€"),
    ("bytes that are not UTF-8", b"caf\xe9 \xff\xfe \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80",
     "CP1252", "café ÿþ À¯ í\xa0€ ô\\x90€€.bmp"),
    ("a lead byte at the end, a character of code page 932", b"hat\xe2\x82",
     "CP932 (Shift_JIS)", "hat竄.bmp"),
    # Without the tab, which has a finding of its own.
    ("control bytes", bytes(b for b in range(1, 32) if b not in b"\t\n\r") + b"\x7f", None,
     "\\x1e\\x1f\\x7f.bmp"),
    ("a carriage return", b"shirt\rhat", None, "shirt\\x0dhat.bmp"),
    ("terminal escapes", b"\x1b]0;owned\x07\x1b[2J", None, "\\x1b]0;owned\\x07\\x1b[2J.bmp"),
    ("C1 controls and quotes", "a\u0085b\u009fc\"d\\e".encode(), "UTF-8",
     "a\\xc2\\x85b\\xc2\\x9fc\"d\\e.bmp"),
]


def write_scene(folder, name):
    line = harness.cel("", 10, 10).encode() + name
    with open(os.path.join(folder, "quondata.dk"), "wb") as f:
        f.write(b"\r\n".join([b"", line, b"END", b"", b"1", b"0", b"0"]) + b"\r\n")


def main():
    checker = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "dolvan-check")
    checks = harness.Checks()
    check = checks.check
    for what, name, encoding, ends in HOSTILE:
        folder = harness.temp_folder()
        write_scene(folder, name)
        # A note on the scene file says which encoding names beyond ASCII were read in.
        note = [] if encoding is None else [
            {"line": 0, "column": 0, "severity": "note", "text": "names read as " + encoding}]
        done = subprocess.run([checker, "--json", folder], capture_output=True, timeout=60)
        try:
            findings = json.loads(done.stdout)
            check(len(findings) == len(note) + 1 and findings[:len(note)] == note and
                  findings[-1]["line"] == 2 and
                  findings[-1]["text"].startswith("picture not found: ") and
                  findings[-1]["text"].endswith(ends),
                  "%s: json holds the one finding (%r)" % (what, findings))
        except ValueError as e:
            check(False, "%s: json is invalid: %s (%r)" % (what, e, done.stdout[:400]))
        text = subprocess.run([checker, folder], capture_output=True, timeout=60).stdout
        lines = text.split(b"\n")
        check(len(lines) == len(note) + 2 and lines[len(note)].startswith(b"quondata.dk:2:89: error: ")
              and lines[len(note)].endswith(ends.encode()) and
              not any(b < 0x20 and b != 0x0A for b in text),
              "%s: text output is one line without control bytes (%r)" % (what, text[:300]))
    # In an archive, the scene's folder and an entry the scene never uses are names too.
    archive = os.path.join(harness.temp_folder(), "escapes.zip")
    with zipfile.ZipFile(archive, "w") as z:
        z.writestr("\x1b[2J/quondata.dk", b"\r\n" + harness.cel("", 10, 10).encode() +
                   b"\r\nEND\r\n\r\n1\r\n0\r\n0\r\n")
        z.writestr("\x1b[2J/.bmp", open(os.path.join(os.path.dirname(__file__), "..", "fixtures",
                                                    "bmp", "im_core24.bmp"), "rb").read())
        z.writestr("\x1b[2J/\x1b]0;owned\x07.bmp", b"BM")
    text = subprocess.run([checker, archive], capture_output=True, timeout=60).stdout
    check(b"\x1b" not in text and b"\x07" not in text and
          text.startswith(archive.encode() + b"!\\x1b[2J/quondata.dk: ") and
          b"never uses: \\x1b[2J/\\x1b]0;owned\\x07.bmp\n" in text,
          "an archive's names print escaped (%r)" % text[:400])
    done = subprocess.run([checker, "--json", archive], capture_output=True, timeout=60)
    texts = [f["text"] for f in json.loads(done.stdout)]
    check("archive entry the scene never uses: \\x1b[2J/\\x1b]0;owned\\x07.bmp" in texts,
          "an archive's names print escaped in JSON too (%r)" % texts)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
