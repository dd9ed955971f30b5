// Keeps the page in the browser's cache, so that after one visit it starts
// without a network and can be installed. The build writes the page's files
// and their version into it: a new build replaces the cache whole.
'use strict';

const version = 'zelkora-@ZELKORA_PAGE_VERSION@';
const files = [@ZELKORA_PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zelkora-') && n !== version)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first, the network for what it lacks. The page's address may
// carry the game's options: the page itself is the same for all of them.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(version).then((cache) =>
    cache.match(event.request, { ignoreSearch: true })
      .then((hit) => hit || fetch(event.request))));
});
