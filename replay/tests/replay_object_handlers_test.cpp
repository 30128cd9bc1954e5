/*
 * Plays one event at a time into objects filed under an index and checks the component, transform,
 * log or global state it should change. The helpers build the record types: a byte, a list of
 * typed values, or a parent with a pose. Some kinds act at once, while others queue a step in
 * update_events or wait for a resource, so those tests run Frames before they look. Presentation
 * links, time scale, resource cache and game entry are shared between tests, which is why the
 * fixture or the test itself puts several of them back.
 */
#include <gtest/gtest.h>

#include "assets/res_cache_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "battle/skills/auto_round_control.h"
#include "battle/units/i_presentation_links.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "replay/record_byte.h"
#include "replay/replay_camera_target.h"
#include "replay/replay_object_handlers.h"
#include "replay/replay_object_recyle.h"
#include "replay/tests/player_fixture.h"
#include "util/game_entry.h"

namespace replay_test {
namespace {

using engine::Vector2;
using engine::Vector3;

struct ReplayObjectHandlersTest : PlayerTest {
    std::shared_ptr<IPresentationLinks> camera = std::make_shared<IPresentationLinks>();

    void SetUp() override {
        PlayerTest::SetUp();
        Rw::Tool::Debug::SetTag(0, true);
        // The links are global, so TearDown takes them away again before the base fixture is torn
        // down.
        BattleLinks::SetPresentation(camera);
    }
    void TearDown() override {
        BattleLinks::SetPresentation(nullptr);
        // The team skill test ends with the scale still at 0.5; left so, it would slow game time
        // in whichever test runs next.
        engine::Time::SetTimeScale(1.0f);
        PlayerTest::TearDown();
    }
    // A played-back object filed under its index.
    static ReplayObject* Bound(std::uint16_t index, const std::string& name = "o") {
        ReplayObject* o = ReplayObject::Alloc(engine::GameObject::Create(name));
        ReplayManager::SetIndex(*o, index, "NewGameObject");
        return o;
    }
    // Takes the index from the object itself, so event and object agree whichever index Bound was
    // given.
    static void Byte(ReplayObject& o, ObjectKind kind, std::uint8_t value) {
        o.Excute(*ReplayObjectEventByte::Create(o.GetIndex(), kind, value));
    }
    static void Params(ReplayObject& o, ObjectKind kind, ValueList ps) {
        o.Excute(*ReplayObjectEvent::Create(o.GetIndex(), kind, std::move(ps)));
    }
    // The pose is the same in each event, so a test can tell that it was applied by finding
    // position (1, 2, 3) again after moving the object elsewhere.
    static std::shared_ptr<ReplayObjectEventSetParent> Parent(std::uint16_t index, std::uint16_t parent) {
        return std::make_shared<ReplayObjectEventSetParent>(index, parent, Vector3{1, 2, 3},
                                                            engine::Quaternion::Identity(), Vector3{2, 2, 2});
    }
};

TEST_F(ReplayObjectHandlersTest, UpdateObjectActivatesOnlyOnOne) {
    ReplayObject* o = Bound(30001);
    // The value 2 shows that the test is for equality with one, not for non-zero. Each inactive
    // case follows an active one, so the object really has to change.
    const std::vector<std::pair<std::uint8_t, bool>> cases = {{1, true}, {2, false}, {1, true}, {0, false}};
    for (const auto& [value, active] : cases) {
        Byte(*o, ObjectKind::UpdateObject, value);
        EXPECT_EQ(o->gameObject()->ActiveSelf(), active) << int(value);
    }
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::Disable));
    EXPECT_FALSE(o->gameObject()->ActiveSelf());
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::Enable));
    EXPECT_TRUE(o->gameObject()->ActiveSelf());
}

