// Sessions on programs known by their assembler listings alone: the
// example's two modules (MAIN.LST of ASM51, BUFFER.LST of PL/M-51, whose
// code the link map PROGRAM.MAP places), found beside PROGRAM.HEX, and the
// real Tiny BASIC interpreter's TB51.LST named in the launch. Break points
// on listing lines, moved to the line that has code, frames on those lines.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const examples = path.join(__dirname, '..', '..', '..', 'examples');
const main = path.join(examples, 'MAIN.LST');
const buffer = path.join(examples, 'BUFFER.LST');

describe("the example's listings beside PROGRAM.HEX", () => {
  let client;

  before(async () => {
    client = await support.startClient();
    await support.launchToMain(client, { program: path.join(examples, 'PROGRAM.HEX') });
  });
  after(async () => {
    await client.stop();
  });

  const cases = [
    { what: 'a code line', source: main, line: 53, at: 53, address: 'C:0x003C' },
    { what: 'an empty line, moved past the CSEG', source: main, line: 45, at: 47, address: 'C:0x0030' },
    { what: 'a DS line of a data segment', source: main, line: 23, at: 43, address: 'C:0x0000' },
    { what: 'a PL/M line, placed by the map', source: buffer, line: 88, at: 90, address: 'C:0x0100' },
    { what: 'a DS line of a relocatable data segment', source: buffer, line: 79, at: 90, address: 'C:0x0100' },
  ];
  for (const { what, source, line, at, address } of cases) {
    it(`verifies ${what}`, async () => {
      const answer = await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line }] });
      const [point] = answer.body.breakpoints;
      assert.equal(point.verified, true, point.message);
      assert.equal(point.line, at);
      assert.equal(point.instructionReference, address);
    });
  }

  it('answers a line after the last code unverified', async () => {
    const answer = await client.setBreakpointsRequest({ source: { path: main }, breakpoints: [{ line: 99 }] });
    assert.deepEqual(answer.body.breakpoints.map((p) => [p.verified, p.message]),
      [[false, 'no code at or after this line']]);
  });

  it('stops on the listing lines, the caller on its LCALL line', async () => {
    await client.setBreakpointsRequest({ source: { path: main }, breakpoints: [{ line: 53 }] });
    await client.setBreakpointsRequest({ source: { path: buffer }, breakpoints: [{ line: 88 }] });
    await support.continueTo(client, 'breakpoint');
    let frame = await support.topFrame(client);
    assert.deepEqual([frame.source.name, frame.source.path, frame.line], ['MAIN.LST', main, 53]);
    await support.continueTo(client, 'breakpoint');
    const trace = await client.stackTraceRequest({ threadId: 1 });
    const [inner, outer] = trace.body.stackFrames;
    assert.deepEqual([inner.source.name, inner.line, inner.instructionPointerReference], ['BUFFER.LST', 90, 'C:0x0100']);
    assert.deepEqual([outer.source.name, outer.line], ['MAIN.LST', 54]);
    frame = await support.stepAndWait(client, 'nextRequest');
    assert.deepEqual([frame.source.name, frame.line], ['BUFFER.LST', 92]);
  });
});

const tinyBasic = path.join(support.required('REAL_DATA'), 'intel-asm51-tinybasic');

describe('the Tiny BASIC interpreter by its listing', { skip: !fs.existsSync(tinyBasic) && 'no real-data folder' }, () => {
  const listing = path.join(tinyBasic, 'TB51.LST');
  let client;

  before(async () => {
    client = await support.startClient();
  });
  after(async () => {
    await client.stop();
  });

  it('moves a break point on a page header to S_INIT and stops there', async () => {
    const initialized = client.waitForEvent('initialized');
    const entry = client.waitForEvent('stopped');
    await client.initializeRequest({ adapterID: 'mcs51', linesStartAt1: true, columnsStartAt1: true });
    await client.launchRequest({ program: path.join(tinyBasic, 'TB51.HEX'), listings: [listing] });
    await initialized;
    const answer = await client.setBreakpointsRequest({ source: { path: listing }, breakpoints: [{ line: 264 }] });
    assert.deepEqual(answer.body.breakpoints.map((p) => [p.verified, p.line, p.instructionReference]),
      [[true, 273, 'C:0x0026']]);
    await client.configurationDoneRequest();
    await entry;
    await support.continueTo(client, 'breakpoint');
    const frame = await support.topFrame(client);
    assert.deepEqual([frame.source.name, frame.line], ['TB51.LST', 273]);
  });

  it('refuses a named listing that is none', async () => {
    const other = await support.startClient();
    await other.initializeRequest({ adapterID: 'mcs51' });
    await assert.rejects(other.launchRequest({ program: path.join(tinyBasic, 'TB51.HEX'), listings: [path.join(tinyBasic, 'TB51.HEX')] }),
      /is no assembler listing/);
    await other.stop();
  });
});
