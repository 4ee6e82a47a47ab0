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

    /// Adds a copy of this component to `target` and answers it, or nullptr (the default) when
    /// this type cannot copy itself. Engine::Instantiate calls it for components added in code.
    /// A copy takes the settings and the data, not the moment's state: it has no listeners,
    /// routines or delayed calls, is neither hovered, pressed nor focused, and wakes like a new
    /// component. The usual body: `return &target.AddComponent<Label>(*this);`.
    virtual Component* CloneInto(SceneObject& target) const;

protected:
    /// Takes the object from the AddComponent call under way; throws std::logic_error when a
    /// component is constructed any other way.
    Component();
    /// The same for a copy (AddComponent<T>(other)): the type name comes along, the engine's
    /// bookkeeping (its object, a pending destroy) does not.
    Component(const Component& other);

private:
    friend class SceneObject;
    friend class Engine;
    friend class Registry;
    friend class Behaviour;
    SceneObject* m_object = nullptr;
    std::string m_typeName;
    bool m_destroyRequested = false;
    bool m_isBehaviour = false;  // set by Behaviour's constructor: the frame loop finds them without a cast
    bool m_fromSource = false;   // made from its object's screen-file description (Instantiate remakes it so)
};

namespace detail {
/// Readable C++ name of a type (demangled).
std::string Demangle(const char* mangled);
template <class T>
std::string TypeNameOf() { return Demangle(typeid(T).name()); }
}  // namespace detail

}  // namespace eng
