/*
 * Drives the program frame by frame and owns the scene it acts on. Frame walks fixed stages, doing
 * a stage's built-in work before the systems registered for it. Destroy and LoadScreen only record
 * requests; the Apply stage carries them out, so behaviour pointers gathered for the updates
 * outlive the hooks being called. Objects hang below two nameless roots, one emptied by each
 * screen load and one that survives it. Loading and copying raise a building counter that holds
 * waking back until the whole tree stands, and hooks run through Guard so that a throwing one does
 * not end the frame.
 */
#include "engine/Engine.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace eng {
namespace {

// Points at the engine constructed last; each engine remembers the one before it and puts it back
// when it goes.
Engine* g_current = nullptr;

// Loops that apply destroys asked for from OnDestroy stop after this many rounds; the rest waits
// for the next frame, so a hook that keeps destroying cannot hang the frame.
constexpr int kMaxDestroyRounds = 16;
// Bounds the recursion of CheckObject, and so that of BuildObject, which sees only documents that
// passed. Top-level objects count as depth 0, so 65 levels are accepted.
constexpr int kMaxScreenDepth = 64;

// Gives PendingScreenName something lasting to refer to when no load is pending, since it returns
// a reference.
const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

bool IsVec2(const nlohmann::json& j)
{
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
}

/// Checks a screen file's structure; the answer is empty when it is sound, else the first fault.
std::string CheckObject(const nlohmann::json& o, const std::string& where, int depth)
{
    if (depth > kMaxScreenDepth)
        return where + ": objects nested too deeply";
    if (!o.is_object())
        return where + ": an object entry must be a JSON object";
    auto name = o.find("name");
    // The type test must come before get_ref, which throws when the value is not a string.
    if (name == o.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return where + ": \"name\" must be a non-empty text";
    const std::string& n = name->get_ref<const std::string&>();
    // The slash separates names in the paths that lookups use, so a name containing one could not
    // be found by path.
    if (n.find('/') != std::string::npos)
        return where + ": name \"" + n + "\" must not contain '/'";
    // The path grows with the recursion, so a fault in a nested object reads like "/Menu/Title:
    // ...".
    const std::string here = where + "/" + n;
    if (auto a = o.find("active"); a != o.end() && !a->is_boolean())
        return here + ": \"active\" must be true or false";
    if (auto r = o.find("rect"); r != o.end()) {
        if (!r->is_object())
            return here + ": \"rect\" must be an object";
        for (const char* key : {"anchorMin", "anchorMax", "anchoredPosition", "sizeDelta", "size", "pivot"})
            if (auto v = r->find(key); v != r->end() && !IsVec2(*v))
                return here + ": rect \"" + key + "\" must be [x, y]";
        if (auto v = r->find("rotation"); v != r->end() && !v->is_number())
            return here + ": rect \"rotation\" must be a number";
        if (auto v = r->find("scale"); v != r->end() && !v->is_number() && !IsVec2(*v))
            return here + ": rect \"scale\" must be a number or [x, y]";
    }
    if (auto cs = o.find("components"); cs != o.end()) {
        if (!cs->is_array())
            return here + ": \"components\" must be an array";
        for (const auto& c : *cs) {
            if (!c.is_object())
                return here + ": a component must be an object";
            auto t = c.find("type");
            if (t == c.end() || !t->is_string())
                return here + ": a component needs a \"type\" text";
            if (auto p = c.find("props"); p != c.end() && !p->is_object())
                return here + ": \"props\" of " + t->get<std::string>() + " must be an object";
            if (auto e = c.find("enabled"); e != c.end() && !e->is_boolean())
                return here + ": \"enabled\" of " + t->get<std::string>() + " must be true or false";
        }
    }
    if (auto ch = o.find("children"); ch != o.end()) {
        if (!ch->is_array())
            return here + ": \"children\" must be an array";
        for (const auto& c : *ch)
            if (std::string fault = CheckObject(c, here, depth + 1); !fault.empty())
                return fault;
    }
    return {};
}

// Every section is optional, so an empty object is a valid screen. LoadScreen runs this before a
// load becomes pending, which lets the build code read the fields without testing their types
// again.
std::string CheckScreen(const nlohmann::json& doc)
{
    if (!doc.is_object())
        return "the file must hold a JSON object";
    if (auto v = doc.find("values"); v != doc.end() && !v->is_object())
        return "\"values\" must be an object";
    if (auto os = doc.find("objects"); os != doc.end()) {
        if (!os->is_array())
            return "\"objects\" must be an array";
        for (const auto& o : *os)
            if (std::string fault = CheckObject(o, "", 0); !fault.empty())
                return fault;
    }
    return {};
}

// Without a slash in the allowed set, a name cannot lead out of the screens folder, and the ban on
// a leading dot also rules out "..". "Main-2" passes; "a/b" fails at the slash.
bool IsPlainScreenName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '_' || ch == '-' || ch == '.';
        if (!ok)
            return false;
    }
    return true;
}

