#include "host_console.h"

#include <algorithm>
#include <iostream>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include "windows_api.h"
#include <shellapi.h>
#endif

namespace host {

#if defined(_WIN32)
namespace {

std::string Utf8FromWide(const wchar_t* text, int length) {
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The length of the text's longest start that ends on a whole UTF-8
// character: the rest waits for the bytes that complete it.
std::size_t WholeCharacters(const std::string& text) {
    std::size_t end = text.size();
    std::size_t back = 0;
    while (back < 3 && back < end && (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) ++back;
    if (back == end) return end;
    const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back + 1 ? end - 1 - back : end;
}

// UTF-8 text to a console handle through WriteConsoleW. The console shows
// the characters themselves; its code page plays no part.
class WideConsoleBuf : public std::streambuf {
public:
    explicit WideConsoleBuf(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        const std::size_t whole = WholeCharacters(pending_);
        if (whole == 0) return n;
        const int length = static_cast<int>(whole);
        const int wide = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), length, nullptr, 0);
        std::wstring text(static_cast<std::size_t>(wide > 0 ? wide : 0), L'\0');
        if (wide > 0) MultiByteToWideChar(CP_UTF8, 0, pending_.data(), length, text.data(), wide);
        pending_.erase(0, whole);
        std::size_t done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
            if (!WriteConsoleW(console_, text.data() + done, piece, &written, nullptr) || written == 0) return 0;
            done += written;
        }
        return n;
    }

private:
    HANDLE console_;
    std::string pending_;  // the start of a character whose other bytes are still to come
};

// A console buffer for the handle when it is a console, else nothing.
std::unique_ptr<std::streambuf> ConsoleFor(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) return nullptr;
    return std::make_unique<WideConsoleBuf>(handle);
}

}  // namespace

StandardStreams::StandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    outputConsole_ = ConsoleFor(STD_OUTPUT_HANDLE);
    errorConsole_ = ConsoleFor(STD_ERROR_HANDLE);
    output_ = outputConsole_ ? outputConsole_.get() : std::cout.rdbuf();
    errors_ = errorConsole_ ? errorConsole_.get() : std::cerr.rdbuf();
    // What the C++ streams still hold goes out before the console is written.
    std::cout.flush();
}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
}

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> words;
    for (int i = 1; i < count; ++i) words.push_back(Utf8FromWide(wide[i], static_cast<int>(wcslen(wide[i]))));
    LocalFree(wide);
    return words;
}

#else

StandardStreams::StandardStreams() : output_(std::cout.rdbuf()), errors_(std::cerr.rdbuf()) {}

StandardStreams::~StandardStreams() = default;

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

}  // namespace host
