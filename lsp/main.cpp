// velco-lsp: the BASIC compiler as a language server on standard input and output.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "project_version.h"
#include "server.h"

int main(int argc, char** argv) {
    // --version answers without reading the editor's input.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "velco-lsp (Sprachserver des Compilers velco 0.91)\n" << veltrix::kPackageVersionLine << '\n';
        return 0;
    }
    std::ios::sync_with_stdio(false);
    return velco::lsp::RunServer(std::cin, std::cout);
}
