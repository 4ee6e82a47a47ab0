/*
 * Ties a component to its owner while it is being constructed. ConstructionScope puts the owner in
 * a thread-local slot, the Component constructors take it from there and empty the slot, and the
 * scope's destructor restores the earlier value, also when a constructor throws.
 */
#include "engine/Component.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <cxxabi.h>

#include "engine/SceneObject.h"

namespace eng {
namespace {
thread_local SceneObject* t_constructingFor = nullptr;
}

namespace detail {

ConstructionScope::ConstructionScope(SceneObject& owner) : m_previous(t_constructingFor)
{
    t_constructingFor = &owner;
}

ConstructionScope::~ConstructionScope() { t_constructingFor = m_previous; }

std::string Demangle(const char* mangled)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

}  // namespace detail

Component::Component() : m_object(t_constructingFor)
{
    if (!m_object)
        throw std::logic_error("a Component is created only through SceneObject::AddComponent");
    // A component built inside this one's constructor belongs to its own AddComponent call.
    t_constructingFor = nullptr;
}

Component::Component(const Component& other)
    : Tracked(), m_object(t_constructingFor), m_typeName(other.m_typeName), m_isBehaviour(other.m_isBehaviour)
{
    if (!m_object)
        throw std::logic_error("a Component is created only through SceneObject::AddComponent");
    t_constructingFor = nullptr;
}

Component::~Component() = default;

Component* Component::CloneInto(SceneObject&) const { return nullptr; }

Engine& Component::Eng() const { return m_object->Eng(); }

std::string Component::TypeName() const
{
    // Component is polymorphic, so typeid(*this) names the derived type, not Component.
    return m_typeName.empty() ? detail::Demangle(typeid(*this).name()) : m_typeName;
}

bool Component::IsDestroying() const { return m_destroyRequested || m_object->IsDestroying(); }

}  // namespace eng
