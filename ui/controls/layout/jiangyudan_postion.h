#pragma once
// Keeps a UI effect over the screen place of its own (moving) object: every 2 seconds of game
// time the object's world position goes through the UI canvas's camera onto the screen and from
// there onto the canvas, and the effect moves there.

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "util/abs_com_mono.h"

class JiangyudanPostion : public AbsComMono {
public:
    // Where the effect sits below the UI canvas.
    static constexpr const char* kEffectPath = "Normal/eff_jiangyudan/eff_jiangyudan";
    static constexpr float kInterval = 2.0f;

    // Finds the effect and starts the repeating timer.
    void Start() override;
    // The timer ends with the component.
    void OnDestroy() override;
    // One tick: moves the effect when the conversion succeeds.
    void UpdatePosition();

    engine::Ref<engine::Transform> tran;
    engine::Ref<engine::RectTransform> p;
};
