// The 64 KB address space of the board, as the disassembler sees it.
#pragma once

#include <cstdint>
#include <vector>

namespace korv {

class MemoryImage {
public:
    static constexpr std::uint32_t kSize = 0x10000;

    MemoryImage() : bytes_(kSize, 0) {}

    // Addresses wrap: whatever runs past 0xffff continues at 0x0000.
    std::uint8_t At(std::uint32_t address) const { return bytes_[address & 0xFFFF]; }
    void Set(std::uint32_t address, std::uint8_t value) { bytes_[address & 0xFFFF] = value; }
    // The big-endian word at address and the byte after it.
    std::uint16_t WordAt(std::uint32_t address) const {
        return static_cast<std::uint16_t>(At(address) << 8 | At(address + 1));
    }
    // All kSize bytes, for the CPU core's inner loop.
    std::uint8_t* Bytes() { return bytes_.data(); }
    const std::uint8_t* Bytes() const { return bytes_.data(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace korv
