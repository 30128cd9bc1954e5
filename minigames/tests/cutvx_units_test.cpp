// Mini-game fighters: set-up values, hits to death, the hurt tick, locks through the registry,
// the physics step's caps and pulls, animation choice, paths, camp change on lasting contact and
// the trigger areas' entry, borders and nearest-enemy search.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "minigames/clip_shapes.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_soldier_render.h"
#include "minigames/trigger_area.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace {

using CutVx::ColorCampType;
using CutVx::CutVx_Player;

// A level of registered fighters; removal unregisters (the pool is the test's own).
class CutVxTestLevel : public CutVx::CutVxLevelLinks {
public:
    engine::Transform* ModelContainer() override { return container; }
    CutVxGameState GameState() override { return state; }
    // An index that is not registered gives null. Tests use this to make a fighter count as gone:
    // erasing it from units is enough, though the object still exists.
    CutVx_Player* FindPlayer(std::int32_t index) override {
        auto it = units.find(index);
        return it == units.end() ? nullptr : it->second;
    }
    // Removal only unregisters and records the index. The fixture keeps the object, so a test can
    // still read a fighter after its death.
    void RemovePlayer(std::int32_t index) override {
        units.erase(index);
        removed.push_back(index);
    }
    void AddDeathResidue(CutVx_Player* p) override { residues.push_back(p->index); }
    // Only the neutral changes here; the own fighter is passed along as the one whose camp it
    // joins.
    void SwapPlayerDomain(CutVx_Player* neutral, CutVx_Player* own) override { neutral->ChangeCamp(own); }

    engine::Transform* container = nullptr;
    CutVxGameState state = CutVxGameState::Game;
    // Plain pointers; the fixture's fighters vector owns the objects.
    std::map<std::int32_t, CutVx_Player*> units;
    std::vector<std::int32_t> removed;
    std::vector<std::int32_t> residues;
};

class CutVxUnitsTest : public ::testing::Test {
protected:
    CutVxUnitsTest() {
        auto owned = std::make_unique<CutVxTestLevel>();
        // Kept as a raw pointer because ownership moves to Install two lines further on. It must
        // not be used after the destructor installs null.
        level = owned.get();
        level->container = engine::GameObject::Create("ModelContainer")->GetTransform();
        CutVx::CutVxLevelLinks::Install(std::move(owned));
    }
    // The fighters are disposed while the level is still installed, and the level is taken away
    // afterwards. The shared game configuration is then set back, so that no change reaches the
    // next test.
    ~CutVxUnitsTest() override {
        for (auto& f : fighters)
            f->Dispose();
        CutVx::CutVxLevelLinks::Install(nullptr);
        CutVxGameConfig::ResetDefaults();
    }

    CutVx_Player* Hero(ColorCampType camp, engine::Vector3 at = {}) {
        auto rec = std::make_shared<CutVx::DHeroObstacle>();
        rec->heroId = 1001;
        // A hero's position travels in its record, whereas Soldier below passes it in the
        // arguments, so the two helpers cover both ways of placing a fighter.
        rec->_Position = at;
        return Make(rec, {camp});
    }
    CutVx_Player* Soldier(ColorCampType camp, engine::Vector3 at = {}) {
        auto rec = std::make_shared<CutVx::DSoldierObstacle>();
        return Make(rec, {camp, at});
    }
    CutVx_Player* Make(std::shared_ptr<CutVx::DObstacleBase> rec, CutVx::CutVx_UnitBase::Args args) {
        fighters.push_back(std::make_unique<CutVx_Player>());
        CutVx_Player* p = fighters.back().get();
        p->OnInit();
        p->SetData(std::move(rec), args);
        // Registered last, after set-up, since the index is the key. Level lookups such as the one
        // behind LockEnemy find only fighters entered here.
        level->units[p->index] = p;
        return p;
    }

    engine::Player player;
    CutVxTestLevel* level = nullptr;
    std::vector<std::unique_ptr<CutVx_Player>> fighters;
};

TEST_F(CutVxUnitsTest, FirstIndexOfTheProcessIs10001) {
    // The counter is shared by the whole process and holds the last index given, so the first unit
    // gets 10001 only if no earlier test has made one.
    if (CutVx::CutVx_UnitBase::HasCodeIndex != 10000) GTEST_SKIP() << "another test made units first";
    EXPECT_EQ(Soldier(ColorCampType::MySelf)->index, 10001);
    EXPECT_EQ(Soldier(ColorCampType::MySelf)->index, 10002);
}

