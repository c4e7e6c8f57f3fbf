// mcs51-dap --port: the client connects to the loopback port the server
// announces, as a client configured for a debug server does.
'use strict';
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { describe, it } = require('node:test');
const support = require('./session_support');

const ADAPTER = support.required('MCS51_DAP');
const program = path.join(support.required('SDCC_EXAMPLE_BUILDS'), 'small', 'blink.ihx');

// The server on a free port: tries ports from a random start until one
// listens (its first line on standard error says so).
async function startServer() {
  for (let attempt = 0; attempt < 20; ++attempt) {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const server = childProcess.spawn(ADAPTER, ['--port', String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
    const line = await new Promise((resolve) => {
      readline.createInterface({ input: server.stderr }).once('line', resolve);
      server.once('exit', () => resolve(''));
    });
    if (line === `mcs51-dap: listening on 127.0.0.1:${port}`) return { server, port };
    server.kill();
  }
  throw new Error('no free port');
}

describe('mcs51-dap --port', () => {
  it('serves one client on the loopback port and ends with it', async () => {
    const { server, port } = await startServer();
    const exited = new Promise((resolve) => server.once('exit', resolve));
    const client = await support.startClient(port);
    const main = await support.launchToMain(client, { program });
    assert.equal(main.name, 'main');
    await client.disconnectRequest({});
    assert.equal(await exited, 0);
  });
});
