#pragma once
// Helpers of the control and input suites: an engine with the controls registered and objects
// placed by their top-left corner in canvas coordinates.

#include <string>

#include "EngineFixture.h"
#include "engine/Controls.h"
#include "engine/Input.h"

namespace enginetest {

class UiTest : public EngineTest {
public:
    // Public, so that tables of cases can build their scenes through them.
    UiTest() : input(eng::Input::Of(*engine)) { eng::RegisterControls(engine->Types()); }

    /// An object at the top level (or under `parent`) covering x, y, w, h of its parent's rect
    /// (the canvas at the top level).
    eng::SceneObject& Place(const std::string& name, float x, float y, float w, float h,
                            eng::SceneObject* parent = nullptr)
    {
        eng::SceneObject& o = engine->CreateObject(name, parent);
        eng::RectTransform& r = o.Rect();
        r.anchorMin = r.anchorMax = {0.0F, 0.0F};
        r.pivot = {0.0F, 0.0F};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return o;
    }
    /// A button with a picture, counting its clicks into `clicks`.
    eng::Button& ButtonAt(const std::string& name, float x, float y, float w, float h, int& clicks,
                          eng::SceneObject* parent = nullptr)
    {
        eng::SceneObject& o = Place(name, x, y, w, h, parent);
        o.AddComponent<eng::Image>();
        auto& b = o.AddComponent<eng::Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    eng::InputField& FieldAt(const std::string& name, float y)
    {
        eng::SceneObject& o = Place(name, 100.0F, y, 400.0F, 50.0F);
        o.AddComponent<eng::Image>();
        return o.AddComponent<eng::InputField>();
    }
    void Frame() { engine->Step(1.0 / 60); }
    void DestroyLater(eng::SceneObject& o) { engine->Destroy(o); }
    /// Destroys every object and runs the frame that removes them.
    void ClearScene()
    {
        for (eng::SceneObject* o : engine->TopLevelObjects())
            engine->Destroy(*o);
        Frame();
    }

    eng::Input& input;
};

}  // namespace enginetest
