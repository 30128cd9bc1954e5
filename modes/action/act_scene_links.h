#pragma once
// What the scene and the entities ask of the mode's later parts (camera, dropped items,
// navigation obstacles, floating texts, skill-action pools): each part sets its hooks when it
// starts; an unset hook does nothing.

#include <cstdint>
#include <functional>
#include <string>

class ActEntity;
namespace engine {
class Transform;
}

struct ActSceneLinks {
    // ActBattleFloatingTextMgr: one text on the node, its style type and size.
    std::function<void(engine::Transform* node, const std::string& text, std::int32_t type, float size)>
        createFloatingText;
    // The style table has the key (ActBattleFloatingTextMgr.TextResUrls).
    std::function<bool(std::int32_t key)> hasFloatingTextStyle;
    // Every floating text attached to the entity's node goes.
    std::function<void(ActEntity& entity)> removeFloatingTexts;
    // Every floating text goes (the camera rig is destroyed).
    std::function<void()> removeAllFloatingTexts;
    // The floating texts' per-frame step (ActBattleFloatingTextMgr.Update, from the camera's frame).
    std::function<void()> updateFloatingTexts;
    // The action camera shakes with the range (scene units) for the time.
    std::function<void(float range, float time)> shakeCamera;
    // The dropped-item manager's pick-up test and its clearing.
    std::function<void()> droppedOnPickUp;
    std::function<void()> droppedClear;
    // The navigation obstacles' clearing.
    std::function<void()> obstacleClear;
    // The battle UI root shows or hides its canvases (ActBattleUI.SetActive).
    std::function<void(bool active)> setBattleUIActive;
    // Empties the skill-action pools, hit-counter items and soldier renderers.
    std::function<void()> emptyPools;

    static ActSceneLinks& Get() {
        static ActSceneLinks links;
        return links;
    }
};
