// The cull object over a map entity and the attached model handle.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/camera.h"
#include "worldmap/core/map/tests/map_fixture.h"
#include "worldmap/elements/culling/culling.h"
#include "worldmap/elements/scene_element_asset.h"
#include "worldmap/elements/scene_object.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace {

using Game::SceneCull::SceneObject;
using Game::SceneCull::SceneObjectData;

// An entity that is not a map entity: it counts what reaches it.
class CountingEntity : public IGameEntity {
public:
    IGameAsset* Entity() const override { return nullptr; }
    engine::Vector3 Pos() const override { return pos; }
    engine::Vector3 Size() const override { return size; }
    bool OnShow(engine::Transform*) override {
        ++shows;
        return true;
    }
    void OnHide() override { ++hides; }
    int CullLayer() const override { return layer; }
    int CullPriority() const override { return priority; }
    bool IsReqistryElement() const override { return true; }

    // The cull bounds are flat and take x and z, so the height of 5 is left out and the centre
    // becomes (10, -20).
    engine::Vector3 pos{10.0f, 5.0f, -20.0f};
    // The expected radius of 3.5 equals (3 + 4) / 2, the mean of the x and z extents.
    engine::Vector3 size{3.0f, 0.0f, 4.0f};
    int layer = 6;
    int priority = 2;
    int shows = 0;
    int hides = 0;
};

TEST(CullSceneObjectTest, TakesRadiusCentreLayerAndPriorityFromTheEntity) {
    CountingEntity entity;
    // 300 does not fit in 8 bits, so the cull object reports 300 - 256 = 44.
    entity.priority = 300;
    SceneObject obj(&entity);
    EXPECT_FLOAT_EQ(obj.Bounds().Radius, 3.5f);
    EXPECT_FLOAT_EQ(obj.Bounds().pos.x, 10.0f);
    EXPECT_FLOAT_EQ(obj.Bounds().pos.y, -20.0f);
    EXPECT_EQ(obj.CullLayer(), 6);
    EXPECT_EQ(obj.CullPriority(), 44);  // kept in 8 bits
    EXPECT_EQ(obj.CullIndex(), -1);
    EXPECT_FALSE(obj.IsShowing());
    // The bounds hold a copy of the entity's position, so a move of the entity reaches them when
    // UpdatePos reads it again.
    entity.pos = {400.0f, 0.0f, -900.0f};
    obj.UpdatePos();
    EXPECT_FLOAT_EQ(obj.Bounds().pos.x, 400.0f);
    EXPECT_FLOAT_EQ(obj.Bounds().pos.y, -900.0f);
}

TEST(CullSceneObjectTest, HashCodesCountFromZeroInAFreshProcessAndWrap) {
    // The counter is static and shared by all cull objects, so without this reset the expected 0
    // and 1 would depend on the tests run before. It holds the next code to give out, hence 2 at
    // the end.
    SceneObject::ResetHashCodeKey();
    CountingEntity entity;
    SceneObject first(&entity);
    SceneObject second(&entity);
    EXPECT_EQ(first.GetHashCode(), 0);
    EXPECT_EQ(second.GetHashCode(), 1);
    EXPECT_EQ(SceneObject::HashCodeKey(), 2);
}

// A cull object freed while its group holds it and the show queue waits on it leaves both: the
// next culling pass or queue step finds nothing of it.
TEST(CullSceneObjectTest, AFreedObjectLeavesItsGroupAndTheQueue) {
    engine::Player player;
    // The show queue is static, so entries left by an earlier test would spoil the counts below.
    Game::SceneCull::ElementsShowQueue::Clear();
    engine::Camera* camera = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
    CountingEntity entity;  // priority 2: its show waits in the queue
    Game::SceneCull::WorldElementCullGroupController group;
    group.Init(0, {}, camera, nullptr);
    auto obj = std::make_unique<SceneObject>(&entity);
    group.Add(obj.get());
    // The slot number is copied now because the object cannot be asked for it once it is freed.
    const int slot = obj->CullIndex();
    ASSERT_EQ(group.SlotObject(slot), obj.get());
    Game::SceneCull::ElementsShowQueue::OnShow(obj.get(), nullptr);
    ASSERT_EQ(Game::SceneCull::ElementsShowQueue::ShowQueueCount(2), 1u);
    obj.reset();
    EXPECT_EQ(group.SlotObject(slot), nullptr);
    // The sphere of a freed slot goes back to the default position, so the old place is no longer
    // tested for an object that is gone.
    EXPECT_EQ(group.SlotSphere(slot).position, Game::SceneCull::CullGroupControllerBase::DefaultPos);
    EXPECT_EQ(Game::SceneCull::ElementsShowQueue::ShowQueueCount(2), 0u);
    // A queue entry that had stayed would be followed here into freed memory. The entity outlives
    // the object, so its counter can show that no call came through.
    Game::SceneCull::ElementsShowQueue::FixedUpdate();
    EXPECT_EQ(entity.shows, 0);

    // A group that goes first lets its objects go without a trace.
    auto kept = std::make_unique<SceneObject>(&entity);
    {
        // The inner scope destroys the group while kept is still alive. The destructor of kept
        // then runs with no group left, so it must not find a link to the old one.
        Game::SceneCull::WorldElementCullGroupController shortLived;
        shortLived.Init(0, {kept.get()}, camera, nullptr);
    }
    kept.reset();
    Game::SceneCull::ElementsShowQueue::Clear();
}