TEST_F(CutVxUnitsTest, SetUpValuesAndTheHitsThatKill) {
    CutVx_Player* own = Hero(ColorCampType::MySelf, {1.0f, 5.0f, 2.0f});
    EXPECT_EQ(own->Model.cutHp, 200);
    EXPECT_EQ(own->bodySize, 0.6f);
    // The record's y of 5 is dropped and the fighter is placed on the ground at y = 0.
    EXPECT_EQ(own->Position(), (engine::Vector3{1.0f, 0.0f, 2.0f}));
    // Width and depth equal the body size of 0.6, and the height is half of it.
    EXPECT_EQ(own->transform()->LocalScale(), (engine::Vector3{0.6f, 0.3f, 0.6f}));
    EXPECT_EQ(own->transform()->Parent(), level->container);
    EXPECT_TRUE(own->Body()->UseGravity()) << "own fighters fall toward the castle";
    EXPECT_FALSE(Hero(ColorCampType::Enemy)->Body()->UseGravity());
    CutVx_Player* soldier = Soldier(ColorCampType::Enemy, {3.0f, 0.0f, 4.0f});
    EXPECT_EQ(soldier->Position(), (engine::Vector3{3.0f, 0.0f, 4.0f}));
    EXPECT_EQ(soldier->bodySize, 0.3f);

    // Hits until death: a soldier deals 40 - 10, a hero 70 - 10 (the attacker's own defence).
    const struct {
        bool heroDefender;
        ColorCampType defenderCamp;
        bool heroAttacker;
        int hitsToDie;
    } cases[] = {
        {false, ColorCampType::Enemy, false, 4},
        {false, ColorCampType::Enemy, true, 2},
        {true, ColorCampType::MySelf, false, 7},
        {true, ColorCampType::Enemy, false, 34},
    };
    CutVx::HurtManager hurt;
    // With 100 hit points a soldier falls after 4 hits of 30 or 2 of 60, and the own hero's 200
    // points last 7 hits of 30. The enemy hero's 34 hits mean that it has between 991 and 1020
    // points.
    for (const auto& c : cases) {
        const ColorCampType other =
            c.defenderCamp == ColorCampType::MySelf ? ColorCampType::Enemy : ColorCampType::MySelf;
        CutVx_Player* defender = c.heroDefender ? Hero(c.defenderCamp) : Soldier(c.defenderCamp);
        CutVx_Player* attacker = c.heroAttacker ? Hero(other) : Soldier(other);
        int hits = 0;
        // The limit of 100 ends the loop if no damage is done; the longest case expected needs 34.
        while (!defender->IsDead && hits < 100) {
            hurt.Hurt(attacker, defender);
            ++hits;
        }
        EXPECT_EQ(hits, c.hitsToDie);
        // Hit points stop at zero: four hits of 30 make 120 against 100, but the result is 0 and
        // not -20.
        EXPECT_EQ(defender->Model.cutHp, 0);
        EXPECT_EQ(level->removed.back(), defender->index);
        EXPECT_EQ(level->residues.back(), defender->index);
        const std::size_t removedBefore = level->removed.size();
        // Further damage and a direct OnDead on a dead fighter must not remove it again, because a
        // second removal could hit whoever uses the index or object by then.
        defender->SetHurt(30);
        defender->OnDead(true);
        EXPECT_EQ(level->removed.size(), removedBefore) << "death happens once";
    }
}

