#include "word_wrap.h"

namespace korv {

std::string WordWrap(std::string_view message, int width) {
    std::string out;
    int column = 0;
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(message.find(' ', i), message.size());
        const auto word = message.substr(i, end - i);
        const int length = static_cast<int>(word.size());
        // The word and its blank must fit into the row.
        if (column > 0 && column + length + 1 > width) {
            out += '\n';
            column = 0;
        }
        out.append(word);
        out += ' ';
        column += length + 1;
        i = end;
    }
    out += '\n';
    return out;
}

std::string ConsoleMessage(std::string_view message) { return "\n" + WordWrap(message); }

}  // namespace korv
