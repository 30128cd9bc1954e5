// The entity registry: kinds and domains, refreshes, revives, player ids, wrong records and the
// spatial queries.
#include <gtest/gtest.h>

#include "modes/action/tests/action_fixture.h"

namespace {

using action_test::Log;

// Each test gets its own service with no entities in it, a fresh recording manager and every
// listed kind's template loaded. The base fixture has already registered the stubs, so the
// entities made here carry them.
class EntityServiceTest : public action_test::ActionFixture {
protected:
    EntityServiceTest() {
        service = std::make_unique<EntityService>();
        ActScene::ActLuaMgr = std::make_unique<action_test::RecordingMgr>();
        LoadAllTemplates();
    }
    ~EntityServiceTest() override {
        // Entities are released while the script manager still exists, since a release may report
        // to it, and before the base destructor empties the pools they return to.
        service->OnRelease();
        ActScene::ActLuaMgr.reset();
    }
    // Creates an entity as an ordinary addition (add type 1). Position, body and reach are in
    // record units, so 200 means 2.0 in the scene. Gives null when the service refuses, which some
    // tests rely on.
    ActEntity* Make(std::int32_t index, ArpgSpriteType type, std::int64_t team, float x, float y,
                    float body = 0.0f, float reach = 0.0f) {
        auto r = Object(index, type, team, x, y);
        r->bodySize = body;
        r->attackDistance = reach;
        return service->CreateHero(type, r, 1);
    }
    std::unique_ptr<EntityService> service;
};

// The sprite type decides both the class and the domain, and the two need not match: a summon is
// an ActBossEntity, yet is counted among the monsters.
TEST_F(EntityServiceTest, ASummonIsABossInTheMonsterDomain) {
    ActEntity* e = Make(11, ArpgSpriteType::CallSprite, 2, 0, 0);
    ASSERT_NE(dynamic_cast<ActBossEntity*>(e), nullptr);
    EXPECT_EQ(e->Domain, EntityDomain::Monster);
    EXPECT_EQ(service->MonsterCount(), 1);
    // State 3 entered with a time of 1.0 is what a birth looks like in the journal; other tests
    // look for the same text.
    EXPECT_TRUE(Log().Has("11 enter 3 1.0")) << "a summon is born";
    EXPECT_EQ(service->GetEnemyDomain(EntityDomain::Trap), service->GetEntityDomain(EntityDomain::Player));
}

// The index identifies an entity. Creating index 7 twice returns the same object, moved to the new
// position, and the load notification goes out both times.
TEST_F(EntityServiceTest, ASecondCreationRefreshesAndNotifiesAgain) {
    ActEntity* first = Make(7, ArpgSpriteType::CallSprite, 2, 0, 0);
    ActEntity* second = Make(7, ArpgSpriteType::CallSprite, 2, 100, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Log().Count("mgr NotifyHeroLoadCallback 7"), 2u);
    EXPECT_EQ(Log().Count("7 enter 3 1.0"), 1u) << "the refresh is not a birth";
    EXPECT_EQ(Log().Count("7 enter 0 0.0"), 1u);
    // The second record's x of 100 is 1.0 in scene units, which shows that the refresh took over
    // the new position.
    EXPECT_FLOAT_EQ(second->Position().x, 1.0f);
}

TEST_F(EntityServiceTest, AddType2IsARevive) {
    auto r = Object(12, ArpgSpriteType::BuffSprite, 2);
    service->CreateHero(ArpgSpriteType::BuffSprite, r, 2);
    // Born wins over revive in the state table; the revive is seen on a role.
    EXPECT_TRUE(Log().Has("12 enter 3 1.0"));
    // A role shows the revive as state 4, entered, left as done, and followed by state 0.
    auto role = Object(13, ArpgSpriteType::RoleSprite, 1);
    service->CreateHero(ArpgSpriteType::RoleSprite, role, 2);
    const std::vector<std::string> want{"13 enter 4 0.0", "13 leave 4 done", "13 enter 0 0.0"};
    std::vector<std::string> seen;
    // Keeps only this entity's enter and leave lines, so the comparison checks their exact order
    // without depending on other calls logged in between.
    for (const auto& l : Log().lines)
        if (l.rfind("13 enter", 0) == 0 || l.rfind("13 leave", 0) == 0) seen.push_back(l);
    EXPECT_EQ(seen, want);
}

// Filing goes by the roleId in the record, whereas unfiling looks at the domain. The boss with id
// 600 is thus added to mPlayers but not taken out with its entity.
TEST_F(EntityServiceTest, OnlyPlayersAreFiledAndUnfiledByTheirId) {
    auto role = Object(1, ArpgSpriteType::RoleSprite, 1);
    role->roleId = 500;
    ActEntity* r = service->CreateHero(ArpgSpriteType::RoleSprite, role, 1);
    auto boss = Object(2, ArpgSpriteType::BossSprite, 2);
    boss->roleId = 600;
    service->CreateHero(ArpgSpriteType::BossSprite, boss, 1);
    EXPECT_EQ(service->GetEntityByUserId(500), r);
    ASSERT_EQ(service->mPlayers.size(), 2u) << "a monster with a player id is filed too";
    service->RemoveEntity(2);
    EXPECT_EQ(service->mPlayers.count(600), 1u) << "only Player-domain entities leave mPlayers";
    service->RemoveEntity(1);
    EXPECT_EQ(service->GetEntityByUserId(500), nullptr);
}

// Mended: a trap record for a role (or an object record for a trap) was read as the wrong record.
TEST_F(EntityServiceTest, ARecordOfTheOtherKindIsRefused) {
    // The service has to compare the requested kind with the actual type of the record. Both
    // mismatches are tried: a trap record for a role and an object record for a trap.
    auto trap = std::make_shared<AddArpgTrapResponse>();
    trap->index = 30;
    EXPECT_EQ(service->CreateEntity(ArpgSpriteType::RoleSprite, *trap, 1), nullptr);
    auto object = Object(31, ArpgSpriteType::TrapSprite, 0);
    EXPECT_EQ(service->CreateEntity(ArpgSpriteType::TrapSprite, *object, 1), nullptr);
    EXPECT_EQ(service->GetEntityById(30), nullptr);
    EXPECT_EQ(service->GetEntityById(31), nullptr);
    // A refused creation leaves no trace: nothing is registered and scripts hear of no load.
    EXPECT_FALSE(Log().Has("mgr NotifyHeroLoadCallback 30"));
    // The same trap record is accepted once it is paired with a trap kind, so the refusal came
    // from the pairing and not from its contents.
    ASSERT_NE(service->CreateTrap(ArpgSpriteType::TrapSprite, trap), nullptr);
    EXPECT_EQ(service->GetEntityById(30)->Domain, EntityDomain::Trap);
}

TEST_F(EntityServiceTest, AKindWithoutItsTemplateIsNotMade) {
    // Takes away one template after the fixture loaded them all. The table is static, but the base
    // destructor resets it and the next test loads it anew.
    EntityService::Dependencies()[ArpgSpriteType::BaseSprite].resObj = nullptr;
    EXPECT_EQ(Make(40, ArpgSpriteType::BaseSprite, 2, 0, 0), nullptr);
    EXPECT_EQ(service->GetEntityById(40), nullptr);
    // The default type yields nothing either, although every kind listed in the dependency table
    // has its template.
    EXPECT_EQ(service->CreateHero(ArpgSpriteType::DEFAULT_SpriteType,
                                  Object(41, ArpgSpriteType::DEFAULT_SpriteType, 2), 1),
              nullptr);
}

// Monster and rival both stand 2.0 from the searcher, on opposite sides. The rival is made last
// and still wins, so creation order is not what breaks the tie.
TEST_F(EntityServiceTest, EqualDistancesGoToThePlayerFirst) {
    ActEntity* me = Make(1, ArpgSpriteType::RoleSprite, 1, 0, 0, 50, 300);
    ActEntity* monster = Make(2, ArpgSpriteType::BaseSprite, 2, 200, 0, 50, 0);
    ActEntity* rival = Make(3, ArpgSpriteType::RoleSprite, 3, -200, 0, 50, 0);
    ASSERT_TRUE(me && monster && rival);
    EXPECT_EQ(service->GetLatelyEnemy(me), rival);
    EXPECT_EQ(service->GetAreaLatelyEnemy(me, 2.0f), rival);
    EXPECT_TRUE(service->IsCanAttackEnemy(me));
    // With the rival at zero health the search passes over it and finds the monster at the same
    // distance.
    rival->SetEntityHP(0);
    EXPECT_EQ(service->GetLatelyEnemy(me), monster);
    // A dead searcher finds no nearest enemy, while IsCanAttackEnemy still answers true; callers
    // have to check the attacker's own health themselves.
    me->SetEntityHP(0);
    EXPECT_EQ(service->GetLatelyEnemy(me), nullptr);
    EXPECT_TRUE(service->IsCanAttackEnemy(me)) << "its own death is not looked at";
}

// Entities 2 and 3 lie 1.0 from the origin and entity 4 lies 10.0 away, so a radius of 2.0 lists
// two, the dead one among them.
TEST_F(EntityServiceTest, AreaListsKeepTheDeadAndShareOneList) {
    Make(2, ArpgSpriteType::BaseSprite, 2, 100, 0);
    ActEntity* dead = Make(3, ArpgSpriteType::BaseSprite, 2, 0, 100);
    dead->SetEntityHP(0);
    Make(4, ArpgSpriteType::BaseSprite, 2, 1000, 0);
    std::vector<ActEntity*>& area = service->GetAreaEntityList(EntityDomain::Monster, {}, 2.0f);
    EXPECT_EQ(area.size(), 2u);
    EXPECT_EQ(service->GetAreaPosLatelyEnemy(EntityDomain::Monster, {0.0f, 0.0f, -1.0f}, 2.0f)->index, 2);
    EXPECT_EQ(service->GetDeadTeam(nullptr, EntityDomain::Monster, {}, 2.0f), dead);
    EXPECT_TRUE(service->IsAreaEntity(EntityDomain::Monster, {}, 1.5f));
    EXPECT_FALSE(service->IsAreaEntity(EntityDomain::Monster, {}, 1.0f)) << "strictly inside";
    // The list queries return a reference to one list owned by the service. Any result must be
    // used or copied before the next such query, which overwrites it.
    std::vector<ActEntity*>& same = service->GetEntitysByType(ArpgSpriteType::RoleSprite);
    EXPECT_EQ(&same, &area);
    EXPECT_TRUE(area.empty()) << "the shared list was refilled";
}

// Without removal, destroying only enters state 1 for 1.0 and the entity can still be looked up.
// With removal it leaves the registry at once.
TEST_F(EntityServiceTest, DestroyingWithoutRemovalEntersDeath) {
    Make(5, ArpgSpriteType::BaseSprite, 2, 0, 0);
    service->DestroyEntity(5, false);
    EXPECT_TRUE(Log().Has("5 enter 1 1.0"));
    EXPECT_NE(service->GetEntityById(5), nullptr);
    service->DestroyEntity(5, true);
    EXPECT_EQ(service->GetEntityById(5), nullptr);
    service->DestroyEntity(5, true);  // nothing registered: nothing happens
}

}  // namespace
