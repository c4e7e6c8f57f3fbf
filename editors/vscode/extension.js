// Starts the installed mcs51-dap for every debug session of type mcs51.
'use strict';
const vscode = require('vscode');

function activate(context) {
  const factory = {
    createDebugAdapterDescriptor() {
      const program = vscode.workspace.getConfiguration('mcs51').get('adapterPath', 'mcs51-dap');
      return new vscode.DebugAdapterExecutable(program, []);
    },
  };
  context.subscriptions.push(vscode.debug.registerDebugAdapterDescriptorFactory('mcs51', factory));
}

function deactivate() {}

module.exports = { activate, deactivate };
