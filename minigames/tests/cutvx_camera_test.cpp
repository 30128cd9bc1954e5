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
#include "platform/render/camera.h"

namespace {

// Stands in for the level: the camera asks it for the model container and the game state through
// the installed links, so a test moves the fight on just by changing the state field.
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
    // Install takes ownership, so the raw pointer kept above is the way to change the state later;
    // it must not be used once other links are installed.
    CutVx::CutVxLevelLinks::Install(std::move(owned));
    // The rig is expected to settle 6 short of the limit in force: 34 gives z 28 during the fight,
    // 46 gives z 40 on the steps.
    CutVxGameConfig::GameCameraMaxZ = 34.0f;  // castle at z 40
    CutVxGameConfig::StepCameraMaxZ = 46.0f;

    auto* rig = engine::GameObject::Create("rig");
    auto* shakeHolder = engine::GameObject::Create("shake");
    shakeHolder->GetTransform()->SetParent(rig->GetTransform());
    auto* cam = rig->AddComponent<CutVx::CutVxCameraController>();
    cam->m_ShakeCamer = shakeHolder->GetTransform();
    cam->Init();
    // Read after Init, because Init itself places the rig.
    const float startZ = rig->GetTransform()->Position().z;

    auto owner = std::make_shared<CutVx::CutVxCameraController::Targets>();
    // The camera shares this collection, so a fighter added through the reference later is
    // followed without a second SetCameraFollows.
    CutVx::CutVxCameraController::Targets& targets = *owner;
    auto rec = std::make_shared<CutVx::DSoldierObstacle>();
    CutVx::CutVx_Player behind;
    behind.OnInit();
    behind.SetData(rec, {CutVx::ColorCampType::MySelf, engine::Vector3{0.0f, 0.0f, -5.0f}});
    targets.Add(behind.index, &behind);
    cam->SetCameraFollows(owner);
    player.RunFrames(30);
    EXPECT_EQ(rig->GetTransform()->Position().z, startZ) << "no fighter past z 0 yet";

    CutVx::CutVx_Player ahead;
    ahead.OnInit();
    // z 50 lies beyond both limits, so the limit and not the fighter decides where the rig stops.
    // The body is kinematic so that physics does not carry it off during the 600 frames.
    ahead.SetData(rec, {CutVx::ColorCampType::MySelf, engine::Vector3{0.0f, 0.0f, 50.0f}});
    ahead.Body()->SetIsKinematic(true);
    targets.Add(ahead.index, &ahead);
    player.RunFrames(300);
    EXPECT_NEAR(rig->GetTransform()->Position().z, 28.0f, 0.01f);
    // The state alone lifts the limit; targets and fighters stay as they were.
    level->state = CutVxGameState::Footstep;
    player.RunFrames(300);
    EXPECT_NEAR(rig->GetTransform()->Position().z, 40.0f, 0.01f);

    cam->SetShake(0.3f, 0.2f);
    player.RunFrame();
    const engine::Vector3 s = shakeHolder->GetTransform()->LocalPosition();
    // Equal offsets on all three axes make the shake diagonal; its size stays within the 0.3
    // passed in.
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_LE(std::fabs(s.x), 0.3f);

    // The fighters are locals that the target set holds by plain pointer, so they are disposed of
    // while the engine still runs. Links and limits are global and are put back for the next test.
    ahead.Dispose();
    behind.Dispose();
    CutVx::CutVxLevelLinks::Install(nullptr);
    CutVxGameConfig::ResetDefaults();
}

}  // namespace

