#include "console_terminal.h"

#include "windows_api.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "console_codes.h"
#include "messages.h"

namespace korv {
namespace {

class ConsoleTerminal : public Terminal {
public:
    ConsoleTerminal(HANDLE input, HANDLE previous, HANDLE screen, DWORD inputMode)
        : input_(input), previous_(previous), screen_(screen), inputMode_(inputMode) {
        SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
        SetConsoleActiveScreenBuffer(screen_);
        FitBufferToWindow();
    }

    ~ConsoleTerminal() override {
        SetConsoleActiveScreenBuffer(previous_);
        CloseHandle(screen_);
        SetConsoleMode(input_, inputMode_);
        CloseHandle(previous_);
        CloseHandle(input_);
    }

    int Rows() const override { return rows_; }
    int Columns() const override { return columns_; }
    bool HasColour() const override { return true; }

    void Show(const ScreenModel& model) override {
        const std::vector<console::Cell> cells = console::CellsOf(model, rows_, columns_);
        std::vector<CHAR_INFO> out(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out[i].Char.UnicodeChar = static_cast<WCHAR>(cells[i].character);
            out[i].Attributes = cells[i].attributes;
        }
        SMALL_RECT area{0, 0, static_cast<SHORT>(columns_ - 1), static_cast<SHORT>(rows_ - 1)};
        WriteConsoleOutputW(screen_, out.data(), {static_cast<SHORT>(columns_), static_cast<SHORT>(rows_)}, {0, 0},
                            &area);
        CONSOLE_CURSOR_INFO cursor{static_cast<DWORD>(console::CursorSize(model.OverwriteCursor())),
                                   model.CursorVisible() ? TRUE : FALSE};
        SetConsoleCursorInfo(screen_, &cursor);
        if (model.CursorVisible()) {
            const SHORT column = static_cast<SHORT>(std::min(model.CursorColumn(), columns_) - 1);
            SetConsoleCursorPosition(screen_, {column, static_cast<SHORT>(model.CursorRow() - 1)});
        }
    }

    Key ReadKey() override {
        while (pending_.empty()) {
            INPUT_RECORD record{};
            DWORD count = 0;
            // The input ends only when the console is gone: no key will come
            // any more, and the program ends as after ESC.
            if (!ReadConsoleInputW(input_, &record, 1, &count)) return NamedKey(KeyName::Escape);
            if (count == 0) continue;
            if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                if (FitBufferToWindow()) return NamedKey(KeyName::Resize);
                continue;
            }
            if (record.EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
            const console::KeyEvent event{key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode,
                                          static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState};
            if (const std::optional<Key> translated = console::KeyFromEvent(event))
                pending_.insert(pending_.end(), std::max<int>(event.repeatCount, 1), *translated);
        }
        const Key next = pending_.front();
        pending_.pop_front();
        return next;
    }

private:
    // The screen buffer as large as the window, so that nothing scrolls;
    // true when the size changed.
    bool FitBufferToWindow() {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(screen_, &info)) return false;
        const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (info.dwSize.X != columns || info.dwSize.Y != rows) {
            SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
            SetConsoleWindowInfo(screen_, TRUE, &window);
            SetConsoleScreenBufferSize(screen_, {static_cast<SHORT>(columns), static_cast<SHORT>(rows)});
        }
        const bool changed = rows != rows_ || columns != columns_;
        rows_ = rows;
        columns_ = columns;
        return changed;
    }

    HANDLE input_;
    HANDLE previous_;
    HANDLE screen_;
    DWORD inputMode_;
    int rows_ = 0;
    int columns_ = 0;
    std::deque<Key> pending_;  // a key the console reported several times over
};

}  // namespace

Result<std::unique_ptr<Terminal>> OpenConsoleTerminal() {
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    HANDLE previous = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    DWORD inputMode = 0;
    if (input == INVALID_HANDLE_VALUE || previous == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &inputMode)) {
        if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
        if (previous != INVALID_HANDLE_VALUE) CloseHandle(previous);
        return Refusal{std::string(text::kTerminalMissing)};
    }
    HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (screen == INVALID_HANDLE_VALUE) {
        CloseHandle(input);
        CloseHandle(previous);
        return Refusal{std::string(text::kTerminalMissing)};
    }
    return std::unique_ptr<Terminal>(std::make_unique<ConsoleTerminal>(input, previous, screen, inputMode));
}

}  // namespace korv
