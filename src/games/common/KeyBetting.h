#pragma once
// Chips placed from the keyboard: the digit keys of the main row and of the keypad, with
// repetition while a key is held. Pure logic: the owner passes the frame's key states.

#include <array>
#include <functional>

#include "games/common/GameProfile.h"

namespace Common {

/// The digit keys of one frame; index = digit. A digit counts when its main-row or keypad key does.
struct DigitKeys {
    std::array<bool, 10> down{};  ///< went down in this frame
    std::array<bool, 10> up{};    ///< was released in this frame
    std::array<bool, 10> held{};  ///< is held now
};

class KeyBetting {
public:
    /// `place(index)` puts one chip on the position of that index (digit d -> d - 1, digit 0 -> 9);
    /// a position that refuses calls ResetHoldState, which ends a running hold.
    KeyBetting(const GameProfile& profile, std::function<void(int)> place);

    /// The key scan and then the hold step of one frame of `dt` seconds.
    void Frame(const DigitKeys& keys, double dt);

    /// Both clear the hold state (-1, timers 0, not holding).
    void ResetHoldState();
    void StopAllHolding() { ResetHoldState(); }

    /// The position index of a digit key.
    static int IndexOfDigit(int digit) { return digit == 0 ? 9 : digit - 1; }

    bool enableHoldToBet = true;
    double holdDelay = 0.5;
    double holdRepeatRate = 0.1;
    int currentHoldKey = -1;
    double holdTimer = 0;
    double repeatTimer = 0;
    bool isHolding = false;

private:
    void Scan(const DigitKeys& keys);
    void Hold(const DigitKeys& keys, double dt);

    std::function<void(int)> m_place;
};

}  // namespace Common
