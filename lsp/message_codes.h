// The code of a diagnostic: the entry of docs/messages.md that explains its
// message, with the address an editor opens for it.
//
// Every message has an entry there: a heading (### `text`, several texts to
// one heading) or an item of a list under a heading (- `text`: ...). A
// text's "…" stands for the program's own part (a name, a number). The code
// is the text made into a word (as the document's anchors are made); the
// link goes to its heading's anchor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velco::lsp {

struct MessageCode {
    std::string code;  // for example "sprungziel-nicht-gefunden"
    std::string href;  // docs/messages.md and the heading's anchor
};

// The entry that explains the message (as the gnu form prints it, a
// warning without "Warnung - "); nothing when none does.
std::optional<MessageCode> CodeOfMessage(std::string_view message);

// The anchor a Markdown renderer gives a heading: lower case, punctuation
// left out, blanks as "-".
std::string Anchor(std::string_view heading);

// The texts of docs/messages.md and where it is read (built in).
std::string_view MessagesDocument();
std::string_view MessagesDocumentUrl();

}  // namespace velco::lsp
