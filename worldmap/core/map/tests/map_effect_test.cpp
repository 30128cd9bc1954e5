// Map effects on the one-second fixed-delta player: lifetimes, the update walk, loops, pooling,
// play before load, layers and sound.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "foundation/mono/timer_service.h"
#include "platform/core/mono_behaviour.h"
#include "platform/render/particle_system.h"
#include "worldmap/core/map/tests/map_fixture.h"

namespace map_test {
namespace {

// Keeps each sound request instead of playing it, so a test can check its id, volume and place
// afterwards. The transform is a bare pointer that owns nothing, so compare it while its object is
// still alive.
class RecordingAudio : public IAudioLinks {
public:
    void Play(std::int32_t soundId, float volume, engine::Transform* transform) override {
        played.push_back({soundId, volume, transform});
    }
    struct Call {
        std::int32_t id;
        float volume;
        engine::Transform* at;
    };
    std::vector<Call> played;
};

class MapEffectTest : public MapFixture {
protected:
    // The body runs after the members are built, so audio already exists when it is handed to the
    // link. The destructor takes it out again before ~MapFixture resets the effect manager, so
    // that teardown no longer reaches the recorder.
    MapEffectTest() { BattleLinks::SetAudio(audio); }
    ~MapEffectTest() override { BattleLinks::SetAudio(nullptr); }

    // One player frame, then the effect manager's step (the timer service's, in the client).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The player goes first, so an object that arrives in this frame is already there when
            // the manager adds the frame's time.
            player.RunFrame();
            mgr.Update();
        }
    }