// Does no checks of its own; the value must have passed IsVec2.
Vec2 ToVec2(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

}  // namespace

// The document is shared because the objects built from it keep pointing into it after the load is
// done.
struct Engine::PendingLoad {
    std::string name;
    std::shared_ptr<const nlohmann::json> doc;
};

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : m_previous(g_current),
      m_assetsDir(std::move(options.assetsDir)),
      m_scheduler(std::make_unique<Scheduler>(m_clocks))
{
    m_screenRoot.reset(new SceneObject(*this, "", nullptr));
    m_survivingRoot.reset(new SceneObject(*this, "", nullptr));
    // Set in the body, after the initialiser list has saved the old value in m_previous.
    g_current = this;
}

Engine::~Engine()
{
    // Keeps Wake and OnComponentAttached from waking whatever the OnDestroy hooks below still
    // create.
    m_shuttingDown = true;
    m_pending.reset();
    // Goes in rounds because a hook may add new objects while the old ones die. The scheduler must
    // still exist here, as DestroyNow uses it to retire components.
    for (SceneObject* root : {m_screenRoot.get(), m_survivingRoot.get()}) {
        for (int round = 0; round < kMaxDestroyRounds && !root->m_children.empty(); ++round)
            for (SceneObject* top : root->Children())
                DestroyNow(*top);
    }
    m_scheduler->StopAll();
    m_screenRoot.reset();
    m_survivingRoot.reset();
    m_scheduler.reset();
    m_systems.clear();  // systems may share their service's ownership
    // Taken from the back one by one, so a service is destroyed while those stored before it still
    // exist.
    while (!m_services.empty())
        m_services.pop_back();
    if (g_current == this)
        g_current = m_previous;
}

