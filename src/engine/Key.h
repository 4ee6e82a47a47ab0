#pragma once
// Keyboard keys the terminal reads. The window maps its own key codes onto these; keys it has no
// name for are not passed on (their typed characters still arrive as text).

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : std::uint8_t {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Enter,        // the main Return key
    KeypadEnter,
    Tab,
    Escape,
    Backspace,
    Delete,
    Left, Right, Up, Down,
    Home, End,
    Space,
    Shift,        // either shift key
    F6,           // the Buy key of a screen whose Bet button names it
    Count,        // number of keys; not a key
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// Digit0..Digit9 and Keypad0..Keypad9 give their digit; other keys nothing.
constexpr std::optional<int> DigitOf(Key key)
{
    const auto k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::Digit0) && k <= static_cast<int>(Key::Digit9)) {
        return k - static_cast<int>(Key::Digit0);
    }
    if (k >= static_cast<int>(Key::Keypad0) && k <= static_cast<int>(Key::Keypad9)) {
        return k - static_cast<int>(Key::Keypad0);
    }
    return std::nullopt;
}
/// The main-row key of a digit 0..9 (out of range: Digit0).
constexpr Key DigitKey(int digit)
{
    return digit >= 0 && digit <= 9 ? static_cast<Key>(static_cast<int>(Key::Digit0) + digit) : Key::Digit0;
}
/// The keypad key of a digit 0..9 (out of range: Keypad0).
constexpr Key KeypadKey(int digit)
{
    return digit >= 0 && digit <= 9 ? static_cast<Key>(static_cast<int>(Key::Keypad0) + digit) : Key::Keypad0;
}

/// A readable name for log lines ("Keypad7", "Enter").
std::string_view KeyName(Key key);

}  // namespace eng
