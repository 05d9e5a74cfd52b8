#include "shc08_script.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace korv::testing {
namespace {

// Printed before every answer, so that the numbers after it can be told
// from the values shc08 echoes for the settings.
constexpr long kMarker = 2125315823;

// A line that is only a decimal number (shc08 shows some values negative).
bool IsNumber(const std::string& line) {
    const std::size_t first = line.starts_with('-') ? 1 : 0;
    if (line.size() == first) return false;
    for (std::size_t i = first; i < line.size(); ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

}  // namespace

bool Shc08Available() { return std::system("command -v shc08 >/dev/null 2>&1") == 0; }

Shc08Script::Shc08Script() {
    // Memory is not cleared when shc08 starts. Its first step runs the reset
    // sequence, which reads the vector and executes nothing. Without its
    // stack limit it does not stop at a push below 0x7000.
    script_ += "fill rom 0 0xffff 0\nexpr sp_limit=0\nreset\nstep\n";
}

void Shc08Script::SetMemory(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::ostringstream line;
        line << "set memory rom 0x" << std::hex << address;
        // A command holds at most 16 bytes and does not wrap past 0xffff.
        for (int n = 0; n < 16 && i < bytes.size(); ++n) {
            line << " 0x" << static_cast<int>(bytes[i++]);
            if (address++ == 0xFFFF) break;
        }
        script_ += line.str() + "\n";
    }
}

void Shc08Script::SetRegisters(const Registers& r) {
    std::ostringstream line;
    line << "expr A=" << static_cast<int>(r.a) << "\nexpr X=" << static_cast<int>(r.X())
         << "\nexpr H=" << static_cast<int>(r.H()) << "\nexpr SP=" << r.sp << "\nexpr CC=" << static_cast<int>(r.ccr)
         << "\npc 0x" << std::hex << r.pc << "\n";
    script_ += line.str();
}

void Shc08Script::Reset() { script_ += "reset\nstep\n"; }

void Shc08Script::Step(const std::vector<std::uint16_t>& addresses, std::uint64_t count) {
    script_ += count == 1 ? std::string("step\n") : "step " + std::to_string(count) + "\n";
    Ask(true, addresses);
}

void Shc08Script::Show() { Ask(false, {}); }

void Shc08Script::Ask(bool stepped, const std::vector<std::uint16_t>& addresses) {
    std::ostringstream line;
    line << "expr " << kMarker << "\nexpr A\nexpr X\nexpr H\nexpr SP\nexpr CC\nexpr PC\n";
    for (const std::uint16_t address : addresses) line << "expr rom[" << address << "]\n";
    if (stepped) line << "state\n";
    script_ += line.str();
    byteCounts_.push_back(addresses.size());
    stepped_.push_back(stepped);
}

std::optional<std::vector<Shc08Step>> Shc08Script::Run(const std::filesystem::path& dir, std::string& failure) const {
    const auto script = dir / "shc08.cmd";
    const auto output = dir / "shc08.out";
    std::ofstream(script) << script_ << "quit\n";
    // Commands from a file run one after another, each echoed before its
    // output (from standard input shc08 echoes them as it reads them).
    const std::string command = "shc08 -b -C '" + script.string() + "' < /dev/null > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
        failure = "shc08 could not be run (Debian package sdcc-ucsim)";
        return std::nullopt;
    }
    std::ifstream in(output);
    std::vector<Shc08Step> steps;
    std::string line;
    int ticks = 0;
    auto number = [&](long& value) {
        while (std::getline(in, line)) {
            if (IsNumber(line)) {
                value = std::stol(line);
                return true;
            }
            if (line.find("Parser error") != std::string::npos) return false;
        }
        return false;
    };
    while (std::getline(in, line) && steps.size() < byteCounts_.size()) {
        const auto stepped = line.find(" stepped ");
        if (stepped != std::string::npos) {
            ticks = std::stoi(line.substr(stepped + 9));
            continue;
        }
        if (!IsNumber(line) || std::stol(line) != kMarker) continue;
        const std::size_t n = steps.size();
        Shc08Step step;
        step.cycles = ticks;
        ticks = 0;
        long a = 0, x = 0, h = 0, sp = 0, cc = 0, pc = 0;
        if (!number(a) || !number(x) || !number(h) || !number(sp) || !number(cc) || !number(pc)) break;
        step.registers.a = static_cast<std::uint8_t>(a);
        step.registers.hx = static_cast<std::uint16_t>(h << 8 | x);
        step.registers.sp = static_cast<std::uint16_t>(sp);
        step.registers.ccr = static_cast<std::uint8_t>(cc);
        step.registers.pc = static_cast<std::uint16_t>(pc);
        step.pcBeyond16Bits = pc < 0 || pc > 0xFFFF;
        for (std::size_t i = 0; i < byteCounts_[n]; ++i) {
            long value = 0;
            if (!number(value)) break;
            step.bytes.push_back(static_cast<std::uint8_t>(value));
        }
        if (step.bytes.size() != byteCounts_[n]) break;
        if (stepped_[n]) {
            while (std::getline(in, line) && line.find("Write= ") == std::string::npos) {
            }
            const auto at = line.find("Write= ");
            if (at == std::string::npos) break;
            step.writes = std::stoull(line.substr(at + 7));
        }
        steps.push_back(std::move(step));
    }
    if (steps.size() != byteCounts_.size()) {
        failure = "shc08 answered " + std::to_string(steps.size()) + " of " + std::to_string(byteCounts_.size()) +
            " questions; see " + output.string();
        return std::nullopt;
    }
    return steps;
}

}  // namespace korv::testing
