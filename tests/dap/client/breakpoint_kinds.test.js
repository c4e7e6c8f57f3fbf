// The kinds of break points an editor sets besides a plain C line: on a
// function, on an instruction, with a hit condition, as a log point; a
// line without code moves to the next one that has some; restart resets
// the chip and runs to main again.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const folder = path.join(support.required('SDCC_EXAMPLE_BUILDS'), 'small');
const program = path.join(folder, 'blink.ihx');
const source = path.join(folder, 'blink.c');

describe('break point kinds on the SDCC example', () => {
  let client;
  before(async () => {
    client = await support.startClient();
    await support.launchToMain(client, { program, peripherals: true });
  });
  after(async () => {
    await client.stop();
  });

  it('moves a break point on a line without code to the next line with code', async () => {
    const set = await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line: 15 }, { line: 40 }] });
    const [moved, beyond] = set.body.breakpoints;
    assert.equal(moved.verified, true);
    assert.equal(moved.line, 16, 'from the declaration to unsigned int sum = 0');
    assert.equal(beyond.verified, false);
    assert.match(beyond.message, /no code at or after this line/);
    await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [] });
  });

  it('stops at a function break point at the function', async () => {
    const set = await client.setFunctionBreakpointsRequest({ breakpoints: [{ name: 'wait' }, { name: 'nothing' }] });
    assert.equal(set.body.breakpoints[0].verified, true);
    assert.equal(set.body.breakpoints[1].verified, false);
    await support.continueTo(client, 'breakpoint');
    assert.equal((await support.topFrame(client)).name, 'wait');
    await client.setFunctionBreakpointsRequest({ breakpoints: [] });
  });

  it('stops at an instruction break point', async () => {
    const frame = await support.topFrame(client);
    const set = await client.customRequest('setInstructionBreakpoints', {
      breakpoints: [{ instructionReference: frame.instructionPointerReference }],
    });
    assert.equal(set.body.breakpoints[0].verified, true);
    const event = await support.continueTo(client, 'breakpoint');
    assert.deepEqual(event.body.hitBreakpointIds, [set.body.breakpoints[0].id]);
    assert.equal((await support.topFrame(client)).instructionPointerReference, frame.instructionPointerReference);
    await client.customRequest('setInstructionBreakpoints', { breakpoints: [] });
  });

  it('stops on the hit its hit condition names and prints log points', async () => {
    const ticks = async () => Number((await client.evaluateRequest({ expression: 'ticks' })).body.result);
    const before = await ticks();
    const log = client.assertOutput('console', 'pass\npass\npass\n');
    await client.setBreakpointsRequest({
      source: { path: source },
      breakpoints: [{ line: 26, logMessage: 'pass' }, { line: 27, hitCondition: '3' }],
    });
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), before + 3, 'the third pass through line 27');
    await log;
  });

  it('takes a break point set while the program runs, and runs on to it', async () => {
    await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [] });
    const stopped = client.waitForEvent('stopped');
    await client.continueRequest({ threadId: 1 });
    await new Promise((resolve) => setTimeout(resolve, 100));
    const set = await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line: 29 }] });
    assert.equal(set.body.breakpoints[0].verified, true);
    const event = await stopped;
    assert.equal(event.body.reason, 'breakpoint', 'no stop for the change itself');
    assert.equal((await support.topFrame(client)).line, 29);
  });

  it('restarts: the chip reset, the run to main again', async () => {
    await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [] });
    const stopped = client.waitForEvent('stopped');
    await client.restartRequest({});
    assert.equal((await stopped).body.reason, 'entry');
    const frame = await support.topFrame(client);
    assert.equal(`${frame.name}:${frame.line}`, 'main:24');
  });
});
