"""The .vsix that editors/vscode/package.sh made: its files and its manifest.

Usage: vscode_package_check.py VSIX PROJECT_VERSION. A VS Code user installs
this one file; it must hold the bundled client and everything the manifest
names, the license, and nothing of the sources or of node_modules."""
import json
import re
import sys
import zipfile

vsix, version = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(vsix) as z:
    names = sorted(z.namelist())
    manifest = json.loads(z.read("extension/package.json"))
    vsixmanifest = z.read("extension.vsixmanifest").decode("utf-8")
    bundle = z.read("extension/dist/extension.js").decode("utf-8")

expected = ["[Content_Types].xml", "extension.vsixmanifest", "extension/LICENSE.txt", "extension/dist/extension.js",
            "extension/language-configuration.json", "extension/package.json", "extension/readme.md",
            "extension/syntaxes/velco.tmLanguage.json", "extension/tasks.json"]
assert names == expected, names
assert manifest["name"] == "velco-basic" and manifest["version"] == version, manifest
assert manifest["main"] == "./dist/extension.js", manifest["main"]
assert manifest["repository"]["url"], manifest
assert manifest["license"] == "SEE LICENSE IN LICENSE", manifest["license"]
assert "onLanguage:velco" in manifest["activationEvents"], manifest["activationEvents"]
assert re.search(r'<Identity[^>]* Version="%s"' % re.escape(version), vsixmanifest), vsixmanifest
# The client library is inside the bundle, VS Code's own module is not.
assert "vscode-languageclient" in bundle or "LanguageClient" in bundle
assert 'require("vscode")' in bundle
for path in manifest["contributes"]["grammars"][0]["path"], manifest["contributes"]["languages"][0]["configuration"]:
    assert "extension/" + path.lstrip("./") in names, path
print("vscode package check passed:", vsix)
