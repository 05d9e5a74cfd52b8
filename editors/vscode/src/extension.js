// Starts velco-lsp for velco files and connects it to VS Code through
// vscode-languageclient, the client library every language extension uses
// (bundled with the extension by esbuild; see package.json's "package").
// Diagnostics with codes and quick fixes, definition, references, hover,
// outline, completion, rename, signature help, formatting, workspace symbols.
//
// A change of the velco.lsp settings restarts the server with them. A
// server that ends unexpectedly is started again, up to kRestarts times in
// kRestartWindow ms; then the user is told and the grammar and the problem
// matchers go on working without it.
'use strict';
const vscode = require('vscode');
const fs = require('fs');
const path = require('path');
const { LanguageClient, ErrorAction, CloseAction, State } = require('vscode-languageclient/node');

const kRestarts = 4;
const kRestartWindow = 3 * 60 * 1000;

// The program of that name in a folder of PATH, or null.
function findOnPath(name) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    if (!folder) continue;
    const candidate = path.join(folder, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      if (fs.statSync(candidate).isFile()) return candidate;
    } catch (_) {
      // not here
    }
  }
  return null;
}

function serverProgram() {
  const configured = vscode.workspace.getConfiguration('velco').get('lsp.path');
  if (configured) return configured;
  return findOnPath(process.platform === 'win32' ? 'velco-lsp.exe' : 'velco-lsp');
}

// Restarts a few times, then gives up and says so.
class RestartPolicy {
  constructor() {
    this.restarts = [];
  }
  error() {
    return { action: ErrorAction.Continue };
  }
  closed() {
    const now = Date.now();
    this.restarts = this.restarts.filter((t) => now - t < kRestartWindow);
    if (this.restarts.length < kRestarts) {
      this.restarts.push(now);
      return { action: CloseAction.Restart, handled: true };
    }
    vscode.window.showErrorMessage(
      `velco-lsp ist ${kRestarts + 1}-mal unerwartet beendet worden und wird nicht mehr neu gestartet. ` +
        'Die Einstellung velco.lsp.path nennt das Programm; nach einer Aenderung startet es wieder.');
    return { action: CloseAction.DoNotRestart, handled: true };
  }
}

let client = null;

async function start(context) {
  const program = serverProgram();
  if (!program) return null;  // the grammar and the problem matchers work without it
  const settings = vscode.workspace.getConfiguration('velco');
  const watcher = vscode.workspace.createFileSystemWatcher('**/*.{bas,BAS,Bas}');
  context.subscriptions.push(watcher);
  const started = new LanguageClient(
    'velco-lsp',
    'velco-lsp',
    { command: program, args: [] },
    {
      documentSelector: [{ language: 'velco' }],
      initializationOptions: {
        warnings: settings.get('lsp.warnings', true),
        compiler: settings.get('lsp.compiler', 'velco'),
      },
      synchronize: { fileEvents: watcher },
      errorHandler: new RestartPolicy(),
    });
  await started.start();
  return started;
}

async function restart(context) {
  const running = client;
  client = null;
  if (running && running.state !== State.Stopped) await running.stop();
  client = await start(context);
}

function activate(context) {
  // .bas files below a .velco and INCLUDE files get velco's language.
  require('../detect').registerDetection(vscode, context);
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration((event) => {
      if (event.affectsConfiguration('velco.lsp')) restart(context);
    }));
  return start(context).then((started) => {
    client = started;
    return started;
  });
}

async function deactivate() {
  const running = client;
  client = null;
  if (running) await running.stop();
}

module.exports = { activate, deactivate };
