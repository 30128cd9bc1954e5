// The level's unit registry: own births in waves, win conditions, castle counts, clones, removal,
// camp swaps, death residues and the trigger areas made for enemy groups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/class_obj_pool.h"
#include "minigames/clip_shapes.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "minigames/trigger_area.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"

namespace {

using CutVx::ColorCampType;
using CutVx::CutVx_Player;

// Runs the real controller against a level made of two circular areas and a model container, with
// the frame player supplying time. Records go in through InitPlayers or ClonePlayer, and the tests
// then read the controller's domains, win list and residues. Own soldiers from InitPlayers appear
// over later DoUpdate calls, while clones and enemies can be looked up at once, which is why tests
// needing an own fighter immediately use a clone. Areas hold unit indices that are resolved
// through the controller, so a reused pooled object must be told apart by its index and not its
// address.
class CutVxRegistryLevel : public CutVx::CutVxRegistryLinks {
public:
    engine::Transform* ModelContainer() override { return container; }
    // Knows the two configured circles by id, 5 and 7 after the fixture's setup. Any other id
    // gives null, and a group naming it gets no trigger area.
    const Erase::ClipBase* GetAreaClip(std::int32_t areaId) override {
        if (areaId == area.clipId) return &area;
        return areaId == farArea.clipId ? &farArea : nullptr;
    }
    engine::Transform* container = nullptr;
    Erase::ClipCircle area;
    Erase::ClipCircle farArea;
};

// A step of 0.001 s lets the birth test count frames as milliseconds.
engine::Player::Settings CutVxMillisecondFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.001;
    return s;
}

class CutVxControllerTest : public ::testing::Test {
protected:
    // The fixed seed makes the scattered birth positions the same on each run.
    CutVxControllerTest() : player(CutVxMillisecondFrames()) {
        engine::Random::InitState(1);
        auto owned = std::make_unique<CutVxRegistryLevel>();
        // Install takes ownership below, so level is a borrowed pointer, valid until the
        // destructor installs null.
        level = owned.get();
        level->container = engine::GameObject::Create("ModelContainer")->GetTransform();
        level->controller = &controller;
        // The circles lie apart: around z 20 with radius 3 the first reaches from 17 to 23, the
        // second from 37 to 43. A fighter can therefore be counted in one without standing in the
        // other.
        level->area.clipId = 5;
        level->area._Position = {0.0f, 0.0f, 20.0f};
        level->area.radius = 3.0f;
        level->farArea.clipId = 7;
        level->farArea._Position = {0.0f, 0.0f, 40.0f};
        level->farArea.radius = 3.0f;
        CutVx::CutVxLevelLinks::Install(std::move(owned));
    }
    // Units are released first and the areas that refer to them next, both with the links still
    // installed. Pools are emptied after that, and the shared game settings return to their
    // defaults for the next test.
    ~CutVxControllerTest() override {
        controller.Release();
        areas.ClearAll();
        CutVx::CutVxLevelLinks::Install(nullptr);
        Pool::ClassObjPool<CutVx_Player>::Clear();
        Pool::ClassObjPool<CutVx::CutVxDeathResidue>::Clear();
        CutVxGameConfig::ResetDefaults();
    }

    engine::Player player;
    CutVxRegistryLevel* level = nullptr;
    CutVx::CutVxPlayerController controller;
    TriggerAreaService areas;
};

// Builds a record with points at x 0, 1, 2 and so on, at z 10, one unit per point. obstacleId and
// areaId keep their defaults, so a caller that wants a trigger area must set them.
std::shared_ptr<CutVx::DSoldierObstacle> CutVxSoldiers(ColorCampType camp, int points,
                                                       engine::Vector3 at = {}) {
    auto rec = std::make_shared<CutVx::DSoldierObstacle>();
    rec->CampType = camp;
    rec->_Position = at;
    for (int i = 0; i < points; ++i)
        rec->formations.push_back({static_cast<float>(i), 0.0f, 10.0f});
    return rec;
}

