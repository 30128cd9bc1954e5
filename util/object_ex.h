#pragma once
// Existence tests and the UI widget lookup. Objects that may be absent or destroyed come in as
// Refs; results are valid this frame.

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"

class ObjectEx {
public:
    ObjectEx() = delete;

    // True when the engine object does not exist (empty, or freed after Destroy).
    static bool IsNull(const engine::Ref<engine::Object>& obj);
    // True when the plain reference is empty (a raw pointer only lives while its object does).
    static bool IsNull(const void* obj);

    // The object's UIWidget; null when the object does not exist or has none.
    static UIWidget* GetUIWidget(engine::Ref<engine::GameObject> obj);
    // The same for the node's object, and for the UI rectangle's object.
    static UIWidget* GetUIWidget(engine::Ref<engine::Transform> obj);
    static UIWidget* GetUIWidget(engine::Ref<engine::RectTransform> obj);
};
