// The simulated chip's serial line in a session: what the program sends
// arrives as stdout output, what the client types reaches the program, and
// the pseudo-terminal of the line is announced on the console.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const GREETER = support.required('GREETER_BUILD');

describe('the serial line of the simulated chip', () => {
  const program = path.join(GREETER, 'greeter.ihx');
  let client;

  before(async () => {
    client = await support.startClient();
  });
  after(async () => {
    await client.stop();
  });

  it('announces its pseudo-terminal and shows what the program sends', async () => {
    const console = client.waitForEvent('output');
    await support.launchToMain(client, { program, peripherals: true, xtal: 11.0592, baud: 9600 });
    const announcement = (await console).body;
    assert.equal(announcement.category, 'console');
    const terminal = announcement.output.match(/ on (\/dev\/\S+)/);
    assert.ok(terminal && fs.existsSync(terminal[1]), announcement.output);
    const greeting = client.assertOutput('stdout', 'hello\r\n');
    await client.continueRequest({ threadId: 1 });
    await greeting;
  });

  it('takes typed text through mcs51/serialInput', async () => {
    const answer = client.assertOutput('stdout', 'ABC!');
    await client.customRequest('mcs51/serialInput', { text: 'abc!' });
    await answer;
  });

  it('pauses the program waiting for input', async () => {
    const stopped = client.waitForEvent('stopped');
    await client.pauseRequest({ threadId: 1 });
    assert.equal((await stopped).body.reason, 'pause');
    const frame = await support.topFrame(client);
    assert.equal(frame.name, 'main');
    // SDCC folds the wait for RI into RI = 0 (a JBC loop on line 27).
    assert.equal(frame.line, 27);
  });
});
