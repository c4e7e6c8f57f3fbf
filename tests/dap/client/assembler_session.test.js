// A session in the example's assembler module, pulse.asm, in both memory
// models: a break point on its lines from the assembler's line records,
// frames on its lines, steps by instruction, registers, disassembly, and
// the step out back to main's C line.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

for (const model of ['small', 'large']) {
  describe(`the example's assembler module, ${model} model`, () => {
    const folder = path.join(support.required('SDCC_EXAMPLE_BUILDS'), model);
    const asm = path.join(folder, 'pulse.asm');
    let client;

    before(async () => {
      client = await support.startClient();
    });
    after(async () => {
      await client.stop();
    });

    it('breaks on a line of pulse.asm, its caller main beneath', async () => {
      await support.launchToMain(client, { program: path.join(folder, 'blink.ihx'), peripherals: true },
        { [asm]: [6] });
      await support.continueTo(client, 'breakpoint');
      const trace = await client.stackTraceRequest({ threadId: 1 });
      const [inner, outer] = trace.body.stackFrames;
      assert.equal(inner.source.name, 'pulse.asm');
      assert.equal(inner.line, 7, 'the label line moved to setb');
      assert.equal(`${outer.name}:${outer.line}`, 'main:31');
    });

    it('steps its instructions line by line, P1.1 following', async () => {
      const p1 = async () => (await support.scopeVariables(client, 'SFRs')).find((v) => v.name === 'P1').value;
      let frame = await support.stepAndWait(client, 'nextRequest');
      assert.equal(frame.line, 8);
      assert.equal(Number(await p1()) & 0x02, 0x02, 'setb P1.1');
      frame = await support.stepAndWait(client, 'stepInRequest', { granularity: 'instruction' });
      assert.equal(frame.line, 9);
      frame = await support.stepAndWait(client, 'nextRequest');
      assert.equal(frame.line, 10);
      assert.equal(Number(await p1()) & 0x02, 0, 'clr P1.1');
    });

    it('disassembles the module at the PC', async () => {
      const frame = await support.topFrame(client);
      const answer = await client.disassembleRequest({ memoryReference: frame.instructionPointerReference, instructionCount: 1 });
      assert.equal(answer.body.instructions[0].instruction, 'RET');
    });

    it('steps out to the C line after the call', async () => {
      await client.setBreakpointsRequest({ source: { path: asm }, breakpoints: [] });
      const frame = await support.stepAndWait(client, 'stepOutRequest');
      assert.equal(`${frame.name}:${frame.line}`, 'main:25', "the caller's next C line: the while's jump back");
    });
  });
}
