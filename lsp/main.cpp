// velco-lsp: the BASIC compiler as a language server on standard input and output.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "host_console.h"
#include "project_version.h"
#include "server.h"

namespace {

constexpr std::string_view kHelp =
    "Aufruf: velco-lsp [--help | --version]\n"
    "\n"
    "Der Compiler velco als Sprachserver (Language Server Protocol): liest die\n"
    "Nachrichten des Editors auf der Standardeingabe und antwortet auf der\n"
    "Standardausgabe. Der Editor startet ihn selbst (VS Code, Neovim, Vim).\n"
    "\n"
    "  --help     diese Hilfe zeigen\n"
    "  --version  die Version zeigen\n"
    "\n"
    "Einstellungen (initializationOptions des Editors):\n"
    "  warnings   true/false: die Warnungen von velco -W (Vorgabe: true)\n"
    "  compiler   \"velco\" oder \"velco084\": wie welcher Compiler pruefen\n";

}  // namespace

int main(int argc, char** argv) {
    const host::StandardStreams streams;  // the protocol's bytes as they are, no CR LF
    // --help and --version answer without reading the editor's input.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "velco-lsp (Sprachserver des Compilers velco 0.91)\n" << veltrix::kPackageVersionLine << '\n';
        return 0;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kHelp;
        return 0;
    }
    if (argc > 1) {
        std::cerr << "velco-lsp: unbekannte Option '" << argv[1] << "'\n" << kHelp;
        return 2;
    }
    std::ios::sync_with_stdio(false);
    return velco::lsp::RunServer(std::cin, std::cout);
}
