#pragma once
// Screen objects a behaviour names in its properties, declared once: a table row per handle
// member, whose name is the property key (COMMON_BINDING(UIManager, m_BetButton)). Read takes the
// paths from the properties; Bind finds them when the screen wakes (a named path that is missing
// logs an error naming it; an unnamed one leaves the handle empty).

#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"

namespace Common {

template <class Owner>
struct Binding {
    const char* key;
    std::variant<eng::Handle<eng::SceneObject> Owner::*, eng::Handle<eng::Label> Owner::*, eng::Handle<eng::Button> Owner::*,
                 eng::Handle<eng::Image> Owner::*, eng::Handle<eng::InputField> Owner::*,
                 eng::Handle<eng::DatePicker> Owner::*>
        member;
};

#define COMMON_BINDING(Owner, member) ::Common::Binding<Owner>{#member, &Owner::member}

class BoundPaths {
public:
    template <class Owner>
    void Read(const eng::Props& props, std::span<const Binding<Owner>> bindings)
    {
        for (const Binding<Owner>& b : bindings) {
            std::string path = props.Get<std::string>(b.key, "");
            if (!path.empty()) m_paths.emplace_back(b.key, std::move(path));
        }
    }

    template <class Owner>
    void Bind(Owner& owner, std::span<const Binding<Owner>> bindings) const
    {
        for (const Binding<Owner>& b : bindings) {
            const std::string* path = PathOf(b.key);
            if (!path) continue;
            std::visit(
                [&](auto member) {
                    using H = std::remove_reference_t<decltype(owner.*member)>;
                    using T = std::remove_pointer_t<decltype(std::declval<H>().Get())>;
                    owner.*member = H(owner.template Find<T>(*path));
                },
                b.member);
        }
    }

    /// The path named under `key`, or nullptr.
    const std::string* PathOf(std::string_view key) const
    {
        for (const auto& [k, p] : m_paths)
            if (k == key) return &p;
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_paths;
};

}  // namespace Common
