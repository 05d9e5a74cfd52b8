// ucsim's shc08, the independent 68HC08 simulator, run on a script of its
// console commands: memory and registers set, instructions stepped, and the
// values asked for read back from what it printed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cpu.h"

namespace korv::testing {

// What shc08 showed after one step.
struct Shc08Step {
    Registers registers;
    bool pcBeyond16Bits = false;      // its PC left 0..0xffff (shown here modulo 65536)
    int cycles = 0;                   // the bus cycles it counted for the step
    std::uint64_t writes = 0;         // memory writes so far, in all
    std::vector<std::uint8_t> bytes;  // the values of the bytes asked for
};

class Shc08Script {
public:
    // Memory all 0, the processor out of reset (its reset handled: shc08 runs
    // the reset sequence on its first step), nothing executed.
    Shc08Script();

    void SetMemory(std::uint16_t address, const std::vector<std::uint8_t>& bytes);
    // Every register, PC included.
    void SetRegisters(const Registers& registers);
    // shc08's own reset (PC from the vector at 0xfffe) and the step that
    // performs it.
    void Reset();
    // count instructions (one by default), then the registers, cycles, write
    // count and the bytes at these addresses: the answer is the next element
    // of Run()'s result.
    void Step(const std::vector<std::uint16_t>& addresses = {}, std::uint64_t count = 1);
    // The registers without a step.
    void Show();

    // Runs shc08 on the script in dir; nothing when shc08 could not be run or
    // its output did not answer every step.
    std::optional<std::vector<Shc08Step>> Run(const std::filesystem::path& dir, std::string& failure) const;

private:
    void Ask(bool stepped, const std::vector<std::uint16_t>& addresses);

    std::string script_;
    std::vector<std::size_t> byteCounts_;  // per answer, the bytes asked for
    std::vector<bool> stepped_;
};

// Whether shc08 (Debian package sdcc-ucsim) is there to run.
bool Shc08Available();

}  // namespace korv::testing
