// The VS Code extension's client of velco-lsp, run in node against the real
// server with a stand-in for VS Code's API: activation starts the server,
// an open program gets the diagnostics of its INCLUDE file, and the
// definition, hover and completion providers answer through the server.
// Usage: node vscode_lsp_check.js SOURCE_DIR VELCO_LSP WORK_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const Module = require('node:module');

const [sourceDir, server, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const main = path.join(work, 'PROG.BAS');
const included = path.join(work, 'ANZEIGE.BAS');
const mainText = 'DEFINE URAMBASE $0080\nDEFINE ZAEHLER BYTE\nINCLUDE "ANZEIGE.BAS"\nZAEHLER = 1\nGOSUB ANZEIGE\nEND\n';
fs.writeFileSync(main, mainText);
fs.writeFileSync(included, "' die Anzeige\n#ANZEIGE\nPRINT ZAEHLER\nIF ZAEHLER THEN\nRETURN\n");

// What the extension uses of VS Code's API.
class Position { constructor(line, character) { Object.assign(this, { line, character }); } }
class Range { constructor(start, end) { Object.assign(this, { start, end }); } }
const fileUri = (p) => ({ scheme: 'file', fsPath: p, toString: () => 'file://' + encodeURI(p) });
const providers = {};
const collections = new Map();
const listeners = {};
const register = (name) => (selector, provider) => {
  providers[name] = provider;
  return { dispose() {} };
};
const listen = (name) => (callback) => {
  listeners[name] = callback;
  return { dispose() {} };
};
const vscode = {
  Position,
  Range,
  Location: class { constructor(uri, range) { Object.assign(this, { uri, range }); } },
  Diagnostic: class { constructor(range, message, severity) { Object.assign(this, { range, message, severity }); } },
  DiagnosticSeverity: { Error: 0, Warning: 1 },
  DocumentSymbol: class { constructor(name, detail, kind, range, selectionRange) { Object.assign(this, { name, detail, kind, range, selectionRange }); } },
  CompletionItem: class { constructor(label, kind) { Object.assign(this, { label, kind }); } },
  Hover: class { constructor(contents, range) { Object.assign(this, { contents, range }); } },
  Uri: { parse: (text) => fileUri(decodeURI(text.replace(/^file:\/\//, ''))) },
  workspace: {
    getConfiguration: () => ({ get: (key, fallback) => (key === 'lsp.path' ? server : fallback) }),
    workspaceFolders: [{ uri: fileUri(work), name: 'work' }],
    textDocuments: [{ uri: fileUri(main), languageId: 'velco', version: 1, getText: () => mainText }],
    onDidOpenTextDocument: listen('open'),
    onDidChangeTextDocument: listen('change'),
    onDidSaveTextDocument: listen('save'),
    onDidCloseTextDocument: listen('close'),
  },
  languages: {
    createDiagnosticCollection: () => ({
      set: (uri, list) => collections.set(uri.fsPath, list),
      dispose() {},
    }),
    registerDefinitionProvider: register('definition'),
    registerReferenceProvider: register('references'),
    registerHoverProvider: register('hover'),
    registerDocumentSymbolProvider: register('symbols'),
    registerCompletionItemProvider: register('completion'),
  },
};
const load = Module._load;
Module._load = function (request, ...rest) {
  return request === 'vscode' ? vscode : load.call(this, request, ...rest);
};
const extension = require(path.join(sourceDir, 'editors', 'vscode', 'extension.js'));
const manifest = JSON.parse(fs.readFileSync(path.join(sourceDir, 'editors', 'vscode', 'package.json'), 'utf8'));
assert.equal(manifest.main, './extension.js');
assert.deepEqual(manifest.activationEvents,
  ['onLanguage:velco', 'onLanguage:vb', 'onLanguage:plaintext', 'workspaceContains:**/.velco']);

const until = async (test, what) => {
  for (let i = 0; i < 200; ++i) {
    if (test()) return;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  assert.fail('timed out waiting for ' + what);
};

(async () => {
  const context = { subscriptions: [] };
  extension.activate(context);
  const document = vscode.workspace.textDocuments[0];

  await until(() => collections.has(included), 'the diagnostics of ANZEIGE.BAS');
  const faults = collections.get(included).map((d) => [d.message, d.range.start.line, d.severity]);
  assert.deepEqual(faults, [['IF ohne END IF', 3, vscode.DiagnosticSeverity.Error]]);
  assert.deepEqual(collections.get(main), []);

  const target = await providers.definition.provideDefinition(document, new Position(4, 8));
  assert.equal(target.uri.fsPath, included);
  assert.deepEqual([target.range.start.line, target.range.start.character], [1, 1]);

  const hover = await providers.hover.provideHover(document, new Position(3, 2));
  assert.match(hover.contents, /BYTE ZAEHLER.*URAMBASE\+0 = \$0080/);

  const items = await providers.completion.provideCompletionItems(document, new Position(5, 0));
  assert.ok(items.some((i) => i.label === 'ANZEIGE'), 'completion offers the label');
  const symbols = await providers.symbols.provideDocumentSymbols(document);
  assert.deepEqual(symbols.map((s) => s.name), ['INCLUDE ANZEIGE.BAS']);

  await extension.deactivate();
  assert.deepEqual(fs.readdirSync(work).sort(), ['ANZEIGE.BAS', 'PROG.BAS'], 'the server wrote no file');
  console.log('vscode extension check passed');
  process.exit(0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