// Seven soldiers come as 3 + 3 + 1. The controller needs DoUpdate after each frame to release the
// next wave; InitPlayers alone registers none of them.
TEST_F(CutVxControllerTest, OwnSoldiersAreBornThreeAtATimeEvery50MillisecondsAroundTheRecord) {
    controller.InitPlayers({CutVxSoldiers(ColorCampType::MySelf, 7, {1.0f, 0.0f, 2.0f})});
    EXPECT_EQ(controller.mPlayers.Count(), 0);
    std::vector<int> countAt;
    for (int ms = 1; ms <= 120; ++ms) {
        player.RunFrame();
        controller.DoUpdate();
        countAt.push_back(controller.mPlayers.Count());
    }
    // countAt[i] holds the count after frame i + 1. The later samples at 45, 55, 95 and 105 keep
    // some frames clear of the waves near 50 and 100, so rounding in the summed time can't flip
    // them.
    EXPECT_EQ(countAt[1], 3) << "the first three after 0.001 s";
    EXPECT_EQ(countAt[45], 3);
    EXPECT_EQ(countAt[55], 6);
    EXPECT_EQ(countAt[95], 6);
    EXPECT_EQ(countAt[105], 7);
    for (const auto& [index, p] : controller.mSelfPlayers.Coms()) {
        EXPECT_TRUE(p->IsActionable);
        // The birth box is taken from the record's position (1, 0, 2), not from the formation
        // points at z 10: x from 0.6 to 1.4, z from 1.7 to 2.6. The extra 1e-6 absorbs float
        // rounding.
        EXPECT_GE(p->Position().x, 1.0f - 0.4f - 1e-6f);
        EXPECT_LE(p->Position().x, 1.0f + 0.4f + 1e-6f);
        EXPECT_GE(p->Position().z, 2.0f - 0.3f - 1e-6f);
        EXPECT_LE(p->Position().z, 2.0f + 0.6f + 1e-6f);
    }
}

TEST_F(CutVxControllerTest, WinConditionsCastleCountsClonesAndRemovals) {
    auto hero = std::make_shared<CutVx::DHeroObstacle>();
    hero->heroId = 1001;
    hero->CampType = ColorCampType::Enemy;
    auto noWin = CutVxSoldiers(ColorCampType::Enemy, 2);
    // The null entry must be skipped without harm. The two enemies are registered but stay out of
    // WinKills, so the win check has nothing to wait for.
    controller.InitPlayers({noWin, nullptr});
    EXPECT_TRUE(controller.IsWinAllKill()) << "no win condition: won at once";
    // The flag has to be set before InitPlayers, which is where the hero's index enters WinKills.
    hero->isWinCondition = true;
    controller.InitPlayers({hero});
    EXPECT_FALSE(controller.IsWinAllKill());
    CutVx_Player* boss = controller.GetPlayerById(*controller.WinKills.begin());
    ASSERT_NE(boss, nullptr);
    // This is enough to kill the hero, and the death does three things at once: it settles the win
    // condition, removes the unit from the registry and leaves a residue.
    boss->SetHurt(1000);
    EXPECT_TRUE(controller.IsWinAllKill());
    EXPECT_EQ(controller.GetPlayerById(boss->index), nullptr);
    EXPECT_EQ(controller.deathResidues.size(), 1u);
    // The end is measured on the real clock, about 10 seconds ahead, so the player's simulated
    // frames don't bring it closer. The half second allows for slow runs.
    EXPECT_NEAR(controller.deathResidues[0]->endTime - engine::Time::RealtimeSinceStartup(), 10.0, 0.5);
    controller.DoUpdate();
    EXPECT_EQ(controller.deathResidues.size(), 1u) << "not faded before ResidueTime real seconds";

    auto heroOwn = std::make_shared<CutVx::DHeroObstacle>();
    heroOwn->heroId = 1002;
    controller.ClonePlayer(heroOwn, {}, 9);
    EXPECT_EQ(controller.mSelfPlayers.Count(), 0) << "a hero record makes no clone";
    auto soldiers = CutVxSoldiers(ColorCampType::Neutral, 1);
    // The clone call writes the own camp into the record itself, so anyone passing the same record
    // on later gets own soldiers from it.
    controller.ClonePlayer(soldiers, {0.0f, 0.0f, 3.0f}, 9);
    EXPECT_EQ(soldiers->CampType, ColorCampType::MySelf) << "the shared record is changed";
    ASSERT_EQ(controller.mSelfPlayers.Count(), 1);
    CutVx_Player* clone = controller.mSelfPlayers.Coms().begin()->second;
    EXPECT_EQ(clone->CloneId, 9);
    EXPECT_TRUE(clone->IsActionable);

    clone->PlayerState = CutVx::CVPlayerState::GoStep;
    controller.ClonePlayer(soldiers, {}, 9);
    auto it = controller.mSelfPlayers.Coms().begin();
    ++it;
    it->second->PlayerState = CutVx::CVPlayerState::InCastle;
    controller.ClonePlayer(soldiers, {}, 9);
    // Three own units exist by now: one set to GoStep, one set to InCastle and one left in the
    // state it was cloned with. The castle count over them is 2.
    EXPECT_EQ(controller.InCastleNum(), 2);
    EXPECT_TRUE(controller.IsGoSteping());

    // The index is saved first, because removal hands the object back to its pool.
    const std::int32_t index = clone->index;
    const int before = controller.mPlayers.Count();
    controller.RemovePlayer(index);
    EXPECT_EQ(clone->usingSeq, 0u) << "back in its pool";
    // Repeating the removal, by index and by pointer, must change nothing: the count drops by one
    // over the three calls.
    controller.RemovePlayer(index);
    controller.RemovePlayer(clone);
    EXPECT_EQ(controller.mPlayers.Count(), before - 1);
}

