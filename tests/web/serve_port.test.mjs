// The site's server started on a port it cannot have: one line that says what is wrong and
// what to do, no stack trace, and a failing exit status.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/tools/serve.mjs';

const server = fileURLToPath(new URL('../../web/tools/serve.mjs', import.meta.url));
const folder = mkdtempSync(join(tmpdir(), 'zobrilla-serve-'));

function start(port) {
  return spawnSync(process.execPath, [server, folder, port], { encoding: 'utf8', timeout: 10000 });
}

function assertOneLineRefusal(run, status, words) {
  assert.equal(run.status, status, run.stderr);
  assert.equal(run.stdout, '');
  const lines = run.stderr.split('\n').filter((line) => line !== '');
  assert.equal(lines.length, 1, run.stderr);
  assert.match(lines[0], words);
  assert.match(lines[0], /scripts\/web serve PORT/);
}

describe('the server on a port it cannot have', () => {
  for (const port of ['http', '-1', '65536', '80.5', '8080x', '']) {
    it(`refuses "${port}" as no port`, () => {
      assertOneLineRefusal(start(port), 2, new RegExp(`^"${port}" is not a port`));
    });
  }

  it('says a port in use is in use', async () => {
    const { server: busy, address } = await serve(folder, 0);
    try {
      const port = new URL(address).port;
      assertOneLineRefusal(start(port), 1, new RegExp(`^Port ${port} is in use: stop what listens there`));
    } finally {
      busy.close();
    }
  });
});
