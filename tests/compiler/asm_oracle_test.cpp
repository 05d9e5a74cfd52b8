// Every accepted mnemonic in each of its addressing modes, at the mode
// boundaries, assembled by the compiler and by the independent assembler
// sdas6808 (Debian package sdcc): the bytes must be the same.
//
// The cases are generated from the instruction table. Each one is written
// twice: as BASIC assembler lines for the compiler and in sdas6808's syntax
// ("*" forces a direct address, bit numbers carry "#", ",s" is the stack
// pointer). All cases go into one assembler source, each at the address the
// compiler gives it (UPROGBASE $8000 plus the code start 4), and the bytes
// are read from the listing, line by line, by a tag in each line's comment.
//
// Where the compiler rejects an operand because the instruction lacks the
// mode it needs, sdas6808 must reject it too, except for its known leniency
// (it takes a 16-bit offset where only an 8-bit one exists) and the modes
// this system leaves out on purpose (DBNZ and CBEQ relative to SP).
// Deliberate differences in the written form are mapped: "0,X" is the
// IX form here, AIS and AIX take 128..255 where sdas6808 wants the signed
// byte, CBEQ takes "5,X" without "+", and the aliases sdas6808 lacks are
// given to it under the mnemonic they stand for.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asm/instruction_table.h"
#include "asm_aliases.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

constexpr int kBoundaries[] = {0, 1, 255, 256, 65535};
constexpr int kImmediates[] = {0, 1, 127, 128, 255, 256, 65535, -1, -128, -129};

const std::string kProgramBase = "DEFINE UPROGBASE $8000\n";
const char* const kOrigin = "0x8004";  // UPROGBASE plus the code start

enum class Expect {
    kSameBytes,
    kBothReject,    // the instruction lacks the mode, for sdas6808 as well
    kOnlyWeReject,  // a known difference: sdas6808 would take it
};

struct OracleCase {
    std::string ours;    // BASIC lines; "#L" defines the label L
    std::string theirs;  // sdas6808 lines; "@" stands for the case's own label
    Expect expect = Expect::kSameBytes;
    std::string message;   // our message for a rejection, without the line number
    std::string mnemonic;  // the table row the case comes from, empty for AddNames
};

