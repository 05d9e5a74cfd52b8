// The image of the target's program memory and the SYS byte string.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velco {

class ProgramImage {
public:
    static constexpr std::uint16_t kCodeStart = 4;  // addresses 0..3 are never written

    // Creates the image with the addresses 0..limit, all zero.
    void Create(std::uint32_t limit);

    std::uint32_t limit() const { return limit_; }
    std::uint16_t emitAddress() const { return emitAddress_; }
    // One past the last byte emitted; 65536 once the byte at 65535 is used.
    std::uint32_t codeEnd() const { return wrapped_ ? 65536u : emitAddress_; }
    // Moves the emission point back to an address already reached, so that
    // code just produced is overwritten (loop headers, copied ON tests).
    void SetEmitAddress(std::uint16_t address) {
        emitAddress_ = address;
        wrapped_ = false;
    }

    std::uint8_t at(std::uint32_t address) const { return address < bytes_.size() ? bytes_[address] : 0; }
    // Patches a byte emitted earlier; never moves the emission point.
    void Put(std::uint32_t address, std::uint8_t value) {
        if (address < bytes_.size()) bytes_[address] = value;
    }
    // Patches a 16-bit value, high byte first.
    void PutWord(std::uint32_t address, std::uint16_t value) {
        Put(address, static_cast<std::uint8_t>(value >> 8));
        Put(address + 1, static_cast<std::uint8_t>(value & 0xFF));
    }
    // The bytes from one address up to (not including) another.
    std::vector<std::uint8_t> Slice(std::uint32_t from, std::uint32_t to) const;
    // The same bytes without a copy, for addresses the image holds.
    std::span<const std::uint8_t> View(std::uint32_t from, std::uint32_t to) const {
        return std::span<const std::uint8_t>(bytes_).subspan(from, to - from);
    }

    // Stores one byte at the emission point; false when the image is full.
    bool Append(std::uint8_t value);

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t limit_ = 65535;
    std::uint16_t emitAddress_ = kCodeStart;
    bool wrapped_ = false;  // the emission point passed 65535 and reads 0
};

}  // namespace velco
