#pragma once
// The world-map singleton that turns taps on locked wall weapon places into the scripts' message
// "OnTroopWeaponLockTip" (one per locked hero slot hit, with the slot's stage row). Its 3D touch
// dispatcher (on the root object "TroopWallController", a (1000, 0, 1000) box on the layer
// "Slot", through the camera of "Wall Camera") is made on first use and goes with the scene.

#include "foundation/mono/game_world_single.h"
#include "platform/core/ref.h"

class Scene3DTouchEvent;

class TroopWallController : public GameWorldSingle<TroopWallController> {
public:
    TroopWallController() = default;

    void OnInit() override;
    void Reset() override;

    // The dispatcher, made when missing.
    Scene3DTouchEvent* TouchData();
    void InitCtr();
    void OnClick(Scene3DTouchEvent* touch);

private:
    void _OnInit();

    engine::Ref<Scene3DTouchEvent> _TouchData;
};