TEST(CullSceneObjectTest, ShowAndHideReachTheEntityOnlyOnAChange) {
    CountingEntity entity;
    SceneObject obj(&entity);
    obj.SetIsShowQueue(true);
    EXPECT_TRUE(obj.OnShow(nullptr));
    EXPECT_FALSE(obj.IsShowQueue());
    // The second call still answers true, but the object is already showing, so the entity's count
    // stays at 1.
    EXPECT_TRUE(obj.OnShow(nullptr));
    EXPECT_EQ(entity.shows, 1);
    obj.SetIsHideQueue(true);
    obj.OnHide();
    // The first OnHide ended the showing state, so this one finds nothing to change and does not
    // reach the entity.
    obj.OnHide();
    EXPECT_EQ(entity.hides, 1);
    EXPECT_FALSE(obj.IsHideQueue());
    EXPECT_FALSE(obj.IsShowing());
}

TEST(CullSceneObjectTest, WithoutAnEntityItOnlyKeepsItsState) {
    SceneObject obj(nullptr);
    // Result and state differ here: false says that no entity was shown, while IsShowing still
    // turns true and OnHide turns it back.
    EXPECT_FALSE(obj.OnShow(nullptr));
    EXPECT_TRUE(obj.IsShowing());
    obj.OnHide();
    EXPECT_FALSE(obj.IsShowing());
    EXPECT_FALSE(obj.IsReqistryElement());
    obj.Destroy();
}

TEST(CullSceneObjectTest, DestroyLeavesAnEntityThatIsNoMapEntity) {
    CountingEntity entity;
    SceneObject obj(&entity);
    // The entity lives on the stack and belongs to the test, so Destroy must neither free it nor
    // drop the pointer to it.
    obj.Destroy();
    EXPECT_EQ(obj.CurSceneThings(), &entity);
}

class CullObjectMapTest : public map_test::MapFixture {};

TEST_F(CullObjectMapTest, TheDataVariantLinksItselfIntoTheEntityAndDestroyDropsIt) {
    auto entity = MakeEntity(7, map_test::kCityRes);
    auto obj = std::make_unique<SceneObjectData>(entity.get());
    EXPECT_EQ(entity->CullObject(), obj.get());
    // Destroy cuts the link at both ends and clears the entity's data. The entity's memory stays
    // with the test, which is why it can still be read below.
    obj->Destroy();
    EXPECT_EQ(obj->CurSceneThings(), nullptr);
    EXPECT_EQ(entity->CullObject(), nullptr);
    EXPECT_EQ(entity->Data(), nullptr);  // the entity was destroyed
}

// ---- the holder of an element and its cull object