TEST_F(ReplayObjectHandlersTest, SpeedsSlidersAndFillsComeBackFromTheirBytes) {
    ReplayObject* o = Bound(30001);
    auto* animator = o->gameObject()->AddComponent<engine::Animator>();
    auto* slider = o->gameObject()->AddComponent<engine::Slider>();
    auto* image = o->gameObject()->AddComponent<engine::Image>();
    struct Case {
        std::uint8_t value;
        float speed, fill;
    };
    // The same byte is read on two scales. Speed is the byte over 25, so 25 is normal speed and
    // 255 gives 10.2; slider and fill are the byte over 255, so 25 gives about 0.098 and 255 gives
    // 1.
    for (const Case& c : std::vector<Case>{{25, 1.0f, 25 / 255.0f}, {0, 0.0f, 0.0f}, {255, 10.2f, 1.0f}}) {
        Byte(*o, ObjectKind::AnimatorSpeed, c.value);
        o->Excute(*ReplayObjectEventSliderValue::Create(30001, c.value));
        o->Excute(*ReplayObjectEventFillAmount::Create(30001, c.value));
        EXPECT_FLOAT_EQ(animator->Speed(), c.speed) << int(c.value);
        EXPECT_FLOAT_EQ(slider->value(), c.fill) << int(c.value);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.fill) << int(c.value);
    }
}

TEST_F(ReplayObjectHandlersTest, RectPositionTakesTwoOrThreeComponents) {
    ReplayObject* o = Bound(30001);
    auto* rect = o->gameObject()->AddComponent<engine::RectTransform>();
    Params(*o, ObjectKind::RectPosition, {Value::From(Vector3{1, 2, 3})});
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{1, 2, 3}));
    // The z of 3 left by the event before makes a kept z distinguishable from one reset to zero.
    Params(*o, ObjectKind::RectPosition, {Value::From(Vector2{5, 6})});
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{5, 6, 3})) << "two components keep z";
    Params(*o, ObjectKind::RectPosition, {Value::From(std::int32_t{4})});
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{5, 6, 3})) << "anything else: nothing";
    Params(*o, ObjectKind::RectSize, {Value::From(Vector2{40, 20})});
    EXPECT_EQ(rect->SizeDelta(), (Vector2{40, 20}));
}

// Mended: parent index 0, the recorder's "no parent", puts the object at the scene root.
TEST_F(ReplayObjectHandlersTest, SetParentGoesUnderTheParentToTheRootForNoneOrARecycledOne) {
    ReplayObject* parent = Bound(30001, "parent");
    ReplayObject* child = Bound(30002, "child");
    // With the parent at x 10, a pose taken as local would put the child at x 11. The expected x
    // of 1 shows that the event's position is in world space.
    parent->transform()->SetPosition({10, 0, 0});
    child->Excute(*Parent(30002, 30001));
    EXPECT_EQ(child->transform()->Parent(), parent->transform());
    EXPECT_EQ(child->transform()->Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(child->transform()->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(parent->lerp) << "the parent holds at its last key";

    // Moves the child off the event's position, so finding (1, 2, 3) again proves that the pose is
    // applied at the root too.
    child->transform()->SetPosition({0, 0, 0});
    child->Excute(*Parent(30002, 0));
    EXPECT_EQ(child->transform()->Parent(), nullptr);
    EXPECT_EQ(child->transform()->Position(), (Vector3{1, 2, 3}));

    // Attaches the child again by hand, because the next check needs a parent that an ignored
    // event would leave in place.
    child->transform()->SetParent(parent->transform());
    child->Excute(*Parent(30002, 999));
    EXPECT_EQ(child->transform()->Parent(), parent->transform()) << "an unknown index changes nothing";

    ReplayObject* gone = Bound(30003, "gone");
    // Ending the object this way leaves a placeholder under index 30003. The assertion after it
    // makes sure of that, since an index with nothing behind it would take the other path, the one
    // where nothing changes.
    gone->CallDestroy(false, true);
    ASSERT_NE(dynamic_cast<ReplayObjectRecyle*>(ReplayManager::GetReplayObject(30003)), nullptr);
    child->Excute(*Parent(30002, 30003));
    EXPECT_EQ(child->transform()->Parent(), nullptr) << "a recycled parent: the scene root";
    EXPECT_EQ(child->transform()->Position(), (Vector3{1, 2, 3}));
}

TEST_F(ReplayObjectHandlersTest, EachCameraTargetAddsATargetForTheObject) {
    ReplayObject* o = Bound(30001);
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::CameraTarget));
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::CameraTarget));
    std::vector<ICameraTarget*> followed;
    // Set after two targets exist: the sink is told about targets added from now on and isn't
    // handed the earlier ones, so it sees one while the list holds three.
    ReplayManager::SetCameraTargetSink([&followed](ICameraTarget& t) { followed.push_back(&t); });
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::CameraTarget));
    ASSERT_EQ(ReplayManager::camera_targets().size(), 3u);
    EXPECT_EQ(ReplayManager::camera_targets()[1]->GameObject(), o->gameObject());
    ASSERT_EQ(followed.size(), 1u);
    // Compared by address: the sink gets the very target that the list keeps, not a second one for
    // the same object.
    EXPECT_EQ(followed[0], ReplayManager::camera_targets()[2].get());
}