// For code that cannot go on without an engine: it aborts the process when there is none.
// CurrentOrNull is the variant for callers that can cope with null.
Engine& Engine::Current()
{
    if (!g_current) {
        Log::Error("Engine::Current() called with no engine alive");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// --- the frame -------------------------------------------------------------------------------

void Engine::Frame(double realDelta)
{
    // A set m_stage doubles as the sign that a frame is running, so a hook or system that calls
    // Frame is turned away instead of nesting.
    if (m_stage) {
        Log::Error("Engine::Frame called during stage {}; ignored", StageName(*m_stage));
        return;
    }
    // The clocks move first, so the later stages of this frame work with the new time.
    m_stage = Stage::Clocks;
    m_clocks.Advance(realDelta);
    RunSystems(Stage::Clocks);

    m_stage = Stage::Input;
    RunSystems(Stage::Input);

    m_stage = Stage::Queue;
    m_queue.Drain();
    RunSystems(Stage::Queue);

    m_stage = Stage::Pumps;
    RunSystems(Stage::Pumps);

    m_stage = Stage::Update;
    RunUpdates();
    RunSystems(Stage::Update);

    m_stage = Stage::Routines;
    // Routines run after the updates and therefore see what this frame's Update calls changed.
    m_scheduler->Run();
    RunSystems(Stage::Routines);

    m_stage = Stage::Apply;
    // Destroys are applied before the screen change, and once more after it, because hooks run by
    // the load can ask for further ones. Drawing then follows with those requests handled.
    ApplyDestroys();
    if (m_pending) {
        ApplyLoad();
        ApplyDestroys();
    }
    RunSystems(Stage::Apply);

    m_stage = Stage::Draw;
    RunSystems(Stage::Draw);
    // Clearing the stage marks the frame as over, which allows the next Frame call and lets
    // RemoveSystem erase at once.
    m_stage.reset();
}

void Engine::StepFrames(int count, double dt)
{
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

void Engine::StepFor(double seconds, double dt)
{
    // Zero, negative and NaN steps cannot be divided into frames, so they give one frame with no
    // time passing.
    if (!(dt > 0.0)) {
        Frame(0.0);
        return;
    }
    // Rounds up, so 0.25 s in steps of 0.1 takes 3 frames. The small subtraction absorbs rounding
    // noise: a quotient of 3.0000000001 stays at 3 frames instead of becoming 4.
    const auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-9));
    // At least one frame runs, even for zero seconds.
    for (long i = 0; i < std::max(1L, frames); ++i)
        Frame(dt);
}

// Systems of one stage run in the order they were added.
Engine::SystemId Engine::AddSystem(Stage stage, std::function<void(Engine&)> system)
{
    const SystemId id = m_nextSystem++;
    m_systems.push_back({id, stage, std::move(system)});
    return id;
}

void Engine::RemoveSystem(SystemId id)
{
    // Only marks the entry, because RunSystems may be walking this vector by index and erasing
    // would shift the entries under it. Within a frame, the sweep after Draw removes it. An
    // unknown id changes nothing.
    for (auto& s : m_systems)
        if (s.id == id)
            s.removed = true;
    if (!m_stage)
        std::erase_if(m_systems, [](const SystemEntry& s) { return s.removed; });
}

void Engine::RunSystems(Stage stage)
{
    // The count is fixed at the start, so a system added to the running stage waits for the next
    // frame, while one added to a later stage still runs in this one.
    const std::size_t count = m_systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_systems[i].removed || m_systems[i].stage != stage)
            continue;
        auto fn = m_systems[i].fn;  // a system may add systems and move the vector
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Log::Error("A {} system failed: {}", StageName(stage), e.what());
        }
    }
    if (stage == Stage::Draw)
        std::erase_if(m_systems, [](const SystemEntry& s) { return s.removed; });
}

// Logs an exception from a hook and returns normally, so the remaining behaviours still get their
// turn. The flags callers set beforehand stay set: a Start that throws is not tried again. The
// component must still exist after the hook, since the message reads its type and path.
template <class F>
void Engine::Guard(const char* hook, Component& c, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on \"{}\" failed: {}", hook, c.TypeName(), c.Object().Path(), e.what());
    } catch (...) {
        Log::Error("{} of {} on \"{}\" failed with an unknown exception", hook, c.TypeName(), c.Object().Path());
    }
}

// Depth first, with an object's own behaviours ahead of its children's. Nothing is filtered here,
// so callers must test for awoken, active and destroyed themselves.
void Engine::CollectBehaviours(const SceneObject& object, std::vector<Behaviour*>& out)
{
    for (const auto& c : object.m_components)
        if (c->m_isBehaviour)
            out.push_back(static_cast<Behaviour*>(c.get()));
    for (const auto& child : object.m_children)
        CollectBehaviours(*child, out);
}

std::shared_ptr<const std::vector<Behaviour*>> Engine::AllBehaviours()
{
    // The list is rebuilt only when the cached one has been dropped, with the last size as the
    // hint for reserve. Callers hold it through a shared pointer, so it outlives a drop in the
    // middle of their loop.
    if (!m_behaviours) {
        auto list = std::make_shared<std::vector<Behaviour*>>();
        list->reserve(m_behaviourCount);
        CollectBehaviours(*m_screenRoot, *list);
        CollectBehaviours(*m_survivingRoot, *list);
        m_behaviourCount = list->size();
        m_behaviours = std::move(list);
    }
    return m_behaviours;
}

