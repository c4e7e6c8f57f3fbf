// The same kind of session on the in-circuit debugger, icdemu standing in
// for the hardware: mcs51-dap hands the launch to its ICD build, which
// reaches icdemu's pseudo-terminal as a device path.
'use strict';
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const ICDEMU = support.required('ICDEMU');
const folder = path.join(support.required('SDCC_EXAMPLE_BUILDS'), 'small');
const program = path.join(folder, 'blink.ihx');
const source = path.join(folder, 'blink.c');

// icdemu on a pseudo-terminal: its path is the first line it prints.
function startEmulator() {
  const emulator = childProcess.spawn(ICDEMU, [], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    readline.createInterface({ input: emulator.stdout }).once('line', (line) => resolve({ emulator, line }));
    emulator.once('error', reject);
  });
}

describe('a session on the in-circuit debugger (icdemu)', () => {
  let client;
  let emulator;
  let port;

  before(async () => {
    ({ emulator, line: port } = await startEmulator());
    client = await support.startClient();
  });
  after(async () => {
    await client.stop();
    emulator.kill('SIGKILL');
  });

  it('runs to main and answers the second break point unverified', async () => {
    const initialized = client.waitForEvent('initialized');
    const firstStop = client.waitForEvent('stopped');
    await client.initializeRequest({ adapterID: 'mcs51' });
    await client.launchRequest({ program, target: 'icd', port });
    await initialized;
    const set = await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line: 18 }, { line: 30 }] });
    assert.equal(set.body.breakpoints[0].verified, true);
    assert.equal(set.body.breakpoints[1].verified, false);
    assert.match(set.body.breakpoints[1].message, /holds 1 break point/);
    await client.configurationDoneRequest();
    assert.equal((await firstStop).body.reason, 'entry');
    assert.equal((await support.topFrame(client)).name, 'main');
  });

  it('stops at the break point with the caller rebuilt from the stack', async () => {
    await support.continueTo(client, 'breakpoint');
    const trace = await client.stackTraceRequest({ threadId: 1 });
    assert.deepEqual(trace.body.stackFrames.map((f) => `${f.name}:${f.line}`), ['wait:18', 'main:28']);
  });

  it('reads globals, registers and memory through the ICD', async () => {
    const globals = await support.scopeVariables(client, 'Globals');
    assert.equal(support.variableNamed(globals, 'ticks').value, '1');
    const registers = await support.scopeVariables(client, 'Registers');
    assert.equal(support.variableNamed(registers, 'PC').value, '0x006F');
    assert.equal((await support.readBytes(client, 'C:0x0000', 1))[0], 0x02);
  });

  it('steps over and out by C lines', async () => {
    let frame = await support.stepAndWait(client, 'nextRequest');
    assert.equal(`${frame.name}:${frame.line}`, 'wait:17');
    await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [] });
    frame = await support.stepAndWait(client, 'stepOutRequest');
    assert.equal(`${frame.name}:${frame.line}`, 'main:29');
  });

  it('pauses a free run', async () => {
    await client.continueRequest({ threadId: 1 });
    await new Promise((resolve) => setTimeout(resolve, 200));
    const stopped = client.waitForEvent('stopped');
    await client.pauseRequest({ threadId: 1 });
    assert.equal((await stopped).body.reason, 'pause');
  });

  it('stops with an exception when the ICD no longer answers', async () => {
    emulator.kill('SIGSTOP');  // the line stays, the answers stop
    const stopped = client.waitForEvent('stopped');
    await client.nextRequest({ threadId: 1, granularity: 'instruction' });
    const event = await stopped;
    assert.equal(event.body.reason, 'exception');
    assert.match(event.body.text, /no answer from the ICD/);
  });
});