    MapEffectMgr& mgr = MapEffectMgr::Instance();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

// Follows one effect into the pool and out again. Reuse hands back the same object, so what marks
// the new use is a fresh key and a time set back to 0.
TEST_F(MapEffectTest, ATimedEffectEndsInTheFrameItsTimeRunsOutAndIsReused) {
    std::vector<int> ended;
    auto effect = mgr.AddWorldEffect(
        kTimed, {1, 0, 2}, [&](std::int32_t id) { ended.push_back(id); }, 0);
    ASSERT_NE(effect, nullptr);
    // Stops right after the step that brings the object, so the times checked below count from a
    // known point. If the prefab never loaded, this loop would not end.
    while (!effect->effectObj.Get())
        Step();
    EXPECT_FLOAT_EQ(effect->CurTime, 1.0f);  // the frame it arrived in counts
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(effect->isShowing);
    Step();  // 2 s > 1.5 s
    EXPECT_EQ(ended, (std::vector<int>{kTimed}));
    EXPECT_FALSE(effect->isShowing);
    EXPECT_FALSE(effect->effectObj->ActiveSelf());
    EXPECT_EQ(effect->effectObj->GetTransform()->Parent(), mgr.hideTrans.Get());
    EXPECT_EQ(mgr.effectPool[kTimed].size(), 1u);
    // Read before the next request, because a reused effect gets its new key in place. The test
    // also keeps its own share of the effect, so equal pointers below mean real reuse and not a
    // new effect at an old address.
    const std::int32_t firstKey = effect->Key();
    auto again = mgr.AddWorldEffect(kTimed, {}, nullptr, 0);
    EXPECT_EQ(again, effect);  // from the pool
    EXPECT_NE(again->Key(), firstKey);
    EXPECT_TRUE(again->effectObj->ActiveSelf());
    EXPECT_EQ(again->CurTime, 0.0f);
}

// Effects leave the manager's list while it is being walked. If a were erased in a plain walk by
// rising index, b would slide into its slot and be stepped over. The loop between b and c has to
// stay in the list throughout.
TEST_F(MapEffectTest, AnEffectEndingDuringTheUpdateSkipsNoOther) {
    std::vector<int> ended;
    auto a = mgr.AddWorldEffect(
        kTimed, {}, [&](std::int32_t) { ended.push_back(1); }, 0);
    auto b = mgr.AddWorldEffect(
        kTimed, {}, [&](std::int32_t) { ended.push_back(2); }, 0);
    auto loop = mgr.AddWorldEffect(kLoop, {}, nullptr, 0);
    auto c = mgr.AddWorldEffect(
        kTimed, {}, [&](std::int32_t) { ended.push_back(3); }, 0);
    while (!c->effectObj.Get())
        Step();
    // c stands at 1 s after its arrival step, so the first of these steps takes it to 2 s, past
    // its 1.5 s limit.
    Step(2);
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(mgr.ShowingEffects.size(), 1u);
    EXPECT_EQ(mgr.ShowingEffects[0], loop);
}

TEST_F(MapEffectTest, LoopsAndEffectsWithoutLifetimeNeverEndByThemselves) {
    int ended = 0;
    auto loop = mgr.AddWorldEffect(
        kLoop, {}, [&](std::int32_t) { ++ended; }, 0);
    // kShared does not loop. Its MaxTime of 0 means no limit, not an end on the first update.
    auto endless = mgr.AddWorldEffect(
        kShared, {}, [&](std::int32_t) { ++ended; }, 0);
    Step(10);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(loop->isShowing);
    EXPECT_TRUE(endless->isShowing);
    // Release sets the caller's pointer to null, so a second owner is needed to look at the effect
    // afterwards.
    std::shared_ptr<MapEffect> held = loop;
    mgr.Release(loop);
    EXPECT_EQ(loop, nullptr);
    EXPECT_FALSE(held->isShowing);
    EXPECT_EQ(ended, 0);  // a release is not an end of time
}

TEST_F(MapEffectTest, AnUnknownIdMakesNothingAndLeavesAnEmptyQueue) {
    EXPECT_EQ(mgr.AddWorldEffect(404, {}, nullptr, 0), nullptr);
    // Checked before indexing, since indexing a standard map would itself add the queue and hide a
    // request that left none.
    ASSERT_EQ(mgr.effectPool.count(404), 1u);
    EXPECT_TRUE(mgr.effectPool[404].empty());
    EXPECT_TRUE(mgr.ShowingEffects.empty());
}

TEST_F(MapEffectTest, PlayBeforeLoadAppliesParentPositionLayerAndVisibilityOnArrival) {
    engine::Transform* parent = engine::GameObject::Create("Holder")->GetTransform();
    int loaded = 0;
    auto effect = mgr.AddParentEffectCallback(
        kLoop, parent, {3, 0, 4}, nullptr, [&](MapEffect*) { ++loaded; }, 30);
    // No object exists yet, so the effect must remember this call, along with the parent, position
    // and layer, until one arrives.
    effect->SetActive(false);
    EXPECT_EQ(effect->effectObj.Get(), nullptr);
    while (!effect->effectObj.Get())
        Step();
    engine::GameObject* obj = effect->effectObj.Get();
    EXPECT_EQ(obj->GetTransform()->Parent(), parent);
    EXPECT_EQ(obj->GetTransform()->LocalPosition(), (engine::Vector3{3, 1, 4}));  // plus the row's offset
    EXPECT_EQ(obj->Layer(), 30);
    // Child 0 is Ring's Tail: the layer must reach the children as well as the root. The row's
    // Layer is 0, so the caller's 30 stands.
    EXPECT_EQ(obj->GetTransform()->GetChild(0)->GetGameObject()->Layer(), 30);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));  // the row's size
    EXPECT_EQ(loaded, 1);
    effect->SetActive(true);
    EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(MapEffectTest, TheRowLayerOverridesAndReleasingRestoresItAndTheSoundPlaysAt065) {
    // The caller asks for 30 and the row says 31. With a limit of 2.5 s the effect is still
    // showing after its arrival step.
    auto effect = mgr.AddWorldEffect(kLayered, {}, nullptr, 30);
    while (!effect->effectObj.Get())
        Step();
    engine::GameObject* obj = effect->effectObj.Get();
    EXPECT_EQ(obj->Layer(), 31);
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].id, 77);
    EXPECT_FLOAT_EQ(audio->played[0].volume, 0.65f);
    EXPECT_EQ(audio->played[0].at, obj->GetTransform());
    // Destroy(false) pools the effect and keeps its object, so obj can still be read. Without the
    // restored layer, the next user of the pooled object would start on 31.
    effect->Destroy(false);
    EXPECT_EQ(obj->Layer(), 0);
    EXPECT_EQ(obj->GetTransform()->GetChild(0)->GetGameObject()->Layer(), 0);
}

TEST_F(MapEffectTest, APooledEffectWithoutItsObjectIsDisposedNotHandedOut) {
    auto first = mgr.AddWorldEffect(kLoop, {}, nullptr, 0);
    // The load handle is held from the request on, although the object itself comes frames later.
    ASSERT_NE(first->resCache, nullptr);
    first->Destroy(false);  // released before its object came
    ASSERT_EQ(mgr.effectPool[kLoop].size(), 1u);
    // This request takes first out of the pool, finds no object on it and disposes of it, then
    // makes a new effect. That is why the pool ends up empty.
    auto second = mgr.AddWorldEffect(kLoop, {}, nullptr, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->resCache, nullptr);  // its handle went back
    EXPECT_TRUE(mgr.effectPool[kLoop].empty());
    Step(3);
    EXPECT_EQ(first->effectObj.Get(), nullptr);  // and its object never came
    EXPECT_NE(second->effectObj.Get(), nullptr);
}

TEST_F(MapEffectTest, ResetEndsEverythingAndDisposesThePool) {
    auto a = mgr.AddWorldEffect(kLoop, {}, nullptr, 0);
    auto b = mgr.AddWorldEffect(kTimed, {}, nullptr, 0);
    while (!b->effectObj.Get())
        Step();
    // Copied because Reset clears the effect's own reference. The copy turns null once the object
    // is really gone, and the step after Reset gives a deferred destruction time to happen.
    engine::Ref<engine::GameObject> obj = a->effectObj;
    mgr.Reset();
    EXPECT_TRUE(mgr.ShowingEffects.empty());
    EXPECT_TRUE(mgr.effectPool.empty());
    EXPECT_EQ(a->effectObj.Get(), nullptr);
    Step();
    EXPECT_EQ(obj.Get(), nullptr);  // destroyed with its handle
}

