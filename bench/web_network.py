"""The web page's first frame over an emulated network, in headless Chromium; sites side by side
in one run (each run interleaves them), medians and spread.

    /usr/bin/python3 bench/web_network.py RUNS SITE [SITE...]

SITE: a dist/web of scripts/web.sh. For each site and network (50 ms of latency; 50 ms and
10 Mbit/s), a fresh browser loads the demo from a local server that serves the site's .br or
.gz beside a file when the browser accepts it (as static servers' precompressed-file options
do), and reports: the first frame (the first whole green page the page draws), the round trips
of waiting before it (the longest chain of requests each sent after the one before it was
answered), the requests and the bytes on the wire before it, and whether a track came before.
(The page's CPU while dragging: bench/web_drag_cpu.py.)
"""
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import cdp  # noqa: E402

NETWORKS = [("50 ms", 50, -1), ("50 ms, 10 Mbit/s", 50, 10e6 / 8)]
# The first present that covers the page's corner with the background green: the first frame.
FIRST_FRAME = """
window.firstFrame = null;
for (const kind of [CanvasRenderingContext2D, OffscreenCanvasRenderingContext2D]) {
  const put = kind.prototype.putImageData;
  kind.prototype.putImageData = function (data, x, y, ...rest) {
    const r = put.call(this, data, x, y, ...rest);
    if (window.firstFrame === null && x === 0 && y === 0 && data.width > 8 &&
        data.data[(4 * data.width + 4) * 4 + 1] === 255 &&
        data.data[(4 * data.width + 4) * 4] === 0)
      window.firstFrame = performance.now();
    return r;
  };
}
"""


def serve(site):
    return cdp.serve(site, cdp.Precompressed)


def round_trips(requests):
    """The longest chain of requests, each sent once the one before had its answer."""
    chain = {}
    for r in sorted(requests, key=lambda r: r["sent"]):
        before = [chain[q["id"]] for q in requests if q["id"] in chain and q["done"] <= r["sent"]]
        chain[r["id"]] = 1 + max(before, default=0)
    return max(chain.values(), default=0)


def load_once(base, latency, throughput):
    with cdp.Browser() as browser:
        page = browser.page("about:blank")
        page.send("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME)
        page.network(latency=latency, throughput=throughput)
        page.send("Network.setCacheDisabled", cacheDisabled=True)
        page.events = []
        page.navigate(base + "index.html")
        first = page.wait("window.firstFrame", timeout=60)
        time.sleep(0.3)
        page.evaluate("1")  # takes in the events that came meanwhile
        requests = {}
        for e in page.events:
            p = e["params"]
            if e["method"] == "Network.requestWillBeSent":
                requests.setdefault(p["requestId"], {"id": p["requestId"], "url": p["request"]["url"],
                                                     "sent": p["timestamp"], "done": None,
                                                     "bytes": 0})
            elif e["method"] == "Network.loadingFinished" and p["requestId"] in requests:
                requests[p["requestId"]].update(done=p["timestamp"], bytes=p["encodedDataLength"])
        start = min(r["sent"] for r in requests.values())
        before = [r for r in requests.values()
                  if r["done"] is not None and r["done"] - start <= first / 1000]
        return {"first": first / 1000, "trips": round_trips(before), "requests": len(before),
                "bytes": sum(r["bytes"] for r in before),
                "track": any(r["url"].endswith(".mp3") for r in before)}


def spread(values, unit="%.3f"):
    return (unit + " (" + unit + " to " + unit + ")") % (statistics.median(values), min(values),
                                                        max(values))


def first_frames(runs, sites):
    servers = [serve(site) for site in sites]
    results = {(s, n): [] for s in sites for n, _, _ in NETWORKS}
    for _ in range(runs):
        for site, (_, base) in zip(sites, servers):
            for name, latency, throughput in NETWORKS:
                results[(site, name)].append(load_once(base, latency, throughput))
    for (site, name), got in results.items():
        print("%s, %s: first frame %s s; round trips %s; requests %s; KB %s; track before: %s"
              % (site, name, spread([g["first"] for g in got]),
                 spread([g["trips"] for g in got], "%d"), spread([g["requests"] for g in got], "%d"),
                 spread([g["bytes"] / 1000 for g in got], "%.0f"),
                 sum(g["track"] for g in got)))
    for server, _ in servers:
        server.shutdown()


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    first_frames(int(args[0]), args[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
