// What the sessions share: a DebugClient on mcs51-dap, and the small steps
// every session takes (the top frame, a scope's variables, memory).
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { DebugClient } = require('@vscode/debugadapter-testsupport');

const ADAPTER_SCRIPT = path.join(__dirname, 'adapter.sh');

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (the test runs under ctest)`);
  return value;
}

// A client on the adapter over standard input and output, or on its
// loopback port when port is given (the adapter listening there already).
async function startClient(port) {
  const client = new DebugClient('sh', ADAPTER_SCRIPT, 'mcs51', { env: process.env });
  client.defaultTimeout = 20000;
  await client.start(port);
  return client;
}

// Launches, sets the break points once the adapter is initialized, and
// waits for the first stop: at main where the program has C lines.
async function launchToMain(client, launchArgs, breakpointsBySource = {}) {
  const initialized = client.waitForEvent('initialized');
  const firstStop = client.waitForEvent('stopped');
  await client.initializeRequest({ adapterID: 'mcs51', linesStartAt1: true, columnsStartAt1: true });
  await client.launchRequest(launchArgs);
  await initialized;
  for (const [path, lines] of Object.entries(breakpointsBySource)) {
    await client.setBreakpointsRequest({ source: { path }, breakpoints: lines.map((line) => ({ line })) });
  }
  await client.configurationDoneRequest();
  const event = await firstStop;
  assert.equal(event.body.reason, 'entry');
  return topFrame(client);
}

async function topFrame(client) {
  const trace = await client.stackTraceRequest({ threadId: 1 });
  return trace.body.stackFrames[0];
}

async function scopeVariables(client, scopeName) {
  const frame = await topFrame(client);
  const scopes = await client.scopesRequest({ frameId: frame.id });
  const scope = scopes.body.scopes.find((s) => s.name === scopeName);
  assert.ok(scope, `no scope ${scopeName} in ${scopes.body.scopes.map((s) => s.name)}`);
  const variables = await client.variablesRequest({ variablesReference: scope.variablesReference });
  return variables.body.variables;
}

function variableNamed(variables, name) {
  const variable = variables.find((v) => v.name === name);
  assert.ok(variable, `no variable ${name} in ${variables.map((v) => v.name)}`);
  return variable;
}

async function readBytes(client, memoryReference, count) {
  const answer = await client.customRequest('readMemory', { memoryReference, count });
  return Buffer.from(answer.body.data, 'base64');
}

// Continues and waits for the stop, with its reason.
async function continueTo(client, reason) {
  const stopped = client.waitForEvent('stopped');
  await client.continueRequest({ threadId: 1 });
  const event = await stopped;
  assert.equal(event.body.reason, reason);
  return event;
}

async function stepAndWait(client, request, args = {}) {
  const stopped = client.waitForEvent('stopped');
  await client[request]({ threadId: 1, ...args });
  const event = await stopped;
  assert.equal(event.body.reason, 'step');
  return topFrame(client);
}

module.exports = {
  continueTo, launchToMain, readBytes, required, scopeVariables, startClient, stepAndWait, topFrame, variableNamed,
};