// The view blends over a second (the tween's default easing, OutQuad: 0.75 of the way at 0.5 s):
// from the rig's start to the fighting view, then from there to the castle-steps view.
TEST(CutVxCameraTest, TheViewBlendsToTheFightingViewAndThenToTheSteps) {
    engine::Player::Settings frames;
    // At 0.05 s a frame, 10 frames are half of the one-second blend and 20 are all of it.
    frames.fixedDeltaTime = 0.05;
    engine::Player player(frames);
    auto* rig = engine::GameObject::Create("rig");
    auto* offest = engine::GameObject::Create("offest");
    offest->GetTransform()->SetParent(rig->GetTransform(), false);
    auto* camera = engine::GameObject::Create("camera");
    camera->GetTransform()->SetParent(offest->GetTransform(), false);
    camera->AddComponent<engine::Camera>();
    auto* cam = rig->AddComponent<CutVx::CutVxCameraController>();
    cam->offestCamera = offest->GetTransform();
    // Folds the angle into -180 to 180 so that an upward tilt compares as negative: 350 becomes
    // -10.
    const auto pitch = [offest] {
        const float x = offest->GetTransform()->LocalEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    };
    const auto y = [offest] { return offest->GetTransform()->LocalPosition().y; };
    cam->Init();
    // The rig is placed at once; the blend shows on the offest transform below it.
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), CutVxGameConfig::InitCameraPosition);
    // The rows add up: the second starts where the first ended. OutQuad at half time gives 1 - 0.5
    // x 0.5 = 0.75, so 48.75 degrees, then 65.
    const struct {
        int frames;
        float pitch, y;
    } fight[] = {{10, 65.0f * 0.75f, 0.0f}, {10, 65.0f, 0.0f}};
    for (const auto& f : fight) {
        player.RunFrames(f.frames);
        EXPECT_NEAR(pitch(), f.pitch, 0.05f);
        EXPECT_NEAR(y(), f.y, 1e-4f);
    }
    cam->SetOffestCamera(CutVxGameConfig::StepCameraPosition, CutVxGameConfig::StepCameraAngle);
    // This blend starts from the view reached above: 65 - 30 x 0.75 = 42.5 degrees and y -3.75
    // halfway, then 35 and -5.
    const struct {
        int frames;
        float pitch, y;
    } steps[] = {{10, 65.0f + (35.0f - 65.0f) * 0.75f, -5.0f * 0.75f}, {10, 35.0f, -5.0f}};
    for (const auto& f : steps) {
        player.RunFrames(f.frames);
        EXPECT_NEAR(pitch(), f.pitch, 0.05f);
        EXPECT_NEAR(y(), f.y, 1e-3f);
    }
}

// A shake lasts its time in real time: it ends even while the game is paused.
TEST(CutVxCameraTest, AShakeEndsAfterItsRealTimeWhateverTheGameSpeed) {
    engine::Player::Settings frames;
    frames.fixedDeltaTime = 0.05;
    // Game time stands still, so a shake counted in scaled time would never end here.
    frames.timeScale = 0.0f;
    engine::Player player(frames);
    auto owned = std::make_unique<CutVxCameraLevel>();
    CutVx::CutVxLevelLinks::Install(std::move(owned));
    auto* rig = engine::GameObject::Create("rig");
    auto* shake = engine::GameObject::Create("shake");
    shake->GetTransform()->SetParent(rig->GetTransform(), false);
    auto* cam = rig->AddComponent<CutVx::CutVxCameraController>();
    cam->m_ShakeCamer = shake->GetTransform();
    auto none = std::make_shared<CutVx::CutVxCameraController::Targets>();
    cam->SetCameraFollows(none);
    cam->SetShake(0.3f, 0.2f);
    bool moved = false;
    // Three frames are 0.15 s, inside the shake's 0.2 s. One displaced frame is enough, so a frame
    // that happens to be at rest does not fail the test.
    for (int i = 0; i < 3; ++i) {
        player.RunFrame();
        moved = moved || shake->GetTransform()->LocalPosition() != engine::Vector3{};
    }
    EXPECT_TRUE(moved) << "it shakes within its 0.2 s";
    // Five frames make 0.25 s. The holder must be back at exactly zero, not left at its last
    // offset.
    player.RunFrames(2);
    EXPECT_EQ(shake->GetTransform()->LocalPosition(), (engine::Vector3{})) << "back to rest after 0.2 s";
    CutVx::CutVxLevelLinks::Install(nullptr);
}
