// The pooled entity: HP and death, buff states, skill permissions, position and facing, ids and
// the reuse of its modules.
#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "modes/action/tests/action_fixture.h"

namespace {

using action_test::Log;

class ActEntityTest : public action_test::ActionFixture {
protected:
    // ActLuaMgr is static and outlives a test, so each test installs its own recorder and the
    // destructor removes it again.
    ActEntityTest() {
        service = std::make_unique<EntityService>();
        LoadAllTemplates();
        ActScene::ActLuaMgr = std::make_unique<action_test::RecordingMgr>();
    }
    ~ActEntityTest() override {
        // The service lets go of its entities while the manager still exists, so whatever they
        // report during release still has a receiver.
        service->OnRelease();
        ActScene::ActLuaMgr.reset();
    }
    std::unique_ptr<EntityService> service;
};

TEST_F(ActEntityTest, ZeroHpKillsOnce) {
    ActEntity* e =
        service->CreateHero(ArpgSpriteType::BaseSprite, Object(5, ArpgSpriteType::BaseSprite, 2), 1);
    ASSERT_NE(e, nullptr);
    // Creating the entity may already have written to the log; clearing it leaves the lines that
    // the two SetEntityHP calls cause. The line counted below begins with 5, the index of this
    // entity.
    Log().lines.clear();
    e->SetEntityHP(0);
    EXPECT_TRUE(e->IsDead);
    EXPECT_FALSE(e->gameObject->ActiveSelf());
    e->SetEntityHP(0);
    EXPECT_EQ(Log().Count("5 enter 1 1.0"), 1u) << "one death state";
}

TEST_F(ActEntityTest, SkillLockStatesOnTheOwnRoleGrayTheSkillsOnce) {
    auto r = Object(3, ArpgSpriteType::RoleSprite, 1);
    r->roleId = 900;
    // The entity counts as the player's own role because its record carries the same id as UserId.
    ActGameModel::UserId = 900;
    ActEntity* e = service->CreateHero(ArpgSpriteType::RoleSprite, r, 1);
    ASSERT_NE(e, nullptr);
    e->AddOrDelState(eEntityState::Ghost, true);
    // Adding a state that is already present must not report again, so the count stays at 1.
    // Taking the state away reports once more and brings it to 2.
    e->AddOrDelState(eEntityState::Ghost, true);
    EXPECT_EQ(Log().Count("mgr SetGraySkill"), 1u);
    e->AddOrDelState(eEntityState::Ghost, false);
    EXPECT_EQ(Log().Count("mgr SetGraySkill"), 2u);
    e->AddOrDelState(eEntityState::Taunt, true);
    // Taunt blocks skills for one value of the argument and allows them for the other. Vertigo,
    // added on top below, also blocks the call that Taunt let through.
    EXPECT_TRUE(e->IsCanSkill(true));
    EXPECT_FALSE(e->IsCanSkill(false));
    e->AddOrDelState(eEntityState::Vertigo, true);
    EXPECT_FALSE(e->IsCanSkill(true));
}

TEST_F(ActEntityTest, PositionAndFacing) {
    ActEntity* e =
        service->CreateHero(ArpgSpriteType::BaseSprite, Object(6, ArpgSpriteType::BaseSprite, 2, 100, 0), 1);
    ASSERT_NE(e, nullptr);
    // The record's 100 is in hundredths, so the entity stands at x = 1. Entity and scene node have
    // to agree on it.
    EXPECT_FLOAT_EQ(e->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(e->transform->LocalPosition().x, 1.0f);
    e->SetAngle(90.0f);
    // An angle of 90 faces +x: from x = 1, two units ahead is x = 3, while z stays 0.
    const engine::Vector3 front = e->GetFrontPosition(2.0f);
    EXPECT_NEAR(front.x, 3.0f, 1e-5f);
    EXPECT_NEAR(front.z, 0.0f, 1e-5f);
    // The same place again changes nothing, not even the node moved by hand.
    e->transform->SetLocalPosition({7.0f, 0.0f, 7.0f});
    // If the call wrote to the node, its x would return to 1 from the 7 set by hand.
    e->SetPosition(e->Position(), false, true);
    EXPECT_FLOAT_EQ(e->transform->LocalPosition().x, 7.0f);
}

TEST(ActEntityIdTest, GuildIdsCountFrom1001) {
    // The counter is not reset here, so these two numbers hold only if nothing in the process has
    // drawn a guild id before.
    EXPECT_EQ(ActEntity::GenGuildId(), 1001);
    EXPECT_EQ(ActEntity::GenGuildId(), 1002);
}

TEST_F(ActEntityTest, AReusedEntityKeepsItsModulesWithANewObject) {
    ActEntity* e =
        service->CreateHero(ArpgSpriteType::BaseSprite, Object(8, ArpgSpriteType::BaseSprite, 2), 1);
    ASSERT_NE(e, nullptr);
    ActBaseModule* state = e->GetModule(IActStateModule::kModuleName);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->IsShowing);
    // Kept as a bare address to compare with later; it must not be dereferenced once the entity
    // has been removed.
    engine::GameObject* first = e->gameObject.Get();
    service->RemoveEntity(8);
    // The entity and its modules stay readable after RemoveEntity because the pool keeps the
    // object. Release hides the modules instead of destroying them and moves the position far
    // away.
    EXPECT_FALSE(state->IsShowing) << "hidden on release";
    EXPECT_FLOAT_EQ(e->Position().x, -999999.0f);
    ActEntity* again =
        service->CreateHero(ArpgSpriteType::BaseSprite, Object(9, ArpgSpriteType::BaseSprite, 2), 1);
    // The rest of the test compares old and new state of one object, so it makes sense only if the
    // pool returned that very object.
    ASSERT_EQ(again, e) << "the pool hands the same object back";
    EXPECT_EQ(again->GetModule(IActStateModule::kModuleName), state);
    EXPECT_TRUE(state->IsShowing);
    EXPECT_NE(again->gameObject.Get(), first);
    EXPECT_EQ(again->index, 9);
}

TEST_F(ActEntityTest, ModulesNotBuiltYetAreSkipped) {
    ActEntity* e =
        service->CreateHero(ArpgSpriteType::RoleSprite, Object(2, ArpgSpriteType::RoleSprite, 1), 1);
    ASSERT_NE(e, nullptr);
    // A lookup for a module that was not registered answers null, and callers such as SetPosition
    // have to cope with that.
    EXPECT_EQ(e->GetModule(IActNavModule::kModuleName), nullptr) << "no navigation module registered";
    EXPECT_NE(e->GetModule<IActMoveModule>(), nullptr);
    // Without a navigation module nothing is tested: the move is taken.
    e->SetPosition({4.0f, 0.0f, 4.0f}, false, false);
    EXPECT_FLOAT_EQ(e->Position().x, 4.0f);
}

}  // namespace
