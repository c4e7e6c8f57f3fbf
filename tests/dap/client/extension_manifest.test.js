// The VS Code extension's manifest: the debugger type it contributes, and
// its first launch configuration launching a real program as the editor
// would send it.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');
const support = require('./session_support');

const EXTENSION = path.join(__dirname, '..', '..', '..', 'editors', 'vscode');
const manifest = JSON.parse(fs.readFileSync(path.join(EXTENSION, 'package.json'), 'utf8'));
const debuggerEntry = manifest.contributes.debuggers[0];

describe('the VS Code extension', () => {
  it('contributes the debugger type mcs51 and starts its code', () => {
    assert.equal(debuggerEntry.type, 'mcs51');
    assert.ok(fs.existsSync(path.join(EXTENSION, manifest.main)));
    assert.ok(manifest.activationEvents.includes('onDebugResolve:mcs51'));
  });

  it('launches its initial configuration on the SDCC example', async () => {
    const folder = path.join(support.required('SDCC_EXAMPLE_BUILDS'), 'small');
    const configuration = JSON.parse(
      JSON.stringify(debuggerEntry.initialConfigurations[0]).replaceAll('${workspaceFolder}', folder)
        .replace('main.ihx', 'blink.ihx'));
    const launchAttributes = Object.keys(debuggerEntry.configurationAttributes.launch.properties);
    for (const key of Object.keys(configuration))
      if (!['type', 'request', 'name'].includes(key)) assert.ok(launchAttributes.includes(key), key);
    const client = await support.startClient();
    try {
      const main = await support.launchToMain(client, configuration);
      assert.equal(main.name, 'main');
    } finally {
      await client.stop();
    }
  });
});
