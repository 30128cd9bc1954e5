/*
 * Points a scene camera at one configured hero at a time. SwitchGodHero copies the matching entry
 * of arr into currCfg, and the other methods work on that copy, so they depend on an earlier
 * switch. Awake fills in the camera and animator from the same object unless they are already set.
 */
#include "ui/framework/views/god_hero_cfg_control.h"

#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

void GodHeroCfgControl::Awake() {
    RW_PATCH(GodHeroCfgControl, Awake);
    if (!camera) camera = engine::Ref<engine::Camera>(GetGameObject()->GetComponent<engine::Camera>());
    if (!animator)
        animator = engine::Ref<engine::Animator>(GetGameObject()->GetComponent<engine::Animator>());
    // A missing part is only logged; SwitchGodHero tests each one again and skips what it cannot
    // set.
    if (!camera || !animator) P::LogError(kMissingParts);
}

void GodHeroCfgControl::SwitchGodHero(std::int32_t heroId) {
    RW_PATCH(GodHeroCfgControl, SwitchGodHero, heroId);
    // Each node is hidden before the chosen one is shown further down, so an entry sharing its
    // node with another hero still ends up visible.
    for (const GodHeroCfg& cfg : arr) {
        if (cfg.heroId == heroId) currCfg = cfg;  // the last match wins
        if (cfg.mapNode) cfg.mapNode->SetActive(false);
    }
    if (!currCfg.mapNode) {
        P::LogErrorFormat(kUnknownHero, heroId);
        return;
    }
    // The camera is placed by moving this component's own object, relative to its parent.
    GetTransform()->SetLocalPosition(currCfg.cameraPos);
    if (camera) camera->SetFieldOfView(currCfg.Fov);
    currCfg.mapNode->SetActive(true);
    if (animator) {
        animator->SetController(currCfg.animatorController);
        animator->SetEnabled(true);
    }
}

engine::Transform* GodHeroCfgControl::GetCurrHeroNodeChildByName(const std::string& name) {
    RW_PATCH(GodHeroCfgControl, GetCurrHeroNodeChildByName, name);
    // Before a switch has filled currCfg there is no node to search, so the caller gets null and
    // has to check for it.
    if (!currCfg.mapNode) {
        P::LogError(kNoHeroNode);
        return nullptr;
    }
    return currCfg.mapNode->GetTransform()->Find(name);
}

void GodHeroCfgControl::SetCurrHeroRootNodeActive(bool isShow) {
    RW_PATCH(GodHeroCfgControl, SetCurrHeroRootNodeActive, isShow);
    if (currCfg.mapNode) currCfg.mapNode->SetActive(isShow);
}

void GodHeroCfgControl::RsetCameraPos() {
    RW_PATCH(GodHeroCfgControl, RsetCameraPos);
    const engine::Vector3 p = currCfg.cameraPos;
    // An all-zero position counts as not configured and leaves the camera where it is, which also
    // covers a call before the first switch.
    if (p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) return;
    GetTransform()->SetLocalPosition(p);
}

void GodHeroCfgControl::BindScript(ScriptBinder& b) {
    b.Class<GodHeroCfgControl>()
        .Method("SwitchGodHero", &GodHeroCfgControl::SwitchGodHero)
        .Method("GetCurrHeroNodeChildByName", &GodHeroCfgControl::GetCurrHeroNodeChildByName)
        .Method("SetCurrHeroRootNodeActive", &GodHeroCfgControl::SetCurrHeroRootNodeActive)
        .Method("RsetCameraPos", &GodHeroCfgControl::RsetCameraPos);
}
