// A session on the SDCC example in both memory models, as an editor drives
// it: break in C, read registers and memory, step, set, evaluate, a
// conditional break point, pause a free run, disassemble, terminate.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const EXAMPLE_BUILDS = support.required('SDCC_EXAMPLE_BUILDS');

for (const model of ['small', 'large']) {
  describe(`the SDCC example, ${model} model`, () => {
    const folder = path.join(EXAMPLE_BUILDS, model);
    const program = path.join(folder, 'blink.ihx');
    const source = path.join(folder, 'blink.c');
    let client;

    before(async () => {
      client = await support.startClient();
    });
    after(async () => {
      await client.stop();
    });

    it('runs to main, then to a break point in wait() called from there', async () => {
      const main = await support.launchToMain(client, { program, peripherals: true }, { [source]: [18] });
      assert.equal(main.name, 'main');
      assert.equal(main.line, 24, "main's first statement");
      await support.continueTo(client, 'breakpoint');
      const trace = await client.stackTraceRequest({ threadId: 1 });
      const [inner, outer] = trace.body.stackFrames;
      assert.equal(inner.name, 'wait');
      assert.equal(inner.line, 18);
      assert.match(inner.instructionPointerReference, /^C:0x[0-9A-F]{4}$/);
      assert.equal(outer.name, 'main');
      assert.equal(outer.line, 28);
    });

    it('shows the C locals and globals with their types', async () => {
      const locals = await support.scopeVariables(client, 'Locals');
      // SDCC writes records of wait()'s register locals only with
      // --stack-auto; in the small model the scope is empty.
      if (model === 'large') {
        assert.deepEqual(locals.map((v) => `${v.type} ${v.name}`).sort(),
          ['unsigned char count', 'unsigned char n', 'unsigned int sum']);
        assert.equal(support.variableNamed(locals, 'count').value, '1', 'wait(ticks & 7) with ticks 1');
      } else {
        assert.deepEqual(locals, []);
      }
      const globals = await support.scopeVariables(client, 'Globals');
      const ticks = support.variableNamed(globals, 'ticks');
      assert.equal(ticks.value, '1');
      assert.match(ticks.memoryReference, model === 'small' ? /^D:0x/ : /^X:0x/);
      const history = support.variableNamed(globals, 'history');
      assert.equal(history.type, 'unsigned char [4]');
      const elements = await client.variablesRequest({ variablesReference: history.variablesReference });
      assert.deepEqual(elements.body.variables.map((e) => e.name), ['[0]', '[1]', '[2]', '[3]']);
      assert.equal(elements.body.variables[1].value, '1', 'history[ticks & 3] = ticks');
    });

    it('sets a C variable and evaluates C expressions', async () => {
      const frame = await support.topFrame(client);
      const scopes = await client.scopesRequest({ frameId: frame.id });
      const globals = scopes.body.scopes.find((s) => s.name === 'Globals').variablesReference;
      const set = await client.setVariableRequest({ variablesReference: globals, name: 'total', value: '1234' });
      assert.equal(set.body.value, '1234');
      const evaluate = async (expression, context) =>
        (await client.evaluateRequest({ expression, frameId: frame.id, context })).body;
      assert.equal((await evaluate('total', 'watch')).result, '1234');
      assert.equal((await evaluate('history[1]', 'hover')).result, '1');
      assert.equal((await evaluate('ticks', 'repl')).type, 'unsigned char');
    });

    it('shows the registers of the stop, PC at the frame', async () => {
      const frame = await support.topFrame(client);
      const registers = await support.scopeVariables(client, 'Registers');
      assert.deepEqual(registers.map((r) => r.name),
        ['A', 'B', 'PSW', 'SP', 'DPTR', 'R0', 'R1', 'R2', 'R3', 'R4', 'R5', 'R6', 'R7', 'PC']);
      assert.equal(support.variableNamed(registers, 'PC').value, frame.instructionPointerReference.replace('C:', ''));
      const psw = support.variableNamed(registers, 'PSW');
      assert.ok(psw.variablesReference > 0, 'PSW opens into its flags');
      const flags = await client.variablesRequest({ variablesReference: psw.variablesReference });
      assert.deepEqual(flags.body.variables.map((f) => f.name), ['CY', 'AC', 'F0', 'RS1', 'RS0', 'OV', 'P']);
    });

    it('reads and writes memory by space', async () => {
      const stackPointer = Number((await client.evaluateRequest({ expression: 'SP' })).body.result);
      const stack = await support.readBytes(client, 'I:0x00', 256);
      assert.equal(stack.length, 256);
      const returnAddress = stack[stackPointer] << 8 | stack[stackPointer - 1];
      assert.ok(returnAddress > 0, 'the call to wait() left its return address on the stack');
      await client.customRequest('writeMemory', { memoryReference: 'X:0x0100', data: Buffer.from([1, 2, 3]).toString('base64') });
      assert.deepEqual([...await support.readBytes(client, 'X:0x00FF', 5)], [0, 1, 2, 3, 0]);
      const code = await support.readBytes(client, 'C:0x0000', 3);
      assert.equal(code[0], 0x02, 'LJMP at the reset address');
    });

    it('sets a register and evaluates chip names', async () => {
      const frame = await support.topFrame(client);
      const scopes = await client.scopesRequest({ frameId: frame.id });
      const reference = scopes.body.scopes.find((s) => s.name === 'Registers').variablesReference;
      const answer = await client.setVariableRequest({ variablesReference: reference, name: 'B', value: '0x5A' });
      assert.equal(answer.body.value, '0x5A');
      assert.equal((await client.evaluateRequest({ expression: 'B', context: 'watch' })).body.result, '0x5A');
      assert.equal((await client.evaluateRequest({ expression: 'TR1', context: 'hover' })).body.result, '0');
      await assert.rejects(client.evaluateRequest({ expression: 'no_such_name', context: 'repl' }), /no_such_name is not a variable/);
    });

    it('steps over, out and in by C lines', async () => {
      let frame = await support.stepAndWait(client, 'nextRequest');
      assert.equal(frame.name, 'wait');
      assert.equal(frame.line, 17, 'from the loop body to the for line');
      frame = await support.stepAndWait(client, 'stepOutRequest');
      assert.equal(frame.name, 'main');
      assert.equal(frame.line, 29, "the caller's next C line");
      await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [] });
      frame = await support.stepAndWait(client, 'nextRequest');
      assert.equal(frame.line, 30);
      frame = await support.stepAndWait(client, 'nextRequest', { granularity: 'instruction' });
      assert.equal(frame.line, 30, 'one instruction stays on the line');
    });

    it('stops at a conditional break point only when its condition holds', async () => {
      const set = await client.setBreakpointsRequest({
        source: { path: source }, breakpoints: [{ line: 27, condition: 'ticks == 5' }],
      });
      assert.equal(set.body.breakpoints[0].verified, true);
      await support.continueTo(client, 'breakpoint');
      assert.equal((await client.evaluateRequest({ expression: tickReference(folder) })).body.result, '5');
      await client.setBreakpointsRequest({ source: { path: source }, breakpoints: [] });
    });

    it('pauses a free run', async () => {
      await client.continueRequest({ threadId: 1 });
      await new Promise((resolve) => setTimeout(resolve, 100));
      const stopped = client.waitForEvent('stopped');
      await client.pauseRequest({ threadId: 1 });
      assert.equal((await stopped).body.reason, 'pause');
    });

    it('disassembles around the PC', async () => {
      const frame = await support.topFrame(client);
      const answer = await client.disassembleRequest({
        memoryReference: frame.instructionPointerReference, instructionOffset: -3, instructionCount: 8,
      });
      const lines = answer.body.instructions;
      assert.equal(lines.length, 8);
      assert.equal(lines[3].address, frame.instructionPointerReference.replace('C:', ''));
      for (const line of lines) assert.match(line.instruction, /^[A-Z]+( |$)/);
    });

    it('terminates', async () => {
      const terminated = client.waitForEvent('terminated');
      await client.terminateRequest();
      await terminated;
    });
  });
}

// Where the linker put `ticks`, from the map beside the program: the
// memory reference of its byte (internal RAM in the small model, external
// in the large).
function tickReference(folder) {
  const map = require('node:fs').readFileSync(path.join(folder, 'blink.map'), 'latin1');
  const match = map.match(/\n(\w+)\s+[0-9A-F]{8}\s+[0-9A-F]{8}[^\n]*\n(?:(?!\nArea)[\s\S])*?([0-9A-F]{8})\s+_ticks\b/);
  assert.ok(match, 'the map places _ticks');
  const space = match[1] === 'XSEG' ? 'X' : 'D';
  return `${space}:0x${match[2].slice(space === 'X' ? -4 : -2)}`;
}
