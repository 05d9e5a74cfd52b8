// Reads the bytes back out of a listing, as any program may: the address
// lines ("AAAA BB BB ...") of the program part and the "+OOOO BB ..." lines
// of the SYS area. Used by the tests and by the compiler's fuzz target to
// hold the listing to the .dat it was written with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velco::testing {

struct ListingBytes {
    std::vector<std::uint8_t> basic;  // from address 4 on, in the order the lines give them
    std::vector<std::uint8_t> sys;
    std::string error;  // the first fault of form or order; empty when none
};

namespace listing_bytes_detail {

inline bool IsUpperHex(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }
inline unsigned HexValue(char ch) {
    return ch <= '9' ? static_cast<unsigned>(ch - '0') : static_cast<unsigned>(ch - 'A' + 10);
}

// Four upper-case hexadecimal digits and a blank at the position.
inline bool HasPlace(std::string_view line, std::size_t at) {
    if (line.size() < at + 5 || line[at + 4] != ' ') return false;
    for (std::size_t i = at; i < at + 4; ++i)
        if (!IsUpperHex(line[i])) return false;
    return true;
}

// The bytes after the place: pairs separated by single blanks, ended by two
// blanks or the end of the line, one to eight of them.
inline bool ReadPairs(std::string_view line, std::size_t at, std::vector<std::uint8_t>& out) {
    std::size_t count = 0;
    for (;;) {
        if (line.size() < at + 2 || !IsUpperHex(line[at]) || !IsUpperHex(line[at + 1])) return false;
        out.push_back(static_cast<std::uint8_t>(HexValue(line[at]) * 16 + HexValue(line[at + 1])));
        ++count;
        at += 2;
        if (at == line.size()) break;
        if (line[at] != ' ') return false;
        if (at + 1 < line.size() && line[at + 1] == ' ') break;
        ++at;
    }
    return count >= 1 && count <= 8;
}

}  // namespace listing_bytes_detail

inline ListingBytes ReadListingBytes(std::string_view listing) {
    using namespace listing_bytes_detail;
    ListingBytes result;
    std::uint32_t nextAddress = 4;
    bool sysSeen = false;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    auto fail = [&](const std::string& what, std::string_view line) {
        if (result.error.empty())
            result.error = "line " + std::to_string(lineNumber) + ": " + what + ": '" + std::string(line) + "'";
    };
    while (start < listing.size()) {
        ++lineNumber;
        const std::size_t end = listing.find("\r\n", start);
        if (end == std::string_view::npos) {
            fail("the last line has no CR LF", listing.substr(start));
            break;
        }
        const std::string_view line = listing.substr(start, end - start);
        start = end + 2;
        if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos) {
            fail("a line end other than CR LF", line);
            continue;
        }
        if (HasPlace(line, 0)) {
            const auto address = static_cast<std::uint32_t>(std::stoul(std::string(line.substr(0, 4)), nullptr, 16));
            if (sysSeen) fail("an address line after the SYS area began", line);
            if (address != nextAddress)
                fail("address " + std::to_string(address) + " where " + std::to_string(nextAddress) + " was due", line);
            std::vector<std::uint8_t> bytes;
            if (!ReadPairs(line, 5, bytes)) fail("not one to eight bytes", line);
            result.basic.insert(result.basic.end(), bytes.begin(), bytes.end());
            nextAddress += static_cast<std::uint32_t>(bytes.size());
        } else if (!line.empty() && line[0] == '+' && HasPlace(line, 1)) {
            sysSeen = true;
            const auto offset = static_cast<std::size_t>(std::stoul(std::string(line.substr(1, 4)), nullptr, 16));
            if (offset != result.sys.size() % 0x10000) fail("SYS offset out of order", line);
            std::vector<std::uint8_t> bytes;
            if (!ReadPairs(line, 6, bytes)) fail("not one to eight bytes", line);
            result.sys.insert(result.sys.end(), bytes.begin(), bytes.end());
        } else if (!line.empty() && line[0] == '+') {
            fail("a '+' line of another form", line);
        }
    }
    return result;
}

}  // namespace velco::testing