TEST_F(ReplayObjectHandlersTest, FollowDropsTheKeyStepsAndChangesNothingWithoutKeys) {
    // Without keys there is no step to drop, and the event must leave the queue empty instead of
    // adding something to it.
    ReplayObject* still = Bound(30001);
    still->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::Follow));
    EXPECT_TRUE(still->update_events.Empty());
    ReplayObject* moving = Bound(30002);
    // Two keys two seconds apart queue a position step, which the assertion below confirms before
    // Follow is played; otherwise an empty queue would prove nothing.
    moving->SetPostions(std::make_shared<const std::vector<ReplayPostion>>(
        std::vector<ReplayPostion>{{0.0f, {0, 0, 0}}, {2.0f, {20, 0, 0}}}));
    ASSERT_FALSE(moving->update_events.Empty());
    moving->Excute(*ReplayObjectEventSingle::Create(30002, ObjectKind::Follow));
    EXPECT_TRUE(moving->update_events.Empty());
}

TEST_F(ReplayObjectHandlersTest, TheTeamSkillWaitGivesNormalSpeedBackOnceEveryAnimatorEndsItsState) {
    ReplayObject* o = Bound(30001);
    engine::GameObject* child = engine::GameObject::Create("child");
    child->GetTransform()->SetParent(o->transform());
    auto clip = std::make_shared<engine::AnimationClip>("skill");
    clip->SetLength(0.4f);
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("c");
    controller->AddClip(clip);
    // The animator sits on a child, so the wait has to look below the object itself.
    child->AddComponent<engine::Animator>()->SetController(controller);
    // At half scale a frame of 0.2 s brings 0.1 s of game time. The 0.4 s clip is therefore half
    // done after two frames and over after five, at 0.5 s.
    engine::Time::SetTimeScale(0.5f);
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::TeamSkillStart));
    Frames(2);  // 0.2 s of game time: half the state
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The wait takes its own step out of the queue once it has set the scale back.
    EXPECT_TRUE(o->update_events.Empty());

    ReplayObject* bare = Bound(30002, "bare");  // kept as given: no animators, no end of the wait
    engine::Time::SetTimeScale(0.5f);
    bare->Excute(*ReplayObjectEventSingle::Create(30002, ObjectKind::TeamSkillStart));
    Frames(10);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(ReplayObjectHandlersTest, NameKindsLookTheirNameUpEvenWithoutAComponent) {
    ReplayObject* o = Bound(30001);
    // The log may already hold such lines, so the test compares with the count from before.
    const std::size_t before = lines->Count("RecordKey GetKey Error=");
    // The object has no animator or instanced model, and byte 120 finds no name. Each kind still
    // does its lookup and logs one error: six from this loop and one from the cross fade below
    // make seven.
    for (const ObjectKind kind :
         {ObjectKind::AvatorAnimation, ObjectKind::AvatorSetInstance, ObjectKind::AnimatorPlay,
          ObjectKind::AnimatorSetTrigger, ObjectKind::AnimatorSetBool, ObjectKind::AnimatorResetTrigger})
        Byte(*o, kind, 120);
    Params(*o, ObjectKind::AnimatorCrossFade, {Value::From(std::uint8_t{120}), Value::From(0.1f)});
    EXPECT_EQ(lines->Count("RecordKey GetKey Error="), before + 7);
}

