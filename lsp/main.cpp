// velco-lsp: the BASIC compiler as a language server on standard input and output.
#include <cstdio>
#include <iostream>

#include "server.h"

int main() {
    std::ios::sync_with_stdio(false);
    return velco::lsp::RunServer(std::cin, std::cout);
}
