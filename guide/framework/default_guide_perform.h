#pragma once
// The default presenter: shows one step as a full-screen click mask with a highlighted hole over
// the step's mask target, an optional tip, and a click hook on the step's click target. A click on
// the target (or elsewhere, when the step allows it) accomplishes or suspends the step through the
// guide facade.

#include <cstdint>
#include <functional>

#include "guide/framework/guide_interfaces.h"
#include "guide/framework/guide_mask.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

class ScriptBinder;

namespace VexaLib::Guide {

class DefaultGuidePerform : public engine::MonoBehaviour, public IGuidePerform {
public:
    DefaultGuidePerform() = default;
    DefaultGuidePerform(const DefaultGuidePerform& other) = default;

    // Ignored while a step is shown (the manager's retries on tag registration).
    void Begin(const GuideCfgPtr& cfg) override;
    void Accomplish() final;
    void Suspend() final;
    void End() override;

    void Awake() override;
    void Update() override;
    // A click hook left on a target goes with the presenter.
    void OnDestroy() override;

    static void BindScript(ScriptBinder& b);

    // Raised with the step's PointID when a step is accomplished.
    static inline std::function<void(std::int32_t)> AccomplishAction;

    engine::Ref<engine::PositionConstraint> positionConstraint;
    engine::Ref<engine::Image> m_clip;
    engine::Ref<GuideMask> m_EventMask;
    engine::Ref<engine::GameObject> m_tips;
    engine::Ref<engine::RectTransform> clip_RectTransform;
    engine::Ref<engine::RectTransform> Offset_RectTransform;
    engine::Ref<engine::RectTransform> Pos_RectTransform;
    GuideCfgPtr currenCfg;
    engine::Ref<ClickObservable> clickObservable;
    bool isExecute = false;
    engine::Ref<engine::Image> imgtarget;

protected:
    void SetTarget(engine::Component* component);
    void SetMask(engine::Component* component);
    void SetTipsActive(bool active);

private:
    void DropClickHook();
};

}  // namespace VexaLib::Guide
