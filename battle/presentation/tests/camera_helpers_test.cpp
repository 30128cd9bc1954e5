// The camera helpers: gestures from scripted touches, shakes, the aspect, the grey filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/presentation/camera_aspect.h"
#include "battle/presentation/camera_gray.h"
#include "battle/presentation/camera_shake.h"
#include "battle/presentation/gesture_process.h"
#include "battle/presentation/tests/camera_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_manager.h"

namespace camera_test {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Adds a GestureProcess to the fixture's camera object and feeds it scripted touches. Input,
// CameraShake, CameraGrayMgr and the time scale are process-wide, so whatever a test leaves in
// them would reach the next one; the destructor puts them back.
class CameraHelpersTest : public CameraFixture {
protected:
    CameraHelpersTest() {
        engine::Input::Reset();
        gesture = camera->GetGameObject()->AddComponent<GestureProcess>();
        // The bounds and factors give round results: a finger moved 30 px pans 30 * 0.1 = 3, and
        // fingers spread by 40 px zoom 40 * 0.05 = 2. Pan stops at 5 either way, zoom at 10.
        gesture->min = Vector3{-5, -5, -10};
        gesture->max = Vector3{5, 5, 10};
        gesture->moveFactor = Vector3{0.1f, 0.1f, 0.05f};
        gesture->SetEnable(true);
    }
    // Runs before the base fixture's destructor and also after a failed assertion, so a test that
    // stops half-way still leaves no shake, grey ratio or paused clock behind.
    ~CameraHelpersTest() override {
        engine::Input::Reset();
        CameraShake::Instance().Reset();
        CameraGrayMgr::Instance().Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    // One frame of touches read by the gestures.
    Vector3 Step(std::vector<Touch> touches) {
        engine::Input::QueueTouches(std::move(touches));
        // Must stand between the queueing and the read: it makes the queued touches those of the
        // current frame, which UpdateInput then reads.
        engine::Input::BeginFrame();
        return gesture->UpdateInput();
    }
    // The third member is left value-initialised; a scripted touch is told by its id, position and
    // phase alone.
    static Touch T(int id, Vector2 p, TouchPhase phase) { return Touch{id, p, {}, phase}; }
    // Two fingers down at 100 px apart, then moved apart by 40 px once.
    void Pinch() {
        // The first finger lands alone, so the gesture enters state One before the second finger
        // turns it into Two.
        Step({T(0, {100, 100}, TouchPhase::Began)});
        Step({T(0, {100, 100}, TouchPhase::Stationary), T(1, {200, 100}, TouchPhase::Began)});
        // The distance grows from 200 - 100 = 100 px to 220 - 80 = 140 px, which is one zoom step
        // of 40 * 0.05 = 2.
        Step({T(0, {80, 100}, TouchPhase::Moved), T(1, {220, 100}, TouchPhase::Moved)});
    }

    GestureProcess* gesture = nullptr;
};

TEST_F(CameraHelpersTest, PanClampsPerAxis) {
    Step({T(0, {100, 100}, TouchPhase::Began)});
    EXPECT_EQ(GestureProcess::GestureState::One, gesture->curState);
    // From (100, 100) to (130, 60) is 30 px and -40 px, times 0.1 gives 3 and -4.
    const Vector3 total = Step({T(0, {130, 60}, TouchPhase::Moved)});
    ExpectNear({3, -4, 0}, total, "within the bounds");
    // Another 100 px on x and -100 px on y would bring the total to 13 and -14; each axis is cut
    // to its own bound, 5 and -5.
    ExpectNear({5, -5, 0}, Step({T(0, {230, -40}, TouchPhase::Moved)}), "each axis at its own bound");
    // The wanted move was 10 and -10, but the total could go only from 3 to 5 and from -4 to -5,
    // so 2 and -1 remain.
    ExpectNear({2, -1, 0}, gesture->movePos, "movePos less what the clamp cut");
}

TEST_F(CameraHelpersTest, HeldPinchZoomsOnToTheBound) {
    Pinch();
    EXPECT_EQ(GestureProcess::GestureState::Two, gesture->curState);
    // The starting value for the held frames below: the single spread has already been applied
    // once.
    EXPECT_FLOAT_EQ(2.0f, gesture->totalMove.z);
    std::vector<float> zs;
    // Both fingers rest, yet each frame repeats the last zoom step of 2: from 2 to 4, 6, 8 and 10,
    // after which max.z holds it for the remaining frames.
    for (int i = 0; i < 6; ++i)
        zs.push_back(
            Step({T(0, {80, 100}, TouchPhase::Stationary), T(1, {220, 100}, TouchPhase::Stationary)}).z);
    EXPECT_EQ((std::vector<float>{4, 6, 8, 10, 10, 10}), zs);
    // Lifting one finger keeps the pinch: its movement sets x and y, only z is applied.
    Step({T(0, {90, 120}, TouchPhase::Moved)});
    EXPECT_EQ(GestureProcess::GestureState::Two, gesture->curState);
    // The remaining finger moved by (10, 20) px, which as a pan would have given (1, 2). The zeros
    // on x and y show that state Two does not pan.
    ExpectNear({0, 0, 10}, gesture->totalMove, "one finger left");
}

TEST_F(CameraHelpersTest, PanStartingOnUIDoesNothing) {
    // The hook replaces IsClickUI, looked up by class and method name, so the touch counts as
    // being on UI without any UI being built.
    auto* slot = Rw::Patch::Registry::Instance().Find("GestureProcess", "IsClickUI");
    slot->Set<bool(GestureProcess*)>([](GestureProcess*) { return true; });
    Step({T(0, {100, 100}, TouchPhase::Began)});
    // Cleared before the moves, so they are not seen as being on UI. The pan still stays off,
    // which shows that the choice is made when the finger lands and holds for the rest of the
    // touch. The registry is shared, so the hook must not outlive this test either.
    slot->Clear();
    Step({T(0, {150, 150}, TouchPhase::Moved)});
    Step({T(0, {200, 200}, TouchPhase::Moved)});
    EXPECT_EQ(GestureProcess::GestureState::None, gesture->curState);
    ExpectNear({0, 0, 0}, gesture->totalMove, "no pan");
}

TEST_F(CameraHelpersTest, PausedOrDisabledGesturesAreIgnored) {
    gesture->totalMove = Vector3{1, 1, 1};
    engine::Time::SetTimeScale(0.0f);
    Step({T(0, {100, 100}, TouchPhase::Began)});
    // With the time scale at 0 the 100 px move is dropped; UpdateInput still returns the stored
    // total, so a caller keeps its position and does not jump to zero.
    ExpectNear({1, 1, 1}, Step({T(0, {200, 200}, TouchPhase::Moved)}), "paused: returned, unchanged");
    EXPECT_EQ(GestureProcess::GestureState::None, gesture->curState);
    engine::Time::SetTimeScale(1.0f);
    // Linked by hand so that the camera's ResetManual and SetGuesture below act on this component.
    camera->m_GestureProcess = gesture;
    camera->ResetManual();
    EXPECT_FALSE(gesture->g_enable);
    ExpectNear({0, 0, 0}, gesture->totalMove, "reset");
    // ResetManual left the gestures switched off, so they stay dead until they are enabled again.
    camera->SetGuesture(true);
    EXPECT_TRUE(gesture->g_enable);
}

TEST_F(CameraHelpersTest, ShakeCameraKeepsTheLongerEnd) {
    ShakeCamera shake;
    shake.SetShake(2, 1);
    // The second call brings in range 5, but its end at 0.1 s comes before the first one's at 1 s
    // and does not shorten the shake.
    shake.SetShake(5, 0.1f);
    EXPECT_FLOAT_EQ(5.0f, shake.shakeRange);
    bool moved = false;
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        const Vector3 r = shake.TryShakeCamera();
        // One offset is used for all three axes, and its size stays within the range.
        EXPECT_TRUE(r.x == r.y && r.y == r.z);
        EXPECT_LE(std::abs(r.x), 5.0f);
        // Gathered over all the frames, as the offset of a single frame may happen to be zero.
        moved = moved || r.x != 0.0f;
    }
    EXPECT_TRUE(shake.isShake) << "0.9 s in: the first end has not come";
    EXPECT_TRUE(moved);
    // A frame is 0.02 s, so 45 + 10 frames make 1.1 s, past the end at 1 s.
    Frames(10);
    ExpectNear({0, 0, 0}, shake.TryShakeCamera(), "ended");
    EXPECT_FALSE(shake.isShake);
}

// A shake started while another runs ends, like every shake, on the pose from before the first.
TEST_F(CameraHelpersTest, OverlappingShakesEndOnTheFirstPose) {
    engine::Transform* t = CameraTransform();
    const Vector3 pose{1, 45, -20};
    t->SetLocalPosition(pose);
    // Cleared first, so that finding it true at the end shows it was set in the course of the
    // shakes.
    ctrl->shakeOnce = false;
    CameraShake::Instance().DoShake(2, 0.5f, t, CameraShake::ShakeType::Position);
    Frames(5);
    EXPECT_NE(pose, t->LocalPosition()) << "displaced mid-shake";
    // Starts 0.1 s into a shake of 0.5 s, while the transform is displaced. Saving the pose as
    // read at this moment would leave the camera off its place for good.
    CameraShake::Instance().DoShake(2, 0.5f, t, CameraShake::ShakeType::UpDown);
    ExpectNear(pose, CameraShake::Instance().postion, "saved pose is the camera's own");
    Frames(30);
    // Compared exactly, without a tolerance: the saved pose itself has to come back, not a value
    // near it.
    EXPECT_EQ(pose, t->LocalPosition());
    EXPECT_TRUE(ctrl->shakeOnce);
    EXPECT_EQ(nullptr, CameraShake::Instance().tween_);
}

TEST_F(CameraHelpersTest, ShakeTypes) {
    engine::Transform* t = CameraTransform();
    t->SetLocalEulerAngles(Vector3{30, 10, 0});
    CameraShake::Instance().DoShake(5, 0.2f, t, CameraShake::ShakeType::RightLeft);
    // 15 frames are 0.3 s, past the shake's 0.2 s.
    Frames(15);
    // Kept as given: RightLeft ends at (45, 0, 0) whatever pose was saved.
    ExpectRotation({45, 0, 0}, t->LocalRotation(), "right-left end");
    CameraShake::Instance().DoShake(5, 0.2f, t, CameraShake::ShakeType::Position);
    // 7 is outside the handled types. The Position shake from the line above is still running, so
    // the null tween shows that the old shake is stopped before the type is looked at.
    CameraShake::Instance().DoShake(5, 0.2f, t, static_cast<CameraShake::ShakeType>(7));
    EXPECT_EQ(nullptr, CameraShake::Instance().tween_) << "another type only stops the shake";
    CameraShake::Instance().DoShake(5, 0.2f, nullptr, CameraShake::ShakeType::Position);
    EXPECT_NE(nullptr, CameraShake::Instance().tween_) << "no transform given: the battle camera";
    EXPECT_EQ(camera->GetGameObject(), CameraShake::Instance().CameraObj_.Get());
}

TEST_F(CameraHelpersTest, ShakeThroughTheSeamMovesTheBattleCamera) {
    const Vector3 pose = CameraTransform()->LocalPosition();
    BattleLinks::Presentation().ShakeMainCamera(3, 0.3f);
    // 3 frames are 0.06 s, well inside the 0.3 s shake; the 20 further frames below bring it to
    // 0.46 s, after its end.
    Frames(3);
    EXPECT_NE(pose, CameraTransform()->LocalPosition());
    Frames(20);
    EXPECT_EQ(pose, CameraTransform()->LocalPosition());
}

TEST_F(CameraHelpersTest, AspectBetweenTheTwoValues) {
    struct Case {
        int width, height;
        bool orthographic;
        float expected;
    };
    // Width over height decides. 1080/1920 is 9:16 and gives 40, 1000/2300 is 10:23 and gives 50.
    // Outside that span the value is held: the square screen stays at 40, and 900/2400 = 0.375
    // stays at 50.
    const Case cases[] = {
        {1080, 1920, false, 40}, {1000, 2300, false, 50}, {1080, 1080, false, 40},
        {900, 2400, false, 50},  {1000, 2300, true, 50},
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject* go = engine::GameObject::Create("AspectCamera");
        // Kept inactive while it is put together, so that the component first runs with both
        // aspect values and the projection already set.
        go->SetActive(false);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(c.orthographic);
        auto* aspect = go->AddComponent<CameraAspect>();
        aspect->Aspect_9_16 = 40;
        aspect->Aspect_10_23 = 50;
        go->SetActive(true);
        Frames(1);
        const float got = c.orthographic ? cam->OrthographicSize() : cam->FieldOfView();
        EXPECT_NEAR(c.expected, got, 1e-3f) << c.width << "x" << c.height;
        engine::DestroyImmediate(go);
    }
}

TEST_F(CameraHelpersTest, GreyFilterFadesAndDisables) {
    auto* first = camera->GetGameObject()->AddComponent<CameraGray>();
    auto* second = camera->GetGameObject()->AddComponent<CameraGray>();
    EXPECT_FALSE(first->Enabled());
    // Both filters have entered themselves in the manager's list, which is how one ratio change
    // reaches them both.
    EXPECT_EQ(2u, CameraGrayMgr::Instance().list.size());
    const int before = engine::TweenManager::Current().ActiveCount();
    CameraGrayMgr::Instance().GrayRatioChange(0.5f, 1);
    // A repeated call replaces the running tween; two at once would both write the ratio.
    CameraGrayMgr::Instance().GrayRatioChange(0.5f, 1);
    EXPECT_EQ(before + 1, engine::TweenManager::Current().ActiveCount()) << "one tween";
    // 51 frames are 1.02 s, just past the 1 s fade.
    Frames(51);
    EXPECT_TRUE(first->Enabled());
    EXPECT_FLOAT_EQ(0.5f, second->Speed());
    // Emptied so that the last record below comes from this render.
    engine::Graphics::ClearBlits();
    cameraComponent->Render();
    ASSERT_FALSE(engine::Graphics::Blits().empty());
    const engine::BlitRecord& blit = engine::Graphics::Blits().back();
    ASSERT_NE(nullptr, blit.material.Get());
    EXPECT_FLOAT_EQ(0.5f, blit.material->GetFloat("_Speed"));
    EXPECT_EQ("Custom/DieGray", first->m_shaderPath);
    // Fading to 0 also switches the filters off, so a camera without grey pays for no extra blit.
    CameraGrayMgr::Instance().GrayRatioChange(0, 0.5f);
    Frames(26);
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(second->Enabled());
    EXPECT_FLOAT_EQ(0.0f, CameraGrayMgr::Instance().GrayRatio());
}

TEST_F(CameraHelpersTest, GreyFilterWithoutMaterialCopies) {
    auto* gray = camera->GetGameObject()->AddComponent<CameraGray>();
    // An enabled filter without a material still has to pass the picture on, so it blits with a
    // null material, which is a plain copy.
    gray->SetGrayMaterial(nullptr);
    gray->SetEnabled(true);
    engine::Graphics::ClearBlits();
    cameraComponent->Render();
    ASSERT_FALSE(engine::Graphics::Blits().empty());
    EXPECT_EQ(nullptr, engine::Graphics::Blits().back().material.Get());
}

TEST_F(CameraHelpersTest, GreyModelsShareTheirMaterial) {
    auto material = std::make_shared<engine::Material>(nullptr);
    engine::GameObject* a = engine::GameObject::Create("ModelA");
    engine::GameObject* b = engine::GameObject::Create("ModelB");
    // Inactive until the renderer and the controller are both in place, so the controller starts
    // with a renderer to find.
    a->SetActive(false);
    a->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    a->AddComponent<GrayEffectController>();
    a->SetActive(true);
    b->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    // Neither a null transform nor a model without a controller may touch the material. ModelB
    // shares it with ModelA, so a stray write would show in the check below.
    GrayEffectController::SetGray(nullptr, true);
    GrayEffectController::SetGray(b->GetTransform(), true);
    EXPECT_FLOAT_EQ(0.0f, material->GetFloat("_Gray")) << "no controller: nothing";
    GrayEffectController::SetGray(a->GetTransform(), true);
    // The value goes to the shared material itself, so ModelB turns grey along with ModelA.
    EXPECT_FLOAT_EQ(1.0f, material->GetFloat("_Gray"));
    GrayEffectController::SetGray(a->GetTransform(), false);
    EXPECT_FLOAT_EQ(0.0f, material->GetFloat("_Gray"));
}

}  // namespace
}  // namespace camera_test
