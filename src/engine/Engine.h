#pragma once
// The headless engine: scene tree, screens, clocks, main-thread queue, routine scheduler, and
// the frame that drives them (stage order in engine/Frame.h).
//
//   eng::Engine engine;                       // becomes Engine::Current() while it lives
//   Ui::RegisterAll(engine.Types());          // each library's explicit registration
//   engine.LoadScreen("Splash");              // happens at the end of the next frame
//   while (!engine.QuitRequested()) engine.Frame(measuredRealDelta);
//
// Tests and headless runs step with a fixed delta (engine.Step(1.0 / 60)): real time then
// advances by exactly dt per frame, so timing is deterministic. Everything here is for the
// frame loop thread only, except Queue().Post().

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Frame.h"
#include "engine/Handle.h"
#include "engine/MainThreadQueue.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#ifndef TERMINAL_ASSETS_DIR
#define TERMINAL_ASSETS_DIR "assets"
#endif

namespace eng {

class Engine {
public:
    struct Options {
        /// Folder holding "screens/<Name>.json".
        std::filesystem::path assetsDir = TERMINAL_ASSETS_DIR;
    };

    Engine();
    explicit Engine(Options options);
    /// Destroys every object (OnDestroy children before parents: screen, then surviving set).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine created last and still alive; aborts with a log line when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- the frame ------------------------------------------------------------------------
    /// Runs one frame in which real time advances by `realDelta` seconds (the app passes the
    /// steady clock's delta; a negative or non-finite delta counts as 0).
    void Frame(double realDelta);
    /// One frame of fixed length, for tests and headless runs (same as Frame(dt)).
    void Step(double dt) { Frame(dt); }
    /// Runs `count` frames of `dt`.
    void StepFrames(int count, double dt = 1.0 / 60.0);
    /// Runs frames of `dt` until `seconds` of real time have passed (at least one frame).
    void StepFor(double seconds, double dt = 1.0 / 60.0);
    /// The stage running now, or nothing between frames.
    std::optional<Stage> CurrentStage() const { return m_stage; }

    using SystemId = std::uint64_t;
    /// Adds `system` to `stage` (run every frame, after the engine's own work of the stage and
    /// after systems added earlier); returns an id for RemoveSystem.
    SystemId AddSystem(Stage stage, std::function<void(Engine&)> system);
    /// Removes a system; safe from inside a system.
    void RemoveSystem(SystemId id);

    Clocks& Time() { return m_clocks; }
    const Clocks& Time() const { return m_clocks; }
    MainThreadQueue& Queue() { return m_queue; }
    Registry& Types() { return m_registry; }
    const Registry& Types() const { return m_registry; }
    Scheduler& Routines() { return *m_scheduler; }

    // --- per-engine services --------------------------------------------------------------
    /// The engine's one T (a library's helper: the input, the tween runner), made with T(*this)
    /// on first use; `install(engine, service)` runs once, right after, to add the stage systems
    /// that drive it. Services live until the engine's destructor has destroyed every object and
    /// routine; then they go, the newest first.
    template <class T, class Install>
    T& Service(Install&& install);
    template <class T>
    T& Service()
    {
        return Service<T>([](Engine&, const std::shared_ptr<T>&) {});
    }
    /// The T made already, or nullptr (never makes one).
    template <class T>
    T* FindService() const;

    // --- application state ----------------------------------------------------------------
    /// Pauses or resumes: game time freezes while paused; every woken behaviour gets
    /// OnApplicationPause(paused) at once. Asking for the state already held does nothing.
    void SetPaused(bool paused);
    /// The window gained or lost the input focus: every woken behaviour gets
    /// OnApplicationFocus(focused) at once. Telling the state already held does nothing.
    void SetFocused(bool focused);
    bool Focused() const { return m_focused; }
    bool Paused() const { return m_clocks.Paused(); }
    /// Sends OnApplicationQuit to every woken behaviour (once), then raises QuitRequested().
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }

    // --- scene ----------------------------------------------------------------------------
    /// Creates an empty object under `parent`, or at the top level of the current screen.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Copies `original` with its subtree under `parent` (nullptr: the top level of the screen):
    /// names, active flags and current layout are copied; components are rebuilt from the screen
    /// file description they were loaded from, and components added in code are copied through
    /// Component::CloneInto (one that cannot copy itself is left out, with a warning). The copy
    /// wakes like a new object.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Destroys `object` and its subtree at the end of the frame (stage 7). Asking twice is fine.
    void Destroy(SceneObject& object);
    /// Removes one component at the end of the frame.
    void Destroy(Component& component);

    /// Top-level objects: those of the screen, then those of the surviving set.
    std::vector<SceneObject*> TopLevelObjects() const;
    /// Visits every object in tree order: the screen's trees, then the surviving ones. `visit`
    /// returns false to skip the visited object's children.
    void ForEachObject(const std::function<bool(SceneObject&)>& visit);

    /// The object at `path` from the top of the screen ("Canvas/Board/BetButton"), else from the
    /// top of the surviving set; or its T component. Absent: one error naming path and screen.
    template <class T = SceneObject>
    T* Find(std::string_view path) const;
    template <class T = SceneObject>
    T* TryFind(std::string_view path) const;

