// Text that goes to a file in pieces. A large output (the listing of a
// large program is megabytes) is written as it is made, through one buffer
// of a fixed size (a TextWriter), instead of lying whole in memory first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velco {

// Where the pieces go: a file, or a string.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(std::string_view piece) = 0;
};

// Makes a file's text, handing it to the sink.
using TextProducer = std::function<void(TextSink&)>;

// Keeps everything in one string.
class StringSink : public TextSink {
public:
    void Write(std::string_view piece) override { text.append(piece); }
    std::string text;
};

}  // namespace velco