void Engine::RunUpdates()
{
    // One list for both passes: what is added, moved or removed during them counts from the next
    // frame on. Objects and components are deleted only in stage 7, so the pointers stay valid.
    const auto all = AllBehaviours();
    // The flags are read at each behaviour's turn, so one that an earlier Start disabled is
    // skipped. It stays unstarted and gets its Start in a later frame once active.
    for (Behaviour* b : *all) {
        if (b->m_awoken && !b->m_started && !b->m_destroyed && !b->IsDestroying() && b->IsActiveAndEnabled()) {
            b->m_started = true;
            Guard("Start", *b, [b] { b->Start(); });
        }
    }
    // A second pass, so the Start calls due in this frame finish before the first Update. A
    // behaviour started just now is also updated now.
    for (Behaviour* b : *all) {
        if (b->m_started && !b->m_destroyed && !b->IsDestroying() && b->IsActiveAndEnabled())
            Guard("Update", *b, [b] { b->Update(); });
    }
}

// --- application state -----------------------------------------------------------------------

void Engine::SetPaused(bool paused)
{
    if (m_clocks.Paused() == paused)
        return;
    // Changed ahead of the hooks, so they already read the new state. Unlike Update, the hook also
    // reaches inactive or disabled behaviours, as long as they have awoken.
    m_clocks.SetPaused(paused);
    const auto all = AllBehaviours();
    for (Behaviour* b : *all)
        if (b->m_awoken && !b->m_destroyed)
            Guard("OnApplicationPause", *b, [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    const auto all = AllBehaviours();
    for (Behaviour* b : *all)
        if (b->m_awoken && !b->m_destroyed)
            Guard("OnApplicationFocus", *b, [b, focused] { b->OnApplicationFocus(focused); });
}

// Notifies the awoken behaviours and then raises a flag; calls after that return at once. Frame
// does not look at the flag, so frames go on until the caller stops them.
void Engine::Quit()
{
    if (m_quitRequested)
        return;
    const auto all = AllBehaviours();
    for (Behaviour* b : *all)
        if (b->m_awoken && !b->m_destroyed)
            Guard("OnApplicationQuit", *b, [b] { b->OnApplicationQuit(); });
    m_quitRequested = true;
}

// --- scene -----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent)
{
    // Without a parent the object goes below the screen root, which means the next screen load
    // destroys it.
    return (parent ? *parent : *m_screenRoot).CreateChild(std::move(name));
}

std::vector<SceneObject*> Engine::TopLevelObjects() const
{
    std::vector<SceneObject*> out = m_screenRoot->Children();
    const auto surviving = m_survivingRoot->Children();
    out.insert(out.end(), surviving.begin(), surviving.end());
    return out;
}

void Engine::ForEachObject(const std::function<bool(SceneObject&)>& visit)
{
    // Indexes and reads the size afresh each time, so a visitor may add top-level objects; those
    // are visited as well.
    for (SceneObject* root : {m_screenRoot.get(), m_survivingRoot.get()})
        for (std::size_t i = 0; i < root->m_children.size(); ++i)
            root->m_children[i]->ForEachInTree(visit);
}

SceneObject* Engine::Resolve(std::string_view path) const
{
    // Leading slashes carry no meaning: "/Menu/Title" and "Menu/Title" find the same object. A
    // path of nothing but slashes finds none.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    // The screen's objects come first and hide a surviving object with the same path.
    if (SceneObject* found = m_screenRoot->Resolve(path))
        return found;
    return m_survivingRoot->Resolve(path);
}

SceneObject* Engine::FindObject(std::string_view path, bool loud) const
{
    SceneObject* found = Resolve(path);
    if (!found && loud)
        ReportMissing(path, {}, {});
    return found;
}

void Engine::ReportMissing(std::string_view path, std::string_view base, std::string_view what, bool alsoTop) const
{
    // A non-empty what means the object itself was found but lacks something, so this case is
    // tested ahead of those for a missing object.
    if (!what.empty())
        Log::Error("Find: object \"{}\" in screen \"{}\" has no {}", path, m_screen.Name(), what);
    else if (base.empty())
        Log::Error("Find: no object \"{}\" in screen \"{}\"", path, m_screen.Name());
    else if (alsoTop)
        Log::Error("Find: no object \"{}\" below \"{}\" or at the top of screen \"{}\"", path, base, m_screen.Name());
    else
        Log::Error("Find: no object \"{}\" below \"{}\" in screen \"{}\"", path, base, m_screen.Name());
}

void Engine::OnComponentAttached(Component& component)
{
    // During a build the component is left asleep; the Wake that follows the build reaches it once
    // the whole tree exists.
    if (m_building > 0 || m_shuttingDown)
        return;
    auto* b = AsBehaviour(&component);
    if (b && component.Object().ActiveInHierarchy() && !component.Object().IsDestroying())
        WakeBehaviour(*b);
}

void Engine::WakeBehaviour(Behaviour& b)
{
    if (b.m_awoken || b.m_discarded || b.m_destroyed || b.m_destroyRequested)
        return;
    // Marked first: a hook that re-activates its own object must not wake it a second time.
    b.m_awoken = true;
    // Stays true when BeforeAwake throws, so Awake still runs in that case; only a returned false
    // discards the behaviour.
    bool proceed = true;
    Guard("BeforeAwake", b, [&] { proceed = b.BeforeAwake(); });
    if (!proceed) {
        // Discarding is final, since m_discarded blocks later wakes. With m_awoken cleared, the
        // behaviour also gets no Start, Update or OnDestroy.
        b.m_awoken = false;
        b.m_discarded = true;
        return;
    }
    Guard("Awake", b, [&b] { b.Awake(); });
}

void Engine::Wake(SceneObject& from)
{
    if (m_building > 0 || m_shuttingDown)
        return;
    // Snapshot first: Awake may create, move or deactivate objects.
    std::vector<Handle<SceneObject>> order;
    // Returning false skips the whole branch below an inactive object.
    from.ForEachInTree([&](SceneObject& o) {
        if (!o.m_activeSelf)
            return false;
        order.emplace_back(&o);
        return true;
    });
    // Handles turn null when their target is gone, and the state is tested again because an
    // earlier Awake may have deactivated or destroyed objects further down the list.
    for (const auto& h : order) {
        SceneObject* o = h.Get();
        if (!o || !o->ActiveInHierarchy() || o->IsDestroying())
            continue;
        // Also a snapshot: a component added by one of these Awake calls is not in it and is woken
        // by OnComponentAttached instead.
        std::vector<Handle<Component>> components;
        for (const auto& c : o->m_components)
            components.emplace_back(c.get());
        for (const auto& ch : components) {
            Component* c = ch.Get();
            if (!c || o->IsDestroying())
                continue;
            if (auto* b = AsBehaviour(c))
                WakeBehaviour(*b);
        }
    }
}

// Only queues the object, and the flag keeps a second request from queueing it twice. The queue
// holds handles, so an object that dies earlier along with its parent is simply skipped.
void Engine::Destroy(SceneObject& object)
{
    if (object.IsRoot() || object.m_destroyRequested || !object.Alive())
        return;
    object.m_destroyRequested = true;
    m_destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component)
{
    if (component.m_destroyRequested || !component.Alive())
        return;
    component.m_destroyRequested = true;
    m_destroyComponents.emplace_back(&component);
}

void Engine::CallOnDestroy(SceneObject& object)
{
    std::vector<Handle<SceneObject>> children;
    for (const auto& c : object.m_children)
        children.emplace_back(c.get());
    // Children are told before their parent. One that a hook has meanwhile moved elsewhere is left
    // out, since it will not be deleted with this object.
    for (const auto& h : children)
        if (SceneObject* child = h.Get(); child && child->IsDescendantOf(object))
            CallOnDestroy(*child);
    std::vector<Handle<Component>> components;
    for (const auto& c : object.m_components)
        components.emplace_back(c.get());
    for (const auto& h : components) {
        auto* b = AsBehaviour(h.Get());
        if (b && b->m_awoken && !b->m_destroyed) {
            // Set before the hook, so that a nested pass cannot call OnDestroy twice. Behaviours
            // that never awoke get the flag without the hook.
            b->m_destroyed = true;
            Guard("OnDestroy", *b, [b] { b->OnDestroy(); });
        } else if (b) {
            b->m_destroyed = true;
        }
    }
}

void Engine::RetireComponent(Component& component)
{
    m_scheduler->StopOwnedBy(component);
    m_scheduler->CancelInvoke(component, {});
}

// Deletes at once, in a strict order: OnDestroy hooks, scheduler work, handles, then memory. Other
// code should use Destroy, which waits for the Apply stage.
void Engine::DestroyNow(SceneObject& object)
{
    if (object.IsRoot())
        return;
    // Tells after each step that runs foreign code whether the object itself still exists.
    Handle<SceneObject> keep(&object);
    CallOnDestroy(object);
    if (!keep)
        return;
    // Routines die after OnDestroy and before any delete: their destructors may still use the
    // behaviour that owned them.
    std::vector<SceneObject*> subtree;
    object.ForEachInTree([&](SceneObject& o) {
        subtree.push_back(&o);
        return true;
    });
    for (SceneObject* o : subtree)
        for (const auto& c : o->m_components)
            RetireComponent(*c);
    if (!keep)
        return;
    // Gathered again, because stopping routines runs their destructors, which may have changed the
    // tree.
    subtree.clear();
    object.ForEachInTree([&](SceneObject& o) {
        subtree.push_back(&o);
        return true;
    });
    // Handles expire across the whole subtree before the first delete, so a destructor that
    // follows one gets null and not a half-destroyed object.
    for (SceneObject* o : subtree) {
        for (const auto& c : o->m_components)
            c->ExpireHandles();
        o->ExpireHandles();
    }
    auto& siblings = object.m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
        // Taken out of the sibling list before it is deleted, so destructors that walk the tree no
        // longer meet it.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        siblings.erase(it);
        TreeChanged();
        doomed.reset();
        TreeChanged();  // again: a destructor may have asked for the list meanwhile
    }
}

void Engine::ApplyDestroys()
{
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (m_destroyObjects.empty() && m_destroyComponents.empty())
            return;
        std::vector<Handle<SceneObject>> objects;
        // Swapped out, so that requests made by the hooks land in the emptied queue and are
        // handled in the next round.
        objects.swap(m_destroyObjects);
        for (const auto& h : objects)
            if (SceneObject* o = h.Get())
                DestroyNow(*o);
        // Objects went first, so components that died with them yield null here and are passed
        // over.
        std::vector<Handle<Component>> components;
        components.swap(m_destroyComponents);
        for (const auto& h : components) {
            Component* c = h.Get();
            if (!c)
                continue;
            auto* b = AsBehaviour(c);
            if (b && b->m_awoken && !b->m_destroyed) {
                b->m_destroyed = true;
                Guard("OnDestroy", *b, [b] { b->OnDestroy(); });
            }
            // The hook, and later the stopping of routines, may have led to the component's
            // deletion, so the handle is asked again before each further use.
            if (!h.Get())
                continue;
            RetireComponent(*c);
            if (!h.Get())
                continue;
            c->ExpireHandles();
            auto& list = c->m_object->m_components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
                TreeChanged();
                doomed.reset();
                TreeChanged();
            }
        }
    }
}