TEST_F(CutVxUnitsTest, HurtTickHitsOnePartnerEvery0_3SecondsAndDropsSameCampAndGonePartners) {
    CutVx_Player* own = Soldier(ColorCampType::MySelf);
    own->SetActionable(true);
    CutVx_Player* e1 = Soldier(ColorCampType::Enemy);
    CutVx_Player* e2 = Soldier(ColorCampType::Enemy);
    CutVx_Player* gone = Soldier(ColorCampType::Enemy);
    // The partner that will vanish is added first, so the tick has to pass over it, drop it and
    // still reach e1 in the same round.
    own->AddCollision(gone);
    own->AddCollision(e1);
    own->AddCollision(e2);
    level->units.erase(gone->index);  // went back to its pool
    // 0.25 s is short of 0.3 s, so both enemies keep their 100 points.
    own->HurtTick.Update(0.25f);
    EXPECT_EQ(e1->Model.cutHp + e2->Model.cutHp, 200);
    own->HurtTick.Update(0.125f);  // 0.375 s: the first tick (at 0.3 s)
    EXPECT_EQ(e1->Model.cutHp, 70) << "one hit a tick, the first live partner";
    EXPECT_EQ(e2->Model.cutHp, 100);
    EXPECT_EQ(own->Collisions.Count(), 2);
    // The time left over counts on: 0.375 + 0.25 = 0.625 passes 0.6. A timer restarted at 0.375
    // would have only 0.25 and would not hit yet.
    own->HurtTick.Update(0.25f);  // 0.625 s: the second (at 0.6 s)
    EXPECT_EQ(e1->Model.cutHp, 40);

    CutVx_Player* neutral = Soldier(ColorCampType::Neutral);
    // Made actionable so that its camp, and not its being inactive, is what keeps it from hurting.
    neutral->SetActionable(true);
    neutral->AddCollision(e1);
    neutral->OnHurtTick();
    EXPECT_EQ(e1->Model.cutHp, 40) << "a neutral neither hurts";
    e1->AddCollision(neutral);
    e1->SetActionable(true);
    const int before = neutral->Model.cutHp;
    // Emptied and refilled so that the neutral is the only partner, which leaves the tick no other
    // target to choose.
    e1->Collisions.Clear();
    e1->AddCollision(neutral);
    e1->OnHurtTick();
    EXPECT_EQ(neutral->Model.cutHp, before) << "nor is hurt";
}

TEST_F(CutVxUnitsTest, ALockOnAReleasedOrReusedEnemyIsDropped) {
    CutVx_Player* own = Soldier(ColorCampType::MySelf);
    CutVx_Player* enemy = Soldier(ColorCampType::Enemy, {0.0f, 0.0f, 3.0f});
    own->SetLockEnemy(enemy);
    EXPECT_EQ(own->LockEnemy(), enemy);
    // The enemy goes back to its pool and serves another unit of another camp.
    level->units.erase(enemy->index);
    // The same object comes back as a member of the own camp, so a stored pointer would still look
    // valid. The lock is held as a number and checked on every LockEnemy call, which is what
    // reveals the change.
    enemy->OnRelease();
    enemy->OnInit();
    enemy->SetData(std::make_shared<CutVx::DSoldierObstacle>(), {ColorCampType::MySelf, engine::Vector3{}});
    level->units[enemy->index] = enemy;
    EXPECT_EQ(own->LockEnemy(), nullptr);
    // The call just above does the clearing, so this must be read after it.
    EXPECT_EQ(own->lockEnemy, 0);

    CutVx_Player* second = Soldier(ColorCampType::Enemy, {0.0f, 0.0f, 3.0f});
    own->SetLockEnemy(second);
    // Far more than a soldier's 100 points, so the enemy dies and the level unregisters it.
    second->SetHurt(1000);
    EXPECT_EQ(own->LockEnemy(), nullptr) << "a dead enemy drops the lock";
}

TEST_F(CutVxUnitsTest, PhysicsStepCapsZSpeedAndPullsTowardTheMiddleInFootstep) {
    CutVx_Player* own = Soldier(ColorCampType::MySelf, {2.0f, 0.0f, 0.0f});
    own->SetActionable(true);
    own->Body()->SetVelocity({1.0f, 0.0f, 7.0f});
    own->DoFixedUpdate();
    // Only z is cut, from 7 to 4; the sideways speed of 1 is kept.
    EXPECT_EQ(own->Body()->Velocity(), (engine::Vector3{1.0f, 0.0f, 4.0f}));
    own->Body()->SetVelocity({0.0f, 0.0f, -7.0f});
    own->DoFixedUpdate();
    EXPECT_EQ(own->Body()->Velocity().z, -7.0f) << "negative z is not limited";
    EXPECT_EQ(own->Body()->PendingImpulse(), engine::Vector3{}) << "no pull while fighting";
    // Read after two steps with no ClearPending between them.
    EXPECT_EQ(own->Body()->PendingTorque().x, 200.0f);

    level->state = CutVxGameState::Footstep;
    // Removes what the earlier steps left behind, so the impulse checked next comes from one step
    // alone.
    own->Body()->ClearPending();
    own->DoFixedUpdate();
    // The fighter stands at x = 2, so the pull is negative, toward x = 0, and has no part on y or
    // z.
    EXPECT_EQ(own->Body()->PendingImpulse(), (engine::Vector3{-18.0f, 0.0f, 0.0f}));
    CutVx_Player* middle = Soldier(ColorCampType::MySelf, {0.0f, 0.0f, 1.0f});
    middle->SetActionable(true);
    middle->DoFixedUpdate();
    EXPECT_EQ(middle->Body()->PendingImpulse(), engine::Vector3{}) << "none at x = 0";

    // In this state a z speed of 9 stays, although the limit of 4 would apply otherwise.
    own->PlayerState = CutVx::CVPlayerState::GoStep;
    own->Body()->ClearPending();
    own->Body()->SetVelocity({0.0f, 0.0f, 9.0f});
    own->DoFixedUpdate();
    EXPECT_EQ(own->Body()->Velocity().z, 9.0f) << "the castle path skips the physics step";
}