// Two groups naming area 5 share one TriggerArea, so its guards add up to 3 + 1 = 4.
TEST_F(CutVxControllerTest, EnemyGroupsShareTheirAreaAndANeutralSwapsIntoTheOwnDomain) {
    auto group = CutVxSoldiers(ColorCampType::Enemy, 3);
    group->obstacleId = 2001;
    group->areaId = 5;
    auto more = CutVxSoldiers(ColorCampType::Enemy, 1);
    more->obstacleId = 2002;
    more->areaId = 5;
    auto lost = CutVxSoldiers(ColorCampType::Enemy, 1);
    lost->obstacleId = 2003;
    lost->areaId = 6;  // no such shape: no area
    controller.InitPlayers({group, more, lost}, &areas);
    ASSERT_EQ(areas.areas.size(), 1u);
    TriggerArea* area = areas.areas.at(5).Get();
    EXPECT_EQ(area->heros.size(), 4u);
    EXPECT_EQ(area->GetGameObject()->Name(), "TriggerArea_Obstacle 5");

    auto neutral = CutVxSoldiers(ColorCampType::Neutral, 1);
    controller.InitPlayers({neutral});
    CutVx_Player* n = controller.GetEntityDomain(ColorCampType::Neutral)->begin()->second;
    controller.ClonePlayer(CutVxSoldiers(ColorCampType::MySelf, 1), {}, 1);
    CutVx_Player* own = controller.mSelfPlayers.Coms().begin()->second;
    // Calling the contact handler directly stands for a touch by an own fighter. The neutral keeps
    // its index and moves from one domain to the other, taking the own count from 1 to 2.
    n->OnCollisionStay(own);
    EXPECT_TRUE(controller.GetEntityDomain(ColorCampType::Neutral)->empty());
    EXPECT_TRUE(controller.GetEntityDomain(ColorCampType::MySelf)->contains(n->index));
    EXPECT_EQ(controller.mSelfPlayers.Count(), 2);
    // A camp value outside the known ones gives null, not an empty domain, so callers must check
    // before iterating.
    EXPECT_EQ(controller.GetEntityDomain(static_cast<ColorCampType>(7)), nullptr);
}