// --- screens ---------------------------------------------------------------------------------

bool Engine::ScreenExists(std::string_view name) const
{
    // A name that is not plain counts as absent without the disk being touched. The error code
    // overload below makes file system errors read as absent too, instead of throwing.
    if (!IsPlainScreenName(name))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(m_assetsDir / "screens" / (std::string(name) + ".json"), ec);
}

// The reference points into the pending load and ends with it, so copy the name to keep it past
// the Apply stage or another LoadScreen.
const std::string& Engine::PendingScreenName() const { return m_pending ? m_pending->name : EmptyString(); }

// Reads, parses and checks the file right away, but the screen changes only in the Apply stage. On
// false, both the current screen and an earlier pending load are left as they were.
bool Engine::LoadScreen(std::string_view name)
{
    // Screen names can come from server data (a game's screen): only plain file names are read.
    if (!IsPlainScreenName(name)) {
        Log::Error("Screen \"{}\" cannot be loaded: not a plain screen name", name);
        return false;
    }
    const std::filesystem::path file = m_assetsDir / "screens" / (std::string(name) + ".json");
    if (!ScreenExists(name)) {
        Log::Error("Screen \"{}\" does not exist ({})", name, file.string());
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Fails when the file could not be opened. An empty file gets past this test and is rejected
    // by the parser as malformed.
    if (!in) {
        Log::Error("Screen \"{}\" cannot be read ({})", name, file.string());
        return false;
    }
    auto doc = std::make_shared<nlohmann::json>();
    try {
        *doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Screen \"{}\" is malformed ({}): {}", name, file.string(), e.what());
        return false;
    }
    if (std::string fault = CheckScreen(*doc); !fault.empty()) {
        Log::Error("Screen \"{}\" is malformed ({}): {}", name, file.string(), fault);
        return false;
    }
    if (m_pending)
        Log::Info("Screen \"{}\" replaces the pending load of \"{}\"", name, m_pending->name);
    // Only one load can wait, so the last successful request before the Apply stage wins.
    m_pending = std::make_unique<PendingLoad>(PendingLoad{std::string(name), std::move(doc)});
    return true;
}