TEST_F(CutVxUnitsTest, RunsAboveHalfASpeedElseStays) {
    CutVx_Player* own = Soldier(ColorCampType::MySelf);
    own->SetActionable(true);
    // The render gets no SetModel, so nothing is loaded; aniName and angle are kept on the render
    // itself and can be read without a model.
    own->ModelObj = CutVxSoldierRender::GetSoldier("InfantryModel", "MySelf");
    // 0.6 and 0.4 lie on either side of the 0.5 limit, and movement straight along z corresponds
    // to an angle of 0.
    own->Body()->SetVelocity({0.0f, 0.0f, 0.6f});
    own->DoUpdate();
    EXPECT_EQ(own->ModelObj->aniName, "run");
    EXPECT_EQ(own->ModelObj->angle, 0.0f);
    own->Body()->SetVelocity({0.0f, 0.0f, 0.4f});
    own->DoUpdate();
    EXPECT_EQ(own->ModelObj->aniName, "stay");
    // The render goes back before the fixture disposes the fighter, and the pointer is cleared so
    // that Dispose does not meet it again.
    own->ModelObj->Hide();
    own->ModelObj = nullptr;
}

TEST_F(CutVxUnitsTest, PathsEndAtOnceWhenEmptyAndWalkEachSegmentAtRewardSpeed) {
    CutVx_Player* own = Soldier(ColorCampType::MySelf);
    own->SetActionable(true);
    own->PlayerState = CutVx::CVPlayerState::GoStep;
    int finished = 0;
    // With no points to walk the finish callback runs inside the call. A caller must therefore be
    // ready for it before SetMovePath returns.
    own->SetMovePath({}, nullptr, [&] { ++finished; });
    EXPECT_FALSE(own->IsMovePath);
    EXPECT_EQ(finished, 1);

    own->SetMovePath({engine::Vector3{0.0f, 0.0f, 6.0f}}, nullptr, [&] { ++finished; });
    EXPECT_TRUE(own->IsMovePath);
    EXPECT_FLOAT_EQ(own->NeedMoveTime, 1.0f);  // 6 units at RewardSpeed 6
    // The frame runs first so that DoUpdate sees its elapsed time. The cap of 40 frames keeps a
    // path that never ends from hanging the test.
    for (int f = 0; f < 40 && own->IsMovePath; ++f)
        player.RunFrame(), own->DoUpdate();
    EXPECT_FALSE(own->IsMovePath);
    EXPECT_EQ(finished, 2);
    EXPECT_NEAR(own->Position().z, 6.0f, 1e-4f);
    EXPECT_NEAR(own->Position().y, 0.4f, 1e-6f) << "path positions are lifted by Offest";
}

TEST_F(CutVxUnitsTest, NeutralJoinsOnLastingContactKeepingItsOwnValues) {
    CutVx_Player* own = Hero(ColorCampType::MySelf);
    CutVx_Player* neutral = Soldier(ColorCampType::Neutral);
    own->Body()->SetVelocity({});
    // The first touch only records the partner. The camp changes on the following stay, through
    // the level's SwapPlayerDomain, which calls ChangeCamp.
    neutral->OnCollisionEnter(own);
    EXPECT_EQ(neutral->CampType(), ColorCampType::Neutral) << "a first touch converts nothing";
    neutral->OnCollisionStay(own);
    EXPECT_EQ(neutral->CampType(), ColorCampType::MySelf);
    // The convert takes over the record and hero id of the fighter it touched but keeps its own
    // 100 hit points instead of the hero's 200.
    EXPECT_EQ(neutral->Conf, own->Conf);
    EXPECT_EQ(neutral->HeroId, 1001);
    EXPECT_EQ(neutral->Model.cutHp, 100);
    EXPECT_TRUE(neutral->IsActionable);
    EXPECT_TRUE(neutral->Body()->UseGravity());
    EXPECT_EQ(neutral->Collisions.Count(), 1) << "the lasting contact added nothing more";
    // The partner noted while still neutral is now a comrade. The tick removes it without a hit,
    // so own keeps its 200.
    neutral->OnHurtTick();
    EXPECT_EQ(neutral->Collisions.Count(), 0) << "a partner of the same camp is dropped at the tick";
    EXPECT_EQ(own->Model.cutHp, 200);
}