// Mended: an event of another record or with values of other types is dropped with a trace.
TEST_F(ReplayObjectHandlersTest, AnEventThatDoesNotFitItsKindIsDroppedWithATrace) {
    ReplayObject* o = Bound(30001);
    // Active beforehand, so the check below shows that the dropped event did not switch the object
    // off.
    o->gameObject()->SetActive(true);
    // Three ways not to fit, each with its own ending in the trace: a record without the byte this
    // kind reads, too few values, and a value of the wrong type at a given position.
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::UpdateObject));
    EXPECT_EQ(lines->Count("ReplayObject BadEvent=0,UpdateObject,wrong record"), 1u);
    EXPECT_TRUE(o->gameObject()->ActiveSelf());
    // A count that is too small is reported as the number of values received, here one, and not as
    // a type error.
    Params(*o, ObjectKind::HudDamage, {Value::From(std::int32_t{5})});
    EXPECT_EQ(lines->Count("ReplayObject BadEvent=0,HudDamage,1 parameters"), 1u);
    Params(*o, ObjectKind::RectSize, {Value::From(Vector3{1, 2, 3})});
    EXPECT_EQ(lines->Count("ReplayObject BadEvent=0,RectSize,parameter 0 of another type"), 1u);
}

TEST_F(ReplayObjectHandlersTest, AWallsHpPanelSitsThirtyRightAndAHundredUpOfTheOther) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // The HUD camera as well, the entry's.
    engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>()->hpCamera =
        cam->AddComponent<engine::Camera>();
    cam->SetTag("MainCamera");
    ReplayObject* unit = Bound(30001, "unit");
    engine::GameObject* body = engine::GameObject::Create("body");
    body->GetTransform()->SetParent(unit->transform());
    unit->transform()->SetPosition({0, 0, 10});
    engine::GameObject* canvas = engine::GameObject::Create("hp");
    canvas->AddComponent<engine::RectTransform>();
    std::vector<engine::RectTransform*> rects;
    // The two panels get equal events except for the wall flag, and follow the same unit under the
    // same canvas. Any difference between their positions therefore comes from that flag.
    for (const bool wall : {false, true}) {
        ReplayObject* panel = Bound(wall ? 30003 : 30002, "panel");
        panel->transform()->SetParent(canvas->GetTransform());
        rects.push_back(panel->gameObject()->AddComponent<engine::RectTransform>());
        Params(*panel, ObjectKind::UIHPPostion,
               {Value::From(std::uint16_t{30001}), Value::From(std::uint16_t{0}), Value::From(wall),
                Value::From(1.5f)});
    }
    // The event queues a step, and the panel is placed when that step runs, so one frame has to
    // pass before the positions are read.
    Frames(1);
    const Vector2 plain = rects[0]->AnchoredPosition();
    // Measured from the plain panel, so the test doesn't depend on where the camera projects the
    // unit.
    EXPECT_EQ(rects[1]->AnchoredPosition(), (Vector2{plain.x + 30, plain.y + 100}));
    // The step stays queued after it has run, so the panel goes on following. Contains finds it by
    // a newly built UpdateEvent, so events match by object and method, not by identity.
    EXPECT_TRUE(rects[0]->GetGameObject()->GetComponent<ReplayObject>()->update_events.Contains(UpdateEvent(
        static_cast<ReplayObject*>(ReplayManager::GetReplayObject(30002)), &ReplayObject::UpdateUIPostion)));
    // The entry is reached through a global instance; destroying it at once keeps this test's
    // camera out of later tests.
    engine::Object::DestroyImmediate(GameEntry::Instance()->GetGameObject());
}