void Engine::ApplyLoad()
{
    // Moved out first, so a hook that calls LoadScreen during the change queues a fresh load for
    // the next frame.
    std::unique_ptr<PendingLoad> load = std::move(m_pending);
    for (int round = 0; round < kMaxDestroyRounds && !m_screenRoot->m_children.empty(); ++round)
        for (SceneObject* top : m_screenRoot->Children())
            DestroyNow(*top);
    // Destroys asked for on the old screen's objects are done; those on surviving ones stay queued.

    const nlohmann::json& doc = *load->doc;
    auto values = doc.find("values");
    ++m_screenLoads;
    // Set before any object is built, because the build messages and the hooks refer to the
    // current screen.
    m_screen = Screen(load->name, values != doc.end() ? *values : nlohmann::json::object());
    Log::Info("Screen \"{}\" loaded", load->name);

    // A counter rather than a flag, since a build step may itself call Instantiate, which raises
    // and lowers it again.
    ++m_building;
    if (auto objects = doc.find("objects"); objects != doc.end())
        for (const auto& entry : *objects)
            BuildObject(load->doc, entry, *m_screenRoot);
    --m_building;
    // Waking starts only now, so an Awake can already find the other objects of its screen.
    for (SceneObject* top : m_screenRoot->Children())
        Wake(*top);
}

