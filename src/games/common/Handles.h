#pragma once
// Writes through bound handles that may be empty: an object the screen does not name, or one
// already destroyed, is simply left alone.

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace Common {

/// Shows or hides the object, when there is one.
inline void SetActive(const eng::Handle<eng::SceneObject>& object, bool active)
{
    if (eng::SceneObject* o = object.Get()) o->SetActive(active);
}

/// Shows or hides the object that carries the component, when there is one.
template <class T>
void SetActiveOf(const eng::Handle<T>& component, bool active)
{
    if (T* c = component.Get()) c->Object().SetActive(active);
}

/// Writes the label's text, when there is a label.
inline void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->text = text;
}

/// Makes the button clickable or not, when there is a button.
inline void SetInteractable(const eng::Handle<eng::Button>& button, bool value)
{
    if (eng::Button* b = button.Get()) b->interactable = value;
}

}  // namespace Common
