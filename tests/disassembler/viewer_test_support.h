// A viewer over a small program, with its listing file and clock faked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "hex_text.h"
#include "instruction_decoder.h"
#include "test_support.h"
#include "viewer.h"

namespace korv::testing {

// fd01: lda #$10 / sta $80 / rts / nop / bra $fd07 / jmp $fd01 / ldhx #$1234,
// then zero bytes (brset 0,$00,...).
inline const std::vector<std::uint8_t> kProgram = {0xA6, 0x10, 0xB7, 0x80, 0x81, 0x9D, 0x20,
                                                   0xFE, 0xCC, 0xFD, 0x01, 0x45, 0x12, 0x34};

inline ViewerSetup DefaultSetup(int rows = 25) {
    ViewerSetup setup;
    setup.binaryFile = "prog.bin";
    setup.origin = 0xFD01;
    setup.startAddress = 0xFD01;
    setup.fileSize = kProgram.size();
    setup.rows = rows;
    setup.columns = 80;
    setup.colour = true;
    return setup;
}

class ViewerTest : public ::testing::Test {
protected:
    void Start(ViewerSetup setup = DefaultSetup(), const Mnemonics& table = ShippedMnemonics()) {
        decoder_ = std::make_unique<InstructionDecoder>(table);
        ViewerServices services;
        services.createListing = [this]() -> std::unique_ptr<std::ostream> {
            ++listingsCreated_;
            if (listingFails_) return nullptr;
            return std::make_unique<CapturingStream>(listing_);
        };
        services.clock = [] { return DateTime{2024, 3, 7, 9, 5, 2}; };
        viewer_ = std::make_unique<Viewer>(std::move(setup), *decoder_, memory_, std::move(services));
    }

    void LoadProgram() {
        std::uint16_t address = 0xFD01;
        for (std::uint8_t b : kProgram) memory_.Set(address++, b);
    }

    Viewer::Outcome Press(const Key& key) { return viewer_->HandleKey(key); }
    void Type(std::string_view text) {
        for (char c : text) Press(CharacterKey(static_cast<std::uint8_t>(c)));
    }
    Viewer::Outcome Enter(std::string_view command) {
        Type(command);
        return Press(NamedKey(KeyName::Return));
    }

    const ScreenModel& Screen() const { return viewer_->Screen(); }
    // A screen row without its trailing blanks.
    std::string Row(int row) const {
        std::string text = Screen().RowText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::string Message() const { return Row(viewer_->DisassemblyHeight() + 5); }
    std::string Prompt() const { return Row(viewer_->DisassemblyHeight() + 4); }

    MemoryImage memory_;
    std::unique_ptr<InstructionDecoder> decoder_;
    std::unique_ptr<Viewer> viewer_;
    std::string listing_;
    int listingsCreated_ = 0;
    bool listingFails_ = false;

private:
    // Hands what was written to the test when the viewer closes the file.
    struct CapturingStream : std::ostringstream {
        explicit CapturingStream(std::string& target) : target_(target) {}
        ~CapturingStream() override { target_ = str(); }
        std::string& target_;
    };
};

}  // namespace korv::testing
