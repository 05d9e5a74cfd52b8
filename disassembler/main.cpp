#include <cstdio>

int main() {
    std::puts("Disassembler für MC6808 - Version 1.2");
    return 0;
}
