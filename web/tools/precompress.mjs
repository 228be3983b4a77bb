// Writes beside each file its brotli (.br) and gzip (.gz) forms, at the strongest levels,
// for a server that sends what a browser accepts as it stands, with no work per request.
//
//   node web/tools/precompress.mjs FILE...

import { readFileSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

for (const file of process.argv.slice(2)) {
  const body = readFileSync(file);
  const brotliOptions = {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  };
  writeFileSync(`${file}.br`, brotliCompressSync(body, brotliOptions));
  writeFileSync(`${file}.gz`, gzipSync(body, { level: 9 }));
}
