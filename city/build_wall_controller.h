#pragma once
// The world-map singleton that turns taps on wall buildings into the interaction popup: its 3D
// touch dispatcher (on the root object "BuildWallController", a (1000, 0, 1000) box on the layer
// "Slot", through the camera of "Wall Camera") is made on first use and goes with the scene.

#include "foundation/mono/game_world_single.h"
#include "platform/core/ref.h"

class ScriptBinder;
class Scene3DTouchEvent;

class BuildWallController : public GameWorldSingle<BuildWallController> {
public:
    BuildWallController() = default;

    static void BindScript(ScriptBinder& b);

    // The dispatcher, made when missing.
    Scene3DTouchEvent* TouchData();
    void InitCtr();
    // The first hit carrying a WallBuildComponent opens its popup; none closes the popup.
    void OnClick(Scene3DTouchEvent* touch);

    void OnInit() override;
    void Reset() override;

private:
    engine::Ref<Scene3DTouchEvent> _TouchData;
};
