// The packaged VS Code extension (its bundle of vscode-languageclient) run in
// node against the real velco-lsp, with a small stand-in for VS Code's API.
//
// What the stand-in covers: activation; the client starting velco-lsp and
// the initialize handshake; the open document reaching the server; the
// server's diagnostics arriving in a diagnostic collection (with the code
// and its link); a request through the client (definition); a change of
// the velco.lsp settings restarting the server; a server that dies being
// started again; deactivation stopping it. What it does not cover: VS Code's
// own rendering, its providers' user interface (the client registers
// providers with the stand-in, which only keeps them), the task and the
// problem matchers (checked by vscode_check.js).
//
// Usage: node vscode_client_check.js BUNDLE VELCO_LSP WORK_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const Module = require('node:module');

const [bundle, server, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const main = path.join(work, 'PROG.BAS');
const included = path.join(work, 'ANZEIGE.BAS');
const mainText = 'DEFINE ZAEHLER BYTE\nINCLUDE "ANZEIGE.BAS"\nZAEHLER = 1\nGOSUB ANZEIGE\nEND\n';
fs.writeFileSync(main, mainText);
fs.writeFileSync(included, "' die Anzeige\n#ANZEIGE\nPRINT ZAEHLER\nIF ZAEHLER THEN\nRETURN\n");
// velco-lsp behind a script that notes each start, so that restarts show.
const starts = path.join(work, 'starts.log');
const wrapper = path.join(work, 'velco-lsp-wrapper');
fs.writeFileSync(wrapper, `#!/bin/sh\necho $$ >> '${starts}'\nexec '${server}' "$@"\n`, { mode: 0o755 });
const started = () => (fs.existsSync(starts) ? fs.readFileSync(starts, 'utf8').trim().split('\n') : []);

// The stand-in: what the client calls and the test looks at is real; the
// rest of the API answers every call with something that can be disposed.
const anything = new Proxy(function () {}, {
  get: (target, key) => (key === 'then' ? undefined : key === Symbol.toPrimitive ? () => 0 : anything),
  apply: () => anything,
  construct: () => anything,
});
const stand = (object) => new Proxy(object, { get: (t, key) => (key in t ? t[key] : anything) });
class Disposable {
  constructor(f) { this.f = f; }
  dispose() { if (this.f) this.f(); }
  static from(...items) { return new Disposable(() => items.forEach((i) => i && i.dispose && i.dispose())); }
}
class EventEmitter {
  constructor() { this.listeners = []; this.event = (l) => { this.listeners.push(l); return new Disposable(); }; }
  fire(e) { this.listeners.forEach((l) => l(e)); }
  dispose() {}
}
class Position { constructor(line, character) { Object.assign(this, { line, character }); } }
class Range {
  constructor(a, b, c, d) {
    if (typeof a === 'number') { this.start = new Position(a, b); this.end = new Position(c, d); }
    else { this.start = a; this.end = b; }
  }
}
class Uri {
  constructor(scheme, fsPath) { Object.assign(this, { scheme, fsPath, path: fsPath, authority: '', query: '', fragment: '' }); }
  static file(p) { return new Uri('file', p); }
  static parse(text) { return text.startsWith('file://') ? new Uri('file', decodeURIComponent(text.slice(7))) : new Uri('untitled', text); }
  toString() { return 'file://' + this.fsPath.split('/').map(encodeURIComponent).join('/'); }
  with() { return this; }
  toJSON() { return this.toString(); }
}
const collections = [];
const providers = {};
const configurationListeners = [];
let settings = { 'lsp.path': wrapper, 'lsp.warnings': true, 'lsp.compiler': 'velco' };
const document = {
  uri: Uri.file(main), fileName: main, languageId: 'velco', version: 1, isClosed: false, isUntitled: false,
  getText: () => mainText, lineCount: mainText.split('\n').length,
};
const register = (name) => (...args) => { providers[name] = args[args.length - 1]; return new Disposable(); };
const vscode = stand({
  version: '1.90.0',
  Disposable, EventEmitter, Position, Range, Uri,
  Location: class { constructor(uri, range) { Object.assign(this, { uri, range }); } },
  Diagnostic: class { constructor(range, message, severity) { Object.assign(this, { range, message, severity }); } },
  DiagnosticSeverity: { Error: 0, Warning: 1, Information: 2, Hint: 3 },
  CancellationTokenSource: class { constructor() { this.token = { isCancellationRequested: false, onCancellationRequested: () => new Disposable() }; } cancel() {} dispose() {} },
  workspace: stand({
    workspaceFolders: [{ uri: Uri.file(work), name: 'work', index: 0 }],
    textDocuments: [document],
    getConfiguration: (section) => stand({ get: (key, fallback) => (key in settings ? settings[key] : fallback) }),
    onDidChangeConfiguration: (l) => { configurationListeners.push(l); return new Disposable(); },
    createFileSystemWatcher: () => stand({ onDidCreate: () => new Disposable(), onDidChange: () => new Disposable(), onDidDelete: () => new Disposable(), dispose() {} }),
    getWorkspaceFolder: () => ({ uri: Uri.file(work), name: 'work', index: 0 }),
  }),
  window: stand({
    createOutputChannel: () => stand({ append() {}, appendLine() {}, show() {}, dispose() {} }),
    showErrorMessage: (m) => { console.error('VS Code would show: ' + m); return Promise.resolve(undefined); },
    visibleTextEditors: [],
  }),
  languages: stand({
    createDiagnosticCollection: (name) => {
      const c = new Map();
      collections.push(c);
      return stand({ name, set: (uri, list) => { if (Array.isArray(uri)) uri.forEach(([u, l]) => c.set(u.fsPath, l)); else c.set(uri.fsPath, list); }, delete: (u) => c.delete(u.fsPath), clear: () => c.clear(), forEach: () => {}, dispose() {} });
    },
    match: (selector, doc) => (doc.languageId === 'velco' ? 10 : 0),
    registerDefinitionProvider: register('definition'),
  }),
  extensions: stand({ all: [] }),
  env: stand({ language: 'de', machineId: 'test', sessionId: 'test', appName: 'stand-in' }),
});
const load = Module._load;
Module._load = function (request, ...rest) {
  return request === 'vscode' ? vscode : load.call(this, request, ...rest);
};
const extension = require(path.resolve(bundle));

const until = async (test, what, ms = 10000) => {
  for (let waited = 0; waited < ms; waited += 25) {
    if (test()) return;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  assert.fail('timed out waiting for ' + what);
};
const diagnosticsOf = (file) => {
  for (const c of collections) if (c.has(file) && c.get(file).length) return c.get(file);
  return null;
};

(async () => {
  const context = { subscriptions: [], extensionPath: work, asAbsolutePath: (p) => path.join(work, p) };
  await extension.activate(context);
  assert.equal(started().length, 1, 'activation starts velco-lsp once');

  await until(() => diagnosticsOf(included), 'the diagnostics of ANZEIGE.BAS');
  const [fault] = diagnosticsOf(included);
  assert.equal(fault.message, 'IF ohne END IF');
  assert.equal(fault.range.start.line, 3);

  // A request through the client: definition of ANZEIGE in GOSUB ANZEIGE.
  const token = new vscode.CancellationTokenSource().token;
  const target = await providers.definition.provideDefinition(document, new Position(3, 8), token);
  const location = Array.isArray(target) ? target[0] : target;
  assert.equal((location.uri || location.targetUri).fsPath, included);

  // A change of the settings restarts the server with them.
  settings = Object.assign({}, settings, { 'lsp.warnings': false });
  configurationListeners.forEach((l) => l({ affectsConfiguration: (s) => s === 'velco.lsp' || s === 'velco' }));
  await until(() => started().length === 2, 'the restart after a change of the settings');

  // A server that dies is started again.
  await new Promise((resolve) => setTimeout(resolve, 300));
  process.kill(Number(started()[1]), 'SIGKILL');
  await until(() => started().length === 3, 'the restart of a server that died');

  await extension.deactivate();
  console.log('vscode client check passed');
  process.exit(0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
