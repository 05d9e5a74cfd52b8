#include "listing/symbol_sections.h"

#include <algorithm>
#include <map>

#include "core/compiler_context.h"
#include "core/records/listing_notes.h"
#include "listing/listing_format.h"
#include "listing/program_names.h"

namespace velco::listing {
namespace {

constexpr std::size_t kNameWidth = 16;
constexpr std::size_t kSortWidth = 10;

std::string Row(std::string_view name, std::string_view sort, std::string_view detail) {
    std::string line;
    line.reserve(2 + kNameWidth + kSortWidth + 2 + detail.size() + name.size());
    line += "  ";
    line += name;
    if (name.size() < kNameWidth) line.append(kNameWidth - name.size(), ' ');
    line += ' ';
    line += sort;
    if (sort.size() < kSortWidth) line.append(kSortWidth - sort.size(), ' ');
    line += ' ';
    line += detail;
    while (line.back() == ' ') line.pop_back();
    return line;
}

std::string_view TypeName(std::uint8_t k) {
    switch (k) {
        case kind::kBit:
            return "BIT";
        case kind::kByte:
            return "BYTE";
        case kind::kWord:
            return "WORD";
        case kind::kLong:
            return "LONG";
        case kind::kConstant:
            return "Konstante";
        case kind::kPort:
            return "PORT";
        case kind::kBytePort:
            return "BYTEPORT";
        case kind::kWordPort:
            return "WORDPORT";
        case kind::kAd:
            return "AD";
        case kind::kDa:
            return "DA";
        case kind::kIvar:
            return "IVAR";
        case kind::kBytePointer:
            return "^BYTE";
        case kind::kWordPointer:
            return "^WORD";
        case kind::kLongPointer:
            return "^LONG";
        default:
            return "?";
    }
}

// Bytes of RAM a variable takes, and the first of them.
struct RamPlace {
    std::uint32_t first = 0;
    std::uint32_t size = 0;
};

RamPlace PlaceOf(std::uint8_t k, std::uint16_t index) {
    switch (k) {
        case kind::kBit:
            return {index / 8u, 1};
        case kind::kWord:
            return {2u * index, 2};
        case kind::kLong:
            return {4u * index, 4};
        default:
            return {index, 1};  // BYTE and the one-byte pointers
    }
}

std::string ByteRange(const RamPlace& p) {
    if (p.size == 1) return "Byte " + std::to_string(p.first);
    return "Byte " + std::to_string(p.first) + "-" + std::to_string(p.first + p.size - 1);
}

// The absolute address above a base the program defines, as "= $XXXX".
std::string Absolute(const std::optional<std::uint16_t>& base, std::string_view baseName, std::uint32_t offset) {
    if (!base) return "";
    return "  " + std::string(baseName) + "+" + std::to_string(offset) + " = " + Address(*base + offset);
}

std::string IdentifierDetail(const ProgramSymbol& s, const ProgramNames& names) {
    const std::uint8_t k = s.kind;
    const std::string bracket = " [" + std::to_string(s.value + 1) + "]";
    if (IsRamVariable(k)) {
        const RamPlace p = PlaceOf(k, s.value);
        std::string text = "Index " + std::to_string(s.value) + bracket + ", ";
        if (k == kind::kBit)
            text += ByteRange(p) + " Bit " + std::to_string(s.value % 8);
        else
            text += ByteRange(p);
        return text + Absolute(names.ramBase(), "URAMBASE", p.first);
    }
    switch (k) {
        case kind::kConstant:
            return std::to_string(s.value) + " = " + Address(s.value);
        case kind::kWordPort:
            return "";
        case kind::kAd:
        case kind::kDa:
            return "Kanal " + std::to_string(s.value) + bracket;
        default:
            return "Nummer " + std::to_string(s.value) + bracket;
    }
}

std::string AddressDetail(const ProgramSymbol& s, const ProgramNames& names) {
    std::string text = Address(s.value);
    if (s.table != nullptr) {
        const std::uint32_t length = s.table->end - s.table->start;
        text += ", " + std::to_string(length) + " Bytes " + (s.table->width == 1 ? "BYTE" : "WORD");
    }
    if (s.procedure != nullptr && !s.procedure->parameters.empty()) {
        std::string parameters;
        for (const std::string& p : s.procedure->parameters) parameters += (parameters.empty() ? "" : ", ") + p;
        text += " (" + parameters + ")";
    }
    return text + Absolute(names.programBase(), "UPROGBASE", s.value);
}

}  // namespace

std::string_view SortName(const ProgramSymbol& s) {
    switch (s.sort) {
        case SymbolSort::kLabel:
            return "Label";
        case SymbolSort::kTable:
            return "Tabelle";
        case SymbolSort::kProcedure:
            return "Prozedur";
        default:
            return TypeName(s.kind);
    }
}

std::string SymbolDetail(const ProgramSymbol& s, const ProgramNames& names) {
    return s.sort == SymbolSort::kIdentifier ? IdentifierDetail(s, names) : AddressDetail(s, names);
}

void AddSymbolSections(TextWriter& out, const ProgramNames& names) {
    // Each symbol's row once; the labels, tables and procedures show it twice.
    struct Shown {
        const ProgramSymbol* symbol;
        std::string row;
    };
    std::vector<Shown> shown;
    shown.reserve(names.symbols().size());
    for (const ProgramSymbol& s : names.symbols()) {
        const bool identifier = s.sort == SymbolSort::kIdentifier;
        shown.push_back(
            {&s, Row(s.name, SortName(s), identifier ? IdentifierDetail(s, names) : AddressDetail(s, names))});
    }
    // The rows stay where they are; only pointers to them are sorted.
    std::vector<const Shown*> byName;
    byName.reserve(shown.size());
    for (const Shown& s : shown) byName.push_back(&s);
    std::stable_sort(byName.begin(), byName.end(),
                     [](const Shown* a, const Shown* b) { return a->symbol->name < b->symbol->name; });

    AddLine(out, "Symbole nach Namen");
    AddBlankLine(out);
    AddLine(out, Row("Name", "Art", "Wert"));
    for (const Shown* s : byName) AddLine(out, s->row);
    AddBlankLine(out);

    std::vector<const Shown*> byAddress;
    for (const Shown* s : byName)
        if (s->symbol->sort != SymbolSort::kIdentifier) byAddress.push_back(s);
    std::stable_sort(byAddress.begin(), byAddress.end(),
                     [](const Shown* a, const Shown* b) { return a->symbol->value < b->symbol->value; });
    AddLine(out, "Labels, Tabellen und Prozeduren nach Adresse");
    AddBlankLine(out);
    AddLine(out, Row("Name", "Art", "Adresse"));
    for (const Shown* s : byAddress) AddLine(out, s->row);
    if (byAddress.empty()) AddLine(out, "  keine");
    AddBlankLine(out);
}

void AddMemorySection(TextWriter& out, const Compiler& c, const ProgramNames& names) {
    const std::uint32_t used = c.output.image.codeEnd() - ProgramImage::kCodeStart;
    const std::uint32_t free = c.output.image.limit() + 1 - c.output.image.codeEnd();
    AddLine(out, "Speicher");
    AddBlankLine(out);
    AddLine(out, "  BASIC-Bytes  " + RightAligned(used, 6) + " belegt, " + std::to_string(free) + " frei");
    AddLine(out, "  SYS-Bytes    " + RightAligned(static_cast<long long>(c.output.sysBytes.size()), 6));
    AddLine(out, "  RAM-Bytes    " + RightAligned(c.output.ramBytesUsed, 6) + " belegt");
    AddBlankLine(out);

    // Who occupies each byte of the variable RAM; places given in brackets
    // may overlap others, which the map shows as more than one name.
    struct Occupant {
        std::string text;
        int bit = -1;  // the bit of a BIT variable
    };
    std::uint32_t size = c.output.ramBytesUsed;
    std::vector<std::pair<RamPlace, const ProgramSymbol*>> places;
    for (const ProgramSymbol& s : names.symbols()) {
        if (s.sort != SymbolSort::kIdentifier || !IsRamVariable(s.kind)) continue;
        const RamPlace p = PlaceOf(s.kind, s.value);
        places.emplace_back(p, &s);
        size = std::max(size, p.first + p.size);
    }
    std::vector<std::vector<Occupant>> bytes(size);
    for (const auto& [p, s] : places) {
        for (std::uint32_t i = 0; i < p.size; ++i) {
            Occupant o;
            if (s->kind == kind::kBit) {
                o.bit = s->value % 8;
                o.text = s->name + "." + std::to_string(o.bit);
            } else {
                o.text = p.size == 1 ? s->name : s->name + "+" + std::to_string(i);
            }
            bytes[p.first + i].push_back(std::move(o));
        }
    }

    AddLine(out, "RAM-Belegung (NAME+n: Byte n der Variablen, NAME.b: Bit b)");
    AddBlankLine(out);
    AddLine(out, names.ramBase() ? "  Byte    Adresse  belegt von" : "  Byte    belegt von");
    for (std::uint32_t at = 0; at < size;) {
        std::string line = "  " + RightAligned(at, 5);
        if (bytes[at].empty()) {
            std::uint32_t end = at;
            while (end + 1 < size && bytes[end + 1].empty()) ++end;
            if (end > at) line += "-" + std::to_string(end);
            line = Padded(line, names.ramBase() ? 19 : 10) + "frei";
            AddLine(out, line);
            at = end + 1;
            continue;
        }
        line = Padded(line, 10);
        if (names.ramBase()) line += Address(*names.ramBase() + at) + "    ";
        std::string occupants;
        int whole = 0;
        std::map<int, int> bits;
        for (const Occupant& o : bytes[at]) {
            occupants += (occupants.empty() ? "" : ", ") + o.text;
            if (o.bit < 0)
                ++whole;
            else
                ++bits[o.bit];
        }
        bool overlap = whole > 1 || (whole == 1 && !bits.empty());
        for (const auto& [bit, count] : bits) overlap = overlap || count > 1;
        AddLine(out, line + occupants + (overlap ? "  (mehrfach belegt)" : ""));
        ++at;
    }
    AddBlankLine(out);
}

}  // namespace velco::listing
