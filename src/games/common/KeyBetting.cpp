/*
 * Places a bet at once when a digit key goes down, then repeats it while that key stays held.
 * Frame scans for presses and releases before it advances the hold, so a new press takes over with
 * fresh timers. A currentHoldKey of -1 means no hold is running.
 */
#include "games/common/KeyBetting.h"

#include <utility>

#include "engine/Log.h"

namespace Common {

KeyBetting::KeyBetting(const GameProfile& profile, std::function<void(int)> place)
    : enableHoldToBet(profile.holdToBet),
      holdDelay(profile.holdDelay),
      holdRepeatRate(profile.holdRepeatRate),
      m_place(std::move(place))
{
}

void KeyBetting::ResetHoldState()
{
    currentHoldKey = -1;
    holdTimer = 0;
    repeatTimer = 0;
    isHolding = false;
}

void KeyBetting::Frame(const DigitKeys& keys, double dt)
{
    Scan(keys);
    if (enableHoldToBet && currentHoldKey != -1) Hold(keys, dt);
}

void KeyBetting::Scan(const DigitKeys& keys)
{
    for (int d = 0; d < 10; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (keys.down[i]) {
            m_place(IndexOfDigit(d));
            if (enableHoldToBet) {
                currentHoldKey = d;
                holdTimer = 0;
                repeatTimer = 0;
                isHolding = false;
            }
            // The first digit that acts ends the scan: with 3 and 7 pressed in one frame, only 3
            // bets.
            return;
        }
        if (keys.up[i] && d == currentHoldKey) {
            ResetHoldState();
            return;
        }
    }
}

void KeyBetting::Hold(const DigitKeys& keys, double dt)
{
    const auto i = static_cast<std::size_t>(currentHoldKey);
    if (!keys.held[i]) {
        ResetHoldState();
        return;
    }
    holdTimer += dt;
    if (!isHolding && holdTimer >= holdDelay) {
        isHolding = true;
        repeatTimer = 0;
        Log::Info("🎯 Started continuous betting for key {}", currentHoldKey);
    }
    // With delay 0.5, rate 0.25 and frames of 0.125, repeating starts on the fourth frame and bets
    // on the fifth, as the starting frame's time counts too.
    if (isHolding) {
        repeatTimer += dt;
        if (repeatTimer >= holdRepeatRate) {
            const int digit = currentHoldKey;
            repeatTimer = 0;
            m_place(IndexOfDigit(digit));
        }
    }
}

}  // namespace Common