// Areas keep their guards and entered fighters by index: one that died in another area, its
// pooled object now serving another unit, is found by neither area.
TEST_F(CutVxControllerTest, AnAreaNeverReachesAPooledFighterThatNowServesAnotherUnit) {
    auto guardsA = CutVxSoldiers(ColorCampType::Enemy, 2);
    guardsA->obstacleId = 2001;
    guardsA->areaId = 5;
    auto guardsB = CutVxSoldiers(ColorCampType::Enemy, 1);
    guardsB->obstacleId = 2002;
    guardsB->areaId = 7;
    controller.InitPlayers({guardsA, guardsB}, &areas);
    TriggerArea* a = areas.areas.at(5).Get();
    TriggerArea* b = areas.areas.at(7).Get();
    auto* colliderA = a->GetGameObject()->GetComponent<engine::SphereCollider>();
    auto* colliderB = b->GetGameObject()->GetComponent<engine::SphereCollider>();
    const auto collider = [](CutVx_Player* p) {
        return p->gameObject()->GetComponent<engine::SphereCollider>();
    };
    std::vector<CutVx_Player*> guards;
    // The area stores indices, so its guards have to be looked up in the controller. Which one
    // becomes watcher or strayed doesn't matter.
    for (const std::int32_t index : a->heros)
        guards.push_back(controller.GetPlayerById(index));
    ASSERT_EQ(guards.size(), 2u);
    CutVx_Player* watcher = guards[0];
    CutVx_Player* strayed = guards[1];
    engine::PhysicsEvents::TriggerEnter(colliderA, collider(watcher));

    // A guard of A strays into B and dies there; its object comes back as an enemy of no area.
    engine::PhysicsEvents::TriggerEnter(colliderB, collider(strayed));
    // Saved before the death, since the object carries a new index once it is reused.
    const std::int32_t strayedIndex = strayed->index;
    strayed->SetHurt(100000);
    controller.InitPlayers({CutVxSoldiers(ColorCampType::Enemy, 1)});
    // Same address, new index: this is the situation the test needs. A pointer comparison would
    // take the new enemy for the old guard of A.
    ASSERT_NE(strayed->index, strayedIndex);
    ASSERT_EQ(controller.GetPlayerById(strayed->index), strayed)
        << "the pool hands the same object out again";
    EXPECT_FALSE(a->IsExpireArea()) << "the watcher still guards A";

    // An own fighter enters A (waking A's guards), then B, and dies in B.
    controller.ClonePlayer(CutVxSoldiers(ColorCampType::MySelf, 1), {}, 1);
    CutVx_Player* own = controller.mSelfPlayers.Coms().begin()->second;
    // Both this fighter and the later clone are made actionable, so a failed search can't be put
    // down to an inactive target.
    own->SetActionable(true);
    engine::PhysicsEvents::TriggerEnter(colliderA, collider(own));
    EXPECT_TRUE(watcher->IsActionable);
    EXPECT_FALSE(strayed->IsActionable) << "the object's new unit was never A's guard";
    engine::PhysicsEvents::TriggerEnter(colliderB, collider(own));
    const std::int32_t ownIndex = own->index;
    own->SetHurt(100000);

    // A gate clones a fighter into the same pooled object: it never entered A.
    controller.ClonePlayer(CutVxSoldiers(ColorCampType::MySelf, 1), {}, 2);
    CutVx_Player* clone = controller.mSelfPlayers.Coms().begin()->second;
    ASSERT_EQ(clone, own) << "the pool hands the same object out again";
    ASSERT_NE(clone->index, ownIndex);
    clone->SetActionable(true);
    // The living clone is of the searched camp and the limit of 100 is wide, so null means that it
    // isn't an entered fighter of A. The index that did enter belongs to the dead unit and no
    // longer resolves.
    EXPECT_EQ(a->GetAreaPosLatelyEnemy(ColorCampType::MySelf, watcher->Position(), 100.0f), nullptr);
    // The guard's own search goes through the same area, so it must come back without a target as
    // well.
    watcher->OnSearchEnemy();
    EXPECT_EQ(watcher->LockEnemy(), nullptr);
    EXPECT_FALSE(a->enterHeros.contains(ownIndex)) << "the stale entry is dropped";
}

}  // namespace
