// The mini-game camera rig: no follow before a fighter passes z 0, the z limits of the fight and
// of the castle steps, and the diagonal shake.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace {

class CutVxCameraLevel : public CutVx::CutVxLevelLinks {
public:
    engine::Transform* ModelContainer() override { return container; }
    CutVxGameState GameState() override { return state; }
    engine::Transform* container = nullptr;
    CutVxGameState state = CutVxGameState::Game;
};

TEST(CutVxCameraTest, FollowsTheFarthestOwnFighterWithinTheLimitOfTheState) {
    engine::Player player;
    auto owned = std::make_unique<CutVxCameraLevel>();
    CutVxCameraLevel* level = owned.get();
    level->container = engine::GameObject::Create("ModelContainer")->GetTransform();
    CutVx::CutVxLevelLinks::Install(std::move(owned));
    CutVxGameConfig::GameCameraMaxZ = 34.0f;  // castle at z 40
    CutVxGameConfig::StepCameraMaxZ = 46.0f;

    auto* rig = engine::GameObject::Create("rig");
    auto* shakeHolder = engine::GameObject::Create("shake");
    shakeHolder->GetTransform()->SetParent(rig->GetTransform());
    auto* cam = rig->AddComponent<CutVx::CutVxCameraController>();
    cam->m_ShakeCamer = shakeHolder->GetTransform();
    cam->Init();
    const float startZ = rig->GetTransform()->Position().z;

    CutVx::CutVxCameraController::Targets targets;
    auto rec = std::make_shared<CutVx::DSoldierObstacle>();
    CutVx::CutVx_Player behind;
    behind.OnInit();
    behind.SetData(rec, {CutVx::ColorCampType::MySelf, engine::Vector3{0.0f, 0.0f, -5.0f}});
    targets.Add(behind.index, &behind);
    cam->SetCameraFollows(&targets);
    player.RunFrames(30);
    EXPECT_EQ(rig->GetTransform()->Position().z, startZ) << "no fighter past z 0 yet";

    CutVx::CutVx_Player ahead;
    ahead.OnInit();
    ahead.SetData(rec, {CutVx::ColorCampType::MySelf, engine::Vector3{0.0f, 0.0f, 50.0f}});
    ahead.Body()->SetIsKinematic(true);
    targets.Add(ahead.index, &ahead);
    player.RunFrames(300);
    EXPECT_NEAR(rig->GetTransform()->Position().z, 28.0f, 0.01f);
    level->state = CutVxGameState::Footstep;
    player.RunFrames(300);
    EXPECT_NEAR(rig->GetTransform()->Position().z, 40.0f, 0.01f);

    cam->SetShake(0.3f, 0.2f);
    player.RunFrame();
    const engine::Vector3 s = shakeHolder->GetTransform()->LocalPosition();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_LE(std::fabs(s.x), 0.3f);

    ahead.Dispose();
    behind.Dispose();
    CutVx::CutVxLevelLinks::Install(nullptr);
    CutVxGameConfig::ResetDefaults();
}

}  // namespace
