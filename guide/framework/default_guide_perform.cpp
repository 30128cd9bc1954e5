/*
 * Presents one guide step at a time: it hooks the tagged click target, sets up the event mask and
 * keeps a clip image over the tagged picture. Begin resolves the tags and stores the step, then
 * SetTarget and SetMask configure the scene from it, and Update follows the picture each frame. A
 * click leads to Accomplish or Suspend, which both ask GuideManager to stop; End takes the setup
 * down again.
 */
#include "guide/framework/default_guide_perform.h"

#include "guide/framework/guide_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform_utility.h"

namespace VexaLib::Guide {

void DefaultGuidePerform::Awake() {
    // Without a clip image this stays null, and the steps that size the clip are skipped.
    clip_RectTransform = m_clip ? engine::RectTransform::GetOrAdd(m_clip->GetGameObject()) : nullptr;
}

void DefaultGuidePerform::Begin(const GuideCfgPtr& cfg) {
    // The manager offers its waiting step again on each tag registration, so a repeated Begin must
    // not add a second click hook.
    if (isExecute) return;
    // A missing tag fails before the presenter counts as showing, so a later Begin still runs.
    GuideManager& facade = GuideManager::Instance();
    IGuideTag* click = facade.Get(cfg->ClickTag());
    IGuideTag* mask = facade.Get(cfg->MaskTag());
    // Has to be set before SetTarget and SetMask, which read the step from here.
    currenCfg = cfg;
    isExecute = true;
    SetTarget(click ? click->Component() : nullptr);
    SetMask(mask ? mask->Component() : nullptr);
    GetGameObject()->SetActive(true);
}

void DefaultGuidePerform::SetTipsActive(bool active) {
    if (m_tips) m_tips->SetActive(active);
}

void DefaultGuidePerform::SetTarget(engine::Component* component) {
    if (component) {
        clickObservable = component->GetGameObject()->AddComponent<ClickObservable>();
        clickObservable->onClick().AddListener(engine::Owned(this, [this] { Accomplish(); }));
    }
    GuideMask* mask = m_EventMask.Get();
    if (!mask) return;
    mask->SetTarget(component);
    SetTipsActive(false);
    // False only for an IsForceNotButton step that does not ban clicks; every other combination
    // gives true.
    mask->IsPassEvent = currenCfg->IsForceNotButton() ? currenCfg->IsBanClick() : true;
    mask->GetGameObject()->SetActive(!currenCfg->IsSuspendClick());
    // A forced step keeps the mask on its target with the tips hidden, and gets no handler for
    // clicks elsewhere.
    if (currenCfg->IsForce()) return;
    if (currenCfg->IsBanClick()) {
        mask->onOtherRectClick = nullptr;
        mask->SetTarget(nullptr);
        SetTipsActive(false);
    } else if (currenCfg->IsArbitrarily() || currenCfg->IsForceNotButton()) {
        // With no target set, a click the mask reports accomplishes the step, wherever it lands.
        mask->onOtherRectClick = [this] { Accomplish(); };
        mask->SetTarget(nullptr);
        SetTipsActive(true);
    } else if (!currenCfg->IsSuspendClick()) {
        // The target stays set here, so a click outside it stops the step without recording it.
        mask->onOtherRectClick = [this] { Suspend(); };
    } else {
        SetTipsActive(true);
    }
}

void DefaultGuidePerform::SetMask(engine::Component* component) {
    // A null component or one that isn't an Image leaves the clip and imgtarget alone; the dimming
    // below still applies.
    if (auto* image = dynamic_cast<engine::Image*>(component)) {
        if (m_clip) m_clip->SetSprite(image->Sprite());
        imgtarget = image;
        if (engine::RectTransform* clip = clip_RectTransform.Get()) {
            engine::RectTransform* from = engine::RectTransform::GetOrAdd(image->GetGameObject());
            // Anchors and pivot are copied before the sizes, because SetSizeWithCurrentAnchors
            // works from the anchors in place at the call.
            clip->SetAnchorMin(from->AnchorMin());
            clip->SetAnchorMax(from->AnchorMax());
            clip->SetPivot(from->Pivot());
            clip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, from->GetRect().width);
            clip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, from->GetRect().height);
        }
    }
    if (!m_EventMask) return;
    if (auto* dim = m_EventMask->GetGameObject()->GetComponent<engine::Image>()) {
        engine::Color color = dim->GetColor();
        // Maps the configured 0 to 255 value to an alpha of 0 to 1: 51 becomes 0.2.
        color.a = static_cast<float>(currenCfg->MaskCololVal()) / 255.0f;
        dim->SetColor(color);
    }
}

void DefaultGuidePerform::Update() {
    engine::Image* target = imgtarget.Get();
    engine::Image* clip = m_clip.Get();
    if (!target || !clip) return;
    engine::Canvas* canvas = target->GetCanvas();
    if (!canvas) return;
    // Goes through screen space because the picture and the clip may sit under different canvases
    // with different cameras.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        canvas->WorldCamera(), target->GetTransform()->Position());
    engine::Transform* parent = clip->GetTransform()->Parent();
    auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* clipCanvas = clip->GetCanvas();
    engine::Vector2 local{};
    // The point is wanted in the parent's space, as SetLocalPosition expects. If it can't be
    // found, the clip keeps its last place and size.
    if (!parentRect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                           parentRect, screen, clipCanvas ? clipCanvas->WorldCamera() : nullptr, local))
        return;
    clip->GetTransform()->SetLocalPosition(engine::Vector3{local.x, local.y, 0.0f});
    if (engine::RectTransform* rect = clip_RectTransform.Get()) {
        // Read again each frame, so the clip follows a picture that changes size.
        const engine::Rect size = engine::RectTransform::GetOrAdd(target->GetGameObject())->GetRect();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.width);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.height);
    }
}

void DefaultGuidePerform::DropClickHook() {
    if (ClickObservable* hook = clickObservable.Get()) {
        // Gone for every later click at once; freed at the end of the frame, since End often
        // runs inside the hook's own click.
        hook->onClick().RemoveAllListeners();
        hook->SetEnabled(false);
        engine::Destroy(hook);
    }
    // Makes a second call harmless, such as OnDestroy after End.
    clickObservable = nullptr;
}

// The hook sits on the target's object, so it would outlive this presenter if it were not dropped
// here.
void DefaultGuidePerform::OnDestroy() {
    DropClickHook();
}

// Leaves currenCfg in place, since Accomplish reads it after stopping.
void DefaultGuidePerform::End() {
    isExecute = false;
    DropClickHook();
    if (GuideMask* mask = m_EventMask.Get()) {
        mask->SetTarget(nullptr);
        mask->onOtherRectClick = nullptr;
    }
    GetGameObject()->SetActive(false);
    imgtarget = nullptr;
}

void DefaultGuidePerform::Accomplish() {
    engine::Debug::Log("Guide Accomplish");
    // Stopping comes first, so that once End has cleared isExecute, an AccomplishAction that
    // begins the next step isn't turned away.
    GuideManager::Instance().StopExecute();
    // Held in a local copy because AccomplishAction may begin another step and replace currenCfg;
    // the step recorded below must be the one just finished.
    const GuideCfgPtr cfg = currenCfg;
    if (!cfg) return;
    if (AccomplishAction) AccomplishAction(cfg->PointID());
    GuideManager::Instance().AddAccomplish(cfg->ID());
}

// Records nothing, so the step can be triggered again later.
void DefaultGuidePerform::Suspend() {
    GuideManager::Instance().StopExecute();
}

}  // namespace VexaLib::Guide
