// editors/vscode/detect.js on real files: which documents get velco's
// language, with VS Code's API stood in for by the few calls it makes.
// Usage: node vscode_detect_check.js SOURCE_DIR WORK_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const detect = require(path.join(process.argv[2], 'editors', 'vscode', 'detect.js'));
const work = process.argv[3];
fs.rmSync(work, { recursive: true, force: true });
const write = (name, text) => {
  fs.mkdirSync(path.dirname(path.join(work, name)), { recursive: true });
  fs.writeFileSync(path.join(work, name), text);
};
write('proj/.velco', 'main = MAIN.BAS\n');
write('proj/lib/deep/teil.bas', 'PRINT 1\r\n');
write('other/HALLO.BAS', "' HALLO.BAS\r\nPRINT \"Hallo\"\r\n");
write('other/named.bas', "' OTHER.BAS\r\n10 PRINT \"HELLO\"\r\n");
write('other/plain.bas', '10 PRINT "HELLO"\r\n');
write('inc/HAUPT.BAS', "' velco\r\nINCLUDE \"TEILE\\PORTS.INC\" ' die Ports\r\n' INCLUDE \"KOMMENTAR.INC\"\r\n");
write('inc/Teile/Ports.inc', 'INCLUDE "TEILE\\NOCH.INC"\r\n');
write('inc/Teile/Noch.inc', 'PRINT 2\r\n');
write('inc/KOMMENTAR.INC', 'PRINT 3\r\n');

// A document as VS Code hands it over.
function documentOf(name, languageId) {
  const filePath = path.join(work, name);
  const lines = fs.readFileSync(filePath, 'latin1').split(/\r\n|\n/);
  return {
    uri: { scheme: 'file', fsPath: filePath },
    languageId,
    lineCount: lines.length,
    lineAt: (i) => ({ text: lines[i] }),
    getText: () => lines.join('\n'),
  };
}

const given = [];
let openListener = null;
const vscode = {
  languages: { setTextDocumentLanguage: (document, id) => given.push([path.relative(work, document.uri.fsPath), id]) },
  workspace: { textDocuments: [], onDidOpenTextDocument: (listener) => ((openListener = listener), { dispose() {} }) },
};
const context = { subscriptions: [] };
detect.registerDetection(vscode, context);
assert.equal(context.subscriptions.length, 1);

for (const [name, language] of [
  ['proj/lib/deep/teil.bas', 'vb'], ['other/HALLO.BAS', 'vb'], ['other/named.bas', 'vb'], ['other/plain.bas', 'vb'],
  ['inc/Teile/Ports.inc', 'plaintext'],  // not yet known: its includer is not open
  ['inc/HAUPT.BAS', 'velco'], ['inc/Teile/Ports.inc', 'plaintext'], ['inc/Teile/Noch.inc', 'plaintext'],
  ['inc/KOMMENTAR.INC', 'plaintext'],
]) {
  const document = documentOf(name, language);
  openListener(document);
  // VS Code opens the document again in the new language.
  if (given.length && given[given.length - 1][0] === name) openListener(documentOf(name, 'velco'));
}
assert.deepEqual(given, [
  ['proj/lib/deep/teil.bas', 'velco'],
  ['other/HALLO.BAS', 'velco'],
  ['inc/Teile/Ports.inc', 'velco'],
  ['inc/Teile/Noch.inc', 'velco'],
]);
console.log('editors/vscode: .bas below a .velco, named in its first line and INCLUDE files get velco');
