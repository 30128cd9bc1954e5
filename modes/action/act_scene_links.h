#pragma once
// What the scene and the entities ask of the mode's later parts (camera, dropped items, floating
// texts, battle UI): each part sets its hooks when it starts; an unset hook does nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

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
    // The action camera's projection of a world point into a UI rectangle's local space
    // (ActCameraController.WorldToUIPoint); unset: the rectangle's origin.
    std::function<engine::Vector2(engine::Vector3 world, engine::Transform* parent)> worldToUIPoint;
    // The action camera shakes with the range (scene units) for the time.
    std::function<void(float range, float time)> shakeCamera;
    // The dropped-item manager's pick-up test and its clearing.
    std::function<void()> droppedOnPickUp;
    std::function<void()> droppedClear;
    // The battle UI root shows or hides its canvases (ActBattleUI.SetActive).
    std::function<void(bool active)> setBattleUIActive;

    static ActSceneLinks& Get() {
        static ActSceneLinks links;
        return links;
    }
};
