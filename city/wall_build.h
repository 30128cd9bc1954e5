#pragma once
// The wall buildings of the wall-build scene: WallBuild on each loaded building model (its record
// and its tap), and WallBuildController, which loads a model for each record the scripts send and
// puts it on the position of its site under "WallEnemty". While the controller lives the world
// map's clicks and its camera are off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class ScriptBinder;
class WallBuildPosController;
class WallBuildVo;

class WallBuild : public engine::MonoBehaviour {
public:
    WallBuild() = default;
    WallBuild(const WallBuild& other) : engine::MonoBehaviour(other) {}

    static void BindScript(ScriptBinder& b);

    const std::shared_ptr<WallBuildVo>& Vo() const { return vo; }
    void SetVo(std::shared_ptr<WallBuildVo> value) { vo = std::move(value); }
    // The popup follows this building, offset (1, -0.1, -5), and opens with type 3 and the id.
    void OnTouchClick(std::int32_t id);

    std::shared_ptr<WallBuildVo> vo;
};

class WallBuildController : public engine::MonoBehaviour {
public:
    WallBuildController() = default;
    WallBuildController(const WallBuildController& other) : engine::MonoBehaviour(other) {}

    static void BindScript(ScriptBinder& b);
    static WallBuildController* Ins() { return s_ins.Get(); }

    static constexpr const char* kModelFolder = "Assets/Art/Prefab/Models/WallBuilding/";

    void Start() override;
    void OnDestroy() override;
    // Loads the record's model and stands it on the position of its site.
    void UpDateWallBuildInfo(std::shared_ptr<WallBuildVo> info);
    void OutWallEdite();

    std::vector<engine::Ref<engine::GameObject>> buildList;
    engine::Ref<engine::GameObject> WallEnemty;
    engine::Ref<WallBuildPosController> posController;

private:
    void OnModelLoaded(const std::shared_ptr<WallBuildVo>& info, const std::string& path,
                       engine::GameObject* go);

    static inline engine::Ref<WallBuildController> s_ins;
    // The map camera's object this controller switched off.
    engine::Ref<engine::GameObject> m_mapCameraObject;
};