// An operand as each side writes it, and what is expected of it.
struct OperandCase {
    std::string ours;
    std::string theirs;
    Expect expect;
    std::string_view reason;  // our message when rejected
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

// sdas6808 knows few of the second names: give it the mnemonic they stand for.
std::string TheirMnemonic(std::string_view mnemonic) {
    for (const auto& [alias, of] : kAsmAliases)
        if (alias == mnemonic) return Lower(of);
    return Lower(mnemonic);
}

std::string Num(int v) { return std::to_string(v); }

enum class Written { kImmediate, kPlain, kX, kSp };

// The modes the compiler tries for a written operand, shortest first, each
// with whether the value fits it.
std::vector<std::pair<AsmMode, bool>> Candidates(Written written, int value) {
    const int a = value & 0xFFFF;
    switch (written) {
        case Written::kImmediate:
            return {{AsmMode::kImm, true}};
        case Written::kPlain:
            return {{AsmMode::kDir, a < 256}, {AsmMode::kExt, true}};
        case Written::kX:
            return {{AsmMode::kIx, a == 0}, {AsmMode::kIx1, a < 256}, {AsmMode::kIx2, true}};
        case Written::kSp:
            return {{AsmMode::kSp1, a < 256}, {AsmMode::kSp2, true}};
    }
    return {};
}

std::string TheirOperand(AsmMode mode, int value, bool postIncrement) {
    const std::string x = postIncrement ? ",x+" : ",x";
    switch (mode) {
        case AsmMode::kImm:
            return "#" + Num(value);
        case AsmMode::kDir:
            return "*" + Num(value & 0xFFFF);
        case AsmMode::kExt:
            return Num(value & 0xFFFF);
        case AsmMode::kIx:
            return x;
        case AsmMode::kIx1:
        case AsmMode::kIx2:
            return Num(value & 0xFFFF) + x;
        case AsmMode::kSp1:
        case AsmMode::kSp2:
            return Num(value & 0xFFFF) + ",s";
    }
    return "";
}

std::string OurOperand(Written written, std::optional<int> value, bool postIncrement) {
    const std::string v = value ? Num(*value) : "";
    switch (written) {
        case Written::kImmediate:
            return "#" + v;
        case Written::kPlain:
            return v;
        case Written::kX:
            return v + (postIncrement ? ",X+" : ",X");
        case Written::kSp:
            return v + ",SP";
    }
    return "";
}

// sdas6808's leniency: it takes a 16-bit offset on the instructions that
// have only the 8-bit one. And this system has no SP forms of DBNZ and CBEQ.
bool KnownDifference(const AsmInstruction& row, AsmMode wanted) {
    static const std::set<std::string_view> kEightBitOffsetsOnly = {"NEG", "COM", "LSR", "ROR", "ASR",  "LSL", "ROL",
                                                                    "DEC", "INC", "TST", "CLR", "DBNZ", "CBEQ"};
    const bool stackRelative = wanted == AsmMode::kSp1 || wanted == AsmMode::kSp2;
    if (stackRelative && (row.mnemonic == "DBNZ" || row.mnemonic == "CBEQ")) return true;
    const bool sixteenBit = wanted == AsmMode::kIx2 || wanted == AsmMode::kSp2;
    return sixteenBit && kEightBitOffsetsOnly.contains(row.mnemonic);
}

OperandCase OperandFor(const AsmInstruction& row, Written written, int value, bool omitted = false,
                       bool postIncrement = false) {
    OperandCase c;
    c.ours = OurOperand(written, omitted ? std::nullopt : std::optional<int>(value), postIncrement);
    std::optional<AsmMode> wanted;
    for (const auto& [mode, fits] : Candidates(written, value)) {
        if (!fits) continue;
        if (!wanted) wanted = mode;
        if (row.modes.Has(mode)) {
            int theirValue = value;
            // sdas6808 wants the signed form of the stack and index adjustments.
            if (mode == AsmMode::kImm && (row.mnemonic == "AIS" || row.mnemonic == "AIX") && value >= 128)
                theirValue = value - 256;
            c.theirs = TheirOperand(mode, theirValue, postIncrement);
            if (mode == AsmMode::kImm && (value >= 256 || value <= -129)) {
                c.expect = Expect::kOnlyWeReject;  // sdas6808 cuts the value without a word
                c.reason = "Ausdruck ausserhalb des gueltigen Wertebereichs";
            } else {
                c.expect = Expect::kSameBytes;
            }
            return c;
        }
    }
    c.theirs = TheirOperand(*wanted, value, postIncrement);
    c.expect = KnownDifference(row, *wanted) ? Expect::kOnlyWeReject : Expect::kBothReject;
    c.reason = "Adressierungsart nicht erlaubt";
    return c;
}

// Every written form of an operand at every boundary the form has.
std::vector<OperandCase> OperandCases(const AsmInstruction& row, bool immediates, bool postIncrement = false) {
    std::vector<OperandCase> cases;
    if (immediates)
        for (int v : kImmediates) cases.push_back(OperandFor(row, Written::kImmediate, v));
    for (int v : kBoundaries) cases.push_back(OperandFor(row, Written::kPlain, v));
    if (!row.modes.HasIndexed()) return cases;
    for (int v : kBoundaries) {
        cases.push_back(OperandFor(row, Written::kX, v, false, postIncrement));
        cases.push_back(OperandFor(row, Written::kSp, v));
    }
    cases.push_back(OperandFor(row, Written::kX, 0, true, postIncrement));
    cases.push_back(OperandFor(row, Written::kSp, 0, true));
    if (postIncrement) {
        // The "+" after X may be left out.
        OperandCase plain = OperandFor(row, Written::kX, 5, false, true);
        plain.ours = "5,X";
        cases.push_back(plain);
    }
    return cases;
}

class CaseGenerator {
public:
    std::vector<OracleCase> cases;
    std::string row;  // the mnemonic whose cases are being added

    void Add(std::string ours, std::string theirs, Expect expect = Expect::kSameBytes, std::string message = "") {
        cases.push_back({std::move(ours), std::move(theirs), expect, std::move(message), row});
    }

