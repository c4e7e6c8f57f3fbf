// A session on the C51 program of the real-data folder, given as the
// OMF-51 absolute object Keil's BL51 wrote, with its map beside it: to main,
// a break point on a C line of delay() called from main, its variables, a
// step by C lines.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const folder = path.join(support.required('REAL_DATA'), 'keil-bl51-at89c4051');
const program = path.join(folder, 'Test_89C4051');
const source = path.join(folder, 'test.c');

describe('a Keil C51 program as its absolute object', { skip: !fs.existsSync(program) && 'no real-data folder' }, () => {
  let client;

  before(async () => {
    client = await support.startClient();
  });
  after(async () => {
    await client.stop();
  });

  it('runs to main, then to a break point in delay() called from there', async () => {
    const main = await support.launchToMain(client, { program, peripherals: true }, { [source]: [24] });
    assert.equal(main.name, 'main');
    assert.match(main.instructionPointerReference, /^C:0x003A$/);
    await support.continueTo(client, 'breakpoint');
    const trace = await client.stackTraceRequest({ threadId: 1 });
    const [inner, outer] = trace.body.stackFrames;
    assert.equal(inner.name, 'delay');
    assert.equal(inner.line, 24);
    assert.equal(inner.instructionPointerReference, 'C:0x0016', "the LINE# record's address");
    assert.equal(outer.name, 'main');
    assert.equal(outer.line, 58);
  });

  it("shows delay()'s local and the program's globals with the object's types", async () => {
    const locals = await support.scopeVariables(client, 'Locals');
    assert.deepEqual(locals.map((v) => `${v.type} ${v.name}`), ['int k']);
    const globals = await support.scopeVariables(client, 'Globals');
    assert.equal(support.variableNamed(globals, 'led').type, '__bit');
    assert.equal(support.variableNamed(globals, 'P1').type, 'unsigned char');
  });

  it('steps by the C lines of the map', async () => {
    const next = await support.stepAndWait(client, 'nextRequest');
    assert.equal(next.line, 25);
    assert.equal(next.instructionPointerReference, 'C:0x0019');
  });
});

// Seven A51 modules linked by BL51, given as the object: no C lines, the
// modules' data and bit symbols as globals of no type.
const scheduler = path.join(support.required('REAL_DATA'), 'keil-bl51-a51-scheduler', 'new');

describe('a Keil A51 program as its absolute object', { skip: !fs.existsSync(scheduler) && 'no real-data folder' }, () => {
  let client;

  before(async () => {
    client = await support.startClient();
  });
  after(async () => {
    await client.stop();
  });

  it("offers its modules' data symbols as globals", async () => {
    await support.launchToMain(client, { program: scheduler, stopOnEntry: true });
    const globals = await support.scopeVariables(client, 'Globals');
    for (const [name, type] of [
      ['NEXT_PROCESS', 'unsigned char (no type record)'],
      ['PROCESS_TABLE', 'unsigned char (no type record)'],
      ['FIRST_RUN', '__bit (no type record)'],
    ]) {
      assert.equal(support.variableNamed(globals, name).type, type, name);
    }
  });
});