TEST_F(CutVxUnitsTest, TriggerAreaWakesGuardsOnceAndFindsTheNearestEnteredEnemy) {
    Erase::ClipCircle circle;
    circle.clipId = 7;
    circle._Position = {0.0f, 0.0f, 20.0f};
    circle.radius = 3.0f;
    auto* area = engine::GameObject::Create("area")->AddComponent<TriggerArea>();
    area->Init(7, circle);
    // The circle reaches down to z = 20 - 3 = 17, and the border lies one unit before that, at 16.
    // A point at 15.9 is on the near side and counts as at the border.
    EXPECT_FLOAT_EQ(area->borderMinZ, 16.0f);
    EXPECT_TRUE(area->IsTriggerBorder({0.0f, 0.0f, 15.9f}));
    Erase::ClipRectangle rect;
    rect._Position = {0.0f, 0.0f, 20.0f};
    rect.height = 4.0f;
    auto* box = engine::GameObject::Create("box")->AddComponent<TriggerArea>();
    box->Init(8, rect);
    // The rectangle follows a different rule from the circle: with a height of 4 its border is 1
    // before the centre.
    EXPECT_FLOAT_EQ(box->borderMinZ, 19.0f);

    CutVx_Player* guard = Soldier(ColorCampType::Enemy, {0.0f, 0.0f, 20.0f});
    CutVx_Player* far = Soldier(ColorCampType::Enemy, {0.0f, 0.0f, 200.0f});
    // The area is told which fighters belong to it. They are woken when an own fighter enters, and
    // the area expires once they are dead.
    area->AddHeros({{guard->index, guard}, {far->index, far}});
    CutVx_Player* own = Soldier(ColorCampType::MySelf, {0.0f, 0.0f, 17.0f});
    auto* areaCollider = area->GetGameObject()->GetComponent<engine::SphereCollider>();
    auto* ownCollider = own->gameObject()->GetComponent<engine::SphereCollider>();
    // The first own entry marks the area as triggered, wakes the guards and makes this the area
    // that own searches in.
    engine::PhysicsEvents::TriggerEnter(areaCollider, ownCollider);
    EXPECT_TRUE(area->IsTriggered);
    EXPECT_TRUE(guard->IsActionable);
    EXPECT_EQ(own->GravityAreaNow(), area);
    engine::PhysicsEvents::TriggerEnter(areaCollider,
                                        guard->gameObject()->GetComponent<engine::SphereCollider>());
    engine::PhysicsEvents::TriggerEnter(areaCollider,
                                        far->gameObject()->GetComponent<engine::SphereCollider>());
    // The set holds own, guard and far. The event is raised by hand, so far is entered even though
    // it stands at z = 200.
    EXPECT_EQ(area->enterHeros.size(), 3u);
    // Seen from z = 17 the guard is 3 away and far is 183 away, beyond the range of 100.
    EXPECT_EQ(area->GetAreaPosLatelyEnemy(ColorCampType::Enemy, own->Position(), 100.0f), guard);
    guard->SetActionable(false);
    EXPECT_EQ(area->GetAreaPosLatelyEnemy(ColorCampType::Enemy, own->Position(), 100.0f), nullptr)
        << "not actionable, and the other is 100 or more away";
    guard->SetActionable(true);
    own->OnSearchEnemy();
    EXPECT_EQ(own->LockEnemy(), guard);

    // Put back to sleep so that a second waking would show. The later fighter is still added to
    // enterHeros.
    guard->SetActionable(false);
    CutVx_Player* second = Soldier(ColorCampType::MySelf, {0.0f, 0.0f, 17.0f});
    engine::PhysicsEvents::TriggerEnter(areaCollider,
                                        second->gameObject()->GetComponent<engine::SphereCollider>());
    EXPECT_FALSE(guard->IsActionable) << "no re-trigger";
    EXPECT_TRUE(area->enterHeros.contains(second->index));

    guard->SetHurt(1000);
    far->SetHurt(1000);
    EXPECT_TRUE(area->IsExpireArea());
}

}  // namespace