    // An instruction that takes one operand, with an optional branch to the
    // label defined just before it.
    void AddOperand(const AsmInstruction& row, const OperandCase& operand, bool branches) {
        const std::string mnemonic(row.mnemonic);
        std::string ours = "! " + mnemonic + " " + operand.ours;
        std::string theirs = "\t" + TheirMnemonic(mnemonic) + " " + operand.theirs;
        if (branches) {
            ours = "#L\n" + ours + ",L";
            theirs = "@:\n" + theirs + ",@";
        }
        std::string message;
        if (operand.expect != Expect::kSameBytes) message = std::string(operand.reason) + " bei " + mnemonic;
        Add(ours, theirs, operand.expect, message);
    }

    void AddRow(const AsmInstruction& row) {
        const std::string m(row.mnemonic);
        const std::string t = TheirMnemonic(row.mnemonic);
        switch (row.instructionClass) {
            case AsmClass::kInherent:
                Add("! " + m, "\t" + t);
                return;
            case AsmClass::kRelative:
                Add("#L\n! " + m + " L", "@:\n\t" + t + " @");
                Add("! " + m + " L\n! NOP\n#L", "\t" + t + " @\n\tnop\n@:");
                return;
            case AsmClass::kModes:
                for (const OperandCase& operand : OperandCases(row, true)) AddOperand(row, operand, false);
                return;
            case AsmClass::kWordImmediate:
                for (int v : kBoundaries) Add("! " + m + " #" + Num(v), "\t" + t + " #" + Num(v));
                for (int v : kBoundaries) AddOperand(row, OperandFor(row, Written::kPlain, v), false);
                return;
            case AsmClass::kBitSet:
            case AsmClass::kBitBranch:
                AddBitCases(row);
                return;
            case AsmClass::kDecrementBranch:
                for (const OperandCase& operand : OperandCases(row, false)) AddOperand(row, operand, true);
                return;
            case AsmClass::kCompareImmediate:
                for (const OperandCase& operand : OperandCases(row, true)) AddOperand(row, operand, true);
                return;
            case AsmClass::kCompareBranch:
                for (const OperandCase& operand : OperandCases(row, false, true)) AddOperand(row, operand, true);
                return;
            case AsmClass::kMove:
                AddMoveCases(row);
                return;
            case AsmClass::kDataBytes:
                Add("! " + m + " 0,1,255,\"ABC\"", "\t.db 0,1,255\n\t.ascii \"ABC\"");
                return;
            case AsmClass::kDataWords:
                Add("! " + m + " 0,1,255,256,65535", "\t.dw 0,1,255,256,65535");
                return;
        }
    }

    void AddBitCases(const AsmInstruction& row) {
        const std::string m(row.mnemonic);
        const std::string t = TheirMnemonic(row.mnemonic);
        const bool branches = row.instructionClass == AsmClass::kBitBranch;
        for (int bit = 0; bit <= 7; ++bit) {
            for (int address : kBoundaries) {
                std::string ours = "! " + m + " " + Num(bit) + "," + Num(address);
                std::string theirs = "\t" + t + " #" + Num(bit) + "," + (address < 256 ? "*" : "") + Num(address);
                if (branches) {
                    ours = "#L\n" + ours + ",L";
                    theirs = "@:\n" + theirs + ",@";
                }
                if (address < 256)
                    Add(ours, theirs);
                else
                    Add(ours, theirs, Expect::kBothReject, "Adressierungsart nicht erlaubt bei " + m);
            }
        }
        if (branches) Add("! " + m + " 3,$80,L\n! NOP\n#L", "\t" + t + " #3,*128,@\n\tnop\n@:");
    }

