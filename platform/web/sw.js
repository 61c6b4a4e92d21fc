// dolvan's service worker: keeps the page, the program and the demo, so that the page plays
// offline. scripts/web.sh fills in the version and the list of files; a site with other files
// gets another version, and its worker replaces this one's cache on the next visit.
"use strict";
const VERSION = "@VERSION@";
const KEPT = "dolvan-" + VERSION;
const FILES = [@FILES@];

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

// What is kept answers from the cache (the page whatever its ?scene=); everything else, the
// scenes on the site among it, comes from the network as before.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const page = request.mode === "navigate";
  event.respondWith(caches.open(KEPT)
    .then(cache => cache.match(page ? "./" : request, { ignoreSearch: page }))
    .then(kept => kept || fetch(request)));
});