TEST_F(MapEffectTest, TheTimerServiceStepsTheEffects) {
    int ended = 0;
    auto effect = mgr.AddWorldEffect(
        kTimed, {}, [&](std::int32_t) { ++ended; }, 0);
    while (!effect->effectObj.Get())
        Step();
    // Fetched after the wait, so the service's updates do not mix with those made by Step. From
    // here plain player frames are used, and the effect can end only if the service calls the
    // manager.
    TimerService* service = TimerService::Inst();
    player.RunFrame();
    player.RunFrame();
    EXPECT_EQ(ended, 1);
    engine::Object::DestroyImmediate(service->GetGameObject());
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// Both effects are built by hand, not by MapEffectMgr, so the test itself makes the calls Init,
// OnInit and Play in that order. With IsNewLoader false the object comes from the fixture's
// PrefabLoader, whose count is read at the end.
TEST_F(MapEffectTest, TheSharedLoaderPathPlaysAndALateObjectOfADisposedEffectIsDestroyed) {
    const map_effect* row = DataManager::Instance().GetMapEffect(kLoop);
    auto played = std::make_shared<MapEffect>();
    played->IsNewLoader = false;
    played->Init(row);
    played->OnInit();
    played->Play({1, 0, 1}, nullptr, nullptr);
    auto disposed = std::make_shared<MapEffect>();
    disposed->IsNewLoader = false;
    disposed->Init(row);
    // Disposed before a frame has run, so its instance arrives when the effect no longer wants it.
    // Keeping that instance would raise the count to 2.
    disposed->Dispose();
    Step(3);
    ASSERT_NE(played->effectObj.Get(), nullptr);
    EXPECT_TRUE(played->effectObj->ActiveSelf());
    EXPECT_EQ(disposed->effectObj.Get(), nullptr);
    // The late instance went back destroyed: only the played one is counted.
    EXPECT_EQ(loader->FindResCache(row->Url)->RefTimes(), 1);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// A holder whose effect is given back while the holder is being destroyed, and who asks for the
// same effect again at once (as a teardown that shows a parting effect does).
class EffectGivingHolder : public engine::MonoBehaviour {
public:
    // The effect's object is a child of the dying holder but can still be reached here, so a plain
    // null check would take it for usable. Release pools the effect, and the request right after
    // it could get that object back.
    void OnDestroy() override {
        MapEffectMgr& mgr = MapEffectMgr::Instance();
        mgr.Release(effect);
        mgr.AddWorldEffect(kLoop, {}, nullptr, 0);
    }
    std::shared_ptr<MapEffect> effect;
};

TEST_F(MapEffectTest, APooledEffectWhoseObjectDiedWithItsParentLoadsAgain) {
    // Given back after its object went with the parent: the next hand-out loads it again.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto effect = mgr.AddParentEffect(kLoop, holder->GetTransform(), {}, nullptr, 0);
    while (!effect->effectObj.Get())
        Step();
    engine::Object::Destroy(holder);
    Step();
    ASSERT_EQ(effect->effectObj.Get(), nullptr);
    mgr.Release(effect);
    engine::Transform* next = engine::GameObject::Create("Next")->GetTransform();
    auto again = mgr.AddParentEffect(kLoop, next, {}, nullptr, 0);
    Step(3);
    ASSERT_NE(again->effectObj.Get(), nullptr);
    EXPECT_EQ(again->effectObj->GetTransform()->Parent(), next);
    EXPECT_TRUE(again->effectObj->ActiveSelf());

    // Given back while its object is dying with the parent: not handed out with that object.
    engine::GameObject* dying = engine::GameObject::Create("Dying");
    auto* giver = dying->AddComponent<EffectGivingHolder>();
    // Pools a working object first, so the request for the dying holder can be served with it.
    mgr.Release(again);
    giver->effect = mgr.AddParentEffect(kLoop, dying->GetTransform(), {}, nullptr, 0);
    Step(3);
    ASSERT_NE(giver->effect->effectObj.Get(), nullptr);
    engine::Object::Destroy(dying);
    Step();
    std::shared_ptr<MapEffect> handed;
    // OnDestroy drops the pointer it gets, so the new effect has to be found in the manager's
    // list. The giver's own effect has left that list through Release.
    for (const auto& showing : mgr.ShowingEffects)
        if (showing->EffectID == kLoop) handed = showing;
    ASSERT_NE(handed, nullptr);
    Step(3);
    ASSERT_NE(handed->effectObj.Get(), nullptr);
    EXPECT_FALSE(handed->effectObj->IsMarkedForDestroy());
    EXPECT_EQ(handed->effectObj->GetTransform()->Parent(), mgr.showTrans.Get());
}

}  // namespace
}  // namespace map_test