    void AddMoveCases(const AsmInstruction& row) {
        const std::string m(row.mnemonic);
        const std::string t = TheirMnemonic(row.mnemonic);
        const std::string notAllowed = "Adressierungsart nicht erlaubt bei " + m;
        for (int d : kBoundaries) {
            const bool direct = d < 256;
            const std::string theirD = (direct ? "*" : "") + Num(d);
            const Expect expect = direct ? Expect::kSameBytes : Expect::kBothReject;
            const std::string message = direct ? "" : notAllowed;
            for (int v : {0, 1, 255, -1, -128})
                Add("! " + m + " #" + Num(v) + "," + Num(d), "\t" + t + " #" + Num(v) + "," + theirD, expect, message);
            for (int s : kBoundaries) {
                const bool bothDirect = direct && s < 256;
                Add("! " + m + " " + Num(s) + "," + Num(d),
                    "\t" + t + " " + (s < 256 ? "*" : "") + Num(s) + "," + theirD,
                    bothDirect ? Expect::kSameBytes : Expect::kBothReject, bothDirect ? "" : notAllowed);
            }
            Add("! " + m + " ,X+," + Num(d), "\t" + t + " ,x+," + theirD, expect, message);
            Add("! " + m + " 0,X+," + Num(d), "\t" + t + " ,x+," + theirD, expect, message);
            // Direct to indexed with post-increment: the operand is the source.
            // Its address 0 cannot be written: 0,X+ is the indexed source
            // and waits for a destination.
            if (d == 0)
                Add("! " + m + " 0,X+", "\t" + t + " *0,x+", Expect::kOnlyWeReject, "Fehlender Operand bei " + m);
            else
                Add("! " + m + " " + Num(d) + ",X+", "\t" + t + " " + theirD + ",x+", expect, message);
        }
    }

    // Operands that name the current address and labels.
    void AddNames() {
        Add("! JMP *", "\tjmp .");
        Add("! NOP\n! LDA *+3", "\tnop\n\tlda .+3");
        Add("#L\n! NOP\n! JSR L", "@:\n\tnop\n\tjsr @");
        Add("#L\n! LDHX #L+1", "@:\n\tldhx #@+1");
        // The farthest branches, forward and back.
        Add("! BRA L\n" + ZeroBytes(127, "! DB ") + "#L", "\tbra @\n" + ZeroBytes(127, "\t.db ") + "@:");
        Add("#L\n" + ZeroBytes(126, "! DB ") + "! BRA L", "@:\n" + ZeroBytes(126, "\t.db ") + "\tbra @");
    }

