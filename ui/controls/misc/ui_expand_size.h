#pragma once
// Components of templates: UIExpandSize copies another rectangle's size plus a margin each frame;
// GameObjectScript hides its object while a toggle is on.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

class UIExpandSize : public engine::MonoBehaviour {
public:
    void Update() override;

    engine::Ref<engine::RectTransform> base_transform;
    bool expend_width = false;
    float expend_width_value = 0.0f;
    bool expend_height = false;
    float expend_height_value = 0.0f;
};

class GameObjectScript : public engine::MonoBehaviour {
public:
    // Active exactly when ison is false.
    void ToggleValueChangeOpposite(bool ison);
};
