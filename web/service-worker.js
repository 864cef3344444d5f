// Keeps one build of the game on the device, so it starts without a network. Each build has its own
// cache, filled whole and checked file by file against the build's digests before it is used; the
// files of an older build go only once a newer one is complete, so a page never runs a new script
// with an old wasm. The page asks for the game's files with its version in the address.
"use strict";

// Written by web/package-page.mjs: {version, files: [{url, type, size, sha256}]}.
const BUILD = "@BUILD@";
const PREFIX = "checkpoint-";
const CACHE = PREFIX + BUILD.version;
const scope = new URL(self.registration.scope);

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

/** The file of this build, or an error: a server already on another build fails the install. */
async function fetchChecked(file, cacheMode) {
  const response = await fetch(new URL(file.url, scope), { cache: cacheMode });
  if (!response.ok)
    throw new Error(`${file.url}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (bytes.byteLength !== file.size || hex(await crypto.subtle.digest("SHA-256", bytes)) !== file.sha256)
    throw new Error(`${file.url} is not the file of build ${BUILD.version}`);
  return new Response(bytes, { headers: { "Content-Type": file.type } });
}

async function install() {
  const cache = await caches.open(CACHE);
  try {
    for (const file of BUILD.files) {
      // The HTTP cache usually has it from the page's own download; a stale copy is fetched again.
      const response = await fetchChecked(file, "default").catch(() => fetchChecked(file, "reload"));
      await cache.put(new URL(file.url, scope), response);
    }
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
  await self.skipWaiting();
}

async function activate() {
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && name !== CACHE)
      await caches.delete(name);
  await self.clients.claim();
}

self.addEventListener("install", (event) => event.waitUntil(install()));
self.addEventListener("activate", (event) => event.waitUntil(activate()));

const pageAddresses = new Set([scope.pathname, scope.pathname + "index.html"]);

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== scope.origin)
    return;
  if (request.mode === "navigate") {
    // Only the game's own page: other pages under the same folder are not this build's.
    if (!pageAddresses.has(url.pathname))
      return;
    event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(new URL("index.html", scope)))
      .then((cached) => cached || fetch(request)));
    return;
  }
  event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
});
