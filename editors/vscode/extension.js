// Starts velco-lsp for velco files when it is installed, and connects it to
// VS Code: diagnostics, definition, references, hover, outline, completion.
// A small client of the protocol written against VS Code's own API, so that
// the extension needs no packages besides VS Code itself. Without velco-lsp
// the extension still gives the grammar and the problem matchers.
'use strict';
const vscode = require('vscode');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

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

// JSON-RPC messages with Content-Length headers over the server's pipes.
class Connection {
  constructor(child, onNotification) {
    this.child = child;
    this.onNotification = onNotification;
    this.pending = new Map();
    this.nextId = 1;
    this.buffer = Buffer.alloc(0);
    child.stdout.on('data', (chunk) => this.receive(chunk));
    // A server that ended (or never started) makes writes fail: its requests
    // are refused below, nothing else is to be done.
    child.stdin.on('error', () => {});
    child.on('exit', () => {
      for (const { reject } of this.pending.values()) reject(new Error('velco-lsp ended'));
      this.pending.clear();
    });
  }

  send(message) {
    const body = Buffer.from(JSON.stringify(Object.assign({ jsonrpc: '2.0' }, message)), 'utf8');
    if (!this.child.stdin.writable) return;
    this.child.stdin.write(`Content-Length: ${body.length}\r\n\r\n`);
    this.child.stdin.write(body);
  }

  request(method, params) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.send({ id, method, params });
    });
  }

  notify(method, params) {
    this.send({ method, params });
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    for (;;) {
      const headerEnd = this.buffer.indexOf('\r\n\r\n');
      if (headerEnd < 0) return;
      const match = /Content-Length: *(\d+)/i.exec(this.buffer.subarray(0, headerEnd).toString('ascii'));
      const length = match ? Number(match[1]) : 0;
      if (this.buffer.length < headerEnd + 4 + length) return;
      const body = this.buffer.subarray(headerEnd + 4, headerEnd + 4 + length).toString('utf8');
      this.buffer = this.buffer.subarray(headerEnd + 4 + length);
      const message = JSON.parse(body);
      if (message.id !== undefined && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        this.onNotification(message.method, message.params);
      }
    }
  }
}

// From the protocol's values to VS Code's and back.
const toPosition = (p) => new vscode.Position(p.line, p.character);
const toRange = (r) => new vscode.Range(toPosition(r.start), toPosition(r.end));
const toLocation = (l) => new vscode.Location(vscode.Uri.parse(l.uri), toRange(l.range));
const place = (document, position) => ({
  textDocument: { uri: document.uri.toString() },
  position: { line: position.line, character: position.character },
});

function toDiagnostic(d) {
  const severity = d.severity === 2 ? vscode.DiagnosticSeverity.Warning : vscode.DiagnosticSeverity.Error;
  const diagnostic = new vscode.Diagnostic(toRange(d.range), d.message, severity);
  diagnostic.source = d.source;
  return diagnostic;
}

// The protocol's symbol and completion kinds count from 1, VS Code's from 0.
const toSymbol = (s) =>
  new vscode.DocumentSymbol(s.name, s.detail || '', s.kind - 1, toRange(s.range), toRange(s.selectionRange));

function toCompletion(item) {
  const completion = new vscode.CompletionItem(item.label, item.kind - 1);
  completion.detail = item.detail;
  return completion;
}

let connection = null;
let child = null;

