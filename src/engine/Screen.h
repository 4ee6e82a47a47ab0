#pragma once
// A screen: one file "<assetsDir>/screens/<Name>.json" holding the objects of one view of the
// terminal and its own values (game id, chip values, printer flags, ...). The format is
// described in docs/screens.md. Loading is asked through Engine::LoadScreen and happens at the
// end of the frame.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Registry.h"

namespace eng {

class Screen {
public:
    Screen() = default;
    Screen(std::string name, nlohmann::json values) : m_name(std::move(name)), m_values(std::move(values)) {}

    /// The screen's name as loaded ("" before the first load).
    const std::string& Name() const { return m_name; }

    bool HasValue(std::string_view key) const { return m_values.is_object() && m_values.contains(key); }
    /// The per-screen value `key` as T (int, double, bool, std::string, Vec2, vectors, ...);
    /// `fallback` when absent, and a warning naming the key and the screen when it has another type.
    template <class T>
    T Value(std::string_view key, T fallback = T{}) const
    {
        return Props(m_values, "screen " + m_name).Get<T>(key, std::move(fallback));
    }
    /// The raw value `key` (a null value when absent), for structured values.
    const nlohmann::json& Json(std::string_view key) const;
    /// Every value of the screen (an object).
    const nlohmann::json& Values() const { return m_values; }

private:
    std::string m_name;
    nlohmann::json m_values = nlohmann::json::object();
};

}  // namespace eng
