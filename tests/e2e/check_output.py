"""dolvan-check's output stays readable whatever the scene holds: --json is strict JSON (read
from the raw bytes) for names cut inside a character, with bytes that are not UTF-8, with
control bytes and carriage returns; the text output keeps one finding per line."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# Names of a missing picture, as bytes of the cel line, and how the finding's JSON text
# ends: a long name is cut, never inside a character; a byte that is not UTF-8 reads as the
# Latin-1 character of its number.
HOSTILE = [
    ("a cut inside a character", "€".encode() * 300, "€"),
    ("a cut after a whole character", b"x" + "€".encode() * 300, "€"),
    ("bytes that are not UTF-8", b"caf\xe9 \xff\xfe \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80",
     "café ÿþ À¯ í\xa0\x80 ô\x90\x80\x80.bmp"),
    ("a lead byte at the end", b"hat\xe2\x82", "hat\xe2\x82.bmp"),
    # Without the tab, which has a finding of its own.
    ("control bytes", bytes(b for b in range(1, 32) if b not in b"\t\n\r") + b"\x7f",
     "\x1f\x7f.bmp"),
    ("a carriage return", b"shirt\rhat", "shirt\rhat.bmp"),
    ("C1 controls and quotes", "a\u0085b\u009fc\"d\\e".encode(), "a\u0085b\u009fc\"d\\e.bmp"),
]


def write_scene(folder, name):
    line = harness.cel("", 10, 10).encode() + name
    with open(os.path.join(folder, "quondata.dk"), "wb") as f:
        f.write(b"\r\n".join([b"", line, b"END", b"", b"1", b"0", b"0"]) + b"\r\n")


def main():
    checker = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "dolvan-check")
    checks = harness.Checks()
    check = checks.check
    for what, name, ends in HOSTILE:
        folder = harness.temp_folder()
        write_scene(folder, name)
        done = subprocess.run([checker, "--json", folder], capture_output=True, timeout=60)
        try:
            findings = json.loads(done.stdout)
            check(len(findings) == 1 and findings[0]["line"] == 2 and
                  findings[0]["text"].startswith("picture not found: ") and
                  findings[0]["text"].endswith(ends),
                  "%s: json holds the one finding (%r)" % (what, findings))
        except ValueError as e:
            check(False, "%s: json is invalid: %s (%r)" % (what, e, done.stdout[:400]))
        text = subprocess.run([checker, folder], capture_output=True, timeout=60).stdout
        check(text.count(b"\n") == 1 and text.startswith(b"quondata.dk:2:89: error: ") and
              not any(b < 0x20 and b != 0x0A for b in text),
              "%s: text output is one line without control bytes (%r)" % (what, text[:300]))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
