// The battle camera's parameter sets, screen factor and initial pose.
#include <gtest/gtest.h>

#include "battle/presentation/gesture_process.h"
#include "battle/presentation/tests/camera_fixture.h"

namespace camera_test {
namespace {

using engine::Vector3;
using GameType = GameCtrl::GameType;

// Checks the parameter sets by choosing a game type on ctrl, having the camera apply it through
// OnExtendCameraParam or InitCameraPos, and reading the camera's fields and pose. The camera
// remembers the last type in mLastGameType and skips a set it has already applied, Babel excepted,
// so tests that go through several cases reset that field first.
class MainCameraParamsTest : public CameraFixture {};

// No game type is chosen here, so these are the values the fixture's camera has right after its
// start. The last check shows that the initial position has already been applied to the transform.
TEST_F(MainCameraParamsTest, StartSetAndDefaults) {
    EXPECT_FLOAT_EQ(7.2f, camera->trackSpeed);
    EXPECT_FLOAT_EQ(3.0f, camera->trackSpeed2);
    EXPECT_FLOAT_EQ(24.6f, camera->zoffset);
    EXPECT_FLOAT_EQ(7.5f, camera->mBattleTrackSpeed);
    EXPECT_FLOAT_EQ(500.0f, cameraComponent->FarClipPlane());
    ExpectNear({0, 45.7f, -14.6f}, camera->initPos, "initPos");
    ExpectNear({59.1f, 0, 0}, camera->initEulerAngles, "initEulerAngles");
    ExpectNear({0, 45.7f, -35.5f}, camera->offset, "offset");
    ExpectNear({0, 0, 0}, camera->offsetH, "offsetH untouched");
    ExpectNear({0, 50, 10}, camera->soldierBagPos, "soldierBagPos");
    ExpectRotation({85, 0, 0}, camera->soldierBagQuaternion, "soldierBagQuaternion");
    ExpectRotation({45, 0, 0}, camera->fightQuaternion, "fightQuaternion");
    ExpectNear({0, 45.7f, -14.6f}, CameraTransform()->LocalPosition(), "pose");
}

// Each game type's set, applied by the initial pose.
TEST_F(MainCameraParamsTest, GesturesBesideTheCameraServeWhenNoneIsSet) {
    engine::GameObject* go = engine::GameObject::Create("Second Camera");
    // Components added to an inactive object wake only when it is activated. The gesture component
    // is added after the camera, so waking at once would let the camera look for it before it is
    // there.
    go->SetActive(false);
    go->AddComponent<engine::Camera>();
    MainCamera* second = go->AddComponent<MainCamera>();
    GestureProcess* gesture = go->AddComponent<GestureProcess>();
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(gesture, second->m_GestureProcess.Get());
    // The first camera has no gesture component beside it and must not pick up the one from the
    // other object.
    EXPECT_EQ(nullptr, camera->m_GestureProcess.Get());
}

TEST_F(MainCameraParamsTest, SetsByGameType) {
    // The vectors fight and fightH are Euler angles in degrees, compared with fightQuaternion and
    // fightQuaternionH; angleX is the x angle of the initial pose.
    struct Case {
        GameType type;
        bool upHero;
        Vector3 initPos;
        float angleX;
        Vector3 offset, offsetH, fight, fightH;
    };
    // In the four duel types one vector serves as start position and as both offsets, so it is
    // written once. Babel shares its vector in the same way until the up-hero flag replaces the
    // start.
    const Vector3 duel{19, 53, -41.3f};
    const Vector3 babel{2.02f, 45.7f, -35.5f};
    const Case cases[] = {
        {GameType::PVP, false, duel, 45, duel, duel, {45, -24, -8}, {45, -24, -8}},
        {GameType::SuperPVP, false, duel, 45, duel, duel, {45, -24, -8}, {45, -24, -8}},
        {GameType::Replay, false, duel, 45, duel, duel, {45, -24, -8}, {45, -24, -8}},
        {GameType::Record, false, duel, 45, duel, duel, {45, -24, -8}, {45, -24, -8}},
        {GameType::PVE,
         false,
         {0, 45.7f, -14.6f},
         59.1f,
         {17.28f, 36.8f, -35.5f},
         {0, 45.7f, -35.5f},
         {45, -24, 0},
         {45, 0, 0}},
        {GameType::Babel, false, babel, 45, babel, babel, {45, 0, 0}, {45, 0, 0}},
        {GameType::Babel, true, {2.02f, 34.39f, -31.81f}, 49.489f, babel, babel, {45, 0, 0}, {45, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.type)) + (c.upHero ? " up" : "");
        // Makes each case count as a change of type. Without it the second Babel row would depend
        // on Babel's own rule of being applied every time.
        camera->mLastGameType = GameType::None;
        ctrl->mGameType = c.type;
        // Of the values checked, the flag changes only Babel's start position and angle; its
        // offsets and fight rotations stay the same in both rows.
        team->SetIsBabelUpHero(c.upHero);
        camera->OnExtendCameraParam();
        ExpectNear(c.initPos, camera->initPos, what + " initPos");
        EXPECT_FLOAT_EQ(c.angleX, camera->initEulerAngles.x) << what;
        ExpectNear(c.offset, camera->offset, what + " offset");
        ExpectNear(c.offsetH, camera->offsetH, what + " offsetH");
        ExpectRotation(c.fight, camera->fightQuaternion, what + " fight");
        ExpectRotation(c.fightH, camera->fightQuaternionH, what + " fightH");
        // The track speed and the bag view are common to all the sets, so they must come through
        // each change of type unaltered.
        EXPECT_FLOAT_EQ(7.2f, camera->trackSpeed) << what;
        ExpectNear({0, 50, 10}, camera->soldierBagPos, what + " bag");
        ExpectRotation({85, 0, 0}, camera->soldierBagQuaternion, what + " bag rotation");
        // OnExtendCameraParam also moves the camera to the new start, so no separate call is
        // needed for the pose.
        ExpectNear(c.initPos, CameraTransform()->LocalPosition(), what + " pose");
    }
}

// The same type again keeps what was changed in between; Babel is applied every time.
TEST_F(MainCameraParamsTest, SameTypeKeepsChangesBabelReapplies) {
    ctrl->mGameType = GameType::PVE;
    camera->OnExtendCameraParam();
    // A value that no set contains, so it can only still be there if the second call left the PVE
    // set alone.
    camera->offset = Vector3{1, 2, 3};
    camera->OnExtendCameraParam();
    ExpectNear({1, 2, 3}, camera->offset, "kept");
    ctrl->mGameType = GameType::Babel;
    camera->OnExtendCameraParam();
    // The type stays Babel and only the flag changes. The start goes from (2.02, 45.7, -35.5) to
    // the up-hero one because Babel is not skipped as a repeat.
    team->SetIsBabelUpHero(true);
    camera->OnExtendCameraParam();
    ExpectNear({2.02f, 34.39f, -31.81f}, camera->initPos, "up hero taken at the next pose");
}

TEST_F(MainCameraParamsTest, ScreenFactor) {
    struct Case {
        int width, height;
        float factor;
        Vector3 offset;
    };
    // The offset is ((factor + d) x 16, (factor - d) x 40, -35.5 x factor), with d 0.08 up to a
    // height of 1920 and 0.06 above it. For 1080x2340 the factor is 2340 / 1920 = 1.21875, giving
    // 1.27875 x 16 = 20.46, 1.15875 x 40 = 46.35 and -43.265625.
    const Case cases[] = {
        {1080, 2340, 1.21875f, {20.46f, 46.35f, -43.265625f}},
        {1080, 1920, 1.0f, {17.28f, 36.8f, -35.5f}},
        {720, 1280, 1.0f, {17.28f, 36.8f, -35.5f}},
        // Taller than 1920 but not narrower than 9:16: h stays 1920.
        {1440, 2560, 1.0f, {(1.0f + 0.06f) * 16, (1.0f - 0.06f) * 40, -35.5f}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The resolution must be set before the set is applied, since the factor is worked out
        // during that call.
        engine::Screen::SetResolution(c.width, c.height);
        // The factor fields live on the camera and would carry one screen's result into the next
        // case, so each case starts from the values of a 1080x1920 screen.
        camera->m_factor = 1.0f;
        camera->m_offsetY = 0.08f;
        camera->m_offsetFactor = 1.0f;
        camera->mLastGameType = GameType::None;
        ctrl->mGameType = GameType::PVE;
        camera->OnExtendCameraParam();
        EXPECT_FLOAT_EQ(c.factor, camera->m_factor) << what;
        ExpectNear(c.offset, camera->offset, what);
    }
    // Left by the last case: factor 1.0 less the 0.06 used for heights above 1920.
    EXPECT_FLOAT_EQ(1.0f - 0.06f, camera->m_offsetFactor);
}

TEST_F(MainCameraParamsTest, InitialPoseBehindTheFormation) {
    ctrl->mGameType = GameType::PVE;
    // The formation's depth replaces the z of initPos, while x and y are kept. With the camera's
    // zoffset of 24.6 the result is 40 - 24.6 = 15.4.
    ctrl->teamInitPos = Vector3{0, 0, 40};
    camera->offset_manual = Vector3{1, 1, 1};
    engine::GameObject* effect = engine::GameObject::Create("EffectCamera");
    // The effect camera is optional and has to be set before InitCameraPos, which gives it the
    // same local position as the battle camera.
    team->tfEffectCamera = effect->GetTransform();
    camera->InitCameraPos();
    ExpectNear({0, 45.7f, 40 - 24.6f}, CameraTransform()->LocalPosition(), "offsetZ");
    ExpectNear(CameraTransform()->LocalPosition(), effect->GetTransform()->LocalPosition(), "effect camera");
    ExpectNear({0, 0, 0}, camera->offset_manual, "manual offset cleared");
    // With false the zoffset is not taken off, so the camera stands at the formation's own depth
    // of 40.
    camera->InitCameraPos(false);
    ExpectNear({0, 45.7f, 40}, CameraTransform()->LocalPosition(), "no offsetZ");
}

}  // namespace
}  // namespace camera_test
