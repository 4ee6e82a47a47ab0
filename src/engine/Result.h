#pragma once
// Result<T>: a value or an error message. Parsers, the store and other fallible calls return it
// instead of throwing; callers test it before use and log or show the message.
//
//   Result<int> r = ParseCount(text);
//   if (!r) { Log::Error("bad count: {}", r.error()); return; }
//   Use(*r);

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace eng {

/// The failure side of a Result: a human-readable message (a parser's or a library's own text).
struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::decay_t<T>, Error>, "Result<Error> is ambiguous");

public:
    /// A success holding the value.
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    /// A failure holding the message.
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return m_state.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    /// The value; only valid when ok().
    T& value() & { assert(ok()); return *std::get_if<0>(&m_state); }
    const T& value() const& { assert(ok()); return *std::get_if<0>(&m_state); }
    T&& value() && { assert(ok()); return std::move(*std::get_if<0>(&m_state)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    /// The value, or `fallback` on failure.
    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

    /// The message; empty on success.
    const std::string& error() const noexcept
    {
        static const std::string none;
        const Error* e = std::get_if<1>(&m_state);
        return e ? e->message : none;
    }

private:
    std::variant<T, Error> m_state;
};

/// Success or a message, for calls that yield no value.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error.message)), m_ok(false) {}

    bool ok() const noexcept { return m_ok; }
    explicit operator bool() const noexcept { return m_ok; }
    const std::string& error() const noexcept { return m_error; }

private:
    std::string m_error;
    bool m_ok = true;
};

/// A success of Result<void>.
inline Result<void> Ok() { return {}; }

}  // namespace eng
