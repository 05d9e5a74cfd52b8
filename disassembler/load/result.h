// "A value, or the reason why there is none": what every step of korv's
// start-up gives (the templates, the loaded file, the terminal). The reason
// is the console text korv prints before it ends with exit code 255.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace korv {

// The reason, as the console text that explains it.
struct Refusal {
    std::string text;
};

template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Refusal refusal) : refusal_(std::move(refusal.text)) {}

    explicit operator bool() const { return value_.has_value(); }
    bool HasValue() const { return value_.has_value(); }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Empty when there is a value.
    const std::string& Failure() const { return refusal_; }

private:
    std::optional<T> value_;
    std::string refusal_;
};

}  // namespace korv
