// SPDX-License-Identifier: MIT
#pragma once
// What a call that can fail returns: its value, or a failure with a one-line
// message a person can act on. The one way cli/ and platform/ report errors
// (CONTRIBUTING.md); C++20 has no std::expected, and this is as much of it
// as the program needs.
//
//     Result<std::string> readList(const std::string& file);
//     if (const auto text = readList(file); !text) {
//         reportProblem(file + ": " + text.error());
//     }

#include <string>
#include <utility>
#include <variant>

namespace quorvale {

// Why a call failed, in one line: "cannot open it: No such file or directory".
struct Failure {
    std::string message;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only when not ok().
    const std::string& error() const { return std::get<1>(state_).message; }

private:
    std::variant<T, Failure> state_;
};

// For calls that give nothing back but may fail: `return {};` on success.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }

    // Only when not ok().
    const std::string& error() const { return failure_.message; }

private:
    Failure failure_;
    bool ok_ = true;
};

} // namespace quorvale
