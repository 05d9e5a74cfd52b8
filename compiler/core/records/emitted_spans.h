// Which statement emitted which bytes of the program image, and what kind of
// bytes they are. The bytes alone cannot tell byte code from TABLE data or
// from the 68HC08 code of assembler lines (INLASM says nothing about what
// follows), so the emission records it as it goes: every run of bytes that
// one statement emitted in one go is a span, with the number of the
// statement. Code that a statement moves or copies (the FOR header emitted
// behind the loop body, the ON index repeated before every test) is recorded
// where it ends up, marked as such.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/records/source_position.h"

namespace velco {

enum class SpanKind : std::uint8_t {
    kByteCode,     // the interpreter's instructions
    kTableData,    // TABLE rows and files, the assembler's data lists
    kMachineCode,  // 68HC08 instructions of assembler lines
};

enum class SpanOrigin : std::uint8_t {
    kCompiled,  // emitted where the statement was compiled
    kMoved,     // compiled elsewhere (EmittedSpans::OriginOf), emitted here (the FOR header at NEXT)
    kCopied,    // one more copy of code of the same statement (ON's index)
};

// Where the bytes came from. A span names its statement; the statement's
// place in the source is kept apart (StatementPlace), once per statement and
// only for a caller that asks for it, and so is the place moved code was
// compiled at (EmittedSpans::OriginOf): a large program has tens of
// thousands of spans.
struct SpanSource {
    std::uint32_t statement = 0;  // 1 for the first statement of the run; 0 for the END bytes
    SpanKind kind = SpanKind::kByteCode;
    SpanOrigin origin = SpanOrigin::kCompiled;
    std::uint32_t originPlace = 0;  // for moved code, which of the kept places it was compiled at
};

// Where a statement stands.
struct StatementPlace {
    SourcePosition where;            // the statement's line: main-file line, file and line in it
    std::uint64_t filePosition = 0;  // offset of the source line in its file
};

struct EmittedSpan {
    std::uint32_t start = 0;  // first address
    std::uint32_t end = 0;    // one past the last address
    SpanSource source;
};

class EmittedSpans {
public:
    // Spans are kept only when something will read them (the listing, the
    // tests): on a large program they are a megabyte of records.
    // With `places`, the place of every statement is kept as well.
    void StartRecording(bool places) {
        recording_ = true;
        keepPlaces_ = places;
    }
    // Takes the room for the spans of a main file of that many bytes at
    // once, so that a growing vector does not touch twice the memory, page
    // by page. A statement takes a few characters and makes one span or
    // two, so the file's size is room enough but for INCLUDEs (the vector
    // then grows); and every span holds at least one byte of the image
    // (overwritten ones are cut), so there are never more than it has bytes.
    // A small program takes little: a test or a fuzz run compiles thousands.
    void ReserveFor(std::uint64_t sourceBytes) {
        if (recording_) spans_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(sourceBytes, kMaxSpans)));
    }
    bool recording() const { return recording_; }

    // Starts a statement of the line at the position; filePosition is the
    // line's offset in its file.
    void BeginStatement(const SourcePosition& where, std::uint64_t filePosition);
    // The bytes the driver adds after the last line.
    void BeginProgramEnd();

    // Records the byte just emitted at the address. Emitting below the end of
    // earlier spans means code is being overwritten (the emission point was
    // moved back): those spans are cut there first.
    void Note(std::uint32_t address) {
        if (!recording_) return;
        // Most bytes continue the span just recorded, of the same source.
        if (lastIsCurrent_ && address == spans_.back().end) {
            ++spans_.back().end;
            return;
        }
        Record(address);
    }

    // The spans in address order, none reaching past the end of the code.
    std::vector<EmittedSpan> Spans(std::uint32_t codeEnd) const;

    // Cuts the spans at the end of the code once nothing more is emitted;
    // recorded() then gives what Spans(codeEnd) would, without a copy.
    void EndAt(std::uint32_t codeEnd) { CutAt(codeEnd); }
    std::span<const EmittedSpan> recorded() const { return spans_; }
    // The place of a statement (numbered from 1) when places were kept.
    const StatementPlace* PlaceOf(std::uint32_t statement) const {
        return statement >= 1 && statement <= places_.size() ? &places_[statement - 1] : nullptr;
    }

    // For moved code, the place it was compiled at: main-file line, file
    // and line in it; for other code a place of no line (0, -1 and 0).
    const SourcePosition& OriginOf(const SpanSource& source) const {
        static const SourcePosition kNoPlace;
        return source.originPlace == 0 ? kNoPlace : originPlaces_[source.originPlace - 1];
    }
    // Keeps the place code is moved from, for the spans' originPlace.
    std::uint32_t KeepOriginPlace(const SourcePosition& from);

    // What the statement emits now; a change applies to the bytes after it.
    SpanSource& current() {
        lastIsCurrent_ = false;
        return current_;
    }

private:
    static constexpr std::size_t kMaxSpans = 65536;

    void Record(std::uint32_t address);
    void CutAt(std::uint32_t address);
    // Bytes of the same statement, kind and origin line make one span.
    bool SameSource(const SpanSource& a, const SpanSource& b) const {
        return a.statement == b.statement && a.kind == b.kind && a.origin == b.origin &&
            OriginOf(a).mainLine == OriginOf(b).mainLine;
    }

    std::vector<EmittedSpan> spans_;
    SpanSource current_;
    std::vector<StatementPlace> places_;
    std::vector<SourcePosition> originPlaces_;  // originPlace counts from 1
    bool recording_ = false;
    bool keepPlaces_ = false;
    bool lastIsCurrent_ = false;  // the last span is of current_, unchanged since
};

}  // namespace velco
