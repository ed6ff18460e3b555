// Writes a gzip (.gz, level 9) and a brotli (.br, quality 11) copy beside each file of a browser build
// that a browser downloads, for a server to send in place of the file to browsers that accept them.
// Both are reproducible: the same bytes make the same copies. Usage: node compress.mjs SITE_DIR
import { readdir, readFile, writeFile, rename } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const site = process.argv[2];
const compressible = /\.(html|js|wasm|data|webmanifest|json|svg)$/;

// The build's own files, and the content packs fetched when first needed.
const names = (await readdir(site)).sort();
const packs = await readdir(path.join(site, 'packs')).catch(() => []);
for (const name of [...names, ...packs.sort().map((p) => `packs/${p}`)]) {
  if (!compressible.test(name)) continue;
  const body = await readFile(path.join(site, name));
  const copies = {
    '.gz': gzipSync(body, {level: 9}),
    '.br': brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                              [constants.BROTLI_PARAM_SIZE_HINT]: body.length}}),
  };
  for (const [suffix, bytes] of Object.entries(copies)) {
    const out = path.join(site, name + suffix);
    await writeFile(out + '.tmp', bytes);
    await rename(out + '.tmp', out);
  }
}