function activate(context) {
  // .bas files below a .velco and INCLUDE files get velco's language.
  require('./detect').registerDetection(vscode, context);
  const settings = vscode.workspace.getConfiguration('velco');
  const program = settings.get('lsp.path') || findOnPath('velco-lsp');
  if (!program) return;
  child = childProcess.spawn(program, [], { stdio: ['pipe', 'pipe', 'ignore'] });
  child.on('error', () => {
    child = null;
  });
  const diagnostics = vscode.languages.createDiagnosticCollection('velco');
  context.subscriptions.push(diagnostics);
  connection = new Connection(child, (method, params) => {
    if (method === 'textDocument/publishDiagnostics')
      diagnostics.set(vscode.Uri.parse(params.uri), params.diagnostics.map(toDiagnostic));
  });
  const folders = (vscode.workspace.workspaceFolders || []).map((f) => ({ uri: f.uri.toString(), name: f.name }));
  const ready = connection
    .request('initialize', {
      processId: process.pid,
      rootUri: folders.length ? folders[0].uri : null,
      workspaceFolders: folders.length ? folders : null,
      capabilities: {},
      initializationOptions: {
        warnings: settings.get('lsp.warnings', true),
        compiler: settings.get('lsp.compiler', 'velco'),
      },
    })
    .then(
      () => {
        connection.notify('initialized', {});
        return true;
      },
      () => false // the server did not start: the grammar and the matchers remain
    );
  // Runs `send` once the server is up; nothing when it is not.
  const whenUp = (send) => ready.then((up) => (up && connection ? send() : null)).catch(() => null);

  const isVelco = (document) => document.languageId === 'velco' && document.uri.scheme === 'file';
  const opened = (document) => {
    if (!isVelco(document)) return;
    whenUp(() =>
      connection.notify('textDocument/didOpen', {
        textDocument: { uri: document.uri.toString(), languageId: 'velco', version: document.version, text: document.getText() },
      })
    );
  };
  const whenReady = (send) => (event) => whenUp(() => send(event));
  vscode.workspace.textDocuments.forEach(opened);
  context.subscriptions.push(
    vscode.workspace.onDidOpenTextDocument(opened),
    vscode.workspace.onDidChangeTextDocument(
      whenReady((event) => {
        if (!isVelco(event.document)) return;
        connection.notify('textDocument/didChange', {
          textDocument: { uri: event.document.uri.toString(), version: event.document.version },
          contentChanges: [{ text: event.document.getText() }],
        });
      })
    ),
    vscode.workspace.onDidSaveTextDocument(
      whenReady((document) => {
        if (isVelco(document)) connection.notify('textDocument/didSave', { textDocument: { uri: document.uri.toString() } });
      })
    ),
    vscode.workspace.onDidCloseTextDocument(
      whenReady((document) => {
        if (isVelco(document)) connection.notify('textDocument/didClose', { textDocument: { uri: document.uri.toString() } });
      })
    )
  );

  const ask = (method, params) => whenUp(() => connection.request(method, params));
  const selector = { language: 'velco', scheme: 'file' };
  context.subscriptions.push(
    vscode.languages.registerDefinitionProvider(selector, {
      provideDefinition: (document, position) =>
        ask('textDocument/definition', place(document, position)).then((l) => (l ? toLocation(l) : null)),
    }),
    vscode.languages.registerReferenceProvider(selector, {
      provideReferences: (document, position, context) =>
        ask('textDocument/references', Object.assign(place(document, position), {
          context: { includeDeclaration: context.includeDeclaration },
        })).then((list) => (list || []).map(toLocation)),
    }),
    vscode.languages.registerHoverProvider(selector, {
      provideHover: (document, position) =>
        ask('textDocument/hover', place(document, position)).then((h) =>
          h ? new vscode.Hover(h.contents.value, h.range ? toRange(h.range) : undefined) : null
        ),
    }),
    vscode.languages.registerDocumentSymbolProvider(selector, {
      provideDocumentSymbols: (document) =>
        ask('textDocument/documentSymbol', { textDocument: { uri: document.uri.toString() } }).then((list) =>
          (list || []).map(toSymbol)
        ),
    }),
    vscode.languages.registerCompletionItemProvider(selector, {
      provideCompletionItems: (document, position) =>
        ask('textDocument/completion', place(document, position)).then((list) =>
          list ? list.items.map(toCompletion) : []
        ),
    }),
    { dispose: deactivate }
  );
}

// shutdown and exit, as the protocol ends a session.
function deactivate() {
  if (!connection || !child) return undefined;
  const ending = connection;
  connection = null;
  return ending
    .request('shutdown', null)
    .catch(() => null)
    .then(() => {
      ending.notify('exit');
      child = null;
    });
}

module.exports = { activate, deactivate };
