#pragma once
// Base of everything attached to a scene object (UI controls, behaviours).
//
// Components are created only through SceneObject::AddComponent<T>(args...) (or the Registry,
// which calls it); the owning object is known already inside the constructor, so a constructor
// may call Object(). The object owns its components and deletes them when it is destroyed.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/Handle.h"

namespace eng {

class SceneObject;
class Engine;

class Component : public Tracked {
public:
    ~Component() override;

    /// The object this component is attached to.
    SceneObject& Object() const { return *m_object; }
    /// The engine the object lives in.
    Engine& Eng() const;

    /// The registered type name ("Label", "Brisola.ApiHandler"), or the C++ name when the
    /// component was added in code.
    std::string TypeName() const;

    /// True once Destroy() was asked for this component or its object (it goes at frame end).
    bool IsDestroying() const;

protected:
    /// Takes the object from the AddComponent call under way; throws std::logic_error when a
    /// component is constructed any other way.
    Component();

private:
    friend class SceneObject;
    friend class Engine;
    friend class Registry;
    SceneObject* m_object = nullptr;
    std::string m_typeName;
    bool m_destroyRequested = false;
};

namespace detail {
/// Readable C++ name of a type (demangled).
std::string Demangle(const char* mangled);
template <class T>
std::string TypeNameOf() { return Demangle(typeid(T).name()); }
}  // namespace detail

}  // namespace eng