void Engine::BuildObject(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& entry,
                         SceneObject& parent)
{
    const std::string& name = entry.at("name").get_ref<const std::string&>();
    if (parent.FindChild(name))
        Log::Warning("Screen \"{}\": a second \"{}\" under \"{}\" was renamed", m_screen.Name(), name, parent.Path());
    SceneObject& obj = parent.CreateChild(name);
    // Points at this entry but shares ownership of the whole document, which therefore stays in
    // memory as long as an object built from it does.
    obj.m_source = std::shared_ptr<const nlohmann::json>(doc, &entry);
    obj.m_activeSelf = entry.value("active", true);

    if (auto r = entry.find("rect"); r != entry.end()) {
        RectTransform& rt = obj.m_rect;
        if (auto v = r->find("anchorMin"); v != r->end())
            rt.anchorMin = ToVec2(*v);
        if (auto v = r->find("anchorMax"); v != r->end())
            rt.anchorMax = ToVec2(*v);
        if (auto v = r->find("pivot"); v != r->end())
            rt.pivot = ToVec2(*v);
        if (auto v = r->find("anchoredPosition"); v != r->end())
            rt.anchoredPosition = ToVec2(*v);
        if (auto v = r->find("sizeDelta"); v != r->end())
            rt.sizeDelta = ToVec2(*v);
        // The keys are applied in this fixed order whatever their order in the file, so SetSize
        // works with the final anchors and pivot.
        if (auto v = r->find("size"); v != r->end())
            rt.SetSize(ToVec2(*v));
        if (auto v = r->find("rotation"); v != r->end())
            rt.rotation = v->get<float>();
        // A single number scales both axes: 2 becomes (2, 2).
        if (auto v = r->find("scale"); v != r->end())
            rt.scale = v->is_number() ? Vec2{v->get<float>(), v->get<float>()} : ToVec2(*v);
    }

    if (auto cs = entry.find("components"); cs != entry.end())
        BuildComponents(*cs, obj);
    if (auto ch = entry.find("children"); ch != entry.end())
        for (const auto& child : *ch)
            BuildObject(doc, child, obj);
}

