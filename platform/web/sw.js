// dolvan's service worker: keeps the page, the program and the demo, so that the page plays
// offline, while a visit online always gets the site as it is on the server. scripts/web.sh
// fills in the list of files and the version, a hash of all their contents: a new build is a
// new worker, which replaces this one's cache.
"use strict";
const VERSION = "@VERSION@";
const KEPT = "dolvan-" + VERSION;
const FILES = [@FILES@];
const PAGE = new URL("./", location.href).href;
const KEPT_URLS = new Set(FILES.map(f => new URL(f, PAGE).href));

self.addEventListener("install", event => {
  // Fetched past the browser's own cache, which may still hold the last version's files.
  const requests = FILES.map(f => new Request(f === "" ? "./" : f, { cache: "reload" }));
  event.waitUntil(caches.open(KEPT).then(cache => cache.addAll(requests))
                               .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith("dolvan-") && n !== KEPT)
                                    .map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The network first, asked past the browser's cache to confirm what it holds (an unchanged
// file is a short "not modified"), so that a site changed on the server shows at once, even
// one changed without a new build; the answer is kept for offline visits. Offline, the kept
// copy answers (the page whatever its ?scene=). Files that are not kept, the site's other
// scenes, come from the network alone.
self.addEventListener("fetch", event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  const page = request.mode === "navigate" && (url.pathname.endsWith("/") ||
                                               url.pathname.endsWith("/index.html"));
  const key = page ? PAGE : url.origin + url.pathname;
  if (!page && !KEPT_URLS.has(key)) return;
  event.respondWith(fetch(request, { cache: "no-cache" }).then(answer => {
    if (answer.status === 200) {
      const copy = answer.clone();
      event.waitUntil(caches.open(KEPT).then(cache => cache.put(key, copy)));
    }
    return answer;
  }, offline => caches.open(KEPT).then(cache => cache.match(key))
                                 .then(kept => kept || Promise.reject(offline))));
});
