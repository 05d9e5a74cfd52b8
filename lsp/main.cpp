// velco-lsp: the BASIC compiler as a language server on standard input and output.
#include <cstdio>
#include <iostream>

#include "host_console.h"
#include "server.h"

int main() {
    const host::StandardStreams streams;  // the protocol's bytes as they are, no CR LF
    std::ios::sync_with_stdio(false);
    return velco::lsp::RunServer(std::cin, std::cout);
}
