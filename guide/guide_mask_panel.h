#pragma once
// The scripts' guide window panel: reports one tap while "GuideWindow" is the top sub-window
// ("OnGuideMaskClick" with the panel and the pointer position) and, with a guide rectangle set,
// lets clicks inside it through to what lies below.

#include <cstdint>

#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

namespace engine {
class Camera;
}

class GuideMaskPanel : public AbsComMono, public engine::ICanvasRaycastFilter {
public:
    GuideMaskPanel() = default;
    GuideMaskPanel(const GuideMaskPanel& other) = default;

    void Awake() override;
    void Update() override;

    void SetCanPassClick(bool canClick);
    void SetGuideEventRect(engine::Image* img1, engine::Image* img2, std::int32_t gap);
    void ClearGuideEventRect();
    // The point lies in guideImg1's rectangle raised by 32 units at the top (and, with guideImg2,
    // its right edge at four times its x max, as the window layouts expect).
    bool SetMaskRect(engine::Vector2 screenPoint, engine::Camera* camera);
    // With a guide rectangle: takes only the points outside it.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

    static void BindScript(ScriptBinder& b);

    static inline engine::Ref<GuideMaskPanel> instance;
    bool clicked = false;
    bool isClickDown = false;
    bool canPassClick = false;
    engine::Ref<engine::Image> guideImg1;
    engine::Ref<engine::Image> guideImg2;
    std::int32_t gap = 0;
    bool isGuideRect = false;
};