// An instanced model's component that keeps what it was asked.
struct FakeAvatar : engine::MonoBehaviour, engine::IAnimationInstancing {
    // One list for all the methods, so the test checks the order of the calls as well as their
    // arguments.
    std::vector<std::string> calls;
    void PlayAnimation(std::string_view name) override { calls.push_back("play " + std::string(name)); }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }
    bool IsPaused() const override { return false; }
    // The flags are written as digits, isEnemy first: true and false end the entry in 10.
    void SetInstance(std::string_view model, bool isEnemy, bool second) override {
        calls.push_back("instance " + std::string(model) + " " + std::to_string(isEnemy) +
                        std::to_string(second));
    }
    void TryRemove() override { calls.push_back("remove"); }
};

TEST_F(ReplayObjectHandlersTest, TheInstancingKindsReachTheInstancedModel) {
    ReplayObject* o = Bound(30001);
    auto* avatar = o->gameObject()->AddComponent<FakeAvatar>();
    Byte(*o, ObjectKind::AvatorAnimation, RecordKey::GetValue("stay"));
    // The byte carries a name and a flag together. The flag comes out as isEnemy, the 1 in 10,
    // while second stays false.
    Byte(*o, ObjectKind::AvatorSetInstance, RecordKey::GetValueBool("stay", true));
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::AvatorPause));
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::AvatorResume));
    o->Excute(*ReplayObjectEventSingle::Create(30001, ObjectKind::AvatorTryRemove));
    EXPECT_EQ(avatar->calls,
              (std::vector<std::string>{"play stay", "instance stay 10", "pause", "resume", "remove"}));
}

