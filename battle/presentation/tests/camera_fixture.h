#pragma once
// The battle camera in a running battle: battle/units, targeting and flow started with the
// presentation on top, a battle controller and a formation, the engine's main camera carrying a
// MainCamera (started), fresh audio and UI seams whose bases record, and a flow seam that records
// the marches it is asked for and answers the round's roadblock and hazard.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/flow_links.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/presentation/battle_presentation_startup.h"
#include "battle/presentation/main_camera.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace camera_test {

// The flow seam with the marches recorded and the round's roadblock and hazard given.
class RecordingFlow : public FlowLinks {
public:
    void StartMove(bool startGame, bool clear, bool babel) override {
        marches.push_back(std::to_string(startGame) + std::to_string(clear) + std::to_string(babel));
    }
    std::int32_t GetRoadblockName() override { return roadblock; }
    std::int32_t GetEnvironmentalInfo(std::int32_t& index) override {
        index = hazardIndex;
        return hazardKind;
    }
    std::vector<std::string> marches;
    std::int32_t roadblock = 0;
    std::int32_t hazardKind = 0;
    std::int32_t hazardIndex = 0;
};

// The tower seam with the inspire-skill answer given.
class InspireTower : public ITowerLinks {
public:
    bool CheckHasInspireSkill(bool) override { return inspire; }
    bool inspire = false;
};

// A followed thing: an engine object's position.
class Target : public ICameraTarget {
public:
    explicit Target(engine::Vector3 p) : go(engine::GameObject::Create("target")) {
        go->GetTransform()->SetPosition(p);
    }
    engine::Vector3 Position() override { return go->GetTransform()->Position(); }
    engine::GameObject* GameObject() override { return go; }
    engine::GameObject* go;
};

class CameraFixture : public flow_test::FlowFixture {
protected:
    CameraFixture() {
        engine::Screen::SetResolution(1080, 1920);
        BattlePresentation::Startup();
        flow = std::make_shared<RecordingFlow>();
        BattleLinks::SetFlow(flow);
        tower = std::make_shared<InspireTower>();
        BattleLinks::SetTower(tower);
        audio = std::make_shared<IAudioLinks>();
        BattleLinks::SetAudio(audio);
        ui = std::make_shared<IUIControlsLinks>();
        BattleLinks::SetUIControls(ui);
        ctrl = MakeCtrl();
        team = MakeTeam(1, false);
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cameraComponent = go->AddComponent<engine::Camera>();
        camera = go->AddComponent<MainCamera>();
        Frames(1);
    }
    ~CameraFixture() override {
        BattleLinks::SetTower(nullptr);
        BattleLinks::SetAudio(nullptr);
        BattleLinks::SetUIControls(nullptr);
        BattlePresentation::Reset();
        engine::Screen::Reset();
    }

    engine::Transform* CameraTransform() { return camera->GetTransform(); }

    std::shared_ptr<RecordingFlow> flow;
    std::shared_ptr<InspireTower> tower;
    std::shared_ptr<IAudioLinks> audio;
    std::shared_ptr<IUIControlsLinks> ui;
    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    engine::Camera* cameraComponent = nullptr;
    MainCamera* camera = nullptr;
};

// Vectors equal within 1e-4 on each axis.
inline void ExpectNear(engine::Vector3 expected, engine::Vector3 actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
}
inline void ExpectRotation(engine::Vector3 euler, engine::Quaternion actual, const std::string& what) {
    EXPECT_TRUE(engine::Quaternion::Euler(euler) == actual) << what;
}

}  // namespace camera_test
