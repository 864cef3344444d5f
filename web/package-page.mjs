// Puts a built page together beside its checkpoint.js, checkpoint.wasm and checkpoint.data:
//   node web/package-page.mjs FOLDER [--installable] [--sounds SOUNDS_FOLDER]
// writes FOLDER/index.html from web/index.html with the build's version (a digest of everything the
// page ships) and its files' sizes, for the loading bar; with --installable also the web app
// manifest, the home-screen icons (the officer's badge from the game's own art, by rsvg-convert) and
// the service worker that keeps this build whole for offline play; with --sounds the game's .ogg
// files, one after the other, in FOLDER/checkpoint-sounds.data, which the page asks for once its first
// frame is up (nothing sounds before the player's first touch) and puts at /resources/sounds. Every
// text and binary file the page serves gets .gz and .br copies beside it, for servers that send files
// compressed as they are.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
function usage() {
  console.error('usage: node web/package-page.mjs FOLDER [--installable] [--sounds SOUNDS_FOLDER]');
  process.exit(2);
}
const [folder, ...flags] = process.argv.slice(2);
let installable = false;
let soundsFolder = null;
for (let i = 0; i < flags.length; i++) {
  if (flags[i] === '--installable')
    installable = true;
  else if (flags[i] === '--sounds' && i + 1 < flags.length)
    soundsFolder = flags[++i];
  else
    usage();
}
if (!folder)
  usage();
const NAVY = '#35506B';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
const typeOf = (name) => types[path.extname(name)];

/** The officer's badge on the game's navy, inside the middle 60 %, where a round mask keeps it whole. */
function iconSvg() {
  const art = readFileSync(path.join(here, '../resources/sprites/Badge.svg'), 'utf8');
  const viewBox = /viewBox="([^"]+)"/.exec(art)[1].split(/\s+/).map(Number);
  const height = 0.6 * 512;
  const width = height * viewBox[2] / viewBox[3];
  const placed = art.replace(/<svg\b[^>]*>/, (root) => root
    .replace(/\s(width|height|x|y)="[^"]*"/g, '')
    .replace('<svg', `<svg x="${(512 - width) / 2}" y="${(512 - height) / 2}" width="${width}" height="${height}"`));
  return `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">` +
         `<rect width="512" height="512" fill="${NAVY}"/>${placed}</svg>`;
}

function writeIcons() {
  mkdirSync(path.join(folder, 'icons'), { recursive: true });
  const svg = iconSvg();
  const icons = { 'icons/icon-192.png': 192, 'icons/icon-512.png': 512, 'icons/apple-touch-icon.png': 180 };
  for (const [name, size] of Object.entries(icons))
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path.join(folder, name)], { input: svg });
  return Object.keys(icons);
}

function manifest() {
  return JSON.stringify({
    name: 'Checkpoint', short_name: 'Checkpoint', id: './', start_url: './', scope: './',
    display: 'standalone', orientation: 'portrait', theme_color: NAVY, background_color: NAVY,
    description: 'Swipe passengers through the airport checkpoint, or turn them back.',
    icons: [
      { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  }, null, 2) + '\n';
}

const installLinks = `<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" type="image/png" sizes="192x192" href="icons/icon-192.png">
<link rel="apple-touch-icon" href="icons/apple-touch-icon.png">
<meta name="mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-title" content="Checkpoint">
<meta name="apple-mobile-web-app-status-bar-style" content="black-translucent">`;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const read = (name) => readFileSync(path.join(folder, name));

const gameFiles = ['checkpoint.js', 'checkpoint.wasm', 'checkpoint.data'].filter((name) => existsSync(path.join(folder, name)));
const SOUNDS = 'checkpoint-sounds.data';

/** The .ogg files of `source` in one file, and where each one is in it: [[name, size], ...] in order. */
function packSounds(source) {
  const names = readdirSync(source).filter((name) => name.endsWith('.ogg')).sort();
  const parts = names.map((name) => readFileSync(path.join(source, name)));
  writeFileSync(path.join(folder, SOUNDS), Buffer.concat(parts));
  return names.map((name, i) => [name, parts[i].length]);
}
const sounds = soundsFolder === null ? null : { folder: '/resources/sounds', files: packSounds(soundsFolder) };
// Versioned as the game's files are, but not counted on the bar nor asked for by the page's head.
const laterFiles = sounds ? [SOUNDS] : [];
const versioned = [...gameFiles, ...laterFiles];
const extras = [];
if (installable) {
  extras.push(...writeIcons());
  writeFileSync(path.join(folder, 'manifest.webmanifest'), manifest());
  extras.push('manifest.webmanifest');
}
const template = readFileSync(path.join(here, 'index.html'), 'utf8');
const workerTemplate = readFileSync(path.join(here, 'service-worker.js'), 'utf8');

// The version names everything this build serves, so any change to any file is a new version.
const digest = createHash('sha256');
for (const name of [...versioned, ...extras])
  digest.update(name).update(sha256(read(name)));
digest.update(template).update(installable ? workerTemplate : '');
const version = digest.digest('hex').slice(0, 16);

const sizes = Object.fromEntries(gameFiles.map((name) => [name, read(name).length]));
// The browser asks for the game's files as soon as it reads the page's head, before the page's own
// script runs; that script's requests for the same addresses then get these responses.
const preloadLinks = gameFiles.map((name) => `<link rel="preload" href="${name}?v=${version}" as="fetch" crossorigin="anonymous">`).join('\n');
const page = template
  .replace('<!--preload-links-->', preloadLinks)
  .replace('<!--install-links-->', installable ? installLinks : '<link rel="icon" href="data:,">')
  .replace('"@BUILD@"', () => JSON.stringify({
    version, installable, files: sizes,
    ...(sounds && { sounds: { name: SOUNDS, size: read(SOUNDS).length, ...sounds } }),
  }));
writeFileSync(path.join(folder, 'index.html'), page);

const served = ['index.html', ...versioned, ...extras];
if (installable) {
  // The page asks for the game's files by version, so a cache or a server never mixes two builds.
  const files = served.map((name) => ({
    url: versioned.includes(name) ? `${name}?v=${version}` : name,
    type: typeOf(name), size: read(name).length, sha256: sha256(read(name)),
  }));
  writeFileSync(path.join(folder, 'service-worker.js'),
                workerTemplate.replace('"@BUILD@"', () => JSON.stringify({ version, files })));
  served.push('service-worker.js');
}

for (const name of served) {
  if (name.endsWith('.png') || name === SOUNDS)
    continue;  // already compressed
  const bytes = read(name);
  writeFileSync(path.join(folder, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(path.join(folder, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