TEST_F(ReplayObjectHandlersTest, TheUnboundHandlersPlaceTheObject) {
    ReplayObject* o = Bound(30010, "traced");
    // The handlers below are called directly and not through Excute, so the kind in the event
    // picks nothing; Enable merely fills the field.
    const auto evt = [](ValueList ps) {
        return ReplayObjectEvent::Create(30010, ObjectKind::Enable, std::move(ps));
    };
    ReplayObjectHandlers::ReplayPostion(*o, *evt({Value::From(Vector3{1, 2, 3})}));
    EXPECT_EQ(o->transform()->Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(lines->Count("ReplayPostion=traced,30010,"), 1u);
    // The packed axes use two scales: x and z are divided by 200, so 400 gives 2 and -100 gives
    // -0.5, while the height is divided by 10, so 25 gives 2.5.
    ReplayObjectHandlers::ReplayPostionShirk(
        *o, *evt({Value::From(std::int16_t{400}), Value::From(std::uint8_t{25}),
                  Value::From(std::int16_t{-100})}));
    EXPECT_EQ(o->transform()->Position(), (Vector3{2, 2.5f, -0.5f}));
    // Offsets are bytes read as signed and divided by 500, then added to the present position. 125
    // adds 0.25 to x 2; 131 stands for -125 and takes 0.25 from z -0.5.
    ReplayObjectHandlers::ReplayPostionOffset(
        *o,
        *evt({Value::From(std::uint8_t{125}), Value::From(std::uint8_t{0}), Value::From(std::uint8_t{131})}));
    EXPECT_NEAR(o->transform()->Position().x, 2.25f, 1e-5f);
    EXPECT_NEAR(o->transform()->Position().z, -0.75f, 1e-5f);
    ReplayObjectHandlers::ReplayTransform(*o, *evt({Value::From(Vector3{5, 0, 0})}));
    EXPECT_EQ(o->transform()->Position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(o->transform()->LocalScale(), (Vector3{0, 0, 0})) << "a missing element is the default";
}

// The sprite comes from the shared cache once its handle is told, and the handle goes back when
// the object ends; an object without an image asks for nothing.
TEST_F(ReplayObjectHandlersTest, ASpriteShowsOnTheImageAndItsHandleGoesBackWithTheObject) {
    // The cache is static and outlives a test, so the serial gives each run in one process paths
    // that it has not seen.
    static int serial = 0;
    const std::string path = "Assets/Art/Atlas/Replay" + std::to_string(++serial) + "/head.png";
    const std::string bare = "Assets/Art/Atlas/Replay" + std::to_string(++serial) + "/none.png";
    // Four by two pixels: the width of 4 is checked later, to show that the sprite was made from
    // this file.
    const std::vector<std::uint8_t> png = engine::Texture2D(4, 2).EncodeToPNG();
    dir.Write(path, std::string(png.begin(), png.end()));
    GameEntry::SetResource(
        std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
    ResCachePolicyMgr::Instance();

    ReplayObject* plain = Bound(30002, "plain");
    Params(*plain, ObjectKind::SetSprite, {Value::From(bare)});
    // Uses count because operator[] would insert the entry whose absence is being checked.
    EXPECT_EQ(ResCacheManager::Organizers.count(bare), 0u) << "no image: nothing asked";
    // The release is registered along with a request; no request leaves nothing to give back.
    EXPECT_TRUE(plain->destroy_events.Empty());

    ReplayObject* o = Bound(30001, "head");
    auto* image = o->gameObject()->AddComponent<engine::Image>();
    Params(*o, ObjectKind::SetSprite, {Value::From(path)});
    EXPECT_EQ(image->Sprite(), nullptr) << "never shown inside the request";
    // The file is read and the handle told over the following frames, after which the handler may
    // set the sprite.
    Frames(3);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite()->GetRect().width, 4.0f);
    ASSERT_EQ(ResCacheManager::Organizers.count(path), 1u);
    // One cache entry stands for the one handle this object holds, and it has to be gone after
    // CallDestroy.
    EXPECT_EQ(ResCacheManager::Organizers[path]->Caches.size(), 1u);
    o->CallDestroy(false, false);
    EXPECT_TRUE(ResCacheManager::Organizers[path]->Caches.empty()) << "released with the object";
    EXPECT_NE(image->Sprite(), nullptr) << "released, not destroyed";
    Frames(1);
}

TEST_F(ReplayObjectHandlersTest, TheRotatingImageControlGetsThePathsInOrder) {
    ReplayObject* none = Bound(30002, "none");
    Params(*none, ObjectKind::AutoRoundControl, {Value::From(std::string("a.png"))});  // no control: nothing
    ReplayObject* o = Bound(30001, "round");
    auto* control = o->gameObject()->AddComponent<AutoRoundControl>();
    Params(*o, ObjectKind::AutoRoundControl,
           {Value::From(std::string("b.png")), Value::From(std::string("a.png")),
            Value::From(std::string("c.png"))});
    EXPECT_EQ(control->ImagePaths(), (std::vector<std::string>{"b.png", "a.png", "c.png"}));
    Params(*o, ObjectKind::AutoRoundControl, {});
    EXPECT_TRUE(control->ImagePaths().empty()) << "an empty list: the default icon";
    EXPECT_EQ(control->SetCount(), 2);
    // Mended: a value that is not a path drops the event with its trace.
    Params(*o, ObjectKind::AutoRoundControl,
           {Value::From(std::string("a.png")), Value::From(std::int32_t{3})});
    // The first path was valid, yet the list is not applied in part: the count stays at 2, from
    // the full list and the empty one.
    EXPECT_EQ(control->SetCount(), 2);
    EXPECT_EQ(lines->Count("ReplayObject BadEvent=0,AutoRoundControl,parameter 1 of another type"), 1u);
}

}  // namespace
}  // namespace replay_test