    // --- screens --------------------------------------------------------------------------
    /// Asks for screen `name` to replace the current one at the end of this frame. The file is
    /// read and checked now: a missing, unreadable or malformed file (or a name that is not a
    /// plain file name) logs one error, leaves the current screen as it is and answers false.
    /// A later request in the same frame replaces an earlier one.
    bool LoadScreen(std::string_view name);
    /// True when "<assetsDir>/screens/<name>.json" exists (and name is a plain file name).
    bool ScreenExists(std::string_view name) const;
    /// The name of the screen on show ("" before the first load).
    const std::string& ActiveScreenName() const { return m_screen.Name(); }
    const Screen& ActiveScreen() const { return m_screen; }
    /// How many screen loads have happened (a reload of the same screen counts too).
    std::uint64_t ScreenLoads() const { return m_screenLoads; }
    /// The screen waiting for the end of the frame, or "" when none.
    const std::string& PendingScreenName() const;
    const std::filesystem::path& AssetsDir() const { return m_assetsDir; }
    void SetAssetsDir(std::filesystem::path dir) { m_assetsDir = std::move(dir); }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Component;
    struct PendingLoad;
    struct SystemEntry {
        SystemId id;
        Stage stage;
        std::function<void(Engine&)> fn;
        bool removed = false;
    };

    SceneObject* Resolve(std::string_view path) const;
    /// Resolve(), logging a miss when `loud` (out of line, so callers see no null branch).
    SceneObject* FindObject(std::string_view path, bool loud) const;
    /// Logs a missed Find: `base` is the object looked below ("": the top), `alsoTop` when the top
    /// was tried after it.
    void ReportMissing(std::string_view path, std::string_view base, std::string_view what, bool alsoTop = false) const;
    void RunSystems(Stage stage);
    void RunUpdates();
    void ApplyDestroys();
    void ApplyLoad();
    void DestroyNow(SceneObject& object);
    void CallOnDestroy(SceneObject& object);
    void RetireComponent(Component& component);
    void Wake(SceneObject& from);
    void WakeBehaviour(Behaviour& b);
    void OnComponentAttached(Component& component);
    void BuildObject(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& entry,
                     SceneObject& parent);
    /// Makes the components of a screen-file description ("components") on `obj`.
    void BuildComponents(const nlohmann::json& components, SceneObject& obj);
    SceneObject& CopyObject(const SceneObject& original, SceneObject& parent);
    /// Every behaviour of the screen's trees, then of the surviving set, in tree order (inactive
    /// objects included). Cached until the tree changes; a caller that runs hooks keeps its copy
    /// of the pointer, so a change made by a hook rebuilds a new list and leaves its own intact.
    std::shared_ptr<const std::vector<Behaviour*>> AllBehaviours();
    static void CollectBehaviours(const SceneObject& object, std::vector<Behaviour*>& out);
    /// `c` as a behaviour, or nullptr (a flag test, not a dynamic_cast).
    static Behaviour* AsBehaviour(Component* c) { return c && c->m_isBehaviour ? static_cast<Behaviour*>(c) : nullptr; }
    /// Called after every change of the tree's shape or of an object's component list.
    void TreeChanged() { m_behaviours.reset(); }
    template <class F>
    void Guard(const char* hook, Component& c, F&& f);

    Engine* m_previous = nullptr;
    std::filesystem::path m_assetsDir;
    Clocks m_clocks;
    MainThreadQueue m_queue;
    Registry m_registry;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<SceneObject> m_screenRoot;
    std::unique_ptr<SceneObject> m_survivingRoot;
    std::uint64_t m_screenLoads = 0;
    Screen m_screen;
    std::unique_ptr<PendingLoad> m_pending;
    std::vector<Handle<SceneObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;
    std::vector<SystemEntry> m_systems;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;  // in the order made
    std::shared_ptr<const std::vector<Behaviour*>> m_behaviours;  // null: stale
    std::size_t m_behaviourCount = 0;  // size of the last list, to reserve the next
    SystemId m_nextSystem = 1;
    std::optional<Stage> m_stage;
    int m_building = 0;  // > 0 while a screen or a copy is built: Awake waits for the whole tree
    bool m_quitRequested = false;
    bool m_focused = true;
    bool m_shuttingDown = false;
};

template <class T, class Install>
T& Engine::Service(Install&& install)
{
    if (T* found = FindService<T>())
        return *found;
    auto made = std::make_shared<T>(*this);
    m_services.emplace_back(std::type_index(typeid(T)), made);
    std::forward<Install>(install)(*this, made);
    return *made;
}

template <class T>
T* Engine::FindService() const
{
    for (const auto& [type, service] : m_services)
        if (type == std::type_index(typeid(T)))
            return static_cast<T*>(service.get());
    return nullptr;
}

template <class T>
T* Engine::TryFind(std::string_view path) const
{
    return detail::FoundAs<T>(FindObject(path, false));
}

template <class T>
T* Engine::Find(std::string_view path) const
{
    return detail::FoundAs<T>(FindObject(path, true), [&](std::string_view what) { ReportMissing(path, {}, what); });
}

}  // namespace eng