    // Lines of zero bytes, short enough for a source line.
    static std::string ZeroBytes(int n, const std::string& directive) {
        std::string lines;
        for (; n > 0; n -= 50) {
            lines += directive + "0";
            for (int i = 1; i < n && i < 50; ++i) lines += ",0";
            lines += "\n";
        }
        return lines;
    }
};

std::vector<OracleCase> GenerateCases() {
    CaseGenerator generator;
    for (const AsmInstruction& row : AsmInstructionTable()) {
        generator.row = std::string(row.mnemonic);
        generator.AddRow(row);
    }
    generator.row.clear();
    generator.AddNames();
    return generator.cases;
}

std::string Tag(std::size_t n) { return "; C" + std::to_string(n) + "."; }

// One assembler source holding every case at the origin, each line tagged.
std::string AssemblerSource(const std::vector<OracleCase>& cases) {
    std::string source = "\t.area CODE (ABS)\n";
    for (std::size_t n = 0; n < cases.size(); ++n) {
        source += std::string("\t.org ") + kOrigin + "\t" + Tag(n) + "\n";
        std::istringstream lines(cases[n].theirs);
        std::string line;
        while (std::getline(lines, line)) {
            std::string labelled;
            for (char ch : line) labelled += ch == '@' ? "L" + std::to_string(n) : std::string(1, ch);
            source += labelled + "\t" + Tag(n) + "\n";
        }
    }
    return source;
}

struct Assembled {
    std::vector<std::uint8_t> bytes;
    bool rejected = false;
};

bool IsHex(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }

// The listing shows error letters in columns 0 to 2 and the bytes of a
// line in columns 8 to 25; more bytes follow on lines of their own.
void TakeBytes(const std::string& line, Assembled& into) {
    const std::string field = line.size() > 8 ? line.substr(8, 18) : "";
    std::istringstream words(field);
    std::string word;
    while (words >> word)
        if (word.size() == 2 && IsHex(word[0]) && IsHex(word[1]))
            into.bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
}

std::map<std::size_t, Assembled> ReadListing(std::istream& listing, std::size_t caseCount) {
    std::map<std::size_t, Assembled> result;
    std::string line;
    Assembled* current = nullptr;
    while (std::getline(listing, line)) {
        const auto at = line.find("; C");
        if (at != std::string::npos) {
            const std::size_t n = std::stoul(line.substr(at + 3));
            current = n < caseCount ? &result[n] : nullptr;
            if (current == nullptr) continue;
            if (line.find_first_not_of(' ') < 3) current->rejected = true;
            TakeBytes(line, *current);
        } else if (current != nullptr && line.starts_with("        ") && line.find('\t') == std::string::npos) {
            TakeBytes(line, *current);
        } else {
            current = nullptr;
        }
    }
    return result;
}

std::string Describe(const OracleCase& c) { return "ours:\n" + c.ours + "\nsdas6808:\n" + c.theirs; }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CheckCase(const OracleCase& c, const Assembled& theirs) {
    const CompileOutcome ours = Compile(kProgramBase + c.ours);
    switch (c.expect) {
        case Expect::kSameBytes:
            EXPECT_FALSE(theirs.rejected) << "sdas6808 rejects a case it should take\n" << Describe(c);
            EXPECT_TRUE(ours.status == 0 && ours.messages.size() == 1) << ours.output << Describe(c);
            EXPECT_EQ(HexText(ours.basic), HexText(WithEnd(theirs.bytes))) << Describe(c);
            return;
        case Expect::kBothReject:
            EXPECT_TRUE(theirs.rejected) << "sdas6808 takes what we reject\n" << Describe(c);
            [[fallthrough]];
        case Expect::kOnlyWeReject:
            EXPECT_EQ(ours.status, 255) << Describe(c);
            ASSERT_FALSE(ours.messages.empty()) << Describe(c);
            EXPECT_TRUE(EndsWith(ours.messages.front(), ": " + c.message))
                << ours.messages.front() << "\nwanted " << c.message << "\n"
                << Describe(c);
            return;
    }
}

std::string TemporaryDirectory() {
    std::string pattern = ::testing::TempDir() + "asm_oracle_XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    return made == nullptr ? "" : std::string(made);
}

TEST(AsmOracle, EveryMnemonicInEveryModeEncodesAsSdas6808Does) {
    const std::vector<OracleCase> cases = GenerateCases();
    const std::string dir = TemporaryDirectory();
    ASSERT_FALSE(dir.empty());
    const std::string source = dir + "/oracle.s";
    std::ofstream(source) << AssemblerSource(cases);

    // -l listing, -c without cycle counts, -p without page breaks. The
    // source holds rejected cases on purpose, so the exit status only tells
    // whether the assembler ran at all.
    const std::string command = "sdas6808 -l -c -p " + source + " >" + dir + "/sdas.log 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 127)
        << "sdas6808 is missing: install the Debian package sdcc (scripts/install-deps.sh)";
    std::ifstream listing(dir + "/oracle.lst");
    ASSERT_TRUE(listing) << "sdas6808 wrote no listing; see " << dir << "/sdas.log";

    const auto assembled = ReadListing(listing, cases.size());
    ASSERT_EQ(assembled.size(), cases.size()) << "cases missing from the listing";
    std::size_t compared = 0;
    std::map<std::string, int> encodedAlike;  // per row, the cases whose bytes were compared
    for (std::size_t n = 0; n < cases.size(); ++n) {
        CheckCase(cases[n], assembled.at(n));
        if (cases[n].expect != Expect::kOnlyWeReject) ++compared;
        if (cases[n].expect == Expect::kSameBytes) ++encodedAlike[cases[n].mnemonic];
    }
    // A generator that lost its cases would pass every check. Every row, the
    // second names included (given to sdas6808 under the name they stand
    // for), must have had its bytes compared.
    EXPECT_GT(compared, 1000u);
    for (const AsmInstruction& row : AsmInstructionTable())
        EXPECT_GT(encodedAlike[std::string(row.mnemonic)], 0) << row.mnemonic;
    RecordProperty("cases", static_cast<int>(cases.size()));
    RecordProperty("compared", static_cast<int>(compared));
    // On failure the source, listing and log stay for a look.
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velco::testing
