/*
 * Keeps the table of factories that make components from type names, and the property lookups
 * those factories use. Create() finds the factory, runs it on the object with its Props and then
 * stores the type name on the result; failures it catches are logged with the Props context.
 * Screen::Json() and StageName() stand beside these.
 */
#include "engine/Registry.h"

#include "engine/Frame.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace eng {
namespace {
const nlohmann::json& NullJson()
{
    // Static, so the reference handed out for an absent key stays valid after the call.
    static const nlohmann::json null;
    return null;
}
}  // namespace

namespace detail {
bool ReadVec2(const nlohmann::json& j, Vec2& out)
{
    // The array test comes first because indexing another kind of value is an error. [1, 2, 3] and
    // [1, "2"] are refused, and `out` is then left untouched.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace detail

const nlohmann::json& Props::Raw(std::string_view key) const
{
    // Has() is also false when the properties are not an object, so find() below always meets an
    // existing key.
    if (!Has(key))
        return NullJson();
    return m_json.find(key).value();
}

void Props::WarnType(std::string_view key, std::string_view wanted) const
{
    Log::Warning("Property \"{}\" of {} is not {}", key, m_context, wanted);
}

void Registry::Register(std::string typeName, ComponentFactory factory)
{
    m_factories.insert_or_assign(std::move(typeName), std::move(factory));
}

bool Registry::Has(std::string_view typeName) const { return m_factories.find(typeName) != m_factories.end(); }

Component* Registry::Create(std::string_view typeName, SceneObject& object, const Props& props) const
{
    auto it = m_factories.find(typeName);
    if (it == m_factories.end()) {
        Log::Error("Unknown component type \"{}\" ({})", typeName, props.Context());
        return nullptr;
    }
    try {
        Component& made = it->second(object, props);
        // Stored after the factory returns, so a component's Read() runs before this name is set.
        made.m_typeName = std::string(typeName);
        return &made;
    } catch (const std::exception& e) {
        Log::Error("Creating \"{}\" failed ({}): {}", typeName, props.Context(), e.what());
        return nullptr;
    }
}

std::vector<std::string> Registry::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_factories.size());
    for (const auto& [name, factory] : m_factories)
        names.push_back(name);
    return names;
}

const nlohmann::json& Screen::Json(std::string_view key) const
{
    if (!HasValue(key))
        return NullJson();
    return m_values.find(key).value();
}

std::string_view StageName(Stage stage)
{
    switch (stage) {
    case Stage::Clocks: return "Clocks";
    case Stage::Input: return "Input";
    case Stage::Queue: return "Queue";
    case Stage::Pumps: return "Pumps";
    case Stage::Update: return "Update";
    case Stage::Routines: return "Routines";
    case Stage::Apply: return "Apply";
    case Stage::Draw: return "Draw";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace eng
