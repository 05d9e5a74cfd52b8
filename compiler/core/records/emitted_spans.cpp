#include "core/records/emitted_spans.h"

#include <algorithm>


namespace velco {

void EmittedSpans::BeginStatement(const SourcePosition& where, std::uint64_t filePosition) {
    lastIsCurrent_ = false;
    ++current_.statement;
    if (keepPlaces_) places_.push_back({where, filePosition});
}

void EmittedSpans::BeginProgramEnd() {
    lastIsCurrent_ = false;
    current_.statement = 0;
}

void EmittedSpans::CutAt(std::uint32_t address) {
    lastIsCurrent_ = false;
    while (!spans_.empty() && spans_.back().start >= address) spans_.pop_back();
    if (!spans_.empty() && spans_.back().end > address) spans_.back().end = address;
}

void EmittedSpans::Record(std::uint32_t address) {
    if (!spans_.empty() && address < spans_.back().end) CutAt(address);
    lastIsCurrent_ = true;
    if (!spans_.empty() && spans_.back().end == address && SameSource(spans_.back().source, current_)) {
        ++spans_.back().end;
        return;
    }
    spans_.push_back(EmittedSpan{address, address + 1, current_});
}

std::uint32_t EmittedSpans::KeepOriginPlace(const SourcePosition& from) {
    if (!recording_) return 0;  // nothing will read it
    originPlaces_.push_back(from);
    return static_cast<std::uint32_t>(originPlaces_.size());
}

std::vector<EmittedSpan> EmittedSpans::Spans(std::uint32_t codeEnd) const {
    std::vector<EmittedSpan> out;
    out.reserve(spans_.size());
    for (const EmittedSpan& span : spans_) {
        if (span.start >= codeEnd) break;
        out.push_back(span);
        out.back().end = std::min(span.end, codeEnd);
    }
    return out;
}

}  // namespace velco
