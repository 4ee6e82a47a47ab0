/*
 * Keeps a tree of named nodes in which a parent owns its children through unique_ptr and a child
 * points back with a plain pointer. Names are made unique among siblings on creation, renaming and
 * moving, so a slash-separated path picks one child at each step. Activity in the hierarchy,
 * pending destruction and survival across loads are worked out by walking up the parents.
 * Structural changes are reported to the Engine through TreeChanged, and an object that becomes
 * active in the hierarchy is passed to Wake.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string name, SceneObject* parent)
    : m_engine(&engine), m_name(std::move(name)), m_parent(parent), m_rect(*this)
{
}

SceneObject::~SceneObject()
{
    ExpireHandles();
    m_components.clear();
    m_children.clear();
}

// Appends the first free number: with Icon and Icon (1) present, Icon becomes Icon (2). A suffix
// already in the name is not parsed, so a taken Icon (1) becomes Icon (1) (1). Passing the object
// itself as except lets it keep its present name on renaming.
std::string SceneObject::UniqueChildName(std::string name, const SceneObject* except) const
{
    auto taken = [&](const std::string& candidate) {
        return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) {
            return c.get() != except && c->m_name == candidate;
        });
    };
    if (!taken(name))
        return name;
    for (int n = 1;; ++n) {
        std::string candidate = name + " (" + std::to_string(n) + ")";
        if (!taken(candidate))
            return candidate;
    }
}

void SceneObject::SetName(std::string name)
{
    m_name = m_parent ? m_parent->UniqueChildName(std::move(name), this) : std::move(name);
}

std::string SceneObject::Path() const
{
    if (IsRoot())
        return {};
    std::string path = m_name;
    for (const SceneObject* p = m_parent; p && !p->IsRoot(); p = p->m_parent)
        path = p->m_name + "/" + path;
    return path;
}

SceneObject* SceneObject::Parent() const { return m_parent && !m_parent->IsRoot() ? m_parent : nullptr; }

std::vector<SceneObject*> SceneObject::Children() const
{
    std::vector<SceneObject*> out;
    out.reserve(m_children.size());
    for (const auto& c : m_children)
        out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (const auto& c : m_children)
        if (c->m_name == name)
            return c.get();
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const
{
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (o == &other)
            return true;
    return false;
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    auto child = std::unique_ptr<SceneObject>(new SceneObject(*m_engine, UniqueChildName(std::move(name), nullptr), this));
    SceneObject& ref = *child;
    m_children.push_back(std::move(child));
    m_engine->TreeChanged();
    return ref;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose)
{
    if (IsRoot())
        return;
    SceneObject* target = newParent;
    if (!target)
        target = SurvivesLoads() ? m_engine->m_survivingRoot.get() : m_engine->m_screenRoot.get();
    // IsDescendantOf counts the object itself, so this also refuses parenting to itself; either
    // move would make a cycle cut off from the root.
    if (target->IsDescendantOf(*this)) {
        Log::Error("SetParent: \"{}\" cannot move under its own subtree (\"{}\")", Path(), target->Path());
        return;
    }
    if (target == m_parent) {
        SetAsLastSibling();
        return;
    }

    // Taken while the old parent chain is still in place; after the move the world getters would
    // answer for the new one.
    const bool wasActive = ActiveInHierarchy();
    const Vec2 worldPos = m_rect.WorldPosition();
    const float worldRot = m_rect.WorldRotation();
    const Vec2 worldScale = m_rect.WorldScale();
    const Vec2 size = m_rect.Size();

    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out first; erasing a filled unique_ptr would destroy this object in the
    // middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    m_name = target->UniqueChildName(std::move(m_name), nullptr);
    m_parent = target;
    target->m_children.push_back(std::move(self));
    m_engine->TreeChanged();

    if (keepWorldPose) {
        const bool top = target->IsRoot();
        const float parentRot = top ? 0.0F : target->m_rect.WorldRotation();
        const Vec2 parentScale = top ? Vec2{1.0F, 1.0F} : target->m_rect.WorldScale();
        // The world pose is turned back into local values: rotation 90 under a parent at 30
        // becomes 60, scale 2 under 4 becomes 0.5. A parent scale of 0 cannot be divided by, so
        // the world scale is used as it is.
        m_rect.rotation = worldRot - parentRot;
        m_rect.scale = {parentScale.x != 0.0F ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0.0F ? worldScale.y / parentScale.y : worldScale.y};
        m_rect.SetSize(size);
        m_rect.SetWorldPosition(worldPos);
    }
    // Only a move from an inactive parent to an active one wakes anything.
    if (!wasActive && ActiveInHierarchy())
        m_engine->Wake(*this);
}

std::size_t SceneObject::SiblingIndex() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

// Clamps an index past the end to the last place, then shifts the objects in between by one with a
// rotate. In A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
void SceneObject::SetSiblingIndex(std::size_t index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    const std::size_t from = SiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to)
        return;
    auto first = siblings.begin();
    if (from < to)
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    m_engine->TreeChanged();
}

void SceneObject::SetAsLastSibling()
{
    if (m_parent)
        SetSiblingIndex(m_parent->m_children.size() - 1);
}

bool SceneObject::ActiveInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf)
            return false;
    return true;
}

// Wake is called only when the whole chain above is active too; under an inactive ancestor just
// the flag changes.
void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    if (active && ActiveInHierarchy())
        m_engine->Wake(*this);
}

void SceneObject::DontDestroyOnLoad()
{
    if (IsRoot() || SurvivesLoads())
        return;
    SetParent(m_engine->m_survivingRoot.get(), true);
}

bool SceneObject::SurvivesLoads() const
{
    const SceneObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o == m_engine->m_survivingRoot.get();
}

bool SceneObject::IsDestroying() const
{
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (o->m_destroyRequested)
            return true;
    return false;
}

std::vector<Component*> SceneObject::Components() const
{
    std::vector<Component*> out;
    out.reserve(m_components.size());
    for (const auto& c : m_components)
        out.push_back(c.get());
    return out;
}

// The component is stored before the engine is told, so it is already in Components() when
// OnComponentAttached runs.
Component& SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_engine->TreeChanged();
    m_engine->OnComponentAttached(ref);
    return ref;
}

// Walks one part at a time from this object. Empty parts and single dots are skipped, so an empty
// path gives the object itself and a leading slash does not restart at the root. Two dots at the
// root give null.
SceneObject* SceneObject::Resolve(std::string_view path) const
{
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            at = at->m_parent;
            if (!at)
                return nullptr;
            continue;
        }
        at = at->FindChild(part);
        if (!at)
            return nullptr;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindObject(std::string_view path, bool loud) const
{
    SceneObject* found = Resolve(path);
    if (!found && loud)
        ReportMissing(path, {});
    return found;
}

void SceneObject::ReportMissing(std::string_view path, std::string_view what) const
{
    m_engine->ReportMissing(path, Path(), what);
}

// Visits a parent before its children. False from visit skips that object's subtree but not its
// siblings. The size is reread on each pass, so children that visit appends to this object are
// walked too.
void SceneObject::ForEachInTree(const std::function<bool(SceneObject&)>& visit)
{
    if (!visit(*this))
        return;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->ForEachInTree(visit);
}

}  // namespace eng