void Engine::BuildComponents(const nlohmann::json& components, SceneObject& obj)
{
    static const nlohmann::json kNoProps = nlohmann::json::object();
    for (const auto& c : components) {
        const std::string& type = c.at("type").get_ref<const std::string&>();
        auto p = c.find("props");
        const Props props(p != c.end() ? *p : kNoProps,
                          type + " on \"" + obj.Path() + "\" in screen \"" + m_screen.Name() + "\"");
        // Remembers where the factory's additions begin. Marking them as from the source stops
        // CopyObject from cloning helpers that the factory will make again.
        const std::size_t before = obj.m_components.size();
        Component* made = m_registry.Create(type, obj, props);
        // Everything the factory added belongs to the description (a factory may add helpers).
        for (std::size_t i = before; i < obj.m_components.size(); ++i)
            obj.m_components[i]->m_fromSource = true;
        // Only the component the factory returned takes the "enabled" entry; helpers keep their
        // own state.
        if (auto* b = AsBehaviour(made))
            b->SetEnabled(c.value("enabled", true));
    }
}

SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent)
{
    SceneObject& into = parent ? *parent : *m_screenRoot;
    ++m_building;
    SceneObject& copy = CopyObject(original, into);
    --m_building;
    // A copy below an inactive parent stays asleep. Inside an outer build, Wake returns at once
    // and the outer one does the waking.
    if (copy.ActiveInHierarchy())
        Wake(copy);
    return copy;
}

SceneObject& Engine::CopyObject(const SceneObject& original, SceneObject& parent)
{
    // Taken before the copy exists, so copying an object into its own subtree terminates.
    const std::vector<SceneObject*> children = original.Children();
    SceneObject& copy = parent.CreateChild(original.m_name);
    copy.m_activeSelf = original.m_activeSelf;
    // Shared so that a copy can itself be copied. Since file components are rebuilt from it,
    // changes made to them at run time do not carry over.
    copy.m_source = original.m_source;
    const RectTransform& from = original.m_rect;
    RectTransform& to = copy.m_rect;
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    to.pivot = from.pivot;
    to.rotation = from.rotation;
    to.scale = from.scale;

    // Components from the screen file are made again from their description, as at the load;
    // those added in code copy themselves, in their order after them.
    if (original.m_source)
        if (auto cs = original.m_source->find("components"); cs != original.m_source->end())
            BuildComponents(*cs, copy);
    std::string uncopied;
    for (std::size_t i = 0; i < original.m_components.size(); ++i) {
        const Component& c = *original.m_components[i];
        // File components were just rebuilt above, so cloning them would double them; those
        // waiting for destruction are left behind.
        if (c.m_fromSource || c.m_destroyRequested)
            continue;
        try {
            // False means the component cannot copy itself. The names are gathered so that one
            // warning covers the whole object.
            if (!c.CloneInto(copy))
                uncopied += (uncopied.empty() ? "" : ", ") + c.TypeName();
        } catch (const std::exception& e) {
            Log::Error("Instantiate: copying {} of \"{}\" failed: {}", c.TypeName(), original.Path(), e.what());
        }
    }
    if (!uncopied.empty())
        Log::Warning("Instantiate: components of \"{}\" added in code cannot copy themselves and are left out: {}",
                     original.Path(), uncopied);
    for (const SceneObject* child : children)
        CopyObject(*child, copy);
    return copy;
}

}  // namespace eng
