// Going back in the SDCC example's run on the simulator: the adapter says
// it can, reverseContinue lands on the last hit of a break point with the
// globals as they were then (of the hits whose condition held), stepBack
// goes back a C line or an instruction, and a run forward goes on from the
// point reached.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const EXAMPLE_BUILDS = support.required('SDCC_EXAMPLE_BUILDS');

describe('stepping back in the SDCC example', () => {
  const folder = path.join(EXAMPLE_BUILDS, 'small');
  const program = path.join(folder, 'blink.ihx');
  const source = path.join(folder, 'blink.c');
  let client;

  before(async () => {
    client = await support.startClient();
  });
  after(async () => {
    await client.stop();
  });

  const ticks = async () => support.variableNamed(await support.scopeVariables(client, 'Globals'), 'ticks').value;
  const stopAfter = async (request, args = {}) => {
    const stopped = client.waitForEvent('stopped');
    await client.customRequest(request, { threadId: 1, ...args });
    return (await stopped).body.reason;
  };

  it('says it can step back', async () => {
    const answer = await client.initializeRequest({ adapterID: 'mcs51' });
    assert.equal(answer.body.supportsStepBack, true);
  });

  it('runs back to the last hit of the break point, as the program was then', async () => {
    await support.launchToMain(client, { program, peripherals: true }, { [source]: [27] });
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '1');
    await support.continueTo(client, 'breakpoint');
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '3');
    assert.equal(await stopAfter('reverseContinue'), 'breakpoint');
    assert.equal((await support.topFrame(client)).line, 27);
    assert.equal(await ticks(), '2');
  });

  it('steps back a C line and an instruction, then runs forward from there', async () => {
    assert.equal(await stopAfter('stepBack'), 'step');
    assert.equal((await support.topFrame(client)).line, 25, 'the loop before history[ticks & 3] = ticks');
    assert.equal(await ticks(), '1', 'before ticks++ ran');
    const before = (await support.topFrame(client)).instructionPointerReference;
    assert.equal(await stopAfter('stepBack', { granularity: 'instruction' }), 'step');
    assert.notEqual((await support.topFrame(client)).instructionPointerReference, before);
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '2', 'the run goes on from the past');
  });

  it('runs back only to a hit whose condition held, else to the start', async () => {
    await support.continueTo(client, 'breakpoint');
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '4');
    await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line: 27, condition: 'ticks == 2' }] });
    assert.equal(await stopAfter('reverseContinue'), 'breakpoint');
    assert.equal(await ticks(), '2');
    await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line: 27, condition: 'ticks == 9' }] });
    assert.equal(await stopAfter('reverseContinue'), 'step');
    assert.equal(await ticks(), '0', 'the start of the record, before main ran');
  });
});

// A run back stops only where the break point stopped the run forward, with
// its hit condition as counted then; the counts go back with the program,
// and a log point neither stops a run back nor prints on it.
describe('running back with hit conditions and log points', () => {
  const folder = path.join(EXAMPLE_BUILDS, 'small');
  const source = path.join(folder, 'blink.c');
  let client;

  before(async () => {
    client = await support.startClient();
    await support.launchToMain(client, { program: path.join(folder, 'blink.ihx'), peripherals: true });
  });
  after(async () => {
    await client.stop();
  });

  const ticks = async () => support.variableNamed(await support.scopeVariables(client, 'Globals'), 'ticks').value;
  const reverseContinue = async () => {
    const stopped = client.waitForEvent('stopped');
    await client.customRequest('reverseContinue', { threadId: 1 });
    return (await stopped).body;
  };
  const setBlinkBreakpoints = async (breakpoints) =>
    (await client.setBreakpointsRequest({ source: { path: source }, breakpoints })).body.breakpoints;

  it('runs back only to a hit its hit condition stopped at, and counts on from there', async () => {
    const [point] = await setBlinkBreakpoints([{ line: 27, hitCondition: '>= 3' }]);
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '3');
    assert.equal((await reverseContinue()).reason, 'step', 'the first two passes stopped nothing');
    assert.equal(await ticks(), '0');
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '3', 'forward again: the third pass, as in a fresh run');
    await support.continueTo(client, 'breakpoint');
    const back = await reverseContinue();
    assert.equal(back.reason, 'breakpoint');
    assert.deepEqual(back.hitBreakpointIds, [point.id]);
    assert.equal(await ticks(), '3');
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '4');
  });

  it('passes log points by on the way back, printing nothing, and counts again forward', async () => {
    await setBlinkBreakpoints([{ line: 26, logMessage: 'pass' }, { line: 27, hitCondition: '== 2' }]);
    const printed = [];
    const listen = (event) => printed.push(event.body.output);
    client.on('output', listen);
    assert.equal((await reverseContinue()).reason, 'step');
    assert.equal(await ticks(), '0', 'past the log point to the start of the record');
    client.removeListener('output', listen);
    assert.deepEqual(printed, []);
    const log = client.assertOutput('console', 'pass\npass\n');
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '2');
    await log;
    assert.equal((await reverseContinue()).reason, 'step', 'the first pass was no second hit');
    await support.continueTo(client, 'breakpoint');
    assert.equal(await ticks(), '2', 'the second pass once more');
  });
});
