#pragma once
// Pointer events as components receive them.
//
// A component that wants pointer events also derives from one or more of the handler interfaces
// below (class BetAmount : public eng::Behaviour, public eng::PointerClickHandler { ... }).
// Input (engine/Input.h) finds the object under the pointer and hands each event to the nearest
// handler of that event's kind on the object or, failing that, on its ancestors; so a picture
// inside a button still clicks the button. Which objects catch the pointer, and in what order, is
// described in Input.h.

#include <cstdint>

#include "engine/RectTransform.h"

namespace eng {

class SceneObject;

enum class PointerButton : std::uint8_t { Left, Right };

/// What a handler learns about a pointer event. Positions are canvas coordinates.
struct PointerEventData {
    Vec2 position;
    /// Movement since the previous pointer event of this press (drag events).
    Vec2 delta;
    PointerButton button = PointerButton::Left;
    /// The object the press started on (the one under the pointer at the down event).
    SceneObject* pressObject = nullptr;
    /// The object being dragged, during drag and drop events.
    SceneObject* dragObject = nullptr;
};

/// Pointer entering and leaving the object (or one of its children).
class PointerHoverHandler {
public:
    virtual ~PointerHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

/// Button presses starting on the object, and their release (wherever the pointer is then).
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// A press and release on the same object, with either button; not sent after a drag.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

/// Dragging with the left button: begins once the pointer moved kDragThreshold from the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Answers whether the drag is taken; a refused drag gets no OnDrag, OnDrop or OnEndDrag, and
    /// the press stays a press (it may still click).
    virtual bool OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    /// Sent after any OnDrop of the same release.
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

/// Receives the object dragged onto it, before the dragged object's OnEndDrag.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(const PointerEventData& e) = 0;
};

/// Canvas units the pointer must travel from the press before a drag begins.
inline constexpr float kDragThreshold = 10.0F;

}  // namespace eng
