// Which files are velco's BASIC beyond the manifest's first-line rule: a
// .bas file whose first line is a comment naming velco or the file itself
// ("' HALLO.BAS"), a .bas file with a project file .velco in its folder or
// one above, and every file a velco file INCLUDEs (whatever its extension).
// VS Code gives .bas files another language; these get velco's.
'use strict';
const fs = require('fs');
const path = require('path');

// Folders looked at above a file for a .velco.
const MOST_FOLDERS_UP = 64;

function isBasFile(filePath) {
  return path.extname(filePath).toLowerCase() === '.bas';
}

function firstLineSaysVelco(filePath, firstLine) {
  if (/^\s*'.*\b[vV][eE][lL][cC][oO]\b/.test(firstLine)) return true;
  return /^\s*'/.test(firstLine) && firstLine.toUpperCase().includes(path.basename(filePath).toUpperCase());
}

function hasProjectFileAbove(filePath) {
  let folder = path.dirname(path.resolve(filePath));
  for (let up = 0; up <= MOST_FOLDERS_UP; ++up) {
    if (fs.existsSync(path.join(folder, '.velco'))) return true;
    const above = path.dirname(folder);
    if (above === folder) break;
    folder = above;
  }
  return false;
}

// The existing path that matches regardless of case, each folder and the
// name, as velco finds files; null when there is none.
function findIgnoringCase(wanted) {
  const absolute = path.resolve(wanted);
  if (fs.existsSync(absolute)) return absolute;
  const parts = absolute.split(path.sep).filter((p) => p !== '');
  let found = path.parse(absolute).root;
  for (const part of parts) {
    const next = path.join(found, part);
    if (fs.existsSync(next)) {
      found = next;
      continue;
    }
    let entries = [];
    try {
      entries = fs.readdirSync(found);
    } catch (_) {
      return null;
    }
    const match = entries.find((e) => e.toUpperCase() === part.toUpperCase());
    if (!match) return null;
    found = path.join(found, match);
  }
  return found;
}

// The files the text's INCLUDE statements name, found beside the main file
// or from the folder of the file itself; comments are skipped.
function includedFiles(text, mainPath, filePath) {
  const found = [];
  for (const rawLine of text.split(/\r\n|\r|\n/)) {
    const line = rawLine.replace(/^((?:[^"']|"[^"]*")*)'.*$/, '$1');
    const pattern = /\bINCLUDE\s*"([^"]+)"/gi;
    let match;
    while ((match = pattern.exec(line)) !== null) {
      const name = match[1].replace(/\\/g, '/');
      for (const base of [path.dirname(mainPath), path.dirname(filePath)]) {
        const file = findIgnoringCase(path.resolve(base, name));
        if (file) {
          found.push(file);
          break;
        }
      }
    }
  }
  return found;
}

// Keeps the INCLUDE files of the velco files seen, each with its main file.
class IncludeRegister {
  constructor() {
    this.mainOf = new Map();  // lower-case path -> main file
  }
  key(filePath) {
    return path.resolve(filePath).toLowerCase();
  }
  note(filePath, text) {
    const main = this.mainOf.get(this.key(filePath)) || path.resolve(filePath);
    for (const file of includedFiles(text, main, filePath)) this.mainOf.set(this.key(file), main);
  }
  isIncluded(filePath) {
    return this.mainOf.has(this.key(filePath));
  }
}

function isVelcoFile(filePath, firstLine, register) {
  if (register && register.isIncluded(filePath)) return true;
  return isBasFile(filePath) && (firstLineSaysVelco(filePath, firstLine) || hasProjectFileAbove(filePath));
}

// Gives velco's language to the documents that are velco files, now and as
// they are opened.
function registerDetection(vscode, context) {
  const register = new IncludeRegister();
  const look = (document) => {
    if (document.uri.scheme !== 'file') return;
    const filePath = document.uri.fsPath;
    if (document.languageId === 'velco') {
      register.note(filePath, document.getText());
      return;
    }
    const firstLine = document.lineCount > 0 ? document.lineAt(0).text : '';
    if (isVelcoFile(filePath, firstLine, register)) vscode.languages.setTextDocumentLanguage(document, 'velco');
  };
  vscode.workspace.textDocuments.forEach(look);
  context.subscriptions.push(vscode.workspace.onDidOpenTextDocument(look));
  return register;
}

module.exports = { isVelcoFile, includedFiles, IncludeRegister, registerDetection };
