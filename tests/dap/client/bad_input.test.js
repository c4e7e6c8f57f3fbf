// What a client gets wrong, sent to the real program: every mistake is
// answered with an error response or an output event saying what went
// wrong, and the program goes on (or, at the end of its input, ends).
'use strict';
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const support = require('./session_support');

const ADAPTER = support.required('MCS51_DAP');
const program = path.join(support.required('SDCC_EXAMPLE_BUILDS'), 'small', 'blink.ihx');

function frame(body) {
  return `Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
}

function request(seq, command, args) {
  return frame(JSON.stringify({ seq, type: 'request', command, arguments: args }));
}

// The messages the adapter sends for the bytes, up to the end of its output
// (it ends when its input does).
function exchange(bytes) {
  const answer = childProcess.spawnSync(ADAPTER, [], { input: bytes, timeout: 20000 });
  assert.equal(answer.status, 0, answer.stderr.toString());
  const messages = [];
  let rest = answer.stdout.toString('utf8');
  while (rest.length > 0) {
    const header = rest.match(/^Content-Length: (\d+)\r\n\r\n/);
    assert.ok(header, `not a message: ${rest.slice(0, 80)}`);
    const body = rest.substr(header[0].length, Number(header[1]));
    messages.push(JSON.parse(body));
    rest = rest.slice(header[0].length + body.length);
  }
  return messages;
}

const responseTo = (messages, seq) => messages.find((m) => m.type === 'response' && m.request_seq === seq);
const outputs = (messages) => messages.filter((m) => m.event === 'output').map((m) => m.body.output);

describe('bad input to mcs51-dap', () => {
  let folder;
  before(() => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mcs51-dap-'));
  });
  after(() => fs.rmSync(folder, { recursive: true, force: true }));

  it('answers a malformed message, then the next request', () => {
    const messages = exchange(frame('{"seq": 1, "type": "request", ') + request(2, 'threads', {}));
    assert.deepEqual(outputs(messages), ['malformed message: the message is not JSON\n']);
    assert.equal(responseTo(messages, 2).success, true);
  });

  it('reports a message cut short at the end of the input', () => {
    const messages = exchange(request(1, 'initialize', {}) + 'Content-Length: 100\r\n\r\n{"seq":2');
    assert.equal(responseTo(messages, 1).success, true);
    assert.deepEqual(outputs(messages), ['message cut short: 8 of 100 bytes\n']);
  });

  it('answers an unknown request with an error', () => {
    const answer = responseTo(exchange(request(1, 'flyToTheMoon', {})), 1);
    assert.equal(answer.success, false);
    assert.equal(answer.message, 'unknown request "flyToTheMoon"');
  });

  const launchCases = [
    { name: 'a missing program', args: () => ({ program: path.join(folder, 'none.ihx') }), message: /the program .*none\.ihx cannot be read/ },
    { name: 'no program at all', args: () => ({}), message: /"program" \(the \.ihx or \.hex file\) is missing/ },
    {
      name: 'an unreadable .cdb',
      args: () => ({ program, cdb: folder }),
      message: /the debug records .* cannot be read/,
    },
    { name: 'a bad crystal', args: () => ({ program, peripherals: true, xtal: -1 }), message: /--xtal/ },
    { name: 'an unknown target', args: () => ({ program, target: 'jtag' }), message: /"target" must be "simulator" or "icd"/ },
    { name: 'a record of no size', args: () => ({ program, historySize: 0 }), message: /"historySize" must be a number of MiB/ },
    { name: 'a record of half a MiB', args: () => ({ program, historySize: 0.5 }), message: /"historySize" must be a number of MiB/ },
    {
      name: 'a port that does not exist',
      args: () => ({ program, target: 'icd', port: path.join(folder, 'no-such-port') }),
      message: /the ICD cannot be reached on .*no-such-port/,
    },
  ];
  for (const { name, args, message } of launchCases) {
    it(`refuses to launch ${name}, saying why`, () => {
      const messages = exchange(request(1, 'initialize', {}) + request(2, 'launch', args()));
      const answer = responseTo(messages, 2);
      assert.equal(answer.success, false);
      assert.match(answer.message, message);
    });
  }

  it('refuses requests that need a stopped program before a launch', () => {
    const answer = responseTo(exchange(request(1, 'stackTrace', { threadId: 1 })), 1);
    assert.equal(answer.success, false);
    assert.equal(answer.message, 'no program is launched');
  });
});
