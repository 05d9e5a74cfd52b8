// Checks of editors/vscode that need no editor: the manifest's language,
// grammar and problem matchers fit together, the first-line rule takes marked
// files only, and the problem matchers read the lines of velco --diagnostics=gnu
// as VS Code does (a line per problem, file, line, column, message).
// Usage: node vscode_check.js SOURCE_DIR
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
console.log('editors/vscode: manifest, first line, problem matchers and build task fit');
