#pragma once
// A node of the scene tree: name, parent, ordered children, active flag, layout, components.
//
// Objects are created by the engine (Engine::CreateObject, SceneObject::CreateChild, screen
// loads, Engine::Instantiate) and destroyed only through Engine::Destroy, which defers the work
// to the end of the frame. Children are kept in order: the order is both the traversal ("tree")
// order used for Awake/Start/Update and the draw order (later children are drawn on top).
//
// Every object belongs either to the current screen or to the surviving set (objects that live
// across screen loads); an object survives when it sits, directly or through its parents, under
// the surviving set. DontDestroyOnLoad() moves an object there.

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace eng {

class Engine;
class SceneObject;

/// The components of one object, in the order they were added, walked without copying the list.
/// It reads the object's live list by position: a component added while it is walked is visited
/// too, and the walk never touches freed memory. (Components are removed only at frame end.)
class ComponentRange {
public:
    using List = std::vector<std::unique_ptr<Component>>;

    class Sentinel {};
    class Iterator {
    public:
        using value_type = Component*;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        Component* operator*() const { return (*m_list)[m_index].get(); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        void operator++(int) { ++m_index; }
        friend bool operator==(const Iterator& it, Sentinel) { return !it.m_list || it.m_index >= it.m_list->size(); }

    private:
        friend class ComponentRange;
        explicit Iterator(const List* list) : m_list(list) {}
        const List* m_list = nullptr;
        std::size_t m_index = 0;
    };

    explicit ComponentRange(const List& list) : m_list(&list) {}
    Iterator begin() const { return Iterator(m_list); }
    Sentinel end() const { return {}; }
    std::size_t size() const { return m_list->size(); }
    bool empty() const { return m_list->empty(); }
    /// The i-th component; i must be below size().
    Component* operator[](std::size_t i) const { return m_list->at(i).get(); }

private:
    const List* m_list;
};

class SceneObject final : public Tracked {
public:
    ~SceneObject() override;

    // --- identity -------------------------------------------------------------------------
    const std::string& Name() const { return m_name; }
    /// Renames the object; a name already used by a sibling gets " (1)", " (2)", ... appended.
    void SetName(std::string name);
    /// Path from the top of its tree ("Canvas/Board/BetButton"), the form Find() accepts.
    std::string Path() const;
    Engine& Eng() const { return *m_engine; }

    // --- hierarchy ------------------------------------------------------------------------
    /// The parent, or nullptr for a top-level object.
    SceneObject* Parent() const;
    std::size_t ChildCount() const { return m_children.size(); }
    /// The i-th child in order; i must be below ChildCount().
    SceneObject& Child(std::size_t i) const { return *m_children.at(i); }
    /// The children in order (a copy: safe to iterate while the tree changes).
    std::vector<SceneObject*> Children() const;
    /// The direct child with that name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    /// True when `other` is this object or one of its ancestors.
    bool IsDescendantOf(const SceneObject& other) const;

    /// Creates an empty child at the end of the children (name made unique among siblings).
    SceneObject& CreateChild(std::string name);

    /// Moves this object under `newParent` (nullptr: top level of the set it belongs to), at the
    /// end of the new parent's children. By default the LOCAL pose (anchors, anchored position,
    /// size, pivot, rotation, scale) is kept, so the object moves with its new parent; with
    /// keepWorldPose it stays where it is on the canvas (position, rotation, scale and size are
    /// recomputed). Refuses (logs an error) to move an object under itself or its descendants.
    void SetParent(SceneObject* newParent, bool keepWorldPose = false);

    std::size_t SiblingIndex() const;
    /// Moves this object to position `index` among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- activity -------------------------------------------------------------------------
    bool ActiveSelf() const { return m_activeSelf; }
    /// True when this object and all its ancestors are active.
    bool ActiveInHierarchy() const;
    /// Activating an object wakes (Awake) the behaviours in its now-active subtree that have not
    /// woken yet, parent before children.
    void SetActive(bool active);

    // --- surviving screen loads ------------------------------------------------------------
    /// Moves this object (keeping its place on the canvas) to the top level of the surviving set:
    /// it and its subtree outlive screen loads.
    void DontDestroyOnLoad();
    /// True when this object lives in the surviving set.
    bool SurvivesLoads() const;

    /// True once Engine::Destroy was asked for this object or an ancestor (it goes at frame end).
    bool IsDestroying() const;

    // --- layout ---------------------------------------------------------------------------
    RectTransform& Rect() { return m_rect; }
    const RectTransform& Rect() const { return m_rect; }
    /// Shortcut for Rect().WorldRect(): the object's rect in canvas coordinates.
    eng::Rect WorldRect() const { return m_rect.WorldRect(); }

    // --- components -----------------------------------------------------------------------
    /// Creates a T owned by this object. A behaviour added to an object that is active in the
    /// hierarchy wakes (Awake) before this returns (during a screen load: after the whole screen
    /// is built); on an inactive object it wakes when the object becomes active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// The first component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants in tree order; inactive objects are skipped
    /// unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// All components in the order they were added (a copy: safe to keep across frames).
    std::vector<Component*> Components() const;
    /// The same, without a copy: `for (Component* c : object.ComponentsView())`. For a walk
    /// within one call; see ComponentRange for what may change meanwhile.
    ComponentRange ComponentsView() const { return ComponentRange(m_components); }

    // --- lookup ---------------------------------------------------------------------------
    /// The object at `path` below this one ("Board/BetButton"; "" is this object), or its T
    /// component. Inactive objects are found too. A missing object or component logs one error
    /// naming the path and the screen; the answer is then nullptr.
    template <class T = SceneObject>
    T* Find(std::string_view path) const;
    /// Like Find but quiet: nullptr is an expected answer.
    template <class T = SceneObject>
    T* TryFind(std::string_view path) const;

    // --- traversal ------------------------------------------------------------------------
    /// Visits this object and its descendants in tree order (pre-order, children in order).
    /// `visit` returns false to skip the visited object's children. Do not add or remove
    /// objects from inside `visit`.
    void ForEachInTree(const std::function<bool(SceneObject&)>& visit);

    /// The screen-file description this object was built from (null when built in code); used by
    /// Engine::Instantiate to clone components with their properties.
    const nlohmann::json* Source() const { return m_source.get(); }

private:
    friend class Engine;
    friend class RectTransform;
    SceneObject(Engine& engine, std::string name, SceneObject* parent);

    Component& AttachComponent(std::unique_ptr<Component> component);
    SceneObject* Resolve(std::string_view path) const;
    /// Resolve(), logging a miss when `loud` (out of line, so callers see no null branch).
    SceneObject* FindObject(std::string_view path, bool loud) const;
    void ReportMissing(std::string_view path, std::string_view what) const;
    std::string UniqueChildName(std::string name, const SceneObject* except) const;
    bool IsRoot() const { return m_parent == nullptr; }

    Engine* m_engine;
    std::string m_name;
    SceneObject* m_parent;  // the hidden set root for a top-level object
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform m_rect;
    bool m_activeSelf = true;
    bool m_destroyRequested = false;
    std::shared_ptr<const nlohmann::json> m_source;
};

namespace detail {
/// Sets the object the next constructed Component attaches to (restored on scope exit).
class ConstructionScope {
public:
    explicit ConstructionScope(SceneObject& owner);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    SceneObject* m_previous;
};
}  // namespace detail

// --- template definitions -----------------------------------------------------------------

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    std::unique_ptr<T> made;
    {
        detail::ConstructionScope scope(*this);
        made = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T& ref = *made;
    AttachComponent(std::move(made));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& child : m_children) {
        if (!includeInactive && !child->ActiveSelf())
            continue;
        if (T* t = child->template GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy())
        return out;
    auto self = GetComponents<T>();
    out.insert(out.end(), self.begin(), self.end());
    for (const auto& child : m_children) {
        if (!includeInactive && !child->ActiveSelf())
            continue;
        auto below = child->template GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

namespace detail {
/// The one body behind every Find/TryFind: `found` (what the path resolved to) itself when T is
/// SceneObject, else its first T. `reportMissing(typeName)` runs when `found` has no T; TryFind
/// passes nothing and stays quiet.
template <class T, class Report = std::nullptr_t>
T* FoundAs(SceneObject* found, Report&& reportMissing = nullptr)
{
    if constexpr (std::is_same_v<T, SceneObject>) {
        return found;
    } else {
        T* t = found ? found->template GetComponent<T>() : nullptr;
        if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<Report>>) {
            if (found && !t)
                reportMissing(TypeNameOf<T>());
        }
        return t;
    }
}
}  // namespace detail

template <class T>
T* SceneObject::TryFind(std::string_view path) const
{
    return detail::FoundAs<T>(FindObject(path, false));
}

template <class T>
T* SceneObject::Find(std::string_view path) const
{
    return detail::FoundAs<T>(FindObject(path, true), [&](std::string_view what) { ReportMissing(path, what); });
}

}  // namespace eng
