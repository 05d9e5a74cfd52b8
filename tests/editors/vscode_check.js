// Checks of editors/vscode that need no editor: the manifest's language,
// grammar and problem matchers fit together, the first-line rule takes marked
// files only, and the problem matchers read the lines of velco --diagnostics=gnu
// as VS Code does (a line per problem, file, line, column, message).
// With VELCO and WORK_DIR, the build task's command runs on lines with
// umlauts and a tab, and each problem's column lands on its word as VS Code
// counts characters.
// Usage: node vscode_check.js SOURCE_DIR [VELCO WORK_DIR]
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const dir = path.join(process.argv[2], 'editors', 'vscode');
const read = (name) => JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
const manifest = read('package.json');
const language = manifest.contributes.languages[0];
const grammar = read('syntaxes/velco.tmLanguage.json');
const configuration = read(language.configuration);
const tasks = read('tasks.json');

assert.equal(manifest.contributes.grammars[0].scopeName, grammar.scopeName);
assert.equal(manifest.contributes.grammars[0].language, language.id);
assert.equal(configuration.comments.lineComment, "'");
assert.deepEqual(configuration.brackets, [['(', ')'], ['[', ']']]);
assert.equal(language.extensions, undefined, 'the extension must not take every .bas file');

const firstLine = new RegExp(language.firstLine);
for (const line of ["' velco: Lauflicht", "  ' Programm fuer VELCO", "'velco"]) assert.ok(firstLine.test(line), line);
for (const line of ['10 PRINT "HELLO"', "' Velcoro", 'REM velco']) assert.ok(!firstLine.test(line), line);

const matchers = Object.fromEntries(manifest.contributes.problemMatchers.map((m) => [m.name, m]));
function problems(line) {
  const found = [];
  for (const m of Object.values(matchers)) {
    const match = new RegExp(m.pattern.regexp).exec(line);
    if (!match) continue;
    const group = (n) => (n === undefined ? undefined : match[n]);
    found.push({
      severity: m.severity,
      file: group(m.pattern.file),
      line: Number(group(m.pattern.line)),
      column: group(m.pattern.column) === undefined ? undefined : Number(group(m.pattern.column)),
      message: group(m.pattern.message),
    });
  }
  return found;
}
assert.deepEqual(problems('LIB/UTILS.BAS:12:5: Fehler: fehlender Operator bei Zuweisung'),
  [{ severity: 'error', file: 'LIB/UTILS.BAS', line: 12, column: 5, message: 'fehlender Operator bei Zuweisung' }]);
assert.deepEqual(problems('/home/u/Haupt Programm.bas:3: Warnung: Label \'X\' heisst wie ein reserviertes Wort'),
  [{ severity: 'warning', file: '/home/u/Haupt Programm.bas', line: 3, column: undefined,
     message: 'Label \'X\' heisst wie ein reserviertes Wort' }]);
assert.deepEqual(problems('C:/X.BAS:7: Fehler: Datei \'A:B.BAS\' nicht gefunden bei INCLUDE')[0].file, 'C:/X.BAS');
// VS Code's problem matchers count characters; the task asks velco for them.
assert.deepEqual(problems('LIB/UTILS.BAS:2:19: Hinweis: Meinten Sie PRINT?'),
  [{ severity: 'info', file: 'LIB/UTILS.BAS', line: 2, column: 19, message: 'Meinten Sie PRINT?' }]);
for (const line of ['velco: Fehler: Datei \'X.BAS\' nicht gefunden.', '1 Fehler gefunden',
                    'Veltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei',
                    'Zeile 3: fehlender Operator bei Zuweisung']) {
  assert.deepEqual(problems(line), [], line);
}

const build = tasks.tasks.find((t) => t.group && t.group.kind === 'build');
assert.ok(build, 'a build task');
assert.equal(build.command, 'velco');
assert.ok(build.args.includes('--diagnostics=gnu'));
assert.ok(build.args.includes('--column-unit=char'), 'the columns VS Code counts');
for (const name of build.problemMatcher) assert.ok(matchers[name.replace(/^\$/, '')], name);

if (process.argv[3]) {
  const childProcess = require('node:child_process');
  const work = process.argv[4];
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const lines = ["' velco: Umlaute", 'PRINT "Gr\u00fc\u00dfe"\t: BAUD X', '\tPRINT "\u00e4\u00f6\u00fc" : I = 300 + \u00c4RGER'];
  // The same program in UTF-8 and in code page 437, as VS Code shows each
  // (the code page 437 file read with VS Code's "cp437" encoding).
  const cp437 = { '\u00fc': 0x81, '\u00df': 0xe1, '\u00e4': 0x84, '\u00f6': 0x94, '\u00c4': 0x8e };
  fs.writeFileSync(path.join(work, 'UTF.BAS'), lines.join('\r\n') + '\r\n');
  fs.writeFileSync(path.join(work, 'CP.BAS'),
    Buffer.from([...(lines.join('\r\n') + '\r\n')].map((ch) => cp437[ch] || ch.charCodeAt(0))));
  for (const file of ['UTF.BAS', 'CP.BAS']) {
    const args = build.args.map((a) => a.replace('${fileBasename}', file));
    const run = childProcess.spawnSync(process.argv[3], args, { cwd: work, encoding: 'utf8' });
    const found = run.stderr.split('\n').flatMap(problems).filter((p) => p.severity === 'error');
    const landed = found.map((p) => [p.line, lines[p.line - 1].slice(p.column - 1).split(/[\s(]/)[0]]);
    assert.deepEqual(landed, [[2, 'X'], [3, '\u00c4RGER']], file + ': ' + run.stderr);
  }
}
console.log('editors/vscode: manifest, first line, problem matchers and build task fit');
