// The interactive viewer as a state machine: keys go in, the screen model
// comes out. Nothing here touches a terminal.
#pragma once

#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysed_listing.h"
#include "code_analysis.h"
#include "command_editor.h"
#include "date_time.h"
#include "disassembly_window.h"
#include "instruction_decoder.h"
#include "keys.h"
#include "machine.h"
#include "memory_image.h"
#include "screen_model.h"
#include "symbol_table.h"
#include "viewer_layout.h"

namespace korv {

struct ViewerSetup {
    std::string binaryFile;  // as shown (code page 437)
    std::uint16_t origin = 0;
    std::uint16_t startAddress = 0;
    std::uint64_t fileSize = 0;  // from origin to the highest loaded byte
    int regionCount = 1;         // separate loaded regions; named when more than one
    int rows = 25;
    int columns = 80;
    bool colour = true;
    const SymbolTable* symbols = nullptr;  // names for addresses, or none
    // The code analysis behind the analysed view (key Alt+A, command a),
    // or none; analysedView: the view shown from the start.
    const CodeAnalysis* analysis = nullptr;
    bool analysedView = false;
    // The CPU core over the memory the viewer shows, or none (then its keys
    // and commands say so); where PC starts and goes back to on reset.
    Machine* machine = nullptr;
    std::uint16_t cpuStart = 0;
};

struct ViewerServices {
    // KORV.OUT, created anew; nothing when it cannot be created.
    std::function<std::unique_ptr<std::ostream>()> createListing;
    Clock clock;
    // Whether the user pressed a key (taking it), asked now and then while
    // the core runs; none: a run ends only by itself or after its limit.
    std::function<bool()> keyPressed;
};

class Viewer {
public:
    enum class Outcome { Running, Quit };

    Viewer(ViewerSetup setup, const InstructionDecoder& decoder, const MemoryImage& memory, ViewerServices services);

    Outcome HandleKey(const Key& key);
    // The terminal has a new size: the whole screen is drawn anew.
    void Resize(int rows, int columns);

    const ScreenModel& Screen() const { return screen_; }
    std::uint16_t DisassemblyAddress() const { return disassemblyAddress_; }
    std::uint16_t DumpAddress() const { return dumpAddress_; }
    int DisassemblyHeight() const { return layout_.disassemblyHeight; }
    bool HelpShown() const { return helpPage_ != 0; }
    bool AnalysedView() const { return analysedView_; }
    int HelpPage() const { return helpPage_; }  // 0 while the help box is closed

    // How many addresses F9 can go back to.
    static constexpr std::size_t kHistorySize = 64;

private:
    struct KeyBinding;
    struct CommandBinding;
    static const std::vector<KeyBinding>& KeyBindings();
    static const std::vector<CommandBinding>& CommandBindings();

    // Drawing.
    void DrawWholeScreen();
    void DrawDisassemblyWindow();
    void DrawDumpWindow();
    void DrawBar(int row, std::string_view text);
    void DrawTooSmall();
    void BeginInput();  // the start of each round of the main loop
    void DrawPrompt();

    // Commands (RETURN) and window keys.
    Outcome RunCommand(const std::string& input);
    Outcome HandleWindowKey(const Key& key);

    Outcome Unassemble(std::string_view argument);
    Outcome GoBack(std::string_view argument);
    Outcome Dump(std::string_view argument);
    Outcome Output(std::string_view argument);
    Outcome Help(std::string_view argument);
    Outcome Quit(std::string_view argument);
    Outcome Follow(std::string_view argument);
    Outcome Search(std::string_view argument);
    Outcome ToggleAnalysedView(std::string_view argument);
    // The CPU core (viewer_cpu.cpp).
    Outcome Trace(std::string_view argument);
    Outcome Go(std::string_view argument);
    Outcome Breakpoint(std::string_view argument);
    Outcome SetRegisters(std::string_view argument);
    Outcome ResetCore(std::string_view argument);

    Outcome QuitKey(int);
    Outcome ScrollUp(int);
    Outcome ScrollDown(int);
    Outcome PageUp(int);
    Outcome PageDown(int);
    Outcome MoveDump(int delta);
    Outcome PageDump(int direction);
    Outcome ChangeHeight(int delta);
    Outcome SmallestHeight(int);
    Outcome LargestHeight(int);
    Outcome HelpKey(int);
    Outcome SaveDisassemblyAddress(int buffer);
    Outcome RestoreDisassemblyAddress(int buffer);
    Outcome SaveDumpAddress(int buffer);
    Outcome RestoreDumpAddress(int buffer);
    Outcome BothToStart(int);
    Outcome FollowKey(int);
    Outcome HistoryBack(int);
    Outcome AnalysedViewKey(int);
    Outcome StepInto(int);
    Outcome StepOver(int);
    Outcome Unassigned(int);

    // The address an argument stands for: an address word, or else a name;
    // with neither, nothing and a message.
    std::optional<std::uint16_t> ArgumentAddress(std::string_view argument);
    // The window goes to address, and b and F9 lead back.
    void JumpTo(std::uint16_t address);
    void NextPage();
    // The core has run: the windows follow PC and memory, the message row
    // shows the registers and why the run ended.
    void ShowCore(Halt halt);
    bool HasCore();  // with a message when there is none
    // The address of the instruction row at index or the nearest one above.
    std::uint16_t AddressOnRow(std::size_t index) const;
    std::optional<std::size_t> InstructionRowAfter(std::size_t index) const;
    std::uint16_t SecondInstructionAddress() const;

    ViewerSetup setup_;
    const InstructionDecoder& decoder_;
    const MemoryImage& memory_;
    ViewerServices services_;

    ViewerLayout layout_;
    ScreenModel screen_;
    CommandEditor editor_;
    std::vector<DisassemblyRow> disassemblyRows_;
    std::optional<AnalysedListing> analysedListing_;
    bool analysedView_ = false;

    std::uint16_t disassemblyAddress_;
    std::uint16_t dumpAddress_;
    std::optional<std::uint16_t> remembered_;
    std::deque<std::uint16_t> history_;  // the newest last
    std::optional<std::vector<std::uint8_t>> searchBytes_;
    std::optional<std::uint16_t> lastHit_;
    std::array<std::uint16_t, 3> buffers_{};
    std::string lastCommand_ = "u";
    std::string message_;
    bool firstMessage_ = true;
    int helpPage_ = 0;
    bool tooSmall_ = false;
};

// The help box's page of the CPU core's keys and commands.
inline constexpr int kCpuHelpPage = 3;

}  // namespace korv
