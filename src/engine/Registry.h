#pragma once
// Maps the component type names written in screen files to factories.
//
// Each library registers its types through one explicit function, called by the program (and by
// tests) on the engine's registry before the first screen loads:
//
//   void Ui::RegisterAll(eng::Registry& r) { r.Register<Label>("Label"); r.Register<Button>("Button"); }
//   void Brisola::RegisterAll(eng::Registry& r) { r.Register<ApiHandler>("Brisola.ApiHandler"); }
//
// (Registration by static initialisers is not used: the linker drops unreferenced objects of a
// static library, and with them their registrations.)
//
// Register<T>(name) creates T with AddComponent<T>() and, when T has a member
// `void Read(const eng::Props&)`, calls it with the component's "props" from the screen file.
// A factory runs before any Awake of the screen, so Read() only stores values; lookups of other
// objects belong in Awake or Start.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace eng {

/// A component's properties from a screen file, with typed reads that never throw.
class Props {
public:
    /// `context` names the owner in log lines ("Label on Canvas/Title in screen Login").
    Props(const nlohmann::json& json, std::string context) : m_json(json), m_context(std::move(context)) {}

    bool Has(std::string_view key) const { return m_json.is_object() && m_json.contains(key); }
    /// The value of `key` as T; `fallback` when absent or null; a value of another type logs a
    /// warning naming the key and the owner and gives `fallback`. Vec2 reads from [x, y].
    template <class T>
    T Get(std::string_view key, T fallback) const;
    /// The raw value of `key` (a null value when absent), for nested structures.
    const nlohmann::json& Raw(std::string_view key) const;
    /// The whole properties object (an empty object when the screen gave none).
    const nlohmann::json& Json() const { return m_json; }
    const std::string& Context() const { return m_context; }

private:
    void WarnType(std::string_view key, std::string_view wanted) const;
    const nlohmann::json& m_json;
    std::string m_context;
};

/// Makes a component on `object` from its properties.
using ComponentFactory = std::function<Component&(SceneObject& object, const Props& props)>;

class Registry {
public:
    /// Registers `factory` under `typeName`; registering a name again replaces the factory.
    void Register(std::string typeName, ComponentFactory factory);

    /// Registers T (see the file comment for how its properties are read).
    template <class T>
    void Register(std::string typeName)
    {
        Register(std::move(typeName), [](SceneObject& object, const Props& props) -> Component& {
            T& made = object.AddComponent<T>();
            if constexpr (requires { made.Read(props); })
                made.Read(props);
            return made;
        });
    }

    bool Has(std::string_view typeName) const;
    /// Creates a `typeName` component on `object`, or logs an error naming the type and returns
    /// nullptr when no such type is registered or its factory throws (a component the factory
    /// already added then stays, with whatever it read).
    Component* Create(std::string_view typeName, SceneObject& object, const Props& props) const;
    /// Every registered name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> m_factories;
};

namespace detail {
bool ReadVec2(const nlohmann::json& j, Vec2& out);
}

template <class T>
T Props::Get(std::string_view key, T fallback) const
{
    if (!Has(key))
        return fallback;
    const nlohmann::json& v = m_json.find(key).value();
    if (v.is_null())
        return fallback;
    if constexpr (std::is_same_v<T, Vec2>) {
        Vec2 out;
        if (detail::ReadVec2(v, out))
            return out;
        WarnType(key, "[x, y]");
        return fallback;
    } else {
        bool fits = false;
        if constexpr (std::is_same_v<T, bool>)
            fits = v.is_boolean();
        else if constexpr (std::is_integral_v<T>)
            fits = v.is_number_integer();
        else if constexpr (std::is_floating_point_v<T>)
            fits = v.is_number();
        else if constexpr (std::is_convertible_v<std::string, T>)
            fits = v.is_string();
        else
            fits = true;
        if (fits) {
            try {
                return v.get<T>();
            } catch (const nlohmann::json::exception&) {
            }
        }
        WarnType(key, detail::TypeNameOf<T>());
        return fallback;
    }
}

}  // namespace eng
