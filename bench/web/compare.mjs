// Two builds of the page side by side: their first frame after navigation, loaded in turn in one
// browser so that both see the same machine, which a single run of measure.mjs does not promise.
//   node bench/web/compare.mjs FOLDER_A FOLDER_B [ROUNDS] [fast|slow]
// Each round loads A and B once, cold (no HTTP cache, past the service worker), alternating which goes
// first; `slow` is a mid phone (4x CPU, fast 4G), `fast` (the default) the machine as it is. Prints the
// medians and the median of B - A over the rounds, with how many rounds B was the faster.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.resolve(here, '../../tests/web/package.json'));
const { launch, coldFirstFrame } = await import(require.resolve('./browser.mjs'));
const { startServer } = await import('../../web/serve.mjs');

const [folderA, folderB, roundsText = '10', mode = 'fast'] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!folderA || !folderB || !Number.isInteger(rounds) || rounds < 1 || rounds > 200 || !['fast', 'slow'].includes(mode)) {
  console.error('usage: node bench/web/compare.mjs FOLDER_A FOLDER_B [ROUNDS 1-200] [fast|slow]');
  process.exit(2);
}
for (const folder of [folderA, folderB]) {
  if (!existsSync(path.join(folder, 'index.html'))) {
    console.error(`${folder}: no built page (index.html) there`);
    process.exit(2);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const servers = [await startServer(folderA), await startServer(folderB)];
const { context, close } = await launch({ deviceScaleFactor: 3 });
const times = [[], []];
try {
  for (let round = 0; round < rounds; round++) {
    for (const which of round % 2 ? [1, 0] : [0, 1])
      times[which].push(Math.round(await coldFirstFrame(context, `${servers[which].url}/index.html?autostart`, mode === 'slow')));
  }
} finally {
  await close();
  for (const server of servers)
    await server.close();
}
const differences = times[1].map((time, round) => time - times[0][round]);
console.log(`${mode}, ${rounds} rounds: A ${median(times[0])} ms, B ${median(times[1])} ms (medians); ` +
            `B - A ${median(differences)} ms (median); B faster in ${differences.filter((d) => d < 0).length} of ${rounds}`);
