// The two entity registries and the broadcasts to the shown entities.

#include <gtest/gtest.h>

#include <functional>

#include "worldmap/core/map/tests/map_fixture.h"
#include "worldmap/elements/culling/i_element_render_queue.h"
#include "worldmap/elements/culling/i_scene_object.h"

namespace map_test {
namespace {

// Counts its visits and runs a hook in the middle of a vision broadcast, so that a test can change
// the registry while it is being walked.
class HookedEntity : public TestEntity {
public:
    using TestEntity::TestEntity;
    bool OnChangedVision() override {
        ++visits;
        // The hook runs before the base method, so the other entities are already hidden when this
        // visit goes on.
        if (onVision) onVision();
        return TestEntity::OnChangedVision();
    }
    int visits = 0;
    std::function<void()> onVision;
};

// Takes both optional broadcasts and counts them; a plain TestEntity implements neither interface.
class FogEntity : public TestEntity, public IFogChangedElement, public ILocalBlockElement {
public:
    using TestEntity::TestEntity;
    void OnFogChanged() override { ++fog; }
    void OnCheckLocalBlockElement() override { ++block; }
    int fog = 0;
    int block = 0;
};

// Serves only as an address to compare: the registry test checks which cull object was handed on,
// not what it does.
class StubCullObject : public Game::SceneCull::ISceneObject {
public:
    void UpdatePos() override {}
    Game::SceneCull::CullBound Bounds() const override { return {}; }
    void Destroy() override {}
    int CullIndex() const override { return -1; }
    void SetCullIndex(int) override {}
};

class RegistryTest : public MapFixture {
protected:
    // Builds an entity with the given id but neither registers nor shows it; a test does that
    // itself. The caller owns the result, and its destruction is part of what is tested below.
    template <class E = TestEntity>
    std::unique_ptr<E> Make(std::int32_t id) {
        auto e = std::make_unique<E>(transform);
        auto data = std::make_shared<ElementDataBase>();
        data->SetId(id);
        e->Init(data);
        return e;
    }
};

TEST_F(RegistryTest, TheFirstRegistrationWinsAndIdsBelowOneAreIgnored) {
    auto a = Make(5);
    auto b = Make(5);
    // Cleared first, so that a flag found set later can only come from Register.
    a->SetIsReqistryElement(false);
    b->SetIsReqistryElement(false);
    SceneElementRegistry::Register(5, a.get());
    SceneElementRegistry::Register(5, b.get());
    SceneElementRegistry::Register(0, a.get());
    SceneElementRegistry::Register(-3, a.get());
    EXPECT_EQ(SceneElementRegistry::Get(5), a.get());
    EXPECT_TRUE(b->IsReqistryElement());  // flagged although a holds the id
    EXPECT_EQ(SceneElementRegistry::Get(0), nullptr);
    // One entry after four calls: b came second for id 5, and the ids 0 and -3 were refused.
    EXPECT_EQ(SceneElementRegistry::FindAll([](auto*) { return true; }).size(), 1u);
    EXPECT_TRUE(SceneElementRegistry::FindAll([](auto*) { return false; }).empty());
    SceneElementRegistry::Clear();
    EXPECT_EQ(SceneElementRegistry::Get(5), nullptr);
    // Clear empties the registry without visiting the entities, so their flags stay as they were.
    EXPECT_TRUE(a->IsReqistryElement());
}

// The flag belongs to the entity, not to the id. With one entity under 5 and 6, removing 5 clears
// the flag although 6 still finds it, so the flag alone does not tell whether an entity is
// registered.
TEST_F(RegistryTest, UnregisteringOneOfTwoIdsClearsTheFlagAndTakesTheCullObjectOutOfBlockCulling) {
    auto a = Make(5);
    StubCullObject cull;
    a->SetCullObject(&cull);
    SceneElementRegistry::Register(5, a.get());
    SceneElementRegistry::Register(6, a.get());
    SceneElementRegistry::Unregister(9);  // absent: nothing
    EXPECT_TRUE(links->removedFromBlock.empty());
    SceneElementRegistry::Unregister(5);
    EXPECT_FALSE(a->IsReqistryElement());
    EXPECT_EQ(SceneElementRegistry::Get(6), a.get());
    ASSERT_EQ(links->removedFromBlock.size(), 1u);
    EXPECT_EQ(links->removedFromBlock[0], &cull);
}

TEST_F(RegistryTest, ClickListenersHearTheClickedEntity) {
    auto a = Make(5);
    SceneElementRegistry::ClcikEntity(a.get());  // no listener: nothing
    WorldMapSystem::SceneEntityBase* heard = nullptr;
    const auto id = SceneElementRegistry::OnClick.AddListener(
        engine::Unowned([&](WorldMapSystem::SceneEntityBase* e) { heard = e; }));
    SceneElementRegistry::ClcikEntity(a.get());
    // The listener list is static and the lambda refers to a local variable, so it must be removed
    // before the test returns.
    SceneElementRegistry::OnClick.RemoveListener(id);
    EXPECT_EQ(heard, a.get());
}

// Each entity hides the other two when visited. The order of visits is left open, so the test adds
// up the visits of all three: one in total means that the two hidden ones were skipped.
TEST_F(RegistryTest, AnEntityHiddenDuringTheVisionBroadcastIsNotVisitedAfterItLeft) {
    std::vector<std::unique_ptr<HookedEntity>> shown;
    for (std::int32_t id = 1; id <= 3; ++id) {
        shown.push_back(Make<HookedEntity>(id));
        shown.back()->OnShow(root.Get());
    }
    // Whichever is visited first hides the two others.
    for (auto& e : shown) {
        HookedEntity* self = e.get();
        e->onVision = [&shown, self] {
            for (auto& other : shown)
                if (other.get() != self && other->IsShow()) other->OnHide();
        };
    }
    SceneActiveElementRegistry::OnChangedVision();
    int visits = 0;
    for (auto& e : shown)
        visits += e->visits;
    EXPECT_EQ(visits, 1);
    // The one entity still shown is hidden here, while the list that the hooks refer to is alive.
    for (auto& e : shown)
        if (e->IsShow()) e->OnHide();
}

// The city stands for entities without the two interfaces: the broadcasts must pass over it
// without failing.
TEST_F(RegistryTest, FogAndBlockBroadcastsReachOnlyTheKindsThatTakeThem) {
    auto city = Make(1);
    auto fog = Make<FogEntity>(2);
    city->OnShow(root.Get());
    fog->OnShow(root.Get());
    SceneActiveElementRegistry::OnChangedOpenFog();
    SceneActiveElementRegistry::OnCheckLocalBlockElement();
    // Nothing is expected of this call beyond getting through with both kinds shown.
    SceneActiveElementRegistry::TryCheckDisconnection();
    EXPECT_EQ(fog->fog, 1);
    EXPECT_EQ(fog->block, 1);
    fog->OnHide();
    SceneActiveElementRegistry::OnChangedOpenFog();
    // Still 1: a hidden entity has left the active registry and misses the second broadcast.
    EXPECT_EQ(fog->fog, 1);
    city->OnHide();
}

// Both registries hold plain pointers, so an entity has to take itself out when it is destroyed,
// even while it is still shown.
TEST_F(RegistryTest, AnEntityThatGoesLeavesNeitherRegistryPointingAtIt) {
    auto a = Make(5);
    SceneElementRegistry::Register(5, a.get());
    a->OnShow(root.Get());
    a.reset();
    EXPECT_EQ(SceneElementRegistry::Get(5), nullptr);
    EXPECT_EQ(SceneActiveElementRegistry::Get(5), nullptr);
    auto b = Make(6);  // destroyed (its data dropped) before it goes
    SceneElementRegistry::Register(6, b.get());
    // The id was set through the data, which is gone after this call, yet the entry under 6 must
    // still be found and removed.
    b->Destroy();
    b.reset();
    EXPECT_EQ(SceneElementRegistry::Get(6), nullptr);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// Both a cull object and a member of the render queue. Only the hide flag can change; the other
// answers are fixed.
class QueuedCullObject : public Game::SceneCull::ISceneObject, public Game::SceneCull::IElementRenderQueue {
public:
    void UpdatePos() override {}
    Game::SceneCull::CullBound Bounds() const override { return {}; }
    void Destroy() override {}
    int CullIndex() const override { return -1; }
    void SetCullIndex(int) override {}
    int CullPriority() const override { return 1; }
    int CullLayer() const override { return 8; }
    bool IsShowing() const override { return false; }
    bool IsShowQueue() const override { return false; }
    void SetIsShowQueue(bool) override {}
    bool IsHideQueue() const override { return hideQueue; }
    void SetIsHideQueue(bool waiting) override { hideQueue = waiting; }
    bool OnShow(engine::Transform*) override { return true; }
    void OnHide() override {}
    bool IsReqistryElement() const override { return true; }
    bool hideQueue = false;
};

// The entity asks its cull object each time and keeps no copy: setting the flag on the cull object
// alone changes the answer. Without a cull object it is not waiting.
TEST_F(RegistryTest, AnEntityWaitsToHideWhileItsCullObjectIsQueuedForHiding) {
    auto e = Make(5);
    EXPECT_FALSE(e->IsWaitHide());
    QueuedCullObject cull;
    e->SetCullObject(&cull);
    EXPECT_FALSE(e->IsWaitHide());
    cull.hideQueue = true;
    EXPECT_TRUE(e->IsWaitHide());
}

}  // namespace
}  // namespace map_test
