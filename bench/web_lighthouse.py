#!/usr/bin/env python3
"""Lighthouse's scores of the web page: the site served precompressed from 127.0.0.1, audited
by Lighthouse 12 (mobile, its default simulated throttling) in Debian's Chromium; medians and
spread over the runs, the largest contentful paint's element, and every audit that lost marks.

    /usr/bin/python3 bench/web_lighthouse.py RUNS SITE [SITE...]
    /usr/bin/python3 bench/web_lighthouse.py 5 dist/web

Lighthouse comes from npm, installed once into ~/.cache/dolvan/lighthouse (outside the clone)
when it is missing; Chromium from Debian (scripts/deps.sh).
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import cdp  # noqa: E402

CACHE = os.path.expanduser("~/.cache/dolvan/lighthouse")
PROGRAM = os.path.join(CACHE, "node_modules", ".bin", "lighthouse")
CATEGORIES = ("performance", "accessibility", "best-practices")
METRICS = ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
           "speed-index", "cumulative-layout-shift")


def lighthouse():
    """The lighthouse command, installed from npm first when the cache has none."""
    if not os.path.exists(PROGRAM):
        os.makedirs(CACHE, exist_ok=True)
        subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", CACHE,
                        "lighthouse@12"], check=True, stdout=subprocess.DEVNULL)
    return PROGRAM


def audit(program, url):
    """One Lighthouse report of url, as its JSON."""
    flags = "--headless=new --disable-gpu"
    if os.geteuid() == 0:
        flags += " --no-sandbox"  # Chromium refuses its sandbox to root
    with tempfile.TemporaryDirectory() as out:
        path = os.path.join(out, "report.json")
        subprocess.run([program, url, "--quiet", "--output=json", "--output-path=" + path,
                        "--only-categories=" + ",".join(CATEGORIES), "--chrome-flags=" + flags],
                       check=True, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
        return json.load(open(path))


def spread(values, form="%.2f"):
    return (form + " (" + form + " to " + form + ")") % (
        statistics.median(values), min(values), max(values))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs, sites = int(sys.argv[1]), sys.argv[2:]
    program = lighthouse()
    for site in sites:
        server, base = cdp.serve(site, cdp.Precompressed)
        reports = [audit(program, base + "index.html") for _ in range(runs)]
        server.shutdown()
        print("%s, %d runs:" % (site, runs))
        for name in CATEGORIES:
            print("  %-15s %s" % (name, spread([r["categories"][name]["score"] for r in reports])))
        for name in METRICS:
            values = [r["audits"][name]["numericValue"] for r in reports]
            print("  %-25s %s" % (name, spread(values, "%.3f" if "layout" in name else "%.0f")))
        lcp = reports[-1]["audits"].get("largest-contentful-paint-element", {})
        items = (lcp.get("details") or {}).get("items") or [{}]
        node = ((items[0].get("items") or [{}])[0].get("node") or {})
        print("  largest contentful paint: %s" % node.get("selector", "?"))
        lost = {}
        for r in reports:
            for ref in (ref for c in CATEGORIES for ref in r["categories"][c]["auditRefs"]):
                a = r["audits"][ref["id"]]
                if ref["weight"] > 0 and a["score"] is not None and a["score"] < 1:
                    lost.setdefault(ref["id"], []).append(a["score"])
        for name, scores in sorted(lost.items()):
            print("  lost marks: %s (%d of %d runs, %s)" % (
                name, len(scores), runs, ", ".join("%.2f" % s for s in scores)))


if __name__ == "__main__":
    main()