// Each half of a holder notes when it goes; the cull object also notes whether its entity was
// still there (its base destructor reads the entity to unlink itself).
class HolderProbeEntity : public map_test::TestEntity {
public:
    // The log is held by reference, so it must outlive the holders that write to it.
    HolderProbeEntity(std::shared_ptr<const IMapPosTramsform> tramsform, std::vector<std::string>& log,
                      std::string name)
        : TestEntity(std::move(tramsform)), m_log(log), m_name(std::move(name)) {}
    ~HolderProbeEntity() override { m_log.push_back(m_name + " entity"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class HolderProbeCull : public SceneObjectData {
public:
    HolderProbeCull(HolderProbeEntity* entity, std::vector<std::string>& log, std::string name)
        : SceneObjectData(entity), m_log(log), m_name(std::move(name)) {}
    ~HolderProbeCull() override {
        // The search includes the name, so an entry for the old entity does not make the new cull
        // object look late.
        const bool entityGone = std::find(m_log.begin(), m_log.end(), m_name + " entity") != m_log.end();
        m_log.push_back(m_name + (entityGone ? " cull after its entity" : " cull"));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

SceneThing HolderProbeThing(std::shared_ptr<const IMapPosTramsform> tramsform, std::vector<std::string>& log,
                            const std::string& name) {
    SceneThing thing;
    auto entity = std::make_unique<HolderProbeEntity>(std::move(tramsform), log, name);
    // The cull object takes the entity's raw address before ownership moves into the holder.
    // Moving a unique_ptr does not move the object it owns, so the address stays good.
    thing.cullObject = std::make_unique<HolderProbeCull>(entity.get(), log, name);
    thing.entity = std::move(entity);
    return thing;
}

TEST_F(CullObjectMapTest, AHolderReleasesTheCullObjectBeforeItsEntity) {
    std::vector<std::string> log;
    {
        SceneThing held = HolderProbeThing(transform, log, "old");
        held = HolderProbeThing(transform, log, "new");  // assigned over
        EXPECT_EQ(log, (std::vector<std::string>{"old cull", "old entity"}));
        ASSERT_TRUE(held);
        EXPECT_EQ(held.entity->CullObject(), held.cullObject.get());
        SceneThing moved = std::move(held);  // a move releases nothing
        EXPECT_EQ(log.size(), 2u);
        held = std::move(moved);
        EXPECT_EQ(log.size(), 2u);
        moved = SceneThing{};  // assigning an empty holder over an empty one
        EXPECT_EQ(log.size(), 2u);
    }
    // At the end of the scope moved is empty and held has the new pair, so one more cull object
    // and one more entity are logged, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"old cull", "old entity", "new cull", "new entity"}));
}

// ---- the attached model handle

class ElementAssetTest : public map_test::MapFixture {
protected:
    engine::GameObject* Instance() {
        engine::GameObject* go = engine::GameObject::Create("Banner");
        // 5 differs from the stored scale of 2, so the check can tell an applied value from the
        // instance's own.
        go->GetTransform()->SetLocalScale({5.0f, 5.0f, 5.0f});
        return go;
    }
};

TEST_F(ElementAssetTest, StoredValuesApplyOnArrivalOnlyWithReset) {
    for (const bool isReset : {true, false}) {
        SceneElementAsset asset;
        asset.OnInit(map_test::kBannerRes);
        asset.SetScale(2.0f, 2.0f, 2.0f);
        asset.SetPosition(1.0f, 2.0f, 3.0f);
        // The active state does not follow the reset rule: it is applied on arrival in both
        // rounds, while the stored scale needs isReset to be true.
        asset.SetActive(false);
        engine::GameObject* go = Instance();
        asset.OnObjLoaded(go, isReset);
        EXPECT_TRUE(asset.isLoaded());
        EXPECT_FALSE(go->ActiveSelf()) << isReset;
        const engine::Vector3 scale = go->GetTransform()->LocalScale();
        EXPECT_FLOAT_EQ(scale.x, isReset ? 2.0f : 5.0f);
        asset.SetScale(3.0f, 3.0f, 3.0f);  // applied at once now
        EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 3.0f);
    }
}

TEST_F(ElementAssetTest, FinishListenerRules) {
    SceneElementAsset failed;
    std::vector<std::string> calls;
    failed.AddFinishListener([&calls](ISceneElementAsset*) { calls.push_back("first"); });
    // A handle keeps one finish listener: this call replaces the first, so just the second entry
    // is logged.
    failed.AddFinishListener(
        [&calls](ISceneElementAsset* a) { calls.push_back("second " + std::to_string(a->errCode())); });
    failed.OnInit(map_test::kBannerRes);
    // A failure without an object still calls the listener, and the error code is already set when
    // the listener reads it.
    failed.OnObjFail(2, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"second 2"});
    EXPECT_FALSE(failed.isLoaded());

    calls.clear();
    SceneElementAsset cameBack;
    cameBack.OnInit(map_test::kBannerRes);
    cameBack.AddFinishListener([&calls](ISceneElementAsset*) { calls.push_back("called"); });
    engine::GameObject* go = Instance();
    // When a failure comes with an object, the listener is not called. The code is kept, but the
    // handle counts as destroyed and holds no transform.
    cameBack.OnObjFail(3, go);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(cameBack.errCode(), 3);
    EXPECT_TRUE(cameBack.isDestroy());
    EXPECT_EQ(cameBack.transform(), nullptr);
    EXPECT_FALSE(go->ActiveSelf());  // given back, deactivated

    SceneElementAsset never;
    never.OnInit(map_test::kBannerRes);
    never.AddFinishListener([&calls](ISceneElementAsset*) { calls.push_back("never"); });
    // The handle is dropped before its model arrives. The late arrival below must neither fail nor
    // find a listener to call.
    never.OnRecovery();
    EXPECT_TRUE(never.isDestroy());
    EXPECT_FALSE(never.isLoaded());
    never.OnObjLoaded(Instance(), true);
    EXPECT_TRUE(calls.empty());  // the listener went with the drop
}

TEST_F(ElementAssetTest, TheMapEntitiesGetTheirHandlesFromTheInstalledLinks) {
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
    auto handle = WorldMapLinks::Elements().MakeElementAsset();
    EXPECT_NE(dynamic_cast<SceneElementAsset*>(handle.get()), nullptr);
}

}  // namespace
